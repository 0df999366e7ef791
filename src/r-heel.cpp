// Added resistance due to heel.
#include "r-heel.h"

#include <cmath>

#include "check.h"
#include "froude.h"
#include "h-coeff.h"

namespace {
// Pi to twelve decimals, as the heel term has always been computed with.
constexpr double dPi = 3.141592653589;
}  // namespace

double dCalcHeelResistance(PD *pPD, double dSpeed) {
  CHECK(pPD != NULL, 29);
  CHECK(dSpeed >= 0.0, 30);
  if (pPD->dHeelAngle < 0.0) pPD->dHeelAngle = -pPD->dHeelAngle;
  double dPhi = pPD->dHeelAngle * dPi / 180.0;
  const HD *pHD = pPD->pHD;
  double dCh = dCalcHeelCoeff(pHD);
  double dFn = dCalcFroudeNumber(dSpeed, pHD->dLwl);
  return 0.5 * pPD->dWaterDensity * std::pow(dSpeed, 2.0) * pHD->dWettedArea *
         dCh * std::pow(dFn, 2.0) * dPhi;
}
