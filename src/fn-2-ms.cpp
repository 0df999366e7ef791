// Speed of a hull at a given Froude number.
#include "fn-2-ms.h"

#include <cmath>

#include "check.h"
#include "froude.h"

namespace kelvaron {
double dSpeedAtFroude(const HD &oHD, double dFN) {
  const HD *pHD = &oHD;  // the check's text names the hull this way
  CHECK(pHD->dLwl > 0.0, 29);
  CHECK(dFN > 0.0, 30);
  return dFN * std::sqrt(dGravity * pHD->dLwl);
}
}  // namespace kelvaron

double dFroudeToSpeed(const HD *pHD, double dFN) {
  return FatalOnCheck([&] { return kelvaron::dSpeedAtFroude(*pHD, dFN); });
}
