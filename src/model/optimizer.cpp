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
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cstdio>

#include "model/area-correction.h"
#include "model/check.h"
#include "model/format-number.h"
#include "model/friction.h"
#include "model/heel-resistance.h"
#include "model/residuary-curve.h"
#include "model/residuary.h"
#include "model/resistance-table.h"
#include "model/speed-at-froude.h"
#include "model/wetted-area.h"

namespace kelvaron {
namespace {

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

namespace {

// The grid at the Froude number dFn. At a row of the table (and so at
// every Froude number SearchOptimum takes) the residuary resistance is the
// row's, looked up once; between rows it is the curve through the rows of
// each grid point's form.
OptimumGrid GridAtFroude(const Project &oMetric, double dFn) {
  OptimumGrid oGrid{};
  HD oHD = oMetric.oHD;
  const double dRho = oMetric.dWaterDensity;
  const double dHeel = dHeelMagnitude(oMetric.dHeelAngle);
  if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);

  const double dCorr = dAreaCorrection(oHD);
  const double dV = dSpeedAtFroude(oHD, dFn);
  oGrid.dFroude = dFn;
  oGrid.dSpeed = dV;

  // Every total is keel + rudder + hull + heel + residuary + roughness,
  // each term computed as at a single point and summed in that order, so
  // the grid is the same to the last bit as one computed point by point.
  // What does not change along a row (the area, the hull friction, the heel
  // term, the Cp terms) or over the grid (keel and rudder, the hull's
  // powers, the table row) is computed once; the checks fire in the order
  // of the first point.
  ResiduaryForm oForm{};
  int nRow = 0;
  bool bBetweenRows = false;
  double dRudder = 0.0;
  double dKeel = 0.0;
  std::array<double, nLcbSteps> adLcb{};  // LCB and its square by column
  std::array<double, nLcbSteps> adLcb2{};
  for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
    oGrid.adLcb[static_cast<std::size_t>(nJ)] = dGridLcb(nJ);
  }
  for (int nI = 0; nI < nCpSteps; ++nI) {
    const std::size_t nCp = static_cast<std::size_t>(nI);
    oGrid.adCp[nCp] = dGridCp(nI);
    oHD.dCp = dGridCp(nI);
    oHD.dWettedArea = dFormWettedArea(oHD) / dCorr;
    if (nI == 0) {
      dRudder = dRudderFriction(dRho, oMetric.oRuD, dV);
      dKeel = dKeelFriction(dRho, oMetric.oKD, dV);
    }
    // A given area so small that the correction overflows leaves the scaled
    // area 0; the hull friction then takes the formula's own.
    if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);
    const double dHull = dHullFriction(dRho, oHD, dV);
    const double dHeeling = dHeelResistance(dHeel, dRho, oHD, dV);
    const double dRoughness = 0.1 * (dKeel + dRudder + dHull);
    const double dFriction = dKeel + dRudder + dHull;
    if (nI == 0) {
      oHD.dLcb = dGridLcb(0);
      nRow = nResiduaryRow(dFn);
      bBetweenRows = nResiduaryRowAt(dFn) < 0;
      oForm = PrepareResiduary(oHD);
    }
    SetResiduaryCp(&oForm, oHD.dCp);
    for (int nJ = 0; nJ < nLcbSteps; ++nJ) {
      const std::size_t nLcb = static_cast<std::size_t>(nJ);
      if (nI == 0) {
        SetResiduaryLcb(&oForm, dGridLcb(nJ));
        adLcb[nLcb] = oForm.dLcb;
        adLcb2[nLcb] = oForm.dLcb2;
      } else {
        oForm.dLcb = adLcb[nLcb];
        oForm.dLcb2 = adLcb2[nLcb];
      }
      const double dResidu = bBetweenRows ? dResiduaryCurve(oForm, dFn)
                                          : dResiduaryAt(oForm, nRow);
      oGrid.aadTotal[nCp][nLcb] =
          dTotalResistance(dFriction, dHeeling, dResidu, dRoughness);
    }
  }
  oGrid.oBest = FindMinimum(&oGrid.aadTotal[0][0], nCpSteps, nLcbSteps);
  oGrid.dCpBest = dGridCp(oGrid.oBest.nRow);
  oGrid.dLcbBest = dGridLcb(oGrid.oBest.nColumn);
  return oGrid;
}

}  // namespace

OptimumGrid SearchOptimum(const Project &oMetric) {
  // BoatSpeed is a Froude number; the grid point at or below it.
  return GridAtFroude(oMetric, dOptimizerFroude(oMetric.dBoatSpeed));
}

OptimumGrid SearchOptimumAtFroude(const Project &oMetric, double dFn) {
  return GridAtFroude(oMetric, dFn);
}

std::string FormatOptimum(const OptimumGrid &oGrid) {
  TextOut oOut(5200);
  oOut.Text("\"\"");
  for (double dLcb : oGrid.adLcb) {  // , "%.2f"
    oOut.Text(", \"");
    oOut.Fixed(dLcb, 2);
    oOut.Text("\"");
  }
  oOut.Text("\n");
  for (int nI = 0; nI < nCpSteps; ++nI) {
    const std::size_t nRow = static_cast<std::size_t>(nI);
    oOut.Text("\"");  // "%.4f", then ", %.1f" for each total
    oOut.Fixed(oGrid.adCp[nRow], 4);
    oOut.Text("\"");
    for (double dTotal : oGrid.aadTotal[nRow]) {
      oOut.Text(", ");
      oOut.Fixed(dTotal, 1);
    }
    oOut.Text("\n");
  }
  return oOut.Take();
}

std::string FormatReport(const OptimumGrid &oGrid) {
  std::string sOut = "\n     Dodireva/32 Optimizer Results:\n";
  sOut +=
      "     ================================================================"
      "\n";
  // "%2.4f" and "%2.3f": the values are wider than 2 characters anyway.
  sOut += "     For Froude=";
  AppendFixed(&sOut, oGrid.dFroude, 3);
  sOut += ", the lowest resistance of ";
  AppendFixed(&sOut, oGrid.oBest.dTotal, 1);
  sOut += "N was found at:\n     Prismatic: ";
  AppendFixed(&sOut, oGrid.dCpBest, 4);
  sOut += ",  LCB position: ";
  AppendFixed(&sOut, oGrid.dLcbBest, 3);
  sOut += "%\n";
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
  sOut += "     Visit <";
  sOut += szWebAddress;
  sOut += "> for late breaking news\n";
  return sOut;
}

}  // namespace kelvaron
