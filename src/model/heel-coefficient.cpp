// Heel coefficient of the canoe body, from its draft and beam ratios.
#include "model/heel-coefficient.h"

#include "model/check.h"

namespace kelvaron {
double dHeelCoeff(const HD &oHD) {
  double dA = oHD.dTc / oHD.dT;
  double dB = oHD.dBwl / oHD.dTc;
  return 0.001 * (6.747 * dA + 2.517 * dB + 3.71 * dB * dA);
}
}  // namespace kelvaron
