// Froude number of a speed on a waterline length.
#include "froude.h"

#include <cmath>

#include "check.h"

double dCalcFroudeNumber(double dV, double dLwl) {
  CHECK(dV >= 0.0, 27);
  CHECK(dLwl > 0.0, 28);
  return dV / std::sqrt(dGravity * dLwl);
}
