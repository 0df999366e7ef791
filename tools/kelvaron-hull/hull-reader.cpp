// kelvaron-hull-read: PLY through the mesh library, IGES and STEP through
// the CAD kernel, in a process of its own, for kelvaron-hull and the
// Python module (hull-read.cpp runs it). The libraries cannot be trusted
// not to crash, loop or exhaust the memory on a hostile file: here that
// ends this process alone, within its limits, and the caller says so.
//   kelvaron-hull-read FORMAT FILE UNITS FORWARD UP HALF FLOAT-BY VALUE
//       [VCG LCG-GIVEN LCG DENSITY HEELS]
// (the enumerations' numbers; the stability curve's options when one is
// asked for, HEELS a comma list); the reading goes to the standard output.
#include <kelvaron/number-list.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "hull-file.h"
#include "hull-wire.h"

namespace {

// Half the machine's memory: no hull's reading needs more, and the rest
// is the machine's.
void Limit() {
  // The caller's clock ends the reader; this, should the caller be gone.
  const rlimit oProcessor{600, 600};
  setrlimit(RLIMIT_CPU, &oProcessor);
  const rlimit oNoCore{0, 0};
  setrlimit(RLIMIT_CORE, &oNoCore);
  // The reader writes no file.
  const rlimit oNoFiles{0, 0};
  setrlimit(RLIMIT_FSIZE, &oNoFiles);
#if defined(__SANITIZE_ADDRESS__)
#define KELVARON_NO_ADDRESS_LIMIT
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVARON_NO_ADDRESS_LIMIT
#endif
#endif
#ifndef KELVARON_NO_ADDRESS_LIMIT
  // The address sanitizer reserves its shadow memory as address space.
  const long nPages = sysconf(_SC_PHYS_PAGES), nPage = sysconf(_SC_PAGESIZE);
  if (nPages > 0 && nPage > 0) {
    const rlim_t nHalf =
        static_cast<rlim_t>(nPages) * static_cast<rlim_t>(nPage) / 2;
    const rlimit oMemory{nHalf, nHalf};
    setrlimit(RLIMIT_AS, &oMemory);
  }
#endif
}

bool bWriteAll(const std::string &s) {
  for (std::size_t n = 0; n < s.size();) {
    const ssize_t nDone = write(1, s.data() + n, s.size() - n);
    if (nDone <= 0) return false;
    n += static_cast<std::size_t>(nDone);
  }
  return true;
}

// The curve's options from the arguments after the float's.
kelvaron::StabilityOptions CurveOptions(char **apch) {
  kelvaron::StabilityOptions o;
  o.dVcg = std::strtod(apch[0], nullptr);
  o.bLcgGiven = std::atoi(apch[1]) != 0;
  o.dLcg = std::strtod(apch[2], nullptr);
  o.dWaterDensity = std::strtod(apch[3], nullptr);
  o.adHeel = kelvaron::ParseHeelList(apch[4]).adValue;
  return o;
}

kelvaron::HullReading Read(int nArgs, char **apchArg) {
  kelvaron::HullReading o;
  const auto nFormat = static_cast<kelvaron::HullFormat>(std::atoi(apchArg[1]));
  const std::string sName = apchArg[2];
  kelvaron::HullFrame oFrame;
  oFrame.nUnits = static_cast<kelvaron::HullUnits>(std::atoi(apchArg[3]) % 5);
  oFrame.nForward = static_cast<kelvaron::HullAxis>(std::atoi(apchArg[4]) % 6);
  oFrame.nUp = static_cast<kelvaron::HullAxis>(std::atoi(apchArg[5]) % 6);
  oFrame.bHalf = std::atoi(apchArg[6]) != 0;
  kelvaron::HullFloat oFloat;
  oFloat.nBy = static_cast<kelvaron::FloatBy>(std::atoi(apchArg[7]) % 3);
  oFloat.dValue = std::strtod(apchArg[8], nullptr);
  o.nUnits = static_cast<int>(oFrame.nUnits);
  try {
    if (nFormat == kelvaron::HullFormat::kPly) {
      std::string sBytes;
      o.bRead = kelvaron::ReadHullBytes(sName, &sBytes, &o.sMessage) &&
                kelvaron::ReadMeshBytes(sBytes, nFormat, &o.oMesh, &o.sMessage);
    } else {
      const bool bCurve = nArgs == 14;
      const kelvaron::StabilityOptions oCurve =
          bCurve ? CurveOptions(apchArg + 9) : kelvaron::StabilityOptions();
      o.bRead = kelvaron::ReadCadHull(sName, nFormat, &oFrame, oFloat, &o.oMesh,
                                      &o.oHull, &o.sNote, &o.sMessage,
                                      bCurve ? &oCurve : nullptr, &o.oCurve);
      o.bHasValues = o.bRead;
      o.bHasCurve = o.bRead && bCurve;
      o.nUnits = static_cast<int>(oFrame.nUnits);
    }
  } catch (const std::bad_alloc &) {
    o = kelvaron::HullReading();
    o.sMessage = std::string("not a readable ") +
                 kelvaron::pchFormatName(nFormat) +
                 " file (its reader ran out of memory)";
  } catch (...) {
    o = kelvaron::HullReading();
    o.sMessage = std::string("not a readable ") +
                 kelvaron::pchFormatName(nFormat) + " file (its reader failed)";
  }
  return o;
}

}  // namespace

int main(int nArgs, char **apchArg) {
  if (nArgs != 9 && nArgs != 14) return 2;
  Limit();
  // Ended at once when the reading is written: the libraries' tables need
  // no tidying in a process that ends.
  _exit(bWriteAll(kelvaron::EncodeReading(Read(nArgs, apchArg))) ? 0 : 1);
}
