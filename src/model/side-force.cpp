// The hull's side force from leeway: keel and rudder as lifting surfaces,
// the canoe body as a slender body, and the induced resistance of each.
#include <kelvaron/polar.h>

#include <cmath>

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;
double dRad(double dDeg) { return dDeg * dPi / 180.0; }

struct Fin {
  double dArea;    // one side, m2
  double dAspect;  // effective aspect ratio
  double dSlope;   // lift slope per radian
  double dDepth;   // its centre below the water, m
};

// The lift slope of a wing of low aspect ratio, Whicker and Fehlner (1958),
// as Larsson and Eliasson give it, unswept: 5.7 AR / (1.8 + sqrt(AR^2 + 4)).
double dLiftSlope(double dAspect) {
  return 5.7 * dAspect / (1.8 + std::sqrt(dAspect * dAspect + 4.0));
}

// A trapezoidal fin hung under the canoe body: its aspect ratio doubled by
// the hull's mirror image (Larsson and Eliasson), its centre at the
// centroid of its area.
Fin FinOf(double dRoot, double dTip, double dSpan, double dTop) {
  Fin oFin{};
  oFin.dArea = 0.5 * (dRoot + dTip) * dSpan;
  if (!(oFin.dArea > 0.0)) return Fin{};
  oFin.dAspect = 2.0 * dSpan * dSpan / oFin.dArea;
  oFin.dSlope = dLiftSlope(oFin.dAspect);
  oFin.dDepth = dTop + dSpan / 3.0 * (dRoot + 2.0 * dTip) / (dRoot + dTip);
  return oFin;
}

}  // namespace

SideForce SideForceOf(const Project &oCompleted, const Rig &oRig, double dSpeed,
                      double dLeeway, double dHeel) {
  const double dTc = oCompleted.oHD.dTc;
  const Fin oKeel = FinOf(oRig.dValue(SailKey::kKeelRootChord),
                          oRig.dValue(SailKey::kKeelTipChord),
                          oRig.dValue(SailKey::kKeelSpan), dTc);
  // The rudder hangs from the canoe body aft, taken here at its full draft.
  const Fin oRudder = FinOf(oRig.dValue(SailKey::kRudderRootChord),
                            oRig.dValue(SailKey::kRudderTipChord),
                            oRig.dValue(SailKey::kRudderSpan), dTc);
  const double dQ = 0.5 * oCompleted.dWaterDensity * dSpeed * dSpeed;
  const double dCosHeel = std::cos(dRad(dHeel));
  // The heeled fin meets the leeway's component across its own plane, and
  // its lift, square to the fin, pushes sideways by cos(heel) of itself.
  const double dAlpha = dRad(dLeeway) * dCosHeel;
  // The rudder works in the keel's downwash, which the lifting line puts at
  // 2 CL / (pi AR) far behind the keel (Prandtl).
  const double dDownwash =
      oKeel.dAspect > 0.0 ? 2.0 * oKeel.dSlope / (dPi * oKeel.dAspect) : 0.0;
  const double adLift[3] = {
      dQ * oKeel.dArea * oKeel.dSlope * dAlpha,
      dQ * oRudder.dArea * oRudder.dSlope * dAlpha * (1.0 - dDownwash),
      // The canoe body as a slender wing of span 2 Tc with its mirror image
      // (Jones, 1946): lift pi/2 rho V^2 (Tc)^2 alpha.
      dQ * dPi * dTc * dTc * dAlpha};
  const double adDepth[3] = {oKeel.dDepth, oRudder.dDepth, 0.5 * dTc};
  SideForce oForce{};
  double dMoment = 0.0;
  for (int n = 0; n < 3; ++n) {
    oForce.dForce += adLift[n] * dCosHeel;
    dMoment += adLift[n] * adDepth[n];
  }
  const double dLift = adLift[0] + adLift[1] + adLift[2];
  oForce.dDepth = dLift != 0.0 ? dMoment / dLift : oKeel.dDepth;
  // Induced resistance, lifting-line: L^2 / (q pi A AR) for each fin, the
  // effective span shortened by cos(heel) as the fin leans (Larsson and
  // Eliasson); the slender body's L alpha / 2 (Jones).
  const Fin *apFins[2] = {&oKeel, &oRudder};
  for (int n = 0; n < 2; ++n) {
    const Fin &oFin = *apFins[n];
    if (oFin.dArea > 0.0 && dQ > 0.0) {
      oForce.dInduced +=
          adLift[n] * adLift[n] /
          (dQ * dPi * oFin.dArea * oFin.dAspect * dCosHeel * dCosHeel);
    }
  }
  oForce.dInduced += 0.5 * adLift[2] * dAlpha;
  return oForce;
}

}  // namespace kelvaron
