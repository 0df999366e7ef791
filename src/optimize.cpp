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

#include "appendf.h"
#include "check.h"
#include "file-system.h"
#include "fn-2-ms.h"
#include "r-frict.h"
#include "r-heel.h"
#include "r-residu.h"
#include "wetted.h"

namespace kelvaron {
namespace {

constexpr double dFroudeStep = 0.025;
// Above any total the grid can hold; with no total at or below it (every
// total "nan") the report names the first grid point.
constexpr double dNoMinimum = 99999999999.9;

// Both axes are computed from the counter each time, never accumulated.
double dGridCp(int nI) { return 0.0032 * nI + 0.52; }
// 0 - 0.25 j, so that the first LCB is +0 and prints as 0.00, not -0.00.
double dGridLcb(int nJ) { return 0.0 - 0.25 * nJ; }

}  // namespace

GridMinimum FindMinimum(const double *pdTotal, int nRows, int nColumns) {
  GridMinimum oBest;
  oBest.dTotal = dNoMinimum;
  for (int nI = 0; nI < nRows; ++nI) {
    for (int nJ = 0; nJ < nColumns; ++nJ) {
      const double dTotal = pdTotal[nI * nColumns + nJ];
      // On equal totals the point met later wins.
      if (dTotal <= oBest.dTotal) {
        oBest.bFound = true;
        oBest.nRow = nI;
        oBest.nColumn = nJ;
        oBest.dTotal = dTotal;
      }
    }
  }
  return oBest;
}

OptimumGrid SearchOptimum(const Project &oMetric) {
  OptimumGrid oGrid{};
  HD oHD = oMetric.oHD;
  const double dRho = oMetric.dWaterDensity;
  const double dHeel = dHeelMagnitude(oMetric.dHeelAngle);
  if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);

  const double dCorr = dFormWettedArea(oHD) / oHD.dWettedArea;
  // BoatSpeed is a Froude number; the grid point at or below it, after the
  // same five-digit rounding that absorbs 0.3 / 0.025 = 11.999999999999998.
  const double dFnOpt =
      dFroudeStep * nRoundToShort(oMetric.dBoatSpeed / dFroudeStep);
  const double dV = dSpeedAtFroude(oHD, dFnOpt);
  oGrid.dFroude = dFnOpt;
  oGrid.dSpeed = dV;

  for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
    oGrid.adLcb[static_cast<std::size_t>(nJ)] = dGridLcb(nJ);
  }
  for (int nI = 0; nI < nCpSteps; ++nI) {
    const std::size_t nRow = static_cast<std::size_t>(nI);
    oGrid.adCp[nRow] = dGridCp(nI);
    oHD.dCp = dGridCp(nI);
    oHD.dWettedArea = dFormWettedArea(oHD) / dCorr;
    for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
      oHD.dLcb = dGridLcb(nJ);
      double dRudder = dRudderFriction(dRho, oMetric.oRuD, dV);
      double dKeel = dKeelFriction(dRho, oMetric.oKD, dV);
      // A given area so small that the correction overflows leaves the
      // scaled area 0; the hull friction then takes the formula's own.
      if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);
      double dHull = dHullFriction(dRho, oHD, dV);
      double dHeeling = dHeelResistance(dHeel, dRho, oHD, dV);
      double dResidu = dResiduary(oHD, dFnOpt);
      double dRoughness = 0.1 * (dKeel + dRudder + dHull);
      oGrid.aadTotal[nRow][static_cast<std::size_t>(nJ)] =
          dKeel + dRudder + dHull + dHeeling + dResidu + dRoughness;
    }
  }
  oGrid.oBest = FindMinimum(&oGrid.aadTotal[0][0], nCpSteps, nLcbSteps);
  oGrid.dCpBest = dGridCp(oGrid.oBest.nRow);
  oGrid.dLcbBest = dGridLcb(oGrid.oBest.nColumn);
  return oGrid;
}

std::string FormatOptimum(const OptimumGrid &oGrid) {
  std::string sOut = "\"\"";
  for (double dLcb : oGrid.adLcb) AppendFormat(&sOut, ", \"%.2f\"", dLcb);
  sOut += "\n";
  for (int nI = 0; nI < nCpSteps; ++nI) {
    const std::size_t nRow = static_cast<std::size_t>(nI);
    AppendFormat(&sOut, "\"%.4f\"", oGrid.adCp[nRow]);
    for (double dTotal : oGrid.aadTotal[nRow]) {
      AppendFormat(&sOut, ", %.1f", dTotal);
    }
    sOut += "\n";
  }
  return sOut;
}

std::string FormatReport(const OptimumGrid &oGrid) {
  std::string sOut = "\n     Dodireva/32 Optimizer Results:\n";
  sOut +=
      "     ================================================================"
      "\n";
  AppendFormat(
      &sOut,
      "     For Froude=%.3f, the lowest resistance of %.1fN was found at:\n",
      oGrid.dFroude, oGrid.oBest.dTotal);
  AppendFormat(&sOut, "     Prismatic: %2.4f,", oGrid.dCpBest);
  AppendFormat(&sOut, "  LCB position: %2.3f%%\n", oGrid.dLcbBest);
  sOut +=
      "     ----------------------------------------------------------------"
      "\n";
  sOut +=
      "     For full details, please refer to the following two ASCII files\n";
  sOut += "     created by Kelvaron:  'drag.prn' and 'optimum.prn'.\n";
  sOut += "     Use a spreadsheet to import, graph and analyze these files.\n";
  sOut +=
      "     ----------------------------------------------------------------"
      "\n";
  AppendFormat(&sOut, "     Visit <%s> for late breaking news\n", szWebAddress);
  return sOut;
}

}  // namespace kelvaron

void Optimize(PD *pPD) {
  kelvaron::OptimumGrid oGrid = FatalOnCheck([&] {
    CHECK(pPD != NULL, 58);
    return kelvaron::SearchOptimum(ProjectOf(*pPD));
  });
  // The heel term leaves a negative heel angle positive; Cp, LCB and the
  // hull area come back as they were.
  pPD->dHeelAngle = kelvaron::dHeelMagnitude(pPD->dHeelAngle);
  RealFileSystem oFiles;
  ReplaceFile(&oFiles, "optimum.prn", kelvaron::FormatOptimum(oGrid));
  std::fputs(kelvaron::FormatReport(oGrid).c_str(), stdout);
}
