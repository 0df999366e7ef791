// The columns of the resistance table, written once: what "drag.prn" heads
// its columns with and how many digits it prints, the names programs know
// them by, their units, and how each is had from a kelvaron::ResistanceRow:
// a member that holds it, or a function that derives it from the others.
// The writer of "drag.prn", the plot's reader, the speed table, the page's
// table and the Python module's attributes are all made from this list;
// whoever shows a column takes its value through dColumnValue, so that a
// derived column shows as a held one does.
//
//   for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
//     std::printf("%s [%s] = %.*f\n", oColumn.pchName, oColumn.pchUnit,
//                 oColumn.nShownDecimals,
//                 kelvaron::dColumnValue(oColumn, oRow));
//   }
#ifndef KELVARON_DRAG_TABLE_H_
#define KELVARON_DRAG_TABLE_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace kelvaron {

struct DragColumn {
  const char *pchName;   // for programs: "froude", "hull_friction", ...
  const char *pchLabel;  // for people: "Fn", "Hull friction", ...
  const char *pchUnit;   // "" for the Froude number; "m/s", "N", "kW", ...
  // The column's header in "drag.prn", without its quotes; nullptr for a
  // column of the library's table that the file does not have.
  const char *pchHeader;
  int nDecimals;       // digits after the point in "drag.prn"; 0 when not there
  int nShownDecimals;  // digits where people read it: a row's summary, a page
  bool bComponent;     // one of the six resistances whose sum is the total
  // The row's member that holds the value, or nullptr for a column derived
  // from the others through fnDerived (only columns the file does not
  // have, and no component: the file's reader fills the members).
  double ResistanceRow::*pdValue;
  double (*fnDerived)(const ResistanceRow &oRow);
  const char *pchDescription;  // one sentence, for documentation
  // Kept under an old name for the programs that read it by that name; a
  // new front end leaves it out, the Python module warns when it is read.
  bool bDeprecated;
};

// The value of oColumn in oRow, held or derived.
constexpr double dColumnValue(const DragColumn &oColumn,
                              const ResistanceRow &oRow) {
  return oColumn.pdValue != nullptr ? oRow.*oColumn.pdValue
                                    : oColumn.fnDerived(oRow);
}

// The effective power of a row in kW, as the speed table and the page give
// it; the row holds it in W.
constexpr double dEffectivePowerKw(const ResistanceRow &oRow) {
  return oRow.dEffectivePower / 1000.0;
}

// In the order of "drag.prn", then the columns only the library has.
inline constexpr DragColumn aoDragColumns[] = {
    {"froude", "Fn", "", "Froude", 3, 3, false, &ResistanceRow::dFroude,
     nullptr, "Froude number, 0.125 to 0.750.", false},
    {"speed", "m/s", "m/s", "m/s", 2, 2, false, &ResistanceRow::dSpeed, nullptr,
     "Speed, m/s.", false},
    {"speed_feet", "ft/s", "ft/s", "f/s", 2, 2, false,
     &ResistanceRow::dSpeedFeet, nullptr, "Speed, ft/s.", false},
    {"speed_knots", "knots", "knots", "knots", 2, 2, false,
     &ResistanceRow::dSpeedKnots, nullptr, "Speed, knots.", false},
    {"hull_friction", "Hull friction", "N", "Hull frict.", 1, 1, true,
     &ResistanceRow::dHullFriction, nullptr,
     "Friction of the canoe body (ITTC-1957), N.", false},
    {"keel_friction", "Keel friction", "N", "Keel frict.", 1, 1, true,
     &ResistanceRow::dKeelFriction, nullptr, "Friction of the keel, N.", false},
    {"rudder_friction", "Rudder friction", "N", "Rudder frict.", 1, 1, true,
     &ResistanceRow::dRudderFriction, nullptr, "Friction of the rudder, N.",
     false},
    {"heeling", "Heeling", "N", "Heeling", 1, 1, true, &ResistanceRow::dHeeling,
     nullptr, "Added resistance due to heel, N.", false},
    {"residuary", "Residuary", "N", "Residuary", 1, 1, true,
     &ResistanceRow::dResiduary, nullptr,
     "Residuary resistance (Delft series regression), N.", false},
    {"roughness", "Roughness", "N", "Roughness", 1, 1, true,
     &ResistanceRow::dRoughness, nullptr,
     "Roughness allowance, 0.1 x the three frictions, N.", false},
    {"total", "Total", "N", "R_Total", 1, 1, false, &ResistanceRow::dTotal,
     nullptr, "Total resistance, the six above, N.", false},
    {"effective_power_kw", "Power", "kW", nullptr, 0, 2, false, nullptr,
     &dEffectivePowerKw, "Effective power, total resistance x speed, kW.",
     false},
    // For programs that read the power in W by this name; the page and new
    // front ends leave it out.
    {"effective_power", "Power", "W", nullptr, 0, 0, false,
     &ResistanceRow::dEffectivePower, nullptr,
     "Effective power in W, under its old name: effective_power_kw gives "
     "it in kW.",
     true},
};

// Number of columns of the library's table.
inline constexpr int nDragColumns = static_cast<int>(std::size(aoDragColumns));

// Number of columns of "drag.prn": the first ones of aoDragColumns, those
// with a header.
constexpr int nHeadedColumns() {
  int nCount = 0;
  while (nCount < nDragColumns && aoDragColumns[nCount].pchHeader != nullptr) {
    ++nCount;
  }
  return nCount;
}
inline constexpr int nDragPrnColumns = nHeadedColumns();

// What the readers and writers rely on: the file's columns come first and
// are held by the row, as are the components. (That every other column is
// held or derived, not both, DragTableTest checks: a function's address is
// no constant under the sanitizers.)
constexpr bool bColumnsAreSound() {
  for (int n = 0; n < nDragColumns; ++n) {
    const DragColumn &oColumn = aoDragColumns[n];
    if (n >= nDragPrnColumns && oColumn.pchHeader != nullptr) return false;
    if ((n < nDragPrnColumns || oColumn.bComponent) &&
        oColumn.pdValue == nullptr) {
      return false;
    }
  }
  return true;
}
static_assert(bColumnsAreSound(),
              "aoDragColumns: the file's columns first, they and the "
              "components held by the row");

// The index in aoDragColumns of the column named sName; no constant when
// there is none, so that a list naming a column that is not there does not
// compile.
constexpr int nDragColumnNamed(std::string_view sName) {
  for (int n = 0; n < nDragColumns; ++n) {
    if (sName == aoDragColumns[n].pchName) return n;
  }
  throw "no column of that name in aoDragColumns";
}

// A list of columns for a front end that shows them: aoDragColumns, or a
// test's own list with a column more, to see that it shows as the others.
struct DragColumnList {
  const DragColumn *pBegin = aoDragColumns;
  std::size_t nSize = std::size(aoDragColumns);
  const DragColumn *begin() const { return pBegin; }
  const DragColumn *end() const { return pBegin + nSize; }
};

// The header line of "drag.prn", without its line end: each column's
// header in quotes, separated by bare commas.
std::string DragPrnHeader();

// The power that overcomes a resistance of dTotal newtons at dSpeed m/s, in
// watts: the row's dEffectivePower from its dTotal and dSpeed. For a row
// read back from "drag.prn", the same from the printed figures.
double dEffectivePower(double dTotal, double dSpeed);

}  // namespace kelvaron

#endif  // KELVARON_DRAG_TABLE_H_
