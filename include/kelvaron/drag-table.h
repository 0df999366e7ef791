// The columns of the resistance table, written once: what "drag.prn" heads
// its columns with and how many digits it prints, the names programs know
// them by, their units, and which member of kelvaron::ResistanceRow holds
// each. The writer of "drag.prn", the plot's reader, the page's table and
// the Python module's columns are all made from this list.
//
//   for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
//     std::printf("%s [%s] = %g\n", oColumn.pchName, oColumn.pchUnit,
//                 oRow.*oColumn.pdValue);
//   }
#ifndef KELVARON_DRAG_TABLE_H_
#define KELVARON_DRAG_TABLE_H_

#include <kelvaron/kelvaron.h>

#include <string>

namespace kelvaron {

struct DragColumn {
  const char *pchName;   // for programs: "froude", "hull_friction", ...
  const char *pchLabel;  // for people: "Fn", "Hull friction", ...
  const char *pchUnit;   // "" for the Froude number; "m/s", "N", "W", ...
  // The column's header in "drag.prn", without its quotes; nullptr for a
  // column of the library's table that the file does not have.
  const char *pchHeader;
  int nDecimals;    // digits after the point in "drag.prn"; 0 when not there
  bool bComponent;  // one of the six resistances whose sum is the total
  // The row's member that holds the value, or nullptr for a column derived
  // from the others through pfnDerived (only columns the file does not have).
  double ResistanceRow::*pdValue;
  const char *pchDescription;  // one sentence, for documentation
  double (*pfnDerived)(const ResistanceRow &oRow);
};

// The value of oColumn in oRow, held or derived.
inline double dColumnValue(const DragColumn &oColumn,
                           const ResistanceRow &oRow) {
  return oColumn.pdValue != nullptr ? oRow.*oColumn.pdValue
                                    : oColumn.pfnDerived(oRow);
}

// Number of columns of "drag.prn": the first ones of aoDragColumns.
inline constexpr int nDragPrnColumns = 11;
// Number of columns of the library's table.
inline constexpr int nDragColumns = 12;

// In the order of "drag.prn", then the columns only the library has.
inline constexpr DragColumn aoDragColumns[nDragColumns] = {
    {"froude", "Fn", "", "Froude", 3, false, &ResistanceRow::dFroude,
     "Froude number, 0.125 to 0.750.", nullptr},
    {"speed", "m/s", "m/s", "m/s", 2, false, &ResistanceRow::dSpeed,
     "Speed, m/s.", nullptr},
    {"speed_feet", "ft/s", "ft/s", "f/s", 2, false, &ResistanceRow::dSpeedFeet,
     "Speed, ft/s.", nullptr},
    {"speed_knots", "knots", "knots", "knots", 2, false,
     &ResistanceRow::dSpeedKnots, "Speed, knots.", nullptr},
    {"hull_friction", "Hull friction", "N", "Hull frict.", 1, true,
     &ResistanceRow::dHullFriction,
     "Friction of the canoe body (ITTC-1957), N.", nullptr},
    {"keel_friction", "Keel friction", "N", "Keel frict.", 1, true,
     &ResistanceRow::dKeelFriction, "Friction of the keel, N.", nullptr},
    {"rudder_friction", "Rudder friction", "N", "Rudder frict.", 1, true,
     &ResistanceRow::dRudderFriction, "Friction of the rudder, N.", nullptr},
    {"heeling", "Heeling", "N", "Heeling", 1, true, &ResistanceRow::dHeeling,
     "Added resistance due to heel, N.", nullptr},
    {"residuary", "Residuary", "N", "Residuary", 1, true,
     &ResistanceRow::dResiduary,
     "Residuary resistance (Delft series regression), N.", nullptr},
    {"roughness", "Roughness", "N", "Roughness", 1, true,
     &ResistanceRow::dRoughness,
     "Roughness allowance, 0.1 x the three frictions, N.", nullptr},
    {"total", "Total", "N", "R_Total", 1, false, &ResistanceRow::dTotal,
     "Total resistance, the six above, N.", nullptr},
    {"effective_power", "Power", "W", nullptr, 0, false,
     &ResistanceRow::dEffectivePower,
     "Effective power, total resistance x speed, W.", nullptr},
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
