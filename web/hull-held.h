// The hull the page's bindings hold: the mesh kelvaron_hull_read read, and
// the frame and the float the hull's fields name, for its hydrostatics and
// its stability alike.
#ifndef KELVARON_WEB_HULL_HELD_H_
#define KELVARON_WEB_HULL_HELD_H_

#include <kelvaron/hydrostatics.h>

#include <string>

namespace kelvaron_web {

// The mesh last read (empty when it could not be) and its file's name.
const kelvaron::HullMesh &HullMeshHeld();
const std::string &sHullNameHeld();

// The frame of the units, the forward and the up axis named ("m", "+x",
// "+z"), one side mirrored when bHalf; "" or why there is none.
std::string sHullFrameOf(const std::string &sUnits, const std::string &sForward,
                         const std::string &sUp, bool bHalf,
                         kelvaron::HullFrame *pFrame);
// Floating at sBy ("draft", "displacement", "waterline") dValue.
kelvaron::HullFloat HullFloatOf(const std::string &sBy, double dValue);

}  // namespace kelvaron_web

#endif  // KELVARON_WEB_HULL_HELD_H_
