// Wetted area of the canoe body from its main dimensions.
#include "model/wetted-area.h"

#include <cmath>

#include "model/check.h"

namespace kelvaron {
double dFormWettedArea(const HD &oHD) {
  const HD *pHD = &oHD;
  CHECK((pHD->dLwl * pHD->dBwl * pHD->dTc * pHD->dCp) > 0.0, oCheckWettedForm);
  double dTempCm = pHD->dDisplV / (pHD->dLwl * pHD->dBwl * pHD->dTc * pHD->dCp);
  CHECK(dTempCm > 0.0, oCheckWettedVolume);
  return (1.97 + 0.171 * pHD->dBwl / pHD->dTc) *
         std::pow(0.65 / dTempCm, 1.0 / 3.0) *
         std::sqrt(pHD->dDisplV * pHD->dLwl);
}
}  // namespace kelvaron
