// Froude number of a speed on a waterline length.
#include "froude.h"

#include <cmath>

#include "check.h"

namespace kelvaron {
double dFroudeNumber(double dV, double dLwl) {
  CHECK(dV >= 0.0, 27);
  CHECK(dLwl > 0.0, 28);
  return dV / std::sqrt(dGravity * dLwl);
}
}  // namespace kelvaron

double dCalcFroudeNumber(double dV, double dLwl) {
  return FatalOnCheck([&] { return kelvaron::dFroudeNumber(dV, dLwl); });
}
