// The polar's columns, written once, and the CSV that walks them.
#include <kelvaron/polar-table.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace kelvaron {
namespace {

// One table describes the polar's columns: name, header, unit, when a cell is given, and where its
// value comes from. FormatPolar walks that table twice over, once for the header line and then
// once for each point, and PolarCell turns a column and a point into the text of one cell.
// PolarColumns hands the same table to other callers, so whatever they show follows the same order
// and rules as the CSV.
std::string KindText(const PolarPoint &o) {
  return o.nKind == PolarKind::kPoint  ? "point"
         : o.nKind == PolarKind::kBeat ? "beat"
                                       : "run";
}

std::string SailsText(const PolarPoint &o) {
  return o.bSpinnaker ? "main+spinnaker" : "main+jib";
}

std::string StatusText(const PolarPoint &o) {
  // The unsolved text contains spaces, so PolarCell puts it in quotes.
  return o.bSolved ? "solved" : "no equilibrium: " + o.sWhy;
}

using W = PolarCellWhen;
using P = PolarPoint;

// The order here is the order in the CSV. Each row needs either a member pointer with its decimals
// or a text function: PolarCell calls the function without a test when the pointer is null.
const PolarColumn aoColumns[] = {
    {"kind", "kind", "", W::kAlways, nullptr, 0, &KindText,
     "point at a wind angle asked for, or beat or run: the best upwind or "
     "downwind VMG of its wind speed."},
    {"tws", "tws [kn]", "kn", W::kAlways, &P::dTwsKnots, 3, nullptr,
     "True wind speed at 10 m above the water, knots."},
    {"twa", "twa [deg]", "deg", W::kAlways, &P::dTwa, 2, nullptr,
     "True wind angle from the course, degrees."},
    {"boat_speed", "boat_speed [kn]", "kn", W::kSolved, &P::dSpeedKnots, 3,
     nullptr, "Boat speed at the equilibrium, knots."},
    {"vmg", "vmg [kn]", "kn", W::kSolved, &P::dVmgKnots, 3, nullptr,
     "Velocity made good towards the true wind (negative downwind), knots."},
    {"heel", "heel [deg]", "deg", W::kSolved, &P::dHeel, 2, nullptr,
     "Heel angle, degrees."},
    {"leeway", "leeway [deg]", "deg", W::kSolved, &P::dLeeway, 2, nullptr,
     "Leeway angle, degrees."},
    {"flat", "flat", "", W::kSolved, &P::dFlat, 3, nullptr,
     "Flattening of the sails: 1 full lift, less flattened."},
    {"reef", "reef", "", W::kSolved, &P::dReef, 3, nullptr,
     "Reef: the fraction of the hoist set, 1 full."},
    {"sails", "sails", "", W::kSolved, nullptr, 0, &SailsText,
     "The sail set: main+jib or main+spinnaker."},
    {"drive", "drive [N]", "N", W::kSolved, &P::dDrive, 1, nullptr,
     "Drive of the sails along the course, N."},
    {"resistance", "resistance [N]", "N", W::kSolved, &P::dResistance, 1,
     nullptr,
     "Resistance of hull and appendages with the induced "
     "resistance of the side force, N."},
    {"heeling_moment", "heeling_moment [N m]", "N m", W::kSolved,
     &P::dHeelingMoment, 1, nullptr, "Heeling moment of the rig, N m."},
    {"righting_moment", "righting_moment [N m]", "N m", W::kSolved,
     &P::dRightingMoment, 1, nullptr,
     "Righting moment of hull and crew at the heel, N m."},
    {"boat_speed_low", "boat_speed_low [kn]", "kn", W::kBand, &P::dLowKnots, 3,
     nullptr,
     "Boat speed with the residuary resistance one measured RMS "
     "higher, knots; empty where the tank has no data."},
    {"boat_speed_high", "boat_speed_high [kn]", "kn", W::kBand, &P::dHighKnots,
     3, nullptr,
     "Boat speed with the residuary resistance "
     "one measured RMS lower, knots; empty where the tank has no data."},
    {"status", "status", "", W::kAlways, nullptr, 0, &StatusText,
     "solved, or no equilibrium and why."},
};

}  // namespace

// The table is static, so the caller must not free it. The count comes from the array itself, and
// a row added there reaches the CSV without further change.
const PolarColumn *PolarColumns(int *pnCount) {
  *pnCount = static_cast<int>(std::size(aoColumns));
  return aoColumns;
}

bool bPolarCellGiven(const PolarColumn &oColumn, const PolarPoint &oPoint) {
  switch (oColumn.nWhen) {
    case PolarCellWhen::kAlways:
      return true;
    case PolarCellWhen::kSolved:
      return oPoint.bSolved;
    case PolarCellWhen::kBand:
      // The band fields are filled only when both shifted balances were solved, hence the second
      // flag.
      return oPoint.bSolved && oPoint.bBand;
  }
  return false;
}

// Gives the bare text without CSV quoting, and an empty string for numeric columns as well as for
// cells not given.
std::string PolarText(const PolarColumn &oColumn, const PolarPoint &oPoint) {
  if (oColumn.fnText == nullptr || !bPolarCellGiven(oColumn, oPoint)) {
    return "";
  }
  return oColumn.fnText(oPoint);
}

std::string PolarCell(const PolarColumn &oColumn, const PolarPoint &oPoint) {
  // An empty cell rather than a 0, which could be read as a measured value.
  if (!bPolarCellGiven(oColumn, oPoint)) return "";
  if (oColumn.pdValue != nullptr) {
    char szValue[64];
    // The precision comes from the column: an angle of 52 with 2 decimals becomes 52.00, a wind of
    // 6 with 3 becomes 6.000.
    std::snprintf(szValue, sizeof szValue, "%.*f", oColumn.nDecimals,
                  oPoint.*oColumn.pdValue);
    return szValue;
  }
  const std::string sText = oColumn.fnText(oPoint);
  // Text such as main+jib goes out bare; a space, comma or quote calls for quoting.
  if (sText.find_first_of(" ,\"") == std::string::npos) return sText;
  std::string sQuoted = "\"";
  for (char ch : sText) {
    sQuoted += ch;
    // A quote inside the text is doubled, as CSV readers expect: a "b" becomes "a ""b""".
    if (ch == '"') sQuoted += '"';
  }
  return sQuoted + "\"";
}

std::string FormatPolar(const Polar &oPolar) {
  int nCount = 0;
  const PolarColumn *pColumns = PolarColumns(&nCount);
  std::string sOut;
  for (int n = 0; n < nCount; ++n) {
    // The std::string makes this a concatenation; two plain char pointers could not be added.
    sOut += (n == 0 ? "" : ",") + std::string(pColumns[n].pchHeader);
  }
  sOut += "\n";
  for (const PolarPoint &oPoint : oPolar.aoPoints) {
    // Cells not given still get their comma, so each line has as many fields as the header. A
    // polar without points yields the header alone.
    for (int n = 0; n < nCount; ++n) {
      if (n != 0) sOut += ",";
      sOut += PolarCell(pColumns[n], oPoint);
    }
    sOut += "\n";
  }
  return sOut;
}

}  // namespace kelvaron
