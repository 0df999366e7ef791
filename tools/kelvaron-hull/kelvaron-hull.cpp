// kelvaron-hull: the canoe body's form values from a hull's surface (a
// mesh or CAD file), as the [HULL_DATA] section of a project file, put
// into a project on request, and drawn as lines.
#include <kelvaron/file-system.h>
#include <kelvaron/hull-report.h>
#include <kelvaron/hydrostatics.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "hull-file.h"
#include "hull-outputs.h"
#include "hull-stability.h"
#include "option-number.h"

#if defined(__GLIBC__)
namespace {

// A hull's arrays of a few hundred KiB come and go stage by stage: kept
// by the allocator for the next stage rather than mapped afresh and
// returned each time, their pages are faulted in once. Those of this size
// and more (the file's bytes, a large mesh's vertices and triangles) are
// mapped for themselves.
constexpr std::size_t nMappedFrom = std::size_t{4} << 20;

}  // namespace

#if defined(KELVARON_LARGE_PAGES)
namespace {

// The size of a large page: a million triangles' arrays would otherwise be
// faulted in 4 KiB at a time, some forty thousand faults.
constexpr std::uintptr_t nLargePage = std::uintptr_t{2} << 20;

// The large pages wholly inside a block of nBytes at p are asked for.
void AdviseLargePages(void *p, std::size_t nBytes) {
  const std::uintptr_t nAt = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t nFrom = (nAt + nLargePage - 1) & ~(nLargePage - 1);
  const std::uintptr_t nTo = (nAt + nBytes) & ~(nLargePage - 1);
  if (nTo > nFrom) {
    // Only advice: without it the pages come 4 KiB at a time.
    static_cast<void>(
        ::madvise(reinterpret_cast<void *>(nFrom), nTo - nFrom, MADV_HUGEPAGE));
  }
}

}  // namespace

// Every allocation of the tool, a large one on large pages.
void *operator new(std::size_t nBytes) {
  for (;;) {
    void *p = std::malloc(nBytes == 0 ? 1 : nBytes);
    if (p != nullptr) {
      if (nBytes >= nMappedFrom) AdviseLargePages(p, nBytes);
      return p;
    }
    const std::new_handler fnHandler = std::get_new_handler();
    if (fnHandler == nullptr) throw std::bad_alloc();
    fnHandler();
  }
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
#endif
#endif

namespace {

constexpr int nStatusComputed = 0;
constexpr int nStatusNoCanoeBody = 1;
constexpr int nStatusUnreadable = 255;

const char *const pchUsage =
    "Usage: kelvaron-hull HULL-FILE (--draft T | --waterline Z |\n"
    "                    --displacement V) [options]\n"
    "\n"
    "Computes the canoe body's form values from the hull's surface in\n"
    "HULL-FILE (STL, OBJ, PLY, IGES or STEP) floating at a draft (m above\n"
    "its lowest point), a waterline (the waterplane's coordinate in the\n"
    "file's frame and units) or a displacement (m3), and prints them as\n"
    "the [HULL_DATA] section of a project file.\n"
    "\n"
    "  --units m|mm|cm|in|ft    the file's length unit (default m)\n"
    "  --forward +x|-x|+y|-y    the axis towards the bow (default +x)\n"
    "  --up +z|-z|+y|-y         the axis upward (default +z)\n"
    "  --half                   the file holds one side: mirror it\n"
    "  --into PROJECT           put the values into PROJECT's [HULL_DATA];\n"
    "                           the previous file is kept beside it under\n"
    "                           PROJECT's name with its extension replaced\n"
    "                           by .bak (my-yacht.kvp: my-yacht.bak; a name\n"
    "                           without one gets .bak added)\n"
    "  --svg FILE               draw the lines at the waterline\n"
    "  --heel LIST --vcg Z [--lcg X]\n"
    "                           the stability curve at the heel angles of\n"
    "                           LIST (degrees: 0:90:5, 0,10,20), the centre\n"
    "                           of gravity at Z on the up axis (and X on\n"
    "                           the forward one) in the file's frame and\n"
    "                           units: [STABILITY] after [HULL_DATA]\n"
    "\n"
    "Exit status: 0 the values were computed; 1 the surface gives no canoe\n"
    "body (the message says why and where); 255 the file cannot be read or\n"
    "is no hull format, or the command line is wrong.\n";

struct Options {
  std::string sHull, sInto, sSvg;
  kelvaron::HullFrame oFrame;
  kelvaron::HullFloat oFloat;
  int nFloats = 0;
  kelvaron::StabilityArgs oStability;
};

int Refuse(const std::string &sMessage) {
  std::fprintf(stderr, "kelvaron-hull: %s\n", sMessage.c_str());
  return nStatusUnreadable;
}

// The options, or a message; "--name value" and "--name=value" alike.
bool bParse(int nArgs, char **apchArg, Options *pOptions,
            std::string *psMessage) {
  for (int i = 1; i < nArgs; ++i) {
    const std::string sGiven = apchArg[i];
    std::string sArg = sGiven, sValue;
    const std::size_t nEq = sArg.find('=');
    const bool bOption = sArg.size() > 2 && sArg.compare(0, 2, "--") == 0;
    if (bOption && nEq != std::string::npos) {
      sValue = sArg.substr(nEq + 1);
      sArg.resize(nEq);
    } else if (bOption && sArg != "--half" && i + 1 < nArgs) {
      sValue = apchArg[++i];
    }
    double d = 0.0;
    kelvaron::HullFrame &o = pOptions->oFrame;
    if (!bOption) {
      if (!pOptions->sHull.empty()) {
        *psMessage = "one hull file only: '" + sArg + "'";
        return false;
      }
      pOptions->sHull = sArg;
    } else if (sArg == "--half" && nEq == std::string::npos) {
      o.bHalf = true;
    } else if (sArg == "--units" ? kelvaron::ParseHullUnits(sValue, &o.nUnits)
               : sArg == "--forward"
                   ? kelvaron::ParseHullAxis(sValue, &o.nForward)
               : sArg == "--up" ? kelvaron::ParseHullAxis(sValue, &o.nUp)
                                : false) {
    } else if (sArg == "--into" && !sValue.empty()) {
      pOptions->sInto = sValue;
    } else if (sArg == "--svg" && !sValue.empty()) {
      pOptions->sSvg = sValue;
    } else if ((sArg == "--draft" || sArg == "--waterline" ||
                sArg == "--displacement") &&
               kelvaron::bOptionNumber(sValue, &d)) {
      pOptions->oFloat = sArg == "--draft" ? kelvaron::FloatAtDraft(d)
                         : sArg == "--waterline"
                             ? kelvaron::FloatAtWaterline(d)
                             : kelvaron::FloatAtDisplacement(d);
      ++pOptions->nFloats;
    } else if (kelvaron::bStabilityOption(sArg, sValue, &pOptions->oStability,
                                          psMessage)) {
      if (!psMessage->empty()) return false;
    } else {
      const bool bNumeric = sArg == "--draft" || sArg == "--waterline" ||
                            sArg == "--displacement";
      *psMessage =
          "cannot use '" + sGiven +
          (sValue.empty() || nEq != std::string::npos ? "" : " " + sValue) +
          "'" + (bNumeric ? kelvaron::sNotANumber(sValue) : "");
      return false;
    }
  }
  if (pOptions->sHull.empty() || pOptions->nFloats != 1) {
    *psMessage = pOptions->sHull.empty()
                     ? "no hull file given"
                     : "give one of --draft, --waterline, --displacement";
    return false;
  }
  kelvaron::bStabilityAsked(pOptions->oStability, psMessage);
  return psMessage->empty();
}

// The hull's mesh from its file, and the stability curve when *pCurve is
// there to take it: false (and a message) when unreadable. An IGES or STEP
// file sets the frame's units to its own.
bool bReadHull(Options *pOptions, kelvaron::HullMesh *pMesh,
               kelvaron::Hydrostatics *pHull, kelvaron::StabilityCurve *pCurve,
               std::string *psNote, std::string *psMessage) {
  std::string sBytes;
  if (!kelvaron::ReadHullBytes(pOptions->sHull, &sBytes, psMessage)) {
    return false;
  }
  const kelvaron::HullFormat nFormat =
      kelvaron::HullFormatOf(pOptions->sHull, sBytes.substr(0, 80));
  if (nFormat == kelvaron::HullFormat::kUnknown) {
    *psMessage = "'" + pOptions->sHull +
                 "' is not a hull format (STL, OBJ, PLY, IGES, STEP)";
    return false;
  }
  const bool bRead = kelvaron::ReadHullFile(
      pOptions->sHull, sBytes, nFormat, &pOptions->oFrame, pOptions->oFloat,
      pMesh, pHull, psNote, psMessage, kelvaron::HullReadLimits(),
      &pOptions->oStability.oOptions, pCurve);
  if (!bRead) *psMessage = "'" + pOptions->sHull + "': " + *psMessage;
  return bRead;
}

// The values into the project, its previous content to the backup first
// (as a run keeps it); false when the project was left as it was.
bool bInto(const std::string &sProject, const kelvaron::Hydrostatics &oHull,
           std::string *psReport) {
  // A run in the project's folder waits until the project and its backup
  // are written, and this waits for a run there: neither saves values the
  // other read before they changed.
  kelvaron::RealFileSystem oFolder;
  oFolder.LockFolderOf(sProject);
  kelvaron::FileSystem *pFiles = &oFolder;
  std::string sText;
  if (pFiles->ReadFile(sProject, &sText, true) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
    *psReport = "cannot read the project '" + sProject + "'";
    return false;
  }
  const std::string sBackup = kelvaron::BackupOf(sProject);
  std::string sChanges;
  const std::string sNew = kelvaron::IntoProject(sText, oHull, &sChanges);
  // The backup is as private as the project it copies.
  if (!kelvaron::ReplaceFile(pFiles, sBackup, sText, sProject)) {
    *psReport = "could not back up '" + sProject + "' to '" + sBackup +
                "'; the project is left as it was";
    return false;
  }
  if (!kelvaron::ReplaceFile(pFiles, sProject, sNew)) {
    *psReport = "could not write '" + sProject + "'; it is left as it was";
    return false;
  }
  *psReport =
      "; into " + sProject + " (the previous file is " + sBackup + "):\n";
  for (std::size_t n = 0; n < sChanges.size();) {
    const std::size_t nEnd = sChanges.find('\n', n);
    *psReport += ";   " + sChanges.substr(n, nEnd - n + 1);
    n = nEnd + 1;
  }
  return true;
}

}  // namespace

namespace {

// The tool's work, for main to run.
int nRun(int nArgs, char **apchArg) {
  if (nArgs == 2 && (std::strcmp(apchArg[1], "--help") == 0 ||
                     std::strcmp(apchArg[1], "-h") == 0)) {
    std::fputs(pchUsage, stdout);
    return nStatusComputed;
  }
  if (nArgs == 2 && std::strcmp(apchArg[1], "--version") == 0) {
    std::printf("kelvaron-hull %s\n", KELVARON_VERSION);
    return nStatusComputed;
  }
  Options oOptions;
  std::string sMessage;
  if (!bParse(nArgs, apchArg, &oOptions, &sMessage)) {
    return Refuse(sMessage + "\n\n" + pchUsage);
  }
  sMessage =
      kelvaron::OutputsClash(oOptions.sHull, oOptions.sInto, oOptions.sSvg);
  if (!sMessage.empty()) return Refuse(sMessage);
  kelvaron::HullMesh oMesh;
  kelvaron::Hydrostatics oHull;
  kelvaron::StabilityCurve oCurve;
  std::string sNote;
  const bool bCurve = kelvaron::bStabilityAsked(oOptions.oStability, &sMessage);
  if (!bReadHull(&oOptions, &oMesh, &oHull, bCurve ? &oCurve : nullptr, &sNote,
                 &sMessage)) {
    return Refuse(sMessage);
  }
  if (oHull.nFault != kelvaron::HullFault::kNone) {
    std::fprintf(stderr, "kelvaron-hull: '%s' gives no canoe body: %s\n",
                 oOptions.sHull.c_str(), oHull.sMessage.c_str());
    return nStatusNoCanoeBody;
  }
  std::string sOut = kelvaron::FormatHullData(oHull, oOptions.oFrame);
  if (!sNote.empty()) sOut += sNote + "\n";
  if (bCurve) {
    if (oCurve.nFault != kelvaron::HullFault::kNone) {
      std::fprintf(stderr, "kelvaron-hull: '%s' gives no stability curve: %s\n",
                   oOptions.sHull.c_str(), oCurve.sMessage.c_str());
      return nStatusNoCanoeBody;
    }
    sOut += kelvaron::FormatStability(oCurve, oOptions.oFrame,
                                      oOptions.oStability.oOptions);
    if (!oCurve.sSurface.empty()) sOut += oCurve.sSurface + "\n";
  }
  int nStatus = nStatusComputed;
  if (!oOptions.sSvg.empty()) {
    if (!kelvaron::ReplaceFile(
            kelvaron::WorkingFolder(), oOptions.sSvg,
            kelvaron::HullLinesSvg(oMesh, oOptions.oFrame, oHull,
                                   oOptions.sHull,
                                   bCurve ? &oCurve : nullptr))) {
      std::fprintf(stderr, "kelvaron-hull: could not write '%s'\n",
                   oOptions.sSvg.c_str());
      nStatus = nStatusUnreadable;
    }
  }
  if (!oOptions.sInto.empty()) {
    std::string sReport;
    if (bInto(oOptions.sInto, oHull, &sReport)) {
      sOut += sReport;
    } else {
      std::fprintf(stderr, "kelvaron-hull: %s\n", sReport.c_str());
      nStatus = nStatusUnreadable;
    }
  }
  std::fwrite(sOut.data(), 1, sOut.size(), stdout);
  return nStatus;
}

}  // namespace

int main(int nArgs, char **apchArg) {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(nMappedFrom));
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
  kelvaron::InstallSignalCleanup();
  try {
    return nRun(nArgs, apchArg);
  } catch (const std::bad_alloc &) {
    // The reader says so for the file's triangles; the surface's welding,
    // edges and sections take more again, a large hull's several times
    // the file. Whatever was being written is left as it was.
    std::fputs(
        "kelvaron-hull: the memory is too short for this hull's "
        "hydrostatics\n",
        stderr);
    return nStatusUnreadable;
  }
}
