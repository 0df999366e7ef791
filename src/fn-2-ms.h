// Speed of a hull at a given Froude number.
#ifndef KELVARON_FN_2_MS_H_
#define KELVARON_FN_2_MS_H_

#include "project.h"

namespace kelvaron {
// Returns the speed in m/s that gives the Froude number dFN on the hull's
// waterline length: dFN sqrt(g Lwl).
// Checks: "pHD->dLwl > 0.0", "dFN > 0.0".
double dSpeedAtFroude(const HD &oHD, double dFN);
}  // namespace kelvaron

// The same; a failed check ends the run.
double dFroudeToSpeed(const HD *pHD, double dFN);

#endif  // KELVARON_FN_2_MS_H_
