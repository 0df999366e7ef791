// The module's functions on one project: read, convert, check, compute.
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include "calls.h"
#include "check-report.h"
#include "project.h"
#include "results.h"

namespace kelvaron_python {

void BindComputations(py::module_ &m) {
  m.def("parse_project", &ParseText, py::arg("text"),
        "The project in text (bytes, or str taken as UTF-8) by the reader's "
        "rules; never fails. The text is kept for check().");
  m.def(
      "to_metric",
      [](const ProjectRef &pProject) {
        kelvaron::Project oMetric = kelvaron::ToMetric(pProject->oRecord);
        // Labelled metric, so that it is a metric project in its own right:
        // the functions convert it no further, and its saved file reads
        // back the same.
        oMetric.nInputMetric = 1;
        return NewProject(oMetric);
      },
      py::arg("project"),
      "The metric working record: lengths from inches, areas from square "
      "feet, volumes from cubic feet (a metric project as it is), the "
      "displacement mass from WaterDensity and DisplV, and InputUnits "
      "\"Metric\".");
  m.def(
      "check",
      [](const ProjectRef &pProject) { return CheckProject(*pProject); },
      py::arg("project"), "What is wrong with the project; never raises.");
  m.def(
      "resistance",
      [](const ProjectRef &pProject, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        py::gil_scoped_release oReleased;
        return Table{kelvaron::ComputeResistance(oMetric)};
      },
      py::arg("project"), py::arg("check") = true,
      "The resistance table of the project as read (converted to metric "
      "inside). A hull the check refuses raises HullRejected, unless "
      "check=False; a broken precondition raises CheckFailure.");
  m.def(
      "resistance_at",
      [](const ProjectRef &pProject, const py::object &oFroude, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        const double dFroude =
            oFroude.is_none() ? kelvaron::dOptimizerFroude(oMetric.dBoatSpeed)
                              : oFroude.cast<double>();
        return kelvaron::ResistanceAt(oMetric, dFroude);
      },
      py::arg("project"), py::arg("froude") = py::none(),
      py::arg("check") = true,
      "The six components at one Froude number (0.125 to 0.751), by default "
      "the optimizer's: BoatSpeed taken to the 0.025 step at or below it.");
  m.def(
      "optimum",
      [](const ProjectRef &pProject, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        py::gil_scoped_release oReleased;
        return Optimum{kelvaron::SearchOptimum(oMetric)};
      },
      py::arg("project"), py::arg("check") = true,
      "The optimizer's grid for the project as read; raises as "
      "resistance() does, and CheckFailure for a BoatSpeed that gives no "
      "Froude number of the table.");
}

}  // namespace kelvaron_python
