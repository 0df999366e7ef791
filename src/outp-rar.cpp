// Export of the resistance table to "drag.prn", for a spreadsheet:
//   "Froude","m/s","f/s","knots","Hull frict.", ... ,"R_Total"
//   0.125, 1.24, 4.06, 2.41, <six components>, <total>   (26 lines)
//   <empty line>
//   (Newton)
// The header separates with a bare comma, the data with comma and space.
#include "outp-rar.h"

#include <cstdio>

#include "check.h"
#include "file-system.h"
#include "fn-2-ms.h"
#include "format-number.h"

namespace {
// Turns the per-Froude force records into a text table and writes it to disk. WriteResistance
// first fills a zeroed table, taking the speed from the hull and the total from the six
// components. FormatDrag then only rounds and joins what the table holds, so it can format any
// table without a project at hand.
constexpr double dMetreToFoot = 3.280839895;
constexpr double dMetrePerSecondToKnot = 1.943844492;
}  // namespace

namespace kelvaron {

std::string FormatDrag(const ResistanceTable &oTable) {
  TextOut oOut(2200);
  oOut.Text(
      "\"Froude\",\"m/s\",\"f/s\",\"knots\",\"Hull frict.\",\"Keel "
      "frict.\",\"Rudder frict.\",\"Heeling\",\"Residuary\","
      "\"Roughness\",\"R_Total\"\n");
  // "%.3f, %.2f, %.2f, %.2f, " and seven "%.1f" joined by ", ".
  for (const ResistanceRow &oRow : oTable.aoRows) {
    oOut.Fixed(oRow.dFroude, 3);
    oOut.Text(", ");
    for (double dSpeed : {oRow.dSpeed, oRow.dSpeedFeet, oRow.dSpeedKnots}) {
      oOut.Fixed(dSpeed, 2);
      oOut.Text(", ");
    }
    for (double dForce :
         {oRow.dHullFriction, oRow.dKeelFriction, oRow.dRudderFriction,
          oRow.dHeeling, oRow.dResiduary, oRow.dRoughness}) {
      oOut.Fixed(dForce, 1);
      oOut.Text(", ");
    }
    // The total was summed from unrounded forces, so a row's printed parts need not add up to it:
    // six forces of 0.04 print as 0.0 each, their total as 0.2.
    oOut.Fixed(oRow.dTotal, 1);
    oOut.Text("\n");
  }
  oOut.Text("\n(Newton)");
  return oOut.Take();
}

}  // namespace kelvaron

void WriteResistance(const RD *pRD, const PD *pPD) {
  kelvaron::ResistanceTable oTable{};
  FatalOnCheck([&] {
    CHECK(pRD != NULL, 35);
    CHECK(pPD != NULL, 36);
    int nRow = 0;
    // Repeated addition of 0.025 can drift slightly past 0.750, so the limit lies a little higher
    // to keep the last row. The test on nRow keeps the index inside both arrays, and pRD must
    // therefore hold nResistanceRows records.
    for (double dFn = 0.125; dFn <= 0.751 && nRow < nResistanceRows;
         dFn += 0.025, ++nRow) {
      const RD &oRD = pRD[nRow];
      kelvaron::ResistanceRow &oRow =
          oTable.aoRows[static_cast<std::size_t>(nRow)];
      double dV = kelvaron::dSpeedAtFroude(*pPD->pHD, dFn);
      // Feet and knots come from the unrounded speed: 1.238 m/s prints as 1.24, 4.06 and 2.41,
      // whereas converting the printed 1.24 would give 4.07 ft/s.
      oRow = kelvaron::ResistanceRow{dFn,
                                     dV,
                                     dV * dMetreToFoot,
                                     dV * dMetrePerSecondToKnot,
                                     oRD.dHullFriction,
                                     oRD.dKeelFriction,
                                     oRD.dRudderFriction,
                                     oRD.dHeeling,
                                     oRD.dResiduary,
                                     oRD.dRoughness,
                                     oRD.dHullFriction + oRD.dKeelFriction +
                                         oRD.dRudderFriction + oRD.dHeeling +
                                         oRD.dResiduary + oRD.dRoughness};
    }
  });
  RealFileSystem oFiles;
  if (!ReplaceFile(&oFiles, "drag.prn", kelvaron::FormatDrag(oTable))) {
    std::printf("Could not open file for ASCII export of resistance data");
  }
}
