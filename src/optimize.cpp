// Search of prismatic coefficient and LCB position for the least resistance
// at one Froude number. The rest of the yacht stays as designed; the wetted
// area follows the prismatic coefficient through the area formula, scaled
// to agree with the hull's given area at its own form.
//
// "optimum.prn":
//   "", "0.00", "-0.25", ... , "-6.00"          LCB in % Lwl
//   "0.5200", <25 totals in N>                 one line per Cp
//   ...
//   "0.6000", <25 totals in N>
#include "optimize.h"

#include <cstdio>

#include "check.h"
#include "d-corr.h"
#include "fn-2-ms.h"
#include "r-frict.h"
#include "r-heel.h"
#include "r-residu.h"
#include "wetted.h"

namespace {

constexpr int nCpSteps = 26;
constexpr int nLcbSteps = 25;
constexpr double dFroudeStep = 0.025;
// Above any total the grid can hold; with no total at or below it (every
// total "nan") the report names the first grid point.
constexpr double dNoMinimum = 99999999999.9;

// Both axes are computed from the counter each time, never accumulated.
double dGridCp(int nI) { return 0.0032 * nI + 0.52; }
// 0 - 0.25 j, so that the first LCB is +0 and prints as 0.00, not -0.00.
double dGridLcb(int nJ) { return 0.0 - 0.25 * nJ; }

void WriteGrid(const double adTotal[nCpSteps][nLcbSteps]) {
  std::FILE *pFile = std::fopen("optimum.prn", "w");
  if (pFile == nullptr) return;
  std::fprintf(pFile, "\"\"");
  for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
    std::fprintf(pFile, ", \"%.2f\"", dGridLcb(nJ));
  }
  std::fprintf(pFile, "\n");
  for (int nI = 0; nI < nCpSteps; ++nI) {
    std::fprintf(pFile, "\"%.4f\"", dGridCp(nI));
    for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
      std::fprintf(pFile, ", %.1f", adTotal[nI][nJ]);
    }
    std::fprintf(pFile, "\n");
  }
  std::fclose(pFile);
}

}  // namespace

void Optimize(PD *pPD) {
  CHECK(pPD != NULL, 58);
  HD *pHD = pPD->pHD;
  const double dCpKept = pHD->dCp;
  const double dLcbKept = pHD->dLcb;
  const double dAreaKept = pHD->dWettedArea;

  const double dCorr = dCalcAreaCorrection(pPD);
  // BoatSpeed is a Froude number; the grid point at or below it, after the
  // same five-digit rounding that absorbs 0.3 / 0.025 = 11.999999999999998.
  const double dFnOpt =
      dFroudeStep * nRoundToShort(pPD->dBoatSpeed / dFroudeStep);
  const double dV = dFroudeToSpeed(pHD, dFnOpt);

  double adTotal[nCpSteps][nLcbSteps];
  for (int nI = 0; nI < nCpSteps; ++nI) {
    pHD->dCp = dGridCp(nI);
    pHD->dWettedArea = dCalcWettedArea(pHD) / dCorr;
    for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
      pHD->dLcb = dGridLcb(nJ);
      double dRudder = dCalcRudderFriction(pPD, dV);
      double dKeel = dCalcKeelFriction(pPD, dV);
      double dHull = dCalcHullFriction(pPD, dV);
      double dHeel = dCalcHeelResistance(pPD, dV);
      double dResiduary = dCalcResiduary(pHD, dFnOpt);
      double dRoughness = 0.1 * (dKeel + dRudder + dHull);
      adTotal[nI][nJ] =
          dKeel + dRudder + dHull + dHeel + dResiduary + dRoughness;
    }
  }
  pHD->dCp = dCpKept;
  pHD->dLcb = dLcbKept;
  pHD->dWettedArea = dAreaKept;

  WriteGrid(adTotal);

  // On equal totals the point met later wins.
  double dBest = dNoMinimum;
  double dCpBest = dGridCp(0);
  double dLcbBest = dGridLcb(0);
  for (int nI = 0; nI < nCpSteps; ++nI) {
    for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
      if (adTotal[nI][nJ] <= dBest) {
        dBest = adTotal[nI][nJ];
        dCpBest = dGridCp(nI);
        dLcbBest = dGridLcb(nJ);
      }
    }
  }

  std::printf("\n     Dodireva/32 Optimizer Results:\n");
  std::printf(
      "     ================================================================"
      "\n");
  std::printf(
      "     For Froude=%.3f, the lowest resistance of %.1fN was found at:\n",
      dFnOpt, dBest);
  std::printf("     Prismatic: %2.4f,", dCpBest);
  std::printf("  LCB position: %2.3f%%\n", dLcbBest);
  std::printf(
      "     ----------------------------------------------------------------"
      "\n");
  std::printf(
      "     For full details, please refer to the following two ASCII files\n");
  std::printf("     created by Kelvaron:  'drag.prn' and 'optimum.prn'.\n");
  std::printf(
      "     Use a spreadsheet to import, graph and analyze these files.\n");
  std::printf(
      "     ----------------------------------------------------------------"
      "\n");
  std::printf("     Visit <%s> for late breaking news\n", szWebAddress);
}
