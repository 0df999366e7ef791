// The resistance table as Python classes: a row's columns as attributes,
// the table's as arrays, each made by walking the column list, held and
// derived columns alike.
#include <kelvaron/drag-table.h>

#include <cstdio>
#include <string>
#include <vector>

#include "results.h"
#include "values.h"

namespace kelvaron_python {
namespace {

using kelvaron::DragColumn;
using kelvaron::DragColumnList;
using kelvaron::ResistanceRow;

// oColumn's value in oRow as "%.<nShownDecimals>f" prints it.
std::string ShownValue(const DragColumn &oColumn, const ResistanceRow &oRow) {
  char szValue[64];
  std::snprintf(szValue, sizeof szValue, "%.*f", oColumn.nShownDecimals,
                kelvaron::dColumnValue(oColumn, oRow));
  return szValue;
}

// " unit", or nothing for a column without a unit.
std::string UnitAfter(const DragColumn &oColumn) {
  return *oColumn.pchUnit != '\0' ? std::string(" ") + oColumn.pchUnit : "";
}

// Reading a column kept under its old name warns, and says what replaces
// it; with warnings as errors it raises.
void WarnIfDeprecated(const DragColumn &oColumn) {
  if (!oColumn.bDeprecated) return;
  const std::string sWarning = std::string(oColumn.pchName) + ": " +
                               oColumn.pchDescription + " (deprecated)";
  if (PyErr_WarnEx(PyExc_DeprecationWarning, sWarning.c_str(), 1) != 0) {
    throw py::error_already_set();
  }
}

// "name=value unit" of every column of a row, as the columns are shown.
std::string RowFigures(const DragColumnList &oColumns,
                       const ResistanceRow &oRow) {
  std::string sOut;
  for (const DragColumn &oColumn : oColumns) {
    if (oColumn.bDeprecated) continue;
    sOut += (sOut.empty() ? "" : ", ") + std::string(oColumn.pchName) + "=" +
            ShownValue(oColumn, oRow) + UnitAfter(oColumn);
  }
  return sOut;
}

// The figures of one column over the table's rows, as it is shown.
std::string ColumnFigures(const Table &oTable, const DragColumn &oColumn) {
  std::string sOut = std::string(oColumn.pchName) + "=[";
  for (std::size_t n = 0; n < oTable.oTable.aoRows.size(); ++n) {
    sOut += (n == 0 ? "" : ", ") + ShownValue(oColumn, oTable.oTable.aoRows[n]);
  }
  return sOut + "]" + UnitAfter(oColumn);
}

// One column of the table.
py::object ColumnOf(const Table &oTable, const DragColumn &oColumn) {
  std::vector<double> adValues;
  for (const ResistanceRow &oRow : oTable.oTable.aoRows) {
    adValues.push_back(kelvaron::dColumnValue(oColumn, oRow));
  }
  return Column(adValues);
}

void BindRow(py::module_ &m, const DragColumnList &oColumns,
             bool bModuleLocal) {
  py::class_<ResistanceRow> oRow(
      m, "ResistanceRow", "The resistance at one Froude number; forces in N.",
      py::module_local(bModuleLocal));
  for (const DragColumn &oColumn : oColumns) {
    const DragColumn *pColumn = &oColumn;
    oRow.def_property_readonly(
        oColumn.pchName,
        [pColumn](const ResistanceRow &oSelf) {
          WarnIfDeprecated(*pColumn);
          return kelvaron::dColumnValue(*pColumn, oSelf);
        },
        oColumn.pchDescription);
  }
  oRow.def("__repr__", [oColumns](const ResistanceRow &oSelf) {
    return "ResistanceRow(" + RowFigures(oColumns, oSelf) + ")";
  });
}

void BindTable(py::module_ &m, const DragColumnList &oColumns,
               bool bModuleLocal) {
  py::class_<Table> oTable(
      m, "ResistanceTable",
      "The resistance at the 26 Froude numbers 0.125 ... 0.750, as columns "
      "(NumPy arrays, or lists without NumPy); forces in N.",
      py::module_local(bModuleLocal));
  for (const DragColumn &oColumn : oColumns) {
    const DragColumn *pColumn = &oColumn;
    oTable.def_property_readonly(
        oColumn.pchName,
        [pColumn](const Table &oSelf) {
          WarnIfDeprecated(*pColumn);
          return ColumnOf(oSelf, *pColumn);
        },
        oColumn.pchDescription);
  }
  oTable
      .def_property_readonly(
          "columns",
          [oColumns](const Table &oSelf) {
            py::dict oByName;
            for (const DragColumn &oColumn : oColumns) {
              if (oColumn.pchHeader == nullptr) continue;
              oByName[oColumn.pchName] = ColumnOf(oSelf, oColumn);
            }
            return oByName;
          },
          "Every column by name, in the order of drag.prn (for "
          "pandas.DataFrame(table.columns)).")
      .def_property_readonly(
          "rows",
          [](const Table &oSelf) {
            return std::vector<ResistanceRow>(oSelf.oTable.aoRows.begin(),
                                              oSelf.oTable.aoRows.end());
          },
          "The 26 rows.")
      .def("__len__", [](const Table &) { return kelvaron::nResistanceRows; })
      .def("__repr__", [oColumns](const Table &oSelf) {
        // The Froude numbers, the speeds in knots, the total and the
        // columns the file does not have (the effective power).
        std::string sOut;
        for (const DragColumn &oColumn : oColumns) {
          const std::string sName = oColumn.pchName;
          const bool bShown = oColumn.pchHeader == nullptr
                                  ? !oColumn.bDeprecated
                                  : sName == "froude" ||
                                        sName == "speed_knots" ||
                                        sName == "total";
          if (!bShown) continue;
          sOut += (sOut.empty() ? "" : ", ") + ColumnFigures(oSelf, oColumn);
        }
        return "ResistanceTable(" + sOut + ")";
      });
}

}  // namespace

void BindResistance(py::module_ &m, const DragColumnList &oColumns,
                    bool bModuleLocal) {
  BindRow(m, oColumns, bModuleLocal);
  BindTable(m, oColumns, bModuleLocal);
}

void BindResistance(py::module_ &m) {
  BindResistance(
      m, {kelvaron::aoDragColumns, std::size(kelvaron::aoDragColumns)}, false);
}

}  // namespace kelvaron_python
