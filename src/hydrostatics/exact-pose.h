// The hull at one heel in equilibrium on an exact surface, from the pose
// its tessellation floats in.
#ifndef KELVARON_HYDROSTATICS_EXACT_POSE_H_
#define KELVARON_HYDROSTATICS_EXACT_POSE_H_

#include <kelvaron/stability.h>

#include <string>

namespace kelvaron {
namespace hull {

// The height *pdH and trim *pdTrim (radians, bow down) at which the hull
// of oSurface, about adG (the model's frame) and heeled by dHeel radians,
// displaces dVolume with its centre of buoyancy under G fore and aft, from
// the guess they hold; the body there into *pBody. dLength: the hull's,
// for the tolerance. false, and why, when the surface closes no body on
// the way or the steps do not settle.
bool bExactEquilibrium(const ExactSurface &oSurface, const double adG[3],
                       double dVolume, double dLength, double dHeel,
                       double *pdTrim, double *pdH, PoseBody *pBody,
                       std::string *psWhy);

}  // namespace hull
}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_EXACT_POSE_H_
