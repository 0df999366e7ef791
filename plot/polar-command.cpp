// kelvaron-plot --polar SAILPLAN [options] [PROJECT-FILE]: the polar is
// kelvaron --polar's, planned by the model with the same checks and
// messages, drawn instead of printed.
#include "polar-command.h"

#include <kelvaron/file-system.h>
#include <kelvaron/pictures.h>
#include <kelvaron/polar.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The command line into *pRequest, *psOutput and *poPicture; false when it
// is wrong.
bool bParse(int argc, char *argv[], kelvaron::PolarRequest *pRequest,
            std::string *psOutput, PolarPictureOptions *poPicture) {
  if (argc < 3 || argv[2][0] == '\0') return false;
  pRequest->sSailsFile = argv[2];
  pRequest->sProjectFile = "Kelvaron.kvp";
  int n = 3;
  for (; n < argc; ++n) {
    const std::string sArg = argv[n];
    const bool bValue = n + 1 < argc && argv[n + 1][0] != '\0';
    if (sArg == "--extrapolate") {
      pRequest->bExtrapolate = true;
    } else if (sArg == "--narrow") {
      poPicture->bNarrow = true;
    } else if (sArg == "--tws" && bValue) {
      pRequest->sTws = argv[++n];
    } else if (sArg == "--twa" && bValue) {
      pRequest->sTwa = argv[++n];
    } else if (sArg == "--sail-coefficients" && bValue) {
      pRequest->bCoefficients = true;
      pRequest->sCoefficientsFile = argv[++n];
    } else if ((sArg == "-o" || sArg == "--output") && bValue) {
      *psOutput = argv[++n];
    } else if (!sArg.empty() && sArg[0] == '-') {
      return false;
    } else {
      break;
    }
  }
  if (n < argc) pRequest->sProjectFile = argv[n++];
  return n == argc;
}

}  // namespace

int nPlotPolar(int argc, char *argv[], const char *pchUsage) {
  kelvaron::PolarRequest oRequest;
  std::string sOutput = "polar.svg";
  PolarPictureOptions oPicture;
  if (!bParse(argc, argv, &oRequest, &sOutput, &oPicture)) {
    std::fputs(pchUsage, stderr);
    return 2;
  }
  kelvaron::ReadPolarFiles(kelvaron::WorkingFolder(), &oRequest);
  const kelvaron::PolarRun oRun = kelvaron::PlanPolar(oRequest);
  // The polar's own messages: its assumptions, the points without an
  // equilibrium (gaps in the curves), or why there is no polar.
  std::fputs(oRun.sErr.c_str(), stderr);
  // No table, no picture: a file that cannot be read, a refusal, a hull
  // whose resistance cannot be computed.
  if (oRun.sOut.empty()) return 1;
  const std::string sName =
      kelvaron::ParseProject(oRequest.oProject.sBytes).szProjectName;
  oPicture.sOutside = oRun.sOutside;
  const std::string sSvg =
      sPolarSvgOf(oRun.oPolar, sPolarTitle(sName), oPicture);
  if (!kelvaron::ReplaceFile(kelvaron::WorkingFolder(), sOutput, sSvg)) {
    std::fprintf(stderr, "kelvaron-plot: %s: cannot be written\n",
                 sOutput.c_str());
    return 1;
  }
  std::printf("     - Wrote '%s'.\n", sOutput.c_str());
  return 0;
}
