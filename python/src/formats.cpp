// The texts of the result files and the report, byte for byte the run's.
#include <kelvaron/kelvaron.h>

#include "calls.h"
#include "results.h"
#include "values.h"

namespace kelvaron_python {

void BindFormats(py::module_ &m) {
  m.def(
      "format_drag",
      [](const Table &oTable) { return kelvaron::FormatDrag(oTable.oTable); },
      py::arg("table"), "The text of drag.prn.");
  m.def(
      "format_optimum",
      [](const Optimum &oOptimum) {
        return kelvaron::FormatOptimum(oOptimum.oGrid);
      },
      py::arg("optimum"), "The text of optimum.prn.");
  m.def(
      "format_report",
      [](const Optimum &oOptimum) {
        return kelvaron::FormatReport(oOptimum.oGrid);
      },
      py::arg("optimum"), "The optimizer's console report.");
}

}  // namespace kelvaron_python
