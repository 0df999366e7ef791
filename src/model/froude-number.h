// Froude number of a speed on a waterline length.
#ifndef KELVARON_FROUDE_H_
#define KELVARON_FROUDE_H_

#include <kelvaron/physics.h>    // dGravity
#include <kelvaron/residuary.h>  // dFroudeStep

namespace kelvaron {
// Returns dV / sqrt(g dLwl) for a speed dV in m/s on dLwl in m.
// Checks: "dV >= 0.0", "dLwl > 0.0".
double dFroudeNumber(double dV, double dLwl);
}  // namespace kelvaron

#endif  // KELVARON_FROUDE_H_
