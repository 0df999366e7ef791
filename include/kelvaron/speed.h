// The resistance at any speed between the regression's rows: the residuary
// resistance as a smooth curve through the 26 table rows, speeds in m/s or
// knots, the effective power and the measured error band with them.
//
//   const double dSpeed = kelvaron::dKnotsToMetresPerSecond(7.0);
//   kelvaron::SpeedPoint oAt = kelvaron::ResistanceAtSpeed(oMetric, dSpeed);
//   // oAt.oRow.dTotal N, oAt.oRow.dEffectivePower W, oAt.oError.dRmsNewtons N
#ifndef KELVARON_SPEED_H_
#define KELVARON_SPEED_H_

#include <kelvaron/kelvaron.h>

#include <stdexcept>
#include <string>

namespace kelvaron {

// Metres per second in one knot: one nautical mile (1852 m exactly) an hour.
inline constexpr double dMetresPerSecondPerKnot = 1852.0 / 3600.0;
// Knots in one metre per second as the resistance table's speed column
// has them: 3600 / 1852 = 1.94384449244... taken to nine decimals, which
// the table's printed knots carry in their last digits. Only that column
// uses it; every other speed in knots is in the exact knot above.
inline constexpr double dTableKnotsPerMetrePerSecond = 1.943844492;
constexpr double dKnotsToMetresPerSecond(double dKnots) {
  return dKnots * dMetresPerSecondPerKnot;
}
constexpr double dMetresPerSecondToKnots(double dSpeed) {
  return dSpeed / dMetresPerSecondPerKnot;
}

// The Froude numbers the residuary regression covers; a speed outside them
// is refused. Each limit is taken with the rows' tolerance (see
// ResistanceAt), so that a speed computed back from Fn 0.750 is not refused
// for its last digit.
inline constexpr double dLowestFroude = 0.125;
inline constexpr double dHighestFroude = 0.750;

// A speed whose Froude number lies outside the regression. what() names
// the speed in knots, its Froude number and the hull's range in knots, e.g.
// "7.50 kn (m/s 3.858) is Fn 0.8214 on Lwl 2.25 m: outside the model's
// range, 1.14 to 6.85 kn (Fn 0.125 to 0.750)".
class SpeedOutOfRange : public std::out_of_range {
 public:
  SpeedOutOfRange(double dSpeed, double dFroude, double dLwl);
  double dSpeed;      // m/s, as asked for
  double dFroude;     // of dSpeed on the hull's Lwl
  double dLowKnots;   // the hull's speed at Fn 0.125
  double dHighKnots;  // and at Fn 0.750
};

// The resistance at one speed with what a designer reads beside it.
struct SpeedPoint {
  // Speeds, the six components, the total and the effective power.
  ResistanceRow oRow;
  // The residuary regression's measured RMS error against the towing tank
  // at this Froude number: a table row's own figure at a row, between two
  // rows of the tank (0.125 to 0.450) the straight line between theirs, its
  // dFroude the Froude number itself; not measured above 0.450.
  ResiduaryError oError;
};

// The same as ResistanceAt(oMetric, dFn) with the effective power and the
// error band; the same checks and CheckFailure.
SpeedPoint SpeedPointAtFroude(const Project &oMetric, double dFn);

// The resistance at dSpeed m/s on a metric record that passed CheckHull:
// Froude number dSpeed / sqrt(g Lwl), then as SpeedPointAtFroude (the row's
// dSpeed is that Froude number times sqrt(g Lwl), equal to dSpeed to the
// last bit or two). Throws SpeedOutOfRange below Fn 0.125 and above 0.750
// (and for a speed that is not a number), CheckFailure for a Lwl that is
// not positive and the formulas' other preconditions.
SpeedPoint ResistanceAtSpeed(const Project &oMetric, double dSpeed);

// The Froude number of dSpeed m/s on the Lwl of a metric record, as
// ResistanceAtSpeed takes it, into *pdFroude, and whether the model covers
// it. dSpeed / sqrt(g Lwl); within the first row's band below 0.125 that
// row's 0.125, within the last row's band above 0.750 that row's 0.750.
// False below Fn 0.125 and above 0.750 (each limit with the
// rows' band) and for a speed that is not a number, *pdFroude then the
// Froude number itself. For a Lwl that is not positive true and 0.125, so
// that what is computed there fails the check that names the length.
bool bFroudeAtSpeed(const Project &oMetric, double dSpeed, double *pdFroude);
// The same, throwing SpeedOutOfRange where that gives false.
double dFroudeAtSpeed(const Project &oMetric, double dSpeed);
// A Froude number asked for as such, taken by the same range and bands:
// dFn itself, or the limit for one in a limit's band; SpeedOutOfRange
// (naming its speed on the hull's Lwl) outside Fn 0.125 to 0.750 and for a
// number that is not one.
double dFroudeInRange(const Project &oMetric, double dFn);

// The optimizer's grid (see SearchOptimum) at any Froude number dFn from
// 0.125 to 0.751 rather than the row at or below BoatSpeed: the designer's
// exact speed, with the residuary resistance of every grid point from the
// continuous curve (see ResistanceAt). At a row of the table it is
// SearchOptimum of that row bit for bit: SearchOptimum(oMetric) is
// SearchOptimumAtFroude(oMetric, dOptimizerFroude(oMetric.dBoatSpeed)).
// dFroude is dFn, dSpeed its speed. The same checks and CheckFailure.
OptimumGrid SearchOptimumAtFroude(const Project &oMetric, double dFn);

}  // namespace kelvaron

#endif  // KELVARON_SPEED_H_
