// Added resistance due to heel.
#include "model/heel-resistance.h"

#include <cmath>

#include "model/check.h"
#include "model/froude-number.h"
#include "model/heel-coefficient.h"

namespace {
// Pi to twelve decimals: the heel term's printed digits rest on this value.
constexpr double dPi = 3.141592653589;
}  // namespace

namespace kelvaron {
double dHeelRadians(double dHeel) { return dHeel * dPi / 180.0; }

double dHeelResistanceOf(double dRho, double dV2, double dArea, double dCh,
                         double dFn2, double dPhi) {
  return 0.5 * dRho * dV2 * dArea * dCh * dFn2 * dPhi;
}

double dHeelResistance(double dHeel, double dRho, const HD &oHD,
                       double dSpeed) {
  CHECK(dSpeed >= 0.0, oCheckHeelSpeed);
  double dPhi = dHeelRadians(dHeel);
  double dCh = dHeelCoeff(oHD);
  double dFn = dFroudeNumber(dSpeed, oHD.dLwl);
  return dHeelResistanceOf(dRho, std::pow(dSpeed, 2.0), oHD.dWettedArea, dCh,
                           std::pow(dFn, 2.0), dPhi);
}
}  // namespace kelvaron
