// The sails' forces with what one solve keeps fixed worked out once: the
// rig at its reef and sail set, the true wind at each fixed height, the
// course's trigonometry. SailForcesOf is SailForcesAt of PrepareSails.
#ifndef KELVARON_SAIL_FORCES_H_
#define KELVARON_SAIL_FORCES_H_

#include <kelvaron/polar.h>

#include "model/wind.h"

namespace kelvaron {

struct PreparedSails {
  const SailCoefficientSet *pCoefficients;
  WindFrame oCourse;  // the true wind and the course
  double dFlat;
  bool bSpinnaker;
  SailKind anKind[2];  // the mainsail, then the jib or the spinnaker
  double adArea[2];    // m2
  double adHeight[2];  // m above the water, their centres of effort
  double adWind[2];    // m/s, the true wind there
  double dNominal;     // m2, the area of the induced drag's aspect ratio
  double dAspect;      // that aspect ratio
  // The windage of mast and hull: the area, its centre's height and the
  // true wind there.
  double adWindageArea[2], adWindageHeight[2], adWindageWind[2];
};
// From oState its true wind and angle, flat, reef and sail set.
PreparedSails PrepareSails(const Rig &oRig, const SailState &oState);
// The forces at dSpeed m/s, dLeeway degrees and a heel of cosine dCosHeel.
SailForces SailForcesAt(const PreparedSails &oPrepared, double dSpeed,
                        double dLeeway, double dCosHeel, double dHydroDepth);

}  // namespace kelvaron

#endif  // KELVARON_SAIL_FORCES_H_
