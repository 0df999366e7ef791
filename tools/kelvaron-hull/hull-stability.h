// kelvaron-hull's stability curve: its options (--vcg, --lcg, --heel), the
// [STABILITY] section it prints and the GZ curve it draws.
#ifndef KELVARON_TOOLS_HULL_STABILITY_H_
#define KELVARON_TOOLS_HULL_STABILITY_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <string>

namespace kelvaron {

struct StabilityArgs {
  bool bVcg = false, bHeel = false;
  StabilityOptions oOptions;
};

// Whether sArg is one of the curve's options; if so it is taken into
// *pArgs, or *psMessage says what is wrong with its value.
bool bStabilityOption(const std::string &sArg, const std::string &sValue,
                      StabilityArgs *pArgs, std::string *psMessage);
// Whether the options asked for a curve (--heel and --vcg both given);
// false with a message when only one of them was.
bool bStabilityAsked(const StabilityArgs &oArgs, std::string *psMessage);

// "[STABILITY]", the line "GZ=0:0,10:0.4,..." (degrees : metres, six
// significant digits; the angles without a righting arm left out) and ';'
// lines: G, each angle's trim, waterplane height, righting moment and
// flags or why it has no GZ, then the curve's figures.
std::string FormatStability(const StabilityCurve &oCurve,
                            const HullFrame &oFrame,
                            const StabilityArgs &oArgs);

// The GZ curve as an SVG group of dWidth x dHeight px at (dLeft, dTop):
// axes in degrees and metres, the curve, GM's slope at 0 and the figures.
std::string StabilitySvgGroup(const StabilityCurve &oCurve, double dLeft,
                              double dTop, double dWidth, double dHeight);

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_STABILITY_H_
