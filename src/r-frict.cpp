// Frictional resistance of canoe body, keel and rudder after the ITTC-1957
// correlation line.
#include "r-frict.h"

#include <cmath>

#include "f-coeff.h"
#include "wetted.h"

namespace {

// The canoe body's flow length is taken as 70 % of the waterline length.
constexpr double dHullLengthFactor = 0.7;

double dFriction(double dRho, double dV, double dChord, double dArea) {
  double dCf = dCalcFrictionCoeff(dV, dChord);
  return 0.5 * dCf * dRho * std::pow(dV, 2.0) * dArea;
}

}  // namespace

double dCalcHullFriction(PD *pPD, double dV) {
  HD *pHD = pPD->pHD;
  if (pHD->dWettedArea == 0.0) pHD->dWettedArea = dCalcWettedArea(pHD);
  return dFriction(pPD->dWaterDensity, dV, dHullLengthFactor * pHD->dLwl,
                   pHD->dWettedArea);
}

double dCalcKeelFriction(const PD *pPD, double dV) {
  const KD *pKD = pPD->pKD;
  if (pKD->dWettedArea == 0.0) return 0.0;
  return dFriction(pPD->dWaterDensity, dV, pKD->dMeanChord, pKD->dWettedArea);
}

double dCalcRudderFriction(const PD *pPD, double dV) {
  const RuD *pRuD = pPD->pRuD;
  if (pRuD->dWettedArea == 0.0) return 0.0;
  return dFriction(pPD->dWaterDensity, dV, pRuD->dMeanChord, pRuD->dWettedArea);
}
