// The resistance table as Python classes: a row's components as
// attributes, the table's as columns.
#include <cstdio>
#include <string>
#include <vector>

#include "results.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// The drag table's columns as Python names them, in the order of drag.prn:
// the row's attributes and the table's columns both come from here (until
// the model publishes the table's schema, which then replaces this list).
const struct {
  const char *pchName;
  double kelvaron::ResistanceRow::*pdField;
  const char *pchDoc;
} aoColumns[] = {
    {"froude", &kelvaron::ResistanceRow::dFroude,
     "Froude number, 0.125 to 0.750."},
    {"speed", &kelvaron::ResistanceRow::dSpeed, "Speed, m/s."},
    {"speed_feet", &kelvaron::ResistanceRow::dSpeedFeet, "Speed, ft/s."},
    {"speed_knots", &kelvaron::ResistanceRow::dSpeedKnots, "Speed, knots."},
    {"hull_friction", &kelvaron::ResistanceRow::dHullFriction,
     "Friction of the canoe body (ITTC-1957), N."},
    {"keel_friction", &kelvaron::ResistanceRow::dKeelFriction,
     "Friction of the keel, N."},
    {"rudder_friction", &kelvaron::ResistanceRow::dRudderFriction,
     "Friction of the rudder, N."},
    {"heeling", &kelvaron::ResistanceRow::dHeeling,
     "Added resistance due to heel, N."},
    {"residuary", &kelvaron::ResistanceRow::dResiduary,
     "Residuary resistance (Delft series regression), N."},
    {"roughness", &kelvaron::ResistanceRow::dRoughness,
     "Roughness allowance, 0.1 x the three frictions, N."},
    {"total", &kelvaron::ResistanceRow::dTotal,
     "Total resistance, the six above, N."},
};

// One column of the table.
py::object ColumnOf(const Table &oTable,
                    double kelvaron::ResistanceRow::*pdField) {
  std::vector<double> adValues;
  for (const kelvaron::ResistanceRow &oRow : oTable.oTable.aoRows) {
    adValues.push_back(oRow.*pdField);
  }
  return Column(adValues);
}

void BindRow(py::module_ &m) {
  py::class_<kelvaron::ResistanceRow> oRow(
      m, "ResistanceRow", "The resistance at one Froude number; forces in N.");
  for (const auto &oColumn : aoColumns) {
    oRow.def_readonly(oColumn.pchName, oColumn.pdField);
  }
  oRow.def("__repr__", [](const kelvaron::ResistanceRow &oSelf) {
    char szText[120];
    std::snprintf(szText, sizeof szText,
                  "ResistanceRow(froude=%.3f, speed_knots=%.2f, "
                  "total=%.1f N)",
                  oSelf.dFroude, oSelf.dSpeedKnots, oSelf.dTotal);
    return std::string(szText);
  });
}

void BindTable(py::module_ &m) {
  py::class_<Table> oTable(
      m, "ResistanceTable",
      "The resistance at the 26 Froude numbers 0.125 ... 0.750, as columns "
      "(NumPy arrays, or lists without NumPy); forces in N.");
  for (const auto &oColumn : aoColumns) {
    const auto pdField = oColumn.pdField;
    oTable.def_property_readonly(
        oColumn.pchName,
        [pdField](const Table &oSelf) { return ColumnOf(oSelf, pdField); },
        oColumn.pchDoc);
  }
  oTable
      .def_property_readonly(
          "columns",
          [](const Table &oSelf) {
            py::dict oColumns;
            for (const auto &oColumn : aoColumns) {
              oColumns[oColumn.pchName] = ColumnOf(oSelf, oColumn.pdField);
            }
            return oColumns;
          },
          "Every column by name, in the order of drag.prn (for "
          "pandas.DataFrame(table.columns)).")
      .def_property_readonly(
          "rows",
          [](const Table &oSelf) {
            return std::vector<kelvaron::ResistanceRow>(
                oSelf.oTable.aoRows.begin(), oSelf.oTable.aoRows.end());
          },
          "The 26 rows.")
      .def("__len__", [](const Table &) { return kelvaron::nResistanceRows; });
}

}  // namespace

void BindResistance(py::module_ &m) {
  BindRow(m);
  BindTable(m);
}

}  // namespace kelvaron_python
