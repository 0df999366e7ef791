// The hull's side force with the fins worked out once for a hull and rig
// and the heel's part of the effective span once for each heel.
// SideForceOf is SideForceAt of PrepareFins and HeelTermsOf.
#ifndef KELVARON_SIDE_FORCE_H_
#define KELVARON_SIDE_FORCE_H_

#include <kelvaron/polar.h>

namespace kelvaron {

struct Fin {
  double dArea;    // one side, m2
  double dAspect;  // effective aspect ratio
  double dSlope;   // lift slope per radian
  double dDepth;   // its centre below the water, m
};

struct PreparedFins {
  const HD *pHD;
  double dWaterDensity;  // kg/m3
  Fin oKeel, oRudder;
  double dDownwash;  // the keel's at the rudder, per unit of its lift slope
  double dTaper;     // the keel's tip chord over its root chord
};
PreparedFins PrepareFins(const Project &oCompleted, const Rig &oRig);

// What a heel fixes: its cosine and the effective span's heel part.
struct HeelTerms {
  double dCosHeel;
  double dSpanDraft;  // m: the span over the Froude number's factor
  double dB0, dB1;    // that factor, B0 + B1 Fn
};
HeelTerms HeelTermsOf(const PreparedFins &oFins, double dHeel);

// The force and its depth at dLeeway degrees, without the induced
// resistance (dInduced and dSpan 0).
SideForce SideLiftAt(const PreparedFins &oFins, double dSpeed, double dLeeway,
                     const HeelTerms &oHeel);
SideForce SideForceAt(const PreparedFins &oFins, double dSpeed, double dLeeway,
                      const HeelTerms &oHeel);

}  // namespace kelvaron

#endif  // KELVARON_SIDE_FORCE_H_
