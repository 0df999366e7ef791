// Speed of a hull at a given Froude number.
#include "model/speed-at-froude.h"

#include <cmath>

#include "model/check.h"
#include "model/froude-number.h"

namespace kelvaron {
double dSpeedAtFroude(const HD &oHD, double dFN) {
  const HD *pHD = &oHD;  // the check's text names the hull this way
  CHECK(pHD->dLwl > 0.0, oCheckSpeedLength);
  CHECK(dFN > 0.0, oCheckSpeedFroude);
  return dFN * std::sqrt(dGravity * pHD->dLwl);
}
}  // namespace kelvaron
