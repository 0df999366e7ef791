// Heel coefficient of the canoe body, from its draft and beam ratios.
#include "h-coeff.h"

#include "check.h"

double dCalcHeelCoeff(const HD *pHD) {
  CHECK(pHD != NULL, 27);
  double dA = pHD->dTc / pHD->dT;
  double dB = pHD->dBwl / pHD->dTc;
  return 0.001 * (6.747 * dA + 2.517 * dB + 3.71 * dB * dA);
}
