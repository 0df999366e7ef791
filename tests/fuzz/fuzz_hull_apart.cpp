// Arbitrary bytes as a PLY file (the mesh library's reader) or, built with
// KELVARON_FUZZ_CAD, as a STEP or IGES file (the CAD kernel's), read as
// kelvaron-hull reads them: by kelvaron-hull-read in a process of its own.
// Whatever that process does (a crash, a sanitizer report, a loop, an
// exhausted limit) must end here as a reading or a message within the time
// given, never as a fault of this process.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "hull-file.h"

namespace {

#if KELVARON_FUZZ_CAD
const char *const pchExtension = "stp";
#else
const char *const pchExtension = "ply";
#endif

// One file for every input, in the folder the fuzzer runs in.
const std::string &sFile() {
  static const std::string s =
      "fuzz-input-" + std::to_string(::getpid()) + "." + pchExtension;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pbData,
                                      std::size_t nSize) {
  const std::string sBytes(reinterpret_cast<const char *>(pbData), nSize);
  kelvaron::HullFormat nFormat = kelvaron::HullFormat::kPly;
#if KELVARON_FUZZ_CAD
  // IGES has no mark but its columns: what is not STEP is read as IGES.
  nFormat = sBytes.compare(0, 12, "ISO-10303-21") == 0
                ? kelvaron::HullFormat::kStep
                : kelvaron::HullFormat::kIges;
#endif
  std::FILE *pFile = std::fopen(sFile().c_str(), "wb");
  if (pFile == nullptr) return 0;
  std::fwrite(sBytes.data(), 1, sBytes.size(), pFile);
  std::fclose(pFile);
  kelvaron::HullFrame oFrame;
  kelvaron::HullMesh oMesh;
  kelvaron::Hydrostatics oHull;
  std::string sNote, sMessage;
  kelvaron::HullReadLimits oLimits;
  oLimits.dSeconds = 5.0;
  const bool bRead = kelvaron::ReadHullFile(sFile(), sBytes, nFormat, &oFrame,
                                            kelvaron::FloatAtDraft(0.5), &oMesh,
                                            &oHull, &sNote, &sMessage, oLimits);
  if (!bRead && sMessage.empty()) __builtin_trap();
  ::unlink(sFile().c_str());
  return 0;
}
