// One design's total resistance at the speed the optimizer works at, as a
// run would find it, or at a speed of the designer's: for front ends that
// evaluate many designs (the Python module's sweeps) and for those that
// name the optimizer's Froude number.
//
//   kelvaron::DesignTotal oTotal = kelvaron::ComputeDesignTotal(oAsRead);
//   if (oTotal.nCode == 0) { /* oTotal.dTotal in N */ }
#ifndef KELVARON_DESIGN_H_
#define KELVARON_DESIGN_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kelvaron {

// The optimizer's Froude number for a BoatSpeed: the 0.025 step at or below
// it, after the five-digit rounding that takes 0.3 / 0.025 =
// 11.999999999999998 to step 12; its sign plays no part.
double dOptimizerFroude(double dBoatSpeed);

struct DesignTotal {
  // CheckHull's code; any code but 0 refuses the design, warnings as errors
  // do, as in a run.
  std::int16_t nCode = 0;
  // dOptimizerFroude of the metric record's BoatSpeed.
  double dFroude = 0.0;
  // The total resistance in N at dFroude; "nan" for a refused design.
  double dTotal = std::numeric_limits<double>::quiet_NaN();
  // ComputeDesignTotalAtSpeed: false when the speed lies outside the
  // model's range on the design's Lwl (the total then "nan").
  bool bSpeedInRange = true;
};

// A record as read (in the units of its file) converted to metric, hull
// checked, and taken at the optimizer's Froude number: the total is
// ResistanceAt(completed record, dFroude).dTotal, bit for bit. Throws
// CheckFailure as CheckHull and ResistanceAt do (a hull area that cannot be
// computed, a BoatSpeed outside the table's Froude numbers).
DesignTotal ComputeDesignTotal(const Project &oAsRead);

// The same at dSpeed m/s rather than at BoatSpeed: each design at the
// Froude number of that speed on its own Lwl (bFroudeAtSpeed of
// <kelvaron/speed.h>, in dFroude), so that a longer hull sails at a lower
// Froude number. The total is ResistanceAtSpeed(completed record,
// dSpeed).oRow.dTotal bit for bit; a speed that the model does not cover on
// this Lwl gives bSpeedInRange false and "nan" instead of an exception.
// Throws CheckFailure as ComputeDesignTotal does.
DesignTotal ComputeDesignTotalAtSpeed(const Project &oAsRead, double dSpeed);

// The design beside the optimum, from a run's grid: what --check, the
// pictures and Python show of it.
struct DesignFigures {
  double dFroude = 0.0;     // the optimizer's Froude number, the grid's
  ResistanceRow oAtGrid{};  // the design's own form at dFroude
  // The design at BoatSpeed itself, its exact Froude number, between the
  // table's rows; bExactInRange false (oExact zero) when BoatSpeed lies
  // outside the model's Froude numbers, dLowestFroude to dHighestFroude.
  bool bExactInRange = false;
  double dExactFroude = 0.0;
  SpeedPoint oExact{};
  // How far to trust the residuary resistance at dFroude.
  ResiduaryError oResiduaryError;
  SeriesHull oNearestHull{};
  double dSavingPercent = 0.0;  // (design - best) / design x 100
  bool bBestOnEdge = false;     // the grid's best lies on its edge
};

// Everything the model computes for one design, as a run computes it and
// as far as it comes: the hull check; when it passes, the table, then the
// grid, then the figures. A fatal check leaves the later ones empty and is
// kept in oFailure.
struct DesignRun {
  std::optional<HullCheck> oCheck;  // none: the check itself failed
  std::optional<ResistanceTable> oTable;
  std::optional<OptimumGrid> oGrid;
  std::optional<DesignFigures> oFigures;
  std::optional<CheckFailure> oFailure;
};

// The run of a metric record. Never throws CheckFailure (it is kept).
DesignRun RunDesign(const Project &oMetric);

// A project file's record as read and the design's run of its metric
// record, as the diagnosis read and computed them (Diagnose(sText,
// &oRead)), for a run of the same bytes (RunInput::pRead), which then reads
// the file no more. bRead false: the diagnosis did not get that far.
struct ReadDesign {
  bool bRead = false;
  Project oAsRead;
  DesignRun oDesign;
};

// The figures of a record that passed CheckHull (its completed record)
// beside its grid. Throws CheckFailure as ResistanceAt does.
DesignFigures FiguresOf(const Project &oCompleted, const OptimumGrid &oGrid);

// The design at a speed the designer names, in knots or as a Froude number
// on its Lwl, as a picture or a form shows it beside the table.
struct DesignSpeed {
  // Knots per unit of Froude number on the Lwl, sqrt(g Lwl) in knots; "nan"
  // without a positive, finite Lwl.
  double dKnotsPerFroude = 0.0;
  double dFroude = 0.0;  // of the speed named: knots / dKnotsPerFroude
  bool bComputed = false;
  SpeedPoint oPoint{};  // when bComputed
  // Otherwise why not: "the hull check refuses this design (code 201)",
  // the speed outside the model's range (SpeedOutOfRange's words), or the
  // fatal-check line.
  std::string sRefusal;
};
// For a metric record: checked, then ResistanceAtSpeed at dValue knots
// (bKnots) or SpeedPointAtFroude at the Froude number dValue. Never throws
// for the record's values.
DesignSpeed DesignAtSpeed(const Project &oMetric, double dValue, bool bKnots);

}  // namespace kelvaron

#endif  // KELVARON_DESIGN_H_
