// Froude number of a speed on a waterline length.
#include "model/froude-number.h"

#include <cmath>

#include "model/check.h"

namespace kelvaron {
double dFroudeNumber(double dV, double dLwl) {
  CHECK(dV >= 0.0, oCheckFroudeSpeed);
  CHECK(dLwl > 0.0, oCheckFroudeLength);
  return dV / std::sqrt(dGravity * dLwl);
}
}  // namespace kelvaron
