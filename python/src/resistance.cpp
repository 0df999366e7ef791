// The resistance table as Python classes: a row's components as
// attributes, the table's as columns.
#include <kelvaron/drag-table.h>

#include <cstdio>
#include <string>
#include <vector>

#include "results.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// The columns of drag.prn, as the row's attributes and the table's columns.
struct ColumnRange {
  const kelvaron::DragColumn *begin() const { return kelvaron::aoDragColumns; }
  const kelvaron::DragColumn *end() const {
    return kelvaron::aoDragColumns + kelvaron::nDragPrnColumns;
  }
};
ColumnRange DragPrnColumns() { return {}; }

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
  for (const auto &oColumn : DragPrnColumns()) {
    oRow.def_readonly(oColumn.pchName, oColumn.pdValue);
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
  for (const auto &oColumn : DragPrnColumns()) {
    const auto pdField = oColumn.pdValue;
    oTable.def_property_readonly(
        oColumn.pchName,
        [pdField](const Table &oSelf) { return ColumnOf(oSelf, pdField); },
        oColumn.pchDescription);
  }
  oTable
      .def_property_readonly(
          "columns",
          [](const Table &oSelf) {
            py::dict oColumns;
            for (const auto &oColumn : DragPrnColumns()) {
              oColumns[oColumn.pchName] = ColumnOf(oSelf, oColumn.pdValue);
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
