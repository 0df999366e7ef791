// Speed of a hull at a given Froude number.
#ifndef KELVARON_FN_2_MS_H_
#define KELVARON_FN_2_MS_H_

#include "project.h"

// Returns the speed in m/s that gives the Froude number dFN on the hull's
// waterline length: dFN sqrt(g Lwl).
// Fatal checks: "pHD->dLwl > 0.0", "dFN > 0.0".
double dFroudeToSpeed(const HD *pHD, double dFN);

#endif  // KELVARON_FN_2_MS_H_
