// The speed polar as a table, written once: the columns of `kelvaron
// --polar`'s CSV, their names for programs, units and digits, and how each
// cell is had from a PolarPoint; and what a front end asks for a polar by:
// the wind speeds and angles a polar takes, and the hull check's refusals
// that --extrapolate computes past. FormatPolar walks these columns, the
// Python module makes its arrays from them.
//
//   int nCount = 0;
//   const kelvaron::PolarColumn *pColumns = kelvaron::PolarColumns(&nCount);
//   for (int n = 0; n < nCount; ++n) {
//     if (kelvaron::bPolarCellGiven(pColumns[n], oPoint)) ...
//   }
#ifndef KELVARON_POLAR_TABLE_H_
#define KELVARON_POLAR_TABLE_H_

#include <kelvaron/polar.h>

#include <string>

namespace kelvaron {

// When a column has a value: in every row, in a solved one, or in a solved
// one whose band is known.
enum class PolarCellWhen { kAlways, kSolved, kBand };

struct PolarColumn {
  const char *pchName;    // for programs: "boat_speed"
  const char *pchHeader;  // the CSV's: "boat_speed [kn]"
  const char *pchUnit;    // "kn", "deg", "N", "N m"; "" for none
  PolarCellWhen nWhen;
  // A number: the point's member and the CSV's digits after the point.
  // nullptr for a column of words (kind, sails, status) through fnText.
  double PolarPoint::*pdValue;
  int nDecimals;
  std::string (*fnText)(const PolarPoint &oPoint);
  const char *pchDescription;  // one sentence, for documentation
};

// Every column in the CSV's order; *pnCount is set to their number.
const PolarColumn *PolarColumns(int *pnCount);

// Whether oPoint has a value in oColumn (an empty cell otherwise).
bool bPolarCellGiven(const PolarColumn &oColumn, const PolarPoint &oPoint);

// The words of a column of words, without the CSV's quotes: "point",
// "main+jib", "solved" or "no equilibrium: <why>"; "" where the cell is
// empty.
std::string PolarText(const PolarColumn &oColumn, const PolarPoint &oPoint);

// The CSV's cell: the number to its digits, the words (quoted when they
// hold a space, a comma or a quote), or nothing.
std::string PolarCell(const PolarColumn &oColumn, const PolarPoint &oPoint);

// The wind a polar takes: speeds in knots above 0 and up to 200 (beyond a
// hurricane's wind no yacht sails, and the figures would outgrow the
// table), angles in degrees above 0 and up to 180.
inline constexpr int nMaxWindKnots = 200;
constexpr bool bUsableWindSpeed(double dKnots) {
  return dKnots > 0.0 && dKnots <= nMaxWindKnots;
}
constexpr bool bUsableWindAngle(double dTwa) {
  return dTwa > 0.0 && dTwa <= 180.0;
}

// The hull check's codes that --extrapolate computes past: a ratio of the
// hull outside the regression's range (codes 100 to 201), where the
// resistance is still a number; any other refusal stops the polar.
constexpr bool bExtrapolableRefusal(int nCode) {
  return nCode >= 100 && nCode <= 201;
}

}  // namespace kelvaron

#endif  // KELVARON_POLAR_TABLE_H_
