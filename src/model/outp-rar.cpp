// Export of the resistance table to "drag.prn", for a spreadsheet:
//   "Froude","m/s","f/s","knots","Hull frict.", ... ,"R_Total"
//   0.125, 1.24, 4.06, 2.41, <six components>, <total>   (26 lines)
//   <empty line>
//   (Newton)
// The header separates with a bare comma, the data with comma and space.
#include <kelvaron/kelvaron.h>

#include <cstdio>

#include "model/check.h"
#include "model/fn-2-ms.h"
#include "model/format-number.h"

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
    oOut.Fixed(oRow.dTotal, 1);
    oOut.Text("\n");
  }
  oOut.Text("\n(Newton)");
  return oOut.Take();
}

}  // namespace kelvaron
