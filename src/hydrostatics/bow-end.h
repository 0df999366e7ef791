// Which end of the hull its form takes for the bow: a hull read with the
// forward axis the wrong way round floats and measures as well as the right
// way, only its LCB changes sign, so the form itself is asked.
#ifndef KELVARON_HYDROSTATICS_BOW_END_H_
#define KELVARON_HYDROSTATICS_BOW_END_H_

#include <kelvaron/hydrostatics.h>

#include <string>

#include "hydrostatics/afloat.h"
#include "hydrostatics/surface.h"

namespace kelvaron {
namespace hull {

// True (and the reasons, with the option that turns the hull) when the
// sections of the body floating at dZ (local frame) say that the end
// taken as the stern is the bow: the entrance fuller than the run with the
// centre of buoyancy forward of the middle, or a transom at the forward end
// and a stem at the aft one. dLcb in % of Lwl, forward positive; nForward
// the file's axis taken as forward.
bool bBowLooksAft(const Surface &oSurface, double dZ, const Afloat &oBody,
                  double dLcb, HullAxis nForward, std::string *psNote);

}  // namespace hull
}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_BOW_END_H_
