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

// The columns of the library's table, the first nCount of them: those of
// drag.prn (the table's columns), then the effective power (with them the
// row's and the table's attributes).
struct ColumnRange {
  int nCount;
  const kelvaron::DragColumn *begin() const { return kelvaron::aoDragColumns; }
  const kelvaron::DragColumn *end() const {
    return kelvaron::aoDragColumns + nCount;
  }
};
ColumnRange DragColumns() { return {kelvaron::nDragColumns}; }
ColumnRange DragPrnColumns() { return {kelvaron::nDragPrnColumns}; }

// "name=value unit" of every column of a row, as drag.prn rounds it.
std::string RowFigures(const kelvaron::ResistanceRow &oRow) {
  std::string sOut;
  for (const auto &oColumn : DragColumns()) {
    char szValue[64];
    std::snprintf(szValue, sizeof szValue, "%.*f", oColumn.nDecimals,
                  oRow.*oColumn.pdValue);
    sOut += (sOut.empty() ? "" : ", ") + std::string(oColumn.pchName) + "=" +
            szValue;
    if (*oColumn.pchUnit != '\0') sOut += std::string(" ") + oColumn.pchUnit;
  }
  return sOut;
}

// The figures of one column over the table's rows, as drag.prn rounds it.
std::string ColumnFigures(const Table &oTable,
                          const kelvaron::DragColumn &oColumn) {
  std::string sOut = std::string(oColumn.pchName) + "=[";
  for (std::size_t n = 0; n < oTable.oTable.aoRows.size(); ++n) {
    char szValue[64];
    std::snprintf(szValue, sizeof szValue, "%.*f", oColumn.nDecimals,
                  oTable.oTable.aoRows[n].*oColumn.pdValue);
    sOut += (n == 0 ? "" : ", ") + std::string(szValue);
  }
  return sOut + "]";
}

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
  for (const auto &oColumn : DragColumns()) {
    oRow.def_readonly(oColumn.pchName, oColumn.pdValue, oColumn.pchDescription);
  }
  oRow.def("__repr__", [](const kelvaron::ResistanceRow &oSelf) {
    return "ResistanceRow(" + RowFigures(oSelf) + ")";
  });
}

void BindTable(py::module_ &m) {
  py::class_<Table> oTable(
      m, "ResistanceTable",
      "The resistance at the 26 Froude numbers 0.125 ... 0.750, as columns "
      "(NumPy arrays, or lists without NumPy); forces in N.");
  for (const auto &oColumn : DragColumns()) {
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
      .def("__len__", [](const Table &) { return kelvaron::nResistanceRows; })
      .def("__repr__", [](const Table &oSelf) {
        // The speeds, the total and the effective power of every row.
        std::string sOut = "ResistanceTable(";
        for (const auto &oColumn : DragColumns()) {
          const std::string sName = oColumn.pchName;
          if (sName != "froude" && sName != "speed_knots" && sName != "total" &&
              sName != "effective_power") {
            continue;
          }
          if (sName != "froude") sOut += ", ";
          sOut += ColumnFigures(oSelf, oColumn);
          if (*oColumn.pchUnit != '\0')
            sOut += std::string(" ") + oColumn.pchUnit;
        }
        return sOut + ")";
      });
}

}  // namespace

void BindResistance(py::module_ &m) {
  BindRow(m);
  BindTable(m);
}

}  // namespace kelvaron_python
