// Arbitrary bytes as a hull mesh: read as STL, OBJ and PLY by the mesh
// library, as STL and OBJ by the page's own reader, and whatever is read
// computed at a draft and at a displacement. Any crash, sanitizer
// report, hang or unbounded allocation is a fault.
#include <kelvaron/hull-file.h>
#include <kelvaron/hydrostatics.h>
#include <kelvaron/mesh-read.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pbData,
                                      std::size_t nSize) {
  const std::string sBytes(reinterpret_cast<const char *>(pbData), nSize);
  for (int nReading = 0; nReading < 5; ++nReading) {
    const kelvaron::HullFormat nFormat =
        nReading % 3 == 0   ? kelvaron::HullFormat::kStl
        : nReading % 3 == 1 ? kelvaron::HullFormat::kObj
                            : kelvaron::HullFormat::kPly;
    kelvaron::HullMesh oMesh;
    std::string sMessage;
    const bool bRead =
        nReading < 3
            ? kelvaron::ReadMeshBytes(sBytes, nFormat, &oMesh, &sMessage)
            : kelvaron::ReadPlainMesh(sBytes, nFormat, &oMesh, &sMessage);
    if (!bRead) continue;
    for (const kelvaron::HullFloat &oFloat :
         {kelvaron::FloatAtDraft(0.5), kelvaron::FloatAtDisplacement(1.0)}) {
      kelvaron::HullFrame oFrame;
      oFrame.bHalf = nSize % 2 == 1;
      const kelvaron::Hydrostatics o =
          kelvaron::ComputeHydrostatics(oMesh, oFrame, oFloat);
      if (o.nFault == kelvaron::HullFault::kNone) {
        kelvaron::ComputeHullLines(oMesh, oFrame, o, 3);
      }
    }
  }
  return 0;
}
