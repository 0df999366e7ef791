// Frictional resistance of canoe body, keel and rudder.
#ifndef KELVARON_R_FRICT_H_
#define KELVARON_R_FRICT_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// 0.5 Cf rho V^2 S in newtons at the speed dV (m/s) for a surface of area
// dArea whose flow length is dChord, with Cf from the ITTC-1957 line
// (checks of dFrictionCoeff).
double dFriction(double dRho, double dV, double dChord, double dArea);
// The same from its pieces: 0.5 dCf dRho dV2 dArea, dV2 = pow(V, 2).
double dFrictionOf(double dCf, double dRho, double dV2, double dArea);
// The canoe body's flow length: 70 % of Lwl.
double dHullFlowLength(const HD &oHD);
// Canoe body, with 70 % of Lwl as flow length and the area held in oHD.
double dHullFriction(double dRho, const HD &oHD, double dV);
// Keel over its mean chord; 0 when the keel's wetted area is 0 (no keel).
double dKeelFriction(double dRho, const KD &oKD, double dV);
// Rudder over its mean chord; 0 when the rudder's wetted area is 0.
double dRudderFriction(double dRho, const RuD &oRuD, double dV);
}  // namespace kelvaron

#endif  // KELVARON_R_FRICT_H_
