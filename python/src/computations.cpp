// The module's functions on one project: read, convert, check, compute.
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <string>

#include "calls.h"
#include "check-report.h"
#include "project.h"
#include "results.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// The speed a call asks for: none (the optimizer's Froude number), a Froude
// number, or a speed in m/s (knots converted).
struct SpeedAsked {
  // Knots and m/s both end up as kSpeed, with dValue in m/s; for kFroude it is the Froude number
  // itself, and for kNone it stays 0.0 and is not read.
  enum Kind { kNone, kFroude, kSpeed } eKind = kNone;
  double dValue = 0.0;
};

// Turns the three keyword arguments into one SpeedAsked. None means not given, so a speed of 0
// counts as given and is passed on for the model's range check to judge.
SpeedAsked AskedSpeed(const py::object &oFroude, const py::object &oKnots,
                      const py::object &oSpeed) {
  SpeedAsked oAsked;
  int nGiven = 0;
  const struct {
    // The rows refer to the caller's objects, which outlive this call, so no Python reference is
    // taken.
    const py::object &oValue;
    SpeedAsked::Kind eKind;
    double dFactor;
  } aoChoices[] = {
      {oFroude, SpeedAsked::kFroude, 1.0},
      {oKnots, SpeedAsked::kSpeed, kelvaron::dMetresPerSecondPerKnot},
      {oSpeed, SpeedAsked::kSpeed, 1.0},
  };
  for (const auto &oChoice : aoChoices) {
    if (oChoice.oValue.is_none()) continue;
    ++nGiven;
    oAsked.eKind = oChoice.eKind;
    // The value is converted before the count is checked, so an argument that is no number is
    // reported ahead of a surplus one. With the exact knot, knots=10 becomes about 5.144 m/s.
    oAsked.dValue = Number(oChoice.oValue, "the speed") * oChoice.dFactor;
  }
  // With two or three given, oAsked holds the last one of the list, so the call has to end here
  // rather than return it.
  if (nGiven > 1) {
    throw py::value_error("give one of froude=, knots= and speed=, not " +
                          std::to_string(nGiven));
  }
  return oAsked;
}

}  // namespace

void BindComputations(py::module_ &m) {
  // The model's two knots: the exact one every speed in knots is taken
  // with, and the one of the table's speed_knots column.
  m.attr("METRES_PER_SECOND_PER_KNOT") = kelvaron::dMetresPerSecondPerKnot;
  m.attr("TABLE_KNOTS_PER_METRE_PER_SECOND") =
      kelvaron::dTableKnotsPerMetrePerSecond;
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
        // The result is a new project made from the converted copy; the record of the project
        // passed in is left as it was.
        return NewProject(oMetric);
      },
      py::arg("project").none(false),
      "The metric working record: lengths from inches, areas from square "
      "feet, volumes from cubic feet (a metric project as it is), the "
      "displacement mass from WaterDensity and DisplV, and InputUnits "
      "\"Metric\".");
  m.def(
      "check",
      [](const ProjectRef &pProject) {
        // A copy, so that another thread may change the project meanwhile.
        const ProjectData oProject = *pProject;
        // From here on only the C++ copy is used, which is what allows the lock to be given up. It
        // is taken back when the lambda returns, before pybind11 turns the report into a Python
        // object.
        py::gil_scoped_release oReleased;
        return CheckProject(oProject);
      },
      py::arg("project").none(false),
      "What is wrong with the project; never raises. Other Python threads "
      "run while it works.");
  m.def(
      "resistance",
      [](const ProjectRef &pProject, bool bCheck) {
        // MetricRecord reads the shared project, so it runs while the interpreter lock is still
        // held; the computation then works on a local record.
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        // If the computation throws, this object is destroyed while the stack unwinds, so the lock
        // is held again by the time the exception translator creates Python objects.
        py::gil_scoped_release oReleased;
        return Table{kelvaron::ComputeResistance(oMetric)};
      },
      py::arg("project").none(false), py::kw_only(), py::arg("check") = true,
      "The resistance table of the project as read (converted to metric "
      "inside). A hull the check refuses raises HullRejected, unless "
      "check=False; a broken precondition raises CheckFailure.");
  m.def(
      "resistance_at",
      [](const ProjectRef &pProject, const py::object &oFroude, bool bCheck,
         const py::object &oKnots, const py::object &oSpeed) {
        // The speed is read before the hull is converted and checked, so a wrong speed argument is
        // reported even for a hull that the check would refuse.
        const SpeedAsked oAsked = AskedSpeed(oFroude, oKnots, oSpeed);
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        // A speed in m/s goes to the model as a speed, and the row is taken out of its result; the
        // other two cases first settle on a Froude number and share the call at the end.
        if (oAsked.eKind == SpeedAsked::kSpeed) {
          return kelvaron::ResistanceAtSpeed(oMetric, oAsked.dValue).oRow;
        }
        // A given Froude number passes through the range check, while with no speed given the
        // number is derived from the record's BoatSpeed.
        const double dFroude =
            oAsked.eKind == SpeedAsked::kFroude
                ? kelvaron::dFroudeInRange(oMetric, oAsked.dValue)
                : kelvaron::dOptimizerFroude(oMetric.dBoatSpeed);
        return kelvaron::ResistanceAt(oMetric, dFroude);
      },
      py::arg("project").none(false), py::kw_only(),
      py::arg("froude") = py::none(), py::arg("check") = true,
      py::arg("knots") = py::none(), py::arg("speed") = py::none(),
      "The six components, the total and the effective power at one speed: "
      "froude= a Froude number (0.125 to 0.750), knots= a speed in knots, "
      "speed= one in m/s, each on the hull's own Lwl (at most one of them); "
      "without any, the optimizer's Froude number (BoatSpeed taken to the "
      "0.025 step at or below it). Between the table's rows the residuary "
      "resistance follows the model's smooth curve through them. A speed "
      "outside Fn 0.125 to 0.750 raises SpeedOutOfRange (a ValueError) "
      "naming the hull's range in knots.");
  m.def(
      "optimum",
      [](const ProjectRef &pProject, bool bCheck, const py::object &oFroude,
         const py::object &oKnots, const py::object &oSpeed) {
        const SpeedAsked oAsked = AskedSpeed(oFroude, oKnots, oSpeed);
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        // Stays 0.0 when no speed is given; that case takes the SearchOptimum branch below, which
        // does not use it.
        double dFroude = 0.0;
        // Both conversions can throw for a speed out of range, and they do so here, before the
        // lock is released and the search over the grid's 26 x 25 = 650 points begins.
        if (oAsked.eKind == SpeedAsked::kSpeed) {
          dFroude = kelvaron::dFroudeAtSpeed(oMetric, oAsked.dValue);
        } else if (oAsked.eKind == SpeedAsked::kFroude) {
          dFroude = kelvaron::dFroudeInRange(oMetric, oAsked.dValue);
        }
        py::gil_scoped_release oReleased;
        // No speed has its own search instead of a Froude number worked out here, since it has to
        // give the same grid as the run's optimum.prn; a given speed is used exactly, without
        // being taken to a step.
        if (oAsked.eKind == SpeedAsked::kNone) {
          return Optimum{kelvaron::SearchOptimum(oMetric)};
        }
        return Optimum{kelvaron::SearchOptimumAtFroude(oMetric, dFroude)};
      },
      py::arg("project").none(false), py::kw_only(), py::arg("check") = true,
      py::arg("froude") = py::none(), py::arg("knots") = py::none(),
      py::arg("speed") = py::none(),
      "The optimizer's grid, 26 Cp by 25 LCB, for the project as read; "
      "raises as resistance() does. By default at the optimizer's Froude "
      "number (BoatSpeed to the 0.025 step at or below it: CheckFailure for "
      "one outside the table), exactly the run's optimum.prn; with froude=, "
      "knots= or speed= (m/s; at most one) at that exact speed on the "
      "hull's Lwl, the residuary resistance from the smooth curve between "
      "the table's rows, and SpeedOutOfRange for a speed outside Fn 0.125 "
      "to 0.750.");
}

}  // namespace kelvaron_python
