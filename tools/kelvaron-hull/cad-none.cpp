// A build without the CAD kernel: IGES and STEP files are refused.
#include "hull-file.h"

namespace kelvaron {

bool ReadCadHull(const std::string &, HullFormat nFormat, HullFrame *,
                 const HullFloat &, HullMesh *, Hydrostatics *, std::string *,
                 std::string *psMessage, const StabilityOptions *,
                 StabilityCurve *) {
  *psMessage = std::string(pchFormatName(nFormat)) +
               " files need the CAD kernel, which this build lacks";
  return false;
}

}  // namespace kelvaron
