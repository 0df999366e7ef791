// kelvaron-hull's stability curve: its options (--vcg, --lcg, --heel); the
// section it prints and the curve it draws are <kelvaron/stability-report.h>.
#ifndef KELVARON_TOOLS_HULL_STABILITY_H_
#define KELVARON_TOOLS_HULL_STABILITY_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability-report.h>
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

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_STABILITY_H_
