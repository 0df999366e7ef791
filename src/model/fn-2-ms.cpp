// Speed of a hull at a given Froude number.
#include "model/fn-2-ms.h"

#include <cmath>

#include "model/check.h"
#include "model/froude.h"

namespace kelvaron {
double dSpeedAtFroude(const HD &oHD, double dFN) {
  const HD *pHD = &oHD;  // the check's text names the hull this way
  CHECK(pHD->dLwl > 0.0, oCheckSpeedLength);
  CHECK(dFN > 0.0, oCheckSpeedFroude);
  return dFN * std::sqrt(dGravity * pHD->dLwl);
}
}  // namespace kelvaron
