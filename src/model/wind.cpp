// The wind the sails meet: the true wind at a height, and the apparent
// wind of the moving, heeled yacht.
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

ApparentWind ApparentWindOf(double dTwaWind, double dTwa, double dSpeed,
                            double dLeeway, double dHeel) {
  // The wind's components on the course over the water: from ahead (the
  // true wind's and the boat's own) and from abeam.
  const double dAhead = dTwaWind * std::cos(dRad(dTwa)) + dSpeed;
  const double dAbeam = dTwaWind * std::sin(dRad(dTwa));
  ApparentWind oWind{};
  oWind.dSpeed = std::hypot(dAhead, dAbeam);
  oWind.dAngle = dDeg(std::atan2(dAbeam, dAhead));
  // The bow points the leeway to windward of the course. In the heeled sail
  // plane the component across the centreline shrinks by cos(heel): the
  // effective wind of Kerwin's heeled-rig analysis (as in Larsson and
  // Eliasson, Principles of Yacht Design, ch. 6).
  const double dFromBow = dRad(oWind.dAngle - dLeeway);
  const double dAlong = oWind.dSpeed * std::cos(dFromBow);
  const double dAcross =
      oWind.dSpeed * std::sin(dFromBow) * std::cos(dRad(dHeel));
  oWind.dEffectiveSpeed = std::hypot(dAlong, dAcross);
  oWind.dEffectiveAngle = dDeg(std::atan2(dAcross, dAlong));
  return oWind;
}

}  // namespace kelvaron
