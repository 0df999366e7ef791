// Speed of a hull at a given Froude number.
#include "fn-2-ms.h"

#include <cmath>

#include "check.h"
#include "froude.h"

double dFroudeToSpeed(const HD *pHD, double dFN) {
  CHECK(pHD->dLwl > 0.0, 29);
  CHECK(dFN > 0.0, 30);
  return dFN * std::sqrt(dGravity * pHD->dLwl);
}
