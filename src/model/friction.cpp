// Frictional resistance of canoe body, keel and rudder after the ITTC-1957
// correlation line.
#include "model/friction.h"

#include <cmath>

#include "model/check.h"
#include "model/friction-line.h"
#include "model/wetted-area.h"

namespace {
// The canoe body's flow length is taken as 70 % of the waterline length.
constexpr double dHullLengthFactor = 0.7;
}  // namespace

namespace kelvaron {

double dFrictionOf(double dCf, double dRho, double dV2, double dArea) {
  return 0.5 * dCf * dRho * dV2 * dArea;
}

double dFriction(double dRho, double dV, double dChord, double dArea) {
  double dCf = dFrictionCoeff(dV, dChord);
  return dFrictionOf(dCf, dRho, std::pow(dV, 2.0), dArea);
}

double dHullFlowLength(const HD &oHD) { return dHullLengthFactor * oHD.dLwl; }

double dHullFriction(double dRho, const HD &oHD, double dV) {
  return dFriction(dRho, dV, dHullFlowLength(oHD), oHD.dWettedArea);
}

double dKeelFriction(double dRho, const KD &oKD, double dV) {
  if (oKD.dWettedArea == 0.0) return 0.0;
  return dFriction(dRho, dV, oKD.dMeanChord, oKD.dWettedArea);
}

double dRudderFriction(double dRho, const RuD &oRuD, double dV) {
  if (oRuD.dWettedArea == 0.0) return 0.0;
  return dFriction(dRho, dV, oRuD.dMeanChord, oRuD.dWettedArea);
}

}  // namespace kelvaron
