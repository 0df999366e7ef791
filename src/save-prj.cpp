// Project file writer: the reader's format in a fixed layout, sections in the
// order SYSTEM, HULL_DATA, KEEL_DATA, RUDDER_DATA, ENVIRONMENT, each preceded
// by an empty line, after a comment block with the creation date and name.
#include "save-prj.h"

#include <cstdio>
#include <ctime>

#include "check.h"

namespace {

// The date text is at most 25 characters ("September 30, 2001, 16:26").
constexpr int nDateBufferSize = 35;

const char *pchUnitsLabel(std::int16_t nMetric) {
  // A record read from a file in inches and feet keeps those values, so it
  // must not be labelled metric, or the next read would take inches for
  // metres.
  return nMetric == 1 ? "Metric" : "Imperial";
}

}  // namespace

void SaveProject(const PD *pPD, const char *pchFile) {
  CHECK(pchFile != NULL, 36);

  char szDate[nDateBufferSize] = "";
  std::time_t nNow = std::time(nullptr);
  const std::tm *pTime = std::localtime(&nNow);
  if (pTime != nullptr) {
    std::strftime(szDate, sizeof szDate, "%B %d, %Y, %H:%M", pTime);
  }

  std::FILE *pFile = std::fopen(pchFile, "w");
  if (pFile == nullptr) {
    std::printf("Could not open project data file %s", pchFile);
    return;
  }
  const HD *pHD = pPD->pHD;
  const KD *pKD = pPD->pKD;
  const RuD *pRuD = pPD->pRuD;

  std::fprintf(pFile, "; Kelvaron project file: edit with care\n");
  std::fprintf(pFile, ";       <%s>\n", szWebAddress);
  std::fprintf(pFile, "; Kelvaron data file, created %s\n", szDate);
  std::fprintf(pFile, ";\n; Project: %s\n", pPD->szProjectName);

  std::fprintf(pFile, "\n[SYSTEM]\n");
  std::fprintf(pFile, "ProjectName=%s\n", pPD->szProjectName);
  std::fprintf(pFile, "Duruzidu_VevazirUdevIdad?=%s\n",
               pPD->nChanged == 1 ? "Yes" : "No");
  std::fprintf(pFile, "InputUnits=%s\n", pchUnitsLabel(pPD->nInputMetric));
  std::fprintf(pFile, "OutputUnits=%s\n", pchUnitsLabel(pPD->nOutputMetric));

  std::fprintf(pFile, "\n[HULL_DATA]\n");
  std::fprintf(pFile, "HullId=%hd\n", pHD->nHullId);
  std::fprintf(pFile, "Lwl=%g\n", pHD->dLwl);
  std::fprintf(pFile, "Loa=%g\n", pHD->dLoa);
  std::fprintf(pFile, "Bwl=%g\n", pHD->dBwl);
  std::fprintf(pFile, "Boa=%g\n", pHD->dBoa);
  std::fprintf(pFile, "Tc=%g\n", pHD->dTc);
  std::fprintf(pFile, "T=%g\n", pHD->dT);
  std::fprintf(pFile, "WettedArea=%g\n", pHD->dWettedArea);
  std::fprintf(pFile, "Aw=%g\n", pHD->dAw);
  std::fprintf(pFile, "Cp=%g\n", pHD->dCp);
  std::fprintf(pFile, "LCB=%g\n", pHD->dLcb);
  std::fprintf(pFile, "DisplV=%g\n", pHD->dDisplV);

  std::fprintf(pFile, "\n[KEEL_DATA]\n");
  std::fprintf(pFile, "KeelId=%hd\n", pKD->nKeelId);
  std::fprintf(pFile, "MeanChord=%g\n", pKD->dMeanChord);
  std::fprintf(pFile, "WettedArea=%g\n", pKD->dWettedArea);
  std::fprintf(pFile, "Volume=%g\n", pKD->dVolume);
  std::fprintf(pFile, "Weight=%g\n", pKD->dWeight);

  std::fprintf(pFile, "\n[RUDDER_DATA]\n");
  std::fprintf(pFile, "RudderId=%hd\n", pRuD->nRudderId);
  std::fprintf(pFile, "MeanChord=%g\n", pRuD->dMeanChord);
  std::fprintf(pFile, "WettedArea=%g\n", pRuD->dWettedArea);
  std::fprintf(pFile, "Volume=%g\n", pRuD->dVolume);

  std::fprintf(pFile, "\n[ENVIRONMENT]\n");
  std::fprintf(pFile, "HeelAngle=%g\n", pPD->dHeelAngle);
  std::fprintf(pFile, "WaterDensity=%g\n", pPD->dWaterDensity);
  std::fprintf(pFile, "BoatSpeed=%g\n", pPD->dBoatSpeed);
  std::fclose(pFile);
}
