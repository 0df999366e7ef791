// The wind the sails meet: the true wind at a height, and the apparent
// wind of the moving, heeled yacht.
#include "model/wind.h"

#include <kelvaron/polar.h>

#include <cmath>

namespace kelvaron {
namespace {
constexpr double dPi = 3.14159265358979323846;
double dRad(double dDeg) { return dDeg * dPi / 180.0; }
double dDeg(double dRadians) { return dRadians * 180.0 / dPi; }
}  // namespace

double dWindAtHeight(double dTws, double dHeight) {
  // The one-seventh power law of the boundary layer over open water
  // (Fossati, Aero-Hydrodynamics and the Performance of Sailing Yachts,
  // ch. 2); below 1 m the profile is no longer a power law, and the sails
  // stand higher.
  const double dZ = std::fmax(dHeight, 1.0);
  return dTws * std::pow(dZ / dWindReferenceHeight, 1.0 / 7.0);
}

WindFrame WindFrameOf(double dTws, double dTwa, double dSpeed, double dLeeway,
                      double dHeel) {
  return {dTws,
          dSpeed,
          std::cos(dRad(dTwa)),
          std::sin(dRad(dTwa)),
          std::cos(dRad(dLeeway)),
          std::sin(dRad(dLeeway)),
          std::cos(dRad(dHeel))};
}

EffectiveWind EffectiveWindOf(const WindFrame &o, double dTwaWind) {
  // The wind's components on the course over the water: from ahead (the
  // true wind's and the boat's own) and from abeam.
  const double dAhead = dTwaWind * o.dCosTwa + o.dSpeed;
  const double dAbeam = dTwaWind * o.dSinTwa;
  EffectiveWind oWind{};
  oWind.dApparentSpeed = std::hypot(dAhead, dAbeam);
  // The bow points the leeway to windward of the course. In the heeled sail
  // plane the component across the centreline shrinks by cos(heel): the
  // effective wind of Kerwin's heeled-rig analysis (as in Larsson and
  // Eliasson, Principles of Yacht Design, ch. 6).
  const double dAlong = dAhead * o.dCosLeeway + dAbeam * o.dSinLeeway;
  const double dAcross =
      (dAbeam * o.dCosLeeway - dAhead * o.dSinLeeway) * o.dCosHeel;
  oWind.dSpeed = std::hypot(dAlong, dAcross);
  oWind.dAngle = dDeg(std::atan2(dAcross, dAlong));
  oWind.dCos = oWind.dSpeed > 0.0 ? dAlong / oWind.dSpeed : 1.0;
  oWind.dSin = oWind.dSpeed > 0.0 ? dAcross / oWind.dSpeed : 0.0;
  return oWind;
}

ApparentWind ApparentWindOf(double dTwaWind, double dTwa, double dSpeed,
                            double dLeeway, double dHeel) {
  const WindFrame oFrame = WindFrameOf(0.0, dTwa, dSpeed, dLeeway, dHeel);
  const EffectiveWind oWind = EffectiveWindOf(oFrame, dTwaWind);
  const double dAhead = dTwaWind * oFrame.dCosTwa + dSpeed;
  const double dAbeam = dTwaWind * oFrame.dSinTwa;
  return {oWind.dApparentSpeed, dDeg(std::atan2(dAbeam, dAhead)), oWind.dSpeed,
          oWind.dAngle};
}

}  // namespace kelvaron
