// Froude number of a speed on a waterline length.
#ifndef KELVARON_FROUDE_H_
#define KELVARON_FROUDE_H_

namespace kelvaron {
// Gravity, m/s2, for the Froude number and the residuary resistance.
constexpr double dGravity = 9.80665;

// The step of the Froude numbers of the residuary tables and the optimizer.
constexpr double dFroudeStep = 0.025;

// Returns dV / sqrt(g dLwl) for a speed dV in m/s on dLwl in m.
// Checks: "dV >= 0.0", "dLwl > 0.0".
double dFroudeNumber(double dV, double dLwl);
}  // namespace kelvaron

#endif  // KELVARON_FROUDE_H_
