// The righting moment: the GZ curve times the displacement, or without one
// the initial stability, and the crew on the rail.
#include <kelvaron/physics.h>
#include <kelvaron/polar.h>

#include <cmath>

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;
double dRad(double dDeg) { return dDeg * dPi / 180.0; }

// Straight lines between the curve's points: no shape is read into it that
// the curve does not give.
double dGzAt(const std::vector<GzPoint> &aoGz, double dHeel) {
  for (std::size_t n = 1; n < aoGz.size(); ++n) {
    if (dHeel <= aoGz[n].dHeel) {
      const GzPoint &o0 = aoGz[n - 1], &o1 = aoGz[n];
      return o0.dArm +
             (dHeel - o0.dHeel) / (o1.dHeel - o0.dHeel) * (o1.dArm - o0.dArm);
    }
  }
  return aoGz.back().dArm;
}

// GM from the canoe body: KB by Morrish's formula, KB = T (5/6 - V / (3 Aw
// T)); BM = I / V with the waterplane's transverse inertia I = Cw^2 L B^3 /
// 11.7, an approximation of the textbooks (its constant as recalled); the
// centre of gravity at VCG above the waterline.
double dInitialGm(const Project &oCompleted, const Rig &oRig) {
  const HD &oHD = oCompleted.oHD;
  const double dKb =
      oHD.dTc * (5.0 / 6.0 - oHD.dDisplV / (3.0 * oHD.dAw * oHD.dTc));
  const double dCw = oHD.dAw / (oHD.dLwl * oHD.dBwl);
  const double dInertia = dCw * dCw * oHD.dLwl * std::pow(oHD.dBwl, 3.0) / 11.7;
  const double dBuoyancyAboveWater = dKb - oHD.dTc;
  return dBuoyancyAboveWater + dInertia / oHD.dDisplV -
         oRig.dValue(SailKey::kVcg);
}

}  // namespace

double dLargestKnownHeel(const Rig &oRig) {
  return oRig.aoGz.empty() ? 30.0 : oRig.aoGz.back().dHeel;
}

double dRightingMoment(const Project &oCompleted, const Rig &oRig,
                       double dHeel) {
  const double dArm = oRig.aoGz.empty()
                          ? dInitialGm(oCompleted, oRig) * std::sin(dRad(dHeel))
                          : dGzAt(oRig.aoGz, dHeel);
  const double dCrew = oRig.dValue(SailKey::kCrewMass) *
                       oRig.dValue(SailKey::kCrewArm) * std::cos(dRad(dHeel));
  return dGravity * (oRig.dValue(SailKey::kMass) * dArm + dCrew);
}

}  // namespace kelvaron
