// The optimizer's grid as Python classes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "results.h"
#include "values.h"

namespace kelvaron_python {

// Registers the two classes that show an optimizer's grid to Python, both read-only and without a
// constructor, so instances come only from other bindings. GridMinimum goes first because the
// signature of Optimum's best property names it.
void BindOptimum(py::module_ &m) {
  py::class_<kelvaron::GridMinimum>(
      m, "GridMinimum",
      "The lowest total of the grid by the report's rule (on equal totals "
      "the point met later, row by row); found is False when every total is "
      "\"nan\".")
      .def_readonly("found", &kelvaron::GridMinimum::bFound,
                    "Whether a total at or below 99999999999.9 N was found.")
      .def_readonly("row", &kelvaron::GridMinimum::nRow,
                    "Its row of the grid: the index of its Cp.")
      .def_readonly("column", &kelvaron::GridMinimum::nColumn,
                    "Its column of the grid: the index of its LCB.")
      .def_readonly("total", &kelvaron::GridMinimum::dTotal,
                    "Its total resistance, N (99999999999.9 when none).")
      .def("__repr__", [](const kelvaron::GridMinimum &o) {
        // Python's own formatting is used, so found prints as True or False and total, through !r,
        // with the digits that give back the same double.
        return py::str("GridMinimum(found={}, row={}, column={}, total={!r})")
            .format(o.bFound, o.nRow, o.nColumn, o.dTotal);
      });

  // The values lie inside the nested oGrid, out of reach of a plain member pointer, hence the
  // small lambdas. They return by value, so what Python holds does not depend on the Optimum
  // staying alive. The indices agree throughout: total[r][c] belongs to cp[r] and lcb[c], and
  // best.row and best.column index the same two lists.
  py::class_<Optimum>(m, "Optimum",
                      "The optimizer's grid: the total resistance at the "
                      "project's Froude number over 26 prismatic coefficients "
                      "by 25 LCB positions.")
      .def_property_readonly(
          "froude", [](const Optimum &oSelf) { return oSelf.oGrid.dFroude; },
          "The Froude number of the grid: BoatSpeed taken to the 0.025 step "
          "at or below it, or the one of the speed asked for.")
      .def_property_readonly(
          "speed", [](const Optimum &oSelf) { return oSelf.oGrid.dSpeed; },
          "m/s at that Froude number.")
      .def_property_readonly(
          "cp", [](const Optimum &oSelf) { return Column(oSelf.oGrid.adCp); },
          "The 26 prismatic coefficients, 0.52 ... 0.60 (the rows).")
      .def_property_readonly(
          "lcb", [](const Optimum &oSelf) { return Column(oSelf.oGrid.adLcb); },
          "The 25 LCB positions, 0 ... -6 % of Lwl (the columns).")
      .def_property_readonly(
          "total",
          [](const Optimum &oSelf) -> py::object {
            // numpy is optional: without it the same totals come as a list of rows. The two
            // branches return different types, which is why the lambda states py::object as its
            // result.
            if (HaveNumpy()) {
              py::array_t<double> oArray(
                  {kelvaron::nCpSteps, kelvaron::nLcbSteps});
              double *pd = oArray.mutable_data();
              // The new array is one block in row order, and std::copy returns the place after the
              // last value written. Row 1 therefore starts at element 25, and after 26 rows all
              // 650 elements are filled.
              for (const auto &adRow : oSelf.oGrid.aadTotal) {
                pd = std::copy(adRow.begin(), adRow.end(), pd);
              }
              // The move hands over the array's reference instead of taking a second one during
              // the conversion to py::object.
              return std::move(oArray);
            }
            py::list oRows;
            for (const auto &adRow : oSelf.oGrid.aadTotal) {
              // Rows are appended in grid order, so total[r][c] reads the same as with the array.
              oRows.append(Column(adRow));
            }
            return std::move(oRows);
          },
          "The totals in N, 26 rows (Cp) by 25 columns (LCB).")
      .def_property_readonly(
          "best", [](const Optimum &oSelf) { return oSelf.oGrid.oBest; },
          "The grid's lowest point.")
      .def_property_readonly(
          "best_cp", [](const Optimum &oSelf) { return oSelf.oGrid.dCpBest; },
          "The prismatic coefficient of the best point.")
      .def_property_readonly(
          "best_lcb", [](const Optimum &oSelf) { return oSelf.oGrid.dLcbBest; },
          "The LCB position of the best point, % of Lwl.")
      .def("__repr__", [](const Optimum &oSelf) {
        const kelvaron::OptimumGrid &oGrid = oSelf.oGrid;
        char szText[240];
        // The size passed bounds the text at 239 characters and its terminator, so an overlong one
        // is cut off. When no minimum was found, " (none found)" follows the percent sign, since
        // the best total shown is then only the 99999999999.9 placeholder.
        std::snprintf(
            szText, sizeof szText,
            "Optimum(froude=%.4f, speed=%.3f m/s, best total=%.1f "
            "N at Cp %.4f, LCB %.2f %%%s; 26 Cp x 25 LCB totals "
            "%.1f to %.1f N)",
            oGrid.dFroude, oGrid.dSpeed, oGrid.oBest.dTotal, oGrid.dCpBest,
            oGrid.dLcbBest, oGrid.oBest.bFound ? "" : " (none found)",
            *std::min_element(&oGrid.aadTotal[0][0],
                              &oGrid.aadTotal[0][0] +
                                  kelvaron::nCpSteps * kelvaron::nLcbSteps),
            *std::max_element(&oGrid.aadTotal[0][0],
                              &oGrid.aadTotal[0][0] +
                                  kelvaron::nCpSteps * kelvaron::nLcbSteps));
        // Copied into a string because the buffer ends with the call.
        return std::string(szText);
      });
}

}  // namespace kelvaron_python
