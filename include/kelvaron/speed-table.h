// The resistance at the speeds a designer lists, in knots, as a
// comma-separated table: what `kelvaron --speeds LIST FILE` prints, and
// what any front end may print the same way.
//
//   kelvaron::SpeedList oList = kelvaron::ParseSpeedList("4:8:0.5");
//   // oList.sError empty: oList.adKnots holds 4, 4.5, ... 8
//   std::string sCsv = kelvaron::FormatSpeedTable(aoPoints);
#ifndef KELVARON_SPEED_TABLE_H_
#define KELVARON_SPEED_TABLE_H_

#include <kelvaron/drag-table.h>
#include <kelvaron/file-read.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

// The most speeds one list may give.
inline constexpr std::size_t nMaxListedSpeeds = 1000;

// Speeds in knots as written: "7", "5,6,7", "4:8:0.5" (start:stop:step,
// the stop included when the steps reach it), or items of both kinds
// separated by commas. Numbers as the project file writes them: digits
// with a decimal point. sError is empty for a usable list; otherwise it
// says what is wrong with it, in one line without a line end, and adKnots
// is empty.
struct SpeedList {
  std::vector<double> adKnots;
  std::string sError;
};
SpeedList ParseSpeedList(std::string_view sList);

// One column of the speed table: a column of the resistance table at the
// table's own digits, or one derived from the point, such as the measured
// RMS band of the residuary resistance, empty where no tank data cover the
// speed (above Fn 0.450), or a word derived from the point, such as whether
// the tank's runs cover it.
struct SpeedColumn {
  const char *pchName;  // "speed_knots", ..., "residuary_rms"
  const char *pchUnit;  // "knots", "m/s", "", "N", "kW"
  int nDecimals;
  // The resistance table's column shown, or nullptr for a column derived
  // from the point through fnDerived or fnWords.
  const DragColumn *pTableColumn;
  // The value at oPoint into *pdValue; false for a cell left empty.
  bool (*fnDerived)(const SpeedPoint &oPoint, double *pdValue);
  // A column of words, not figures: the cell's text at oPoint, without a
  // comma; nullptr for a column of figures.
  const char *(*fnWords)(const SpeedPoint &oPoint);
};

// The value of oColumn at oPoint into *pdValue; false for an empty cell and
// for a column of words.
inline bool bSpeedCell(const SpeedColumn &oColumn, const SpeedPoint &oPoint,
                       double *pdValue) {
  if (oColumn.pTableColumn != nullptr) {
    *pdValue = dColumnValue(*oColumn.pTableColumn, oPoint.oRow);
    return true;
  }
  return oColumn.fnDerived != nullptr && oColumn.fnDerived(oPoint, pdValue);
}

// The resistance table's column named pchTableName, printed with nDecimals
// digits under its own name and unit, or under pchName.
constexpr SpeedColumn TableColumn(const char *pchTableName, int nDecimals,
                                  const char *pchName = nullptr) {
  const DragColumn &oColumn = aoDragColumns[nDragColumnNamed(pchTableName)];
  return {pchName != nullptr ? pchName : oColumn.pchName,
          oColumn.pchUnit,
          nDecimals,
          &oColumn,
          nullptr,
          nullptr};
}

// The measured RMS band of the residuary resistance at oPoint, N; none
// above the tank's last row.
inline bool bResiduaryRms(const SpeedPoint &oPoint, double *pdValue) {
  *pdValue = oPoint.oError.dRmsNewtons;
  return oPoint.oError.bMeasured;
}

// "yes" where the towing tank's runs cover the speed (Fn 0.125 to 0.450),
// "no" above: there the regression's upper table extrapolates, its total
// may even fall as the speed rises, and no figure of the row is to be
// trusted.
inline const char *pchInTankRange(const SpeedPoint &oPoint) {
  return oPoint.oError.bMeasured ? "yes" : "no";
}

// Speed in knots and m/s, Froude number, the six components, the total,
// the effective power, the RMS band and whether the tank covers the speed,
// in this order.
inline constexpr SpeedColumn aoSpeedColumns[] = {
    TableColumn("speed_knots", 3),
    TableColumn("speed", 3),
    TableColumn("froude", 4),
    TableColumn("hull_friction", 1),
    TableColumn("keel_friction", 1),
    TableColumn("rudder_friction", 1),
    TableColumn("heeling", 1),
    TableColumn("residuary", 1),
    TableColumn("roughness", 1),
    TableColumn("total", 1),
    TableColumn("effective_power_kw", 3, "effective_power"),
    {"residuary_rms", "N", 1, nullptr, &bResiduaryRms, nullptr},
    {"in_tank_range", "", 0, nullptr, nullptr, &pchInTankRange},
};
inline constexpr int nSpeedColumns =
    static_cast<int>(std::size(aoSpeedColumns));
// aoSpeedColumns.
const SpeedColumn *SpeedColumns();

// The header line, "speed_knots [knots],speed [m/s],froude,hull_friction
// [N],...,in_tank_range", and a line per point, each ending in a line end.
std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints);
// The same with the nColumns columns from pColumns, aoSpeedColumns or
// another list.
std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints,
                             const SpeedColumn *pColumns, std::size_t nColumns);

// `kelvaron --speeds LIST FILE` as values: the table for standard output,
// the lines for standard error and the exit status. The file is read as a
// run reads it and no file is written.
//   nStatus 0: a row for every speed and --check flags nothing;
//   1: --check flags the project (a line on standard error says how many
//      problems and the command that lists them), or a speed lies outside
//      the model's range (its row is left out, SpeedOutOfRange's message on
//      standard error), or the hull cannot be computed at all (no table);
//   255: the list is unusable or the file cannot be read (no table).
struct SpeedsRun {
  std::string sOut;
  std::string sErr;
  int nStatus = 0;
  std::vector<SpeedPoint> aoPoints;  // the rows of the table
};
SpeedsRun PlanSpeeds(std::string_view sList, const FileRead &oProject,
                     const std::string &sFile);

}  // namespace kelvaron

#endif  // KELVARON_SPEED_TABLE_H_
