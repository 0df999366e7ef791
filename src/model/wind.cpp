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

WindFrame CourseFrameOf(double dTws, double dTwa) {
  return {dTws, 0.0, std::cos(dRad(dTwa)), std::sin(dRad(dTwa)), 1.0, 0.0, 1.0};
}

WindFrame WindFrameAt(const WindFrame &oCourse, double dSpeed, double dLeeway,
                      double dCosHeel) {
  WindFrame o = oCourse;
  o.dSpeed = dSpeed;
  o.dCosLeeway = std::cos(dRad(dLeeway));
  o.dSinLeeway = std::sin(dRad(dLeeway));
  o.dCosHeel = dCosHeel;
  return o;
}

double dCosDegrees(double dDegrees) { return std::cos(dRad(dDegrees)); }

WindFrame WindFrameOf(double dTws, double dTwa, double dSpeed, double dLeeway,
                      double dHeel) {
  return WindFrameAt(CourseFrameOf(dTws, dTwa), dSpeed, dLeeway,
                     dCosDegrees(dHeel));
}

EffectiveWind EffectiveWindOf(const WindFrame &o, double dTwaWind) {
  // The wind's components on the course over the water: from ahead (the
  // true wind's and the boat's own) and from abeam.
  const double dAhead = dTwaWind * o.dCosTwa + o.dSpeed;
  const double dAbeam = dTwaWind * o.dSinTwa;
  // The bow points the leeway to windward of the course. In the heeled sail
  // plane the component across the centreline shrinks by cos(heel): the
  // effective wind of Kerwin's heeled-rig analysis (as in Larsson and
  // Eliasson, Principles of Yacht Design, ch. 6).
  EffectiveWind oWind{};
  oWind.dAlong = dAhead * o.dCosLeeway + dAbeam * o.dSinLeeway;
  oWind.dAcross = (dAbeam * o.dCosLeeway - dAhead * o.dSinLeeway) * o.dCosHeel;
  // Metres per second: their squares neither overflow nor underflow, so
  // that the plain root serves where hypot's care costs ten times as much.
  oWind.dSpeed =
      std::sqrt(oWind.dAlong * oWind.dAlong + oWind.dAcross * oWind.dAcross);
  oWind.dCos = oWind.dSpeed > 0.0 ? oWind.dAlong / oWind.dSpeed : 1.0;
  oWind.dSin = oWind.dSpeed > 0.0 ? oWind.dAcross / oWind.dSpeed : 0.0;
  return oWind;
}

double dEffectiveAngle(const EffectiveWind &oWind) {
  return dDeg(std::atan2(oWind.dAcross, oWind.dAlong));
}

ApparentWind ApparentWindOf(double dTwaWind, double dTwa, double dSpeed,
                            double dLeeway, double dHeel) {
  const WindFrame oFrame = WindFrameOf(0.0, dTwa, dSpeed, dLeeway, dHeel);
  const EffectiveWind oWind = EffectiveWindOf(oFrame, dTwaWind);
  const double dAhead = dTwaWind * oFrame.dCosTwa + dSpeed;
  const double dAbeam = dTwaWind * oFrame.dSinTwa;
  return {std::hypot(dAhead, dAbeam), dDeg(std::atan2(dAbeam, dAhead)),
          oWind.dSpeed, dEffectiveAngle(oWind)};
}

}  // namespace kelvaron
