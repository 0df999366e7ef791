// The hull's side force from leeway: keel and rudder as lifting surfaces,
// the canoe body as a slender body; the induced resistance of that side
// force from the effective span the Delft series measured.
#include "model/side-force.h"

#include <kelvaron/polar.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/froude-number.h"
#include "model/wind.h"

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;
double dRad(double dDeg) { return dDeg * dPi / 180.0; }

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

// The effective span of hull, keel and rudder together, Keuning and
// Sonnenberg (1998), "Approximation of the hydrodynamic forces on a sailing
// yacht based on the Delft Systematic Yacht Hull Series":
//   Te / T = (A1 Tc/T + A2 (Tc/T)^2 + A3 Bwl/Tc + A4 TR) (B0 + B1 Fn)
// with T the total draft and TR the keel's taper ratio, a column of
// coefficients for each of 0, 10, 20 and 30 degrees of heel.
constexpr double aadSpan[4][6] = {
    // A1, A2, A3, A4, B0, B1
    {3.7455, -3.6246, 0.0589, -0.0296, 1.2306, -0.7256},
    {4.4892, -4.8454, 0.0294, -0.0176, 1.4231, -1.2971},
    {3.9592, -3.9804, 0.0283, -0.0075, 1.5450, -1.5622},
    {3.4891, -2.9577, 0.0250, -0.0272, 1.4744, -1.3499},
};

// The lifts of keel, rudder and canoe body at one speed and leeway.
struct Lifts {
  double dQ;      // the water's dynamic pressure, N/m2
  double dAlpha;  // radians, across the heeled fins
  double adLift[3];
  SideForce oForce;  // its force and depth
};

Lifts LiftsOf(const PreparedFins &oFins, double dSpeed, double dLeeway,
              const HeelTerms &oHeel) {
  const double dTc = oFins.pHD->dTc;
  const Fin &oKeel = oFins.oKeel, &oRudder = oFins.oRudder;
  Lifts o{};
  o.dQ = 0.5 * oFins.dWaterDensity * dSpeed * dSpeed;
  const double dQ = o.dQ;
  // The heeled fin meets the leeway's component across its own plane, and
  // its lift, square to the fin, pushes sideways by cos(heel) of itself.
  o.dAlpha = dRad(dLeeway) * oHeel.dCosHeel;
  const double dAlpha = o.dAlpha;
  o.adLift[0] = dQ * oKeel.dArea * oKeel.dSlope * dAlpha;
  o.adLift[1] =
      dQ * oRudder.dArea * oRudder.dSlope * dAlpha * (1.0 - oFins.dDownwash);
  // The canoe body as a slender wing of span 2 Tc with its mirror image
  // (Jones, 1946): lift pi/2 rho V^2 (Tc)^2 alpha.
  o.adLift[2] = dQ * dPi * dTc * dTc * dAlpha;
  const double adDepth[3] = {oKeel.dDepth, oRudder.dDepth, 0.5 * dTc};
  double dMoment = 0.0;
  for (int n = 0; n < 3; ++n) {
    o.oForce.dForce += o.adLift[n] * oHeel.dCosHeel;
    dMoment += o.adLift[n] * adDepth[n];
  }
  const double dLift = o.adLift[0] + o.adLift[1] + o.adLift[2];
  o.oForce.dDepth = dLift != 0.0 ? dMoment / dLift : oKeel.dDepth;
  return o;
}

}  // namespace

PreparedFins PrepareFins(const Project &oCompleted, const Rig &oRig) {
  PreparedFins o{};
  o.pHD = &oCompleted.oHD;
  o.dWaterDensity = oCompleted.dWaterDensity;
  const double dTc = oCompleted.oHD.dTc;
  o.oKeel = FinOf(oRig.dValue(SailKey::kKeelRootChord),
                  oRig.dValue(SailKey::kKeelTipChord),
                  oRig.dValue(SailKey::kKeelSpan), dTc);
  // The rudder hangs from the canoe body aft, taken here at its full draft.
  o.oRudder = FinOf(oRig.dValue(SailKey::kRudderRootChord),
                    oRig.dValue(SailKey::kRudderTipChord),
                    oRig.dValue(SailKey::kRudderSpan), dTc);
  // The rudder works in the keel's downwash, which the lifting line puts at
  // 2 CL / (pi AR) far behind the keel (Prandtl).
  o.dDownwash = o.oKeel.dAspect > 0.0
                    ? 2.0 * o.oKeel.dSlope / (dPi * o.oKeel.dAspect)
                    : 0.0;
  const double dRoot = oRig.dValue(SailKey::kKeelRootChord);
  o.dTaper = dRoot > 0.0 ? oRig.dValue(SailKey::kKeelTipChord) / dRoot : 0.0;
  return o;
}

// The effective span's coefficients on straight lines between the measured
// heels; beyond 30 degrees, where the series was not towed, the 30 degrees'
// column (this program's choice).
HeelTerms HeelTermsOf(const PreparedFins &oFins, double dHeel) {
  const HD &oHD = *oFins.pHD;
  const double dAt = std::fmin(std::fabs(dHeel), 30.0) / 10.0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(dAt), 2);
  const double dT = dAt - static_cast<double>(n);
  double adC[6];
  for (std::size_t k = 0; k < 6; ++k) {
    adC[k] = aadSpan[n][k] + dT * (aadSpan[n + 1][k] - aadSpan[n][k]);
  }
  const double dTcT = oHD.dTc / oHD.dT;
  HeelTerms o{};
  o.dCosHeel = dCosDegrees(dHeel);
  o.dSpanDraft = oHD.dT * (adC[0] * dTcT + adC[1] * dTcT * dTcT +
                           adC[2] * oHD.dBwl / oHD.dTc + adC[3] * oFins.dTaper);
  o.dB0 = adC[4];
  o.dB1 = adC[5];
  return o;
}

SideForce SideLiftAt(const PreparedFins &oFins, double dSpeed, double dLeeway,
                     const HeelTerms &oHeel) {
  return LiftsOf(oFins, dSpeed, dLeeway, oHeel).oForce;
}

SideForce SideForceAt(const PreparedFins &oFins, double dSpeed, double dLeeway,
                      const HeelTerms &oHeel) {
  const Lifts oLifts = LiftsOf(oFins, dSpeed, dLeeway, oHeel);
  const double dQ = oLifts.dQ, dCosHeel = oHeel.dCosHeel;
  SideForce oForce = oLifts.oForce;
  // Induced resistance Fh^2 / (pi Te^2 q) of the side force square to the
  // heeled hull, Fh = the horizontal force / cos(heel) (Keuning and
  // Sonnenberg, 1998). The mirror image of an ideal wall would give a keel
  // alone a span of sqrt(2) times its own, more than the hull's whole
  // draft; the towed series shows the free surface and the canoe body's
  // gap take much of that away.
  // A speed that is no number or below zero takes the lifting line below
  // rather than the Froude number's refusal.
  oForce.dSpan =
      dSpeed >= 0.0
          ? oHeel.dSpanDraft *
                (oHeel.dB0 + oHeel.dB1 * dFroudeNumber(dSpeed, oFins.pHD->dLwl))
          : 0.0;
  if (oForce.dSpan > 0.0 && std::isfinite(oForce.dSpan) && dQ > 0.0) {
    const double dSquare = oForce.dForce / dCosHeel;
    oForce.dInduced =
        dSquare * dSquare / (dPi * oForce.dSpan * oForce.dSpan * dQ);
    return oForce;
  }
  // A hull outside the series where the regression gives no finite span: the
  // lifting line, L^2 / (q pi A AR) for each fin, the effective span
  // shortened by cos(heel) as the fin leans (Larsson and Eliasson); the
  // slender body's L alpha / 2 (Jones).
  oForce.dSpan = 0.0;
  const Fin *apFins[2] = {&oFins.oKeel, &oFins.oRudder};
  for (int n = 0; n < 2; ++n) {
    const Fin &oFin = *apFins[n];
    if (oFin.dArea > 0.0 && dQ > 0.0) {
      oForce.dInduced +=
          oLifts.adLift[n] * oLifts.adLift[n] /
          (dQ * dPi * oFin.dArea * oFin.dAspect * dCosHeel * dCosHeel);
    }
  }
  oForce.dInduced += 0.5 * oLifts.adLift[2] * oLifts.dAlpha;
  return oForce;
}

SideForce SideForceOf(const Project &oCompleted, const Rig &oRig, double dSpeed,
                      double dLeeway, double dHeel) {
  const PreparedFins oFins = PrepareFins(oCompleted, oRig);
  return SideForceAt(oFins, dSpeed, dLeeway, HeelTermsOf(oFins, dHeel));
}

}  // namespace kelvaron
