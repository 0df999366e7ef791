// Arbitrary bytes as a hull mesh: read as STL and as OBJ by the plain
// reader (the page's, and kelvaron-hull's and Python's for those formats),
// and whatever is read computed at a draft and at a displacement, upright and
// heeled. Any crash, sanitizer report, hang or unbounded allocation is a fault.
#include <kelvaron/hydrostatics.h>
#include <kelvaron/mesh-read.h>
#include <kelvaron/stability.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pbData,
                                      std::size_t nSize) {
  const std::string sBytes(reinterpret_cast<const char *>(pbData), nSize);
  for (const kelvaron::HullFormat nFormat :
       {kelvaron::HullFormat::kStl, kelvaron::HullFormat::kObj}) {
    kelvaron::HullMesh oMesh;
    std::string sMessage;
    if (!kelvaron::ReadPlainMesh(sBytes, nFormat, &oMesh, &sMessage)) {
      if (sMessage.empty()) __builtin_trap();
      continue;
    }
    for (const kelvaron::HullFloat &oFloat :
         {kelvaron::FloatAtDraft(0.5), kelvaron::FloatAtDisplacement(1.0)}) {
      kelvaron::HullFrame oFrame;
      oFrame.bHalf = nSize % 2 == 1;
      const kelvaron::Hydrostatics o =
          kelvaron::ComputeHydrostatics(oMesh, oFrame, oFloat);
      if (o.nFault == kelvaron::HullFault::kNone) {
        kelvaron::ComputeHullLines(oMesh, oFrame, o, 3);
        kelvaron::StabilityOptions oOptions;
        oOptions.adHeel = {0.0, 45.0, 135.0};
        kelvaron::ComputeStability(oMesh, oFrame, oFloat, oOptions);
      }
    }
  }
  return 0;
}
