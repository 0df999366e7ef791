// kelvaron-hull: the canoe body's form values from a hull's surface (a
// mesh or CAD file), as the [HULL_DATA] section of a project file, put
// into a project on request, and drawn as lines.
#include <kelvaron/file-system.h>
#include <kelvaron/hull-report.h>
#include <kelvaron/hydrostatics.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hull-file.h"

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
    "  --into PROJECT           put the values into PROJECT's [HULL_DATA]\n"
    "                           (the previous file goes to PROJECT.bak)\n"
    "  --svg FILE               draw the lines at the waterline\n"
    "\n"
    "Exit status: 0 the values were computed; 1 the surface gives no canoe\n"
    "body (the message says why and where); 255 the file cannot be read or\n"
    "is no hull format, or the command line is wrong.\n";

struct Options {
  std::string sHull, sInto, sSvg;
  kelvaron::HullFrame oFrame;
  kelvaron::HullFloat oFloat;
  int nFloats = 0;
};

int Refuse(const std::string &sMessage) {
  std::fprintf(stderr, "kelvaron-hull: %s\n", sMessage.c_str());
  return nStatusUnreadable;
}

bool bNumber(const char *pch, double *pd) {
  char *pchEnd = nullptr;
  *pd = std::strtod(pch, &pchEnd);
  return pchEnd != pch && *pchEnd == '\0' && std::isfinite(*pd);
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
    } else if (sArg == "--half") {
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
               bNumber(sValue.c_str(), &d)) {
      pOptions->oFloat = sArg == "--draft" ? kelvaron::FloatAtDraft(d)
                         : sArg == "--waterline"
                             ? kelvaron::FloatAtWaterline(d)
                             : kelvaron::FloatAtDisplacement(d);
      ++pOptions->nFloats;
    } else {
      *psMessage =
          "cannot use '" + sGiven +
          (sValue.empty() || nEq != std::string::npos ? "" : " " + sValue) +
          "'";
      return false;
    }
  }
  if (pOptions->sHull.empty() || pOptions->nFloats != 1) {
    *psMessage = pOptions->sHull.empty()
                     ? "no hull file given"
                     : "give one of --draft, --waterline, --displacement";
    return false;
  }
  return true;
}

// The hull's mesh from its file: false (and a message) when unreadable.
bool bReadHull(const Options &oOptions, kelvaron::HullMesh *pMesh,
               kelvaron::Hydrostatics *pHull, std::string *psNote,
               std::string *psMessage) {
  kelvaron::FileSystem *pFiles = kelvaron::WorkingFolder();
  std::string sBytes;
  if (pFiles->ReadFile(oOptions.sHull, &sBytes, true) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
    *psMessage = "cannot read '" + oOptions.sHull + "'";
    return false;
  }
  const kelvaron::HullFormat nFormat =
      kelvaron::HullFormatOf(oOptions.sHull, sBytes.substr(0, 80));
  bool bRead;
  if (nFormat == kelvaron::HullFormat::kIges ||
      nFormat == kelvaron::HullFormat::kStep) {
    bRead =
        kelvaron::ReadCadHull(oOptions.sHull, nFormat, oOptions.oFrame,
                              oOptions.oFloat, pMesh, pHull, psNote, psMessage);
  } else if (nFormat == kelvaron::HullFormat::kUnknown) {
    *psMessage = "'" + oOptions.sHull +
                 "' is not a hull format (STL, OBJ, PLY, IGES, STEP)";
    return false;
  } else {
    bRead = kelvaron::ReadMeshBytes(sBytes, nFormat, pMesh, psMessage);
    if (bRead) {
      *pHull = kelvaron::ComputeHydrostatics(*pMesh, oOptions.oFrame,
                                             oOptions.oFloat);
    }
  }
  if (!bRead) *psMessage = "'" + oOptions.sHull + "': " + *psMessage;
  return bRead;
}

// The values into the project, its previous content to the backup first
// (as a run keeps it); false when the project was left as it was.
bool bInto(const std::string &sProject, const kelvaron::Hydrostatics &oHull,
           std::string *psReport) {
  kelvaron::FileSystem *pFiles = kelvaron::WorkingFolder();
  std::string sText;
  if (pFiles->ReadFile(sProject, &sText, true) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
    *psReport = "cannot read the project '" + sProject + "'";
    return false;
  }
  const std::size_t nDot = sProject.rfind('.');
  const std::size_t nSlash = sProject.rfind('/');
  const std::string sBackup =
      (nDot != std::string::npos &&
               (nSlash == std::string::npos || nDot > nSlash)
           ? sProject.substr(0, nDot)
           : sProject) +
      ".bak";
  std::string sChanges;
  const std::string sNew = kelvaron::IntoProject(sText, oHull, &sChanges);
  if (!kelvaron::ReplaceFile(pFiles, sBackup, sText)) {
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

int main(int nArgs, char **apchArg) {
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
  kelvaron::HullMesh oMesh;
  kelvaron::Hydrostatics oHull;
  std::string sNote;
  if (!bReadHull(oOptions, &oMesh, &oHull, &sNote, &sMessage)) {
    return Refuse(sMessage);
  }
  if (oHull.nFault != kelvaron::HullFault::kNone) {
    std::fprintf(stderr, "kelvaron-hull: '%s' gives no canoe body: %s\n",
                 oOptions.sHull.c_str(), oHull.sMessage.c_str());
    return nStatusNoCanoeBody;
  }
  std::string sOut = kelvaron::FormatHullData(oHull, oOptions.oFrame);
  if (!sNote.empty()) sOut += sNote + "\n";
  int nStatus = nStatusComputed;
  if (!oOptions.sSvg.empty()) {
    if (!kelvaron::ReplaceFile(kelvaron::WorkingFolder(), oOptions.sSvg,
                               kelvaron::HullLinesSvg(oMesh, oOptions.oFrame,
                                                      oHull, oOptions.sHull))) {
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
