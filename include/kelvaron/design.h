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

#include <cstdint>
#include <limits>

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

}  // namespace kelvaron

#endif  // KELVARON_DESIGN_H_
