// Added resistance due to heel.
#ifndef KELVARON_R_HEEL_H_
#define KELVARON_R_HEEL_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// The heel angle as the heel term uses it: a negative angle by its
// magnitude (a -0 stays as it is).
inline double dHeelMagnitude(double dHeelAngle) {
  return dHeelAngle < 0.0 ? -dHeelAngle : dHeelAngle;
}
// Returns 0.5 rho V^2 S Ch Fn^2 phi in newtons at dSpeed (m/s), with S the
// hull wetted area held in oHD and phi the heel angle dHeel (degrees, not
// negative) in radians.
// Checks: "dSpeed >= 0.0", and those of the Froude number.
double dHeelResistance(double dHeel, double dRho, const HD &oHD, double dSpeed);
// Its pieces: the heel in radians (pi to twelve decimals), and the term
// 0.5 dRho dV2 dArea dCh dFn2 dPhi with dV2 and dFn2 the squares by pow.
double dHeelRadians(double dHeel);
double dHeelResistanceOf(double dRho, double dV2, double dArea, double dCh,
                         double dFn2, double dPhi);
}  // namespace kelvaron

#endif  // KELVARON_R_HEEL_H_
