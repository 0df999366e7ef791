// Speed of a hull at a given Froude number.
#ifndef KELVARON_FN_2_MS_H_
#define KELVARON_FN_2_MS_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// A speed in m/s in feet per second, as the table gives it (its knots:
// dTableKnotsPerMetrePerSecond).
constexpr double dMetreToFoot = 3.280839895;

// Returns the speed in m/s that gives the Froude number dFN on the hull's
// waterline length: dFN sqrt(g Lwl).
// Checks: "pHD->dLwl > 0.0", "dFN > 0.0".
double dSpeedAtFroude(const HD &oHD, double dFN);
}  // namespace kelvaron

#endif  // KELVARON_FN_2_MS_H_
