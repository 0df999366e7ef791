// Kelvaron's resistance model as values: the project file's text in, the
// resistance table, the optimum grid and the texts of the result files out.
// Nothing here prints, opens a file, reads the clock or ends the process; a
// broken precondition throws kelvaron::CheckFailure.
//
//   kelvaron::Project oRead = kelvaron::ParseProject(sText);
//   kelvaron::Project oMetric = kelvaron::ToMetric(oRead);
//   kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
//   if (oCheck.nCode == 0) {
//     kelvaron::ResistanceTable oTable =
//         kelvaron::ComputeResistance(oCheck.oCompleted);
//     std::string sDrag = kelvaron::FormatDrag(oTable);  // "drag.prn"
//   }
#ifndef KELVARON_KELVARON_H_
#define KELVARON_KELVARON_H_

#include <kelvaron/checks.h>  // IWYU pragma: export

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvaron {

// The program's web address, named in the saved project file and the report.
inline constexpr char szWebAddress[] = "https://kelvaron.example.org/";

// Room for the project name, its terminator included: 39 characters.
inline constexpr int nProjectNameSize = 40;

// Canoe body. Lengths in m, areas in m2, volumes in m3 in a metric record;
// in, ft2, ft3 in a record read from a file that is not metric. A value of
// exactly 0 means "not given" throughout.
struct HD {
  std::int16_t nHullId = 0;
  double dLwl = 0.0;         // length of the waterline
  double dLoa = 0.0;         // length over all
  double dBwl = 0.0;         // beam of the waterline
  double dBoa = 0.0;         // beam over all
  double dTc = 0.0;          // draft of the canoe body
  double dT = 0.0;           // total draft, keel included
  double dWettedArea = 0.0;  // wetted area of the canoe body; 0: computed
  double dAw = 0.0;          // waterplane area
  double dCp = 0.0;          // prismatic coefficient
  double dLcb = 0.0;         // LCB in % of Lwl from half its length, fwd +
  double dDisplV = 0.0;      // displaced volume of the canoe body
  double dDisplMass = 0.0;   // displacement mass, kg; never in the file
};

// Keel. A wetted area of 0 means the yacht has no keel.
struct KD {
  std::int16_t nKeelId = 0;
  double dMeanChord = 0.0;
  double dWettedArea = 0.0;
  double dVolume = 0.0;
  double dWeight = 0.0;  // carried from file to file, never converted
};

// Rudder. A wetted area of 0 means the yacht has no rudder.
struct RuD {
  std::int16_t nRudderId = 0;
  double dMeanChord = 0.0;
  double dWettedArea = 0.0;
  double dVolume = 0.0;
};

// One yacht and the conditions it sails in. A default-constructed Project
// holds the start values of every run: all numbers 0, the name "Unnamed".
struct Project {
  HD oHD;
  KD oKD;
  RuD oRuD;
  double dHeelAngle = 0.0;     // degrees
  double dWaterDensity = 0.0;  // kg/m3, in either unit system
  double dBoatSpeed = 0.0;     // the optimizer's Froude number, not a speed
  char szProjectName[nProjectNameSize] = "Unnamed";
  std::int16_t nChanged = 0;      // 1: the program changed or completed it
  std::int16_t nInputMetric = 0;  // 1: the values are metric
  std::int16_t nOutputMetric = 0;
};

// A broken precondition of a formula: what the program reports as
// "Assertion failed:  <expression> <module> <line>" (that line, without its
// line end, is what()). The three parts name the check exactly as the
// program prints it; they point at static text.
class CheckFailure : public std::logic_error {
 public:
  explicit CheckFailure(const CheckSite &oSite);
  CheckFailure(const char *pchExpression, const char *pchModule, int nLine);
  // Whether the failed check is oSite, one of <kelvaron/checks.h>.
  bool Is(const CheckSite &oSite) const { return pSite == &oSite; }
  const CheckSite *pSite = nullptr;  // the named check, when it is one
  const char *pchExpression;
  const char *pchModule;  // the module's file name, e.g. "wetted.cpp"
  int nLine;              // the check's fixed number in its module
};

// The reader's rules applied to the bytes of a project file: sections, keys
// found as substrings, values after "=", lines in pieces of 126 characters.
// The values stay in the file's units; dDisplMass is the density times the
// volume held when the "WaterDensity" line came. Never fails.
Project ParseProject(std::string_view sText);

// The metric working record of a record as read: a metric one unchanged;
// otherwise lengths from inches, areas from square feet, volumes from cubic
// feet. dDisplMass becomes the density times the metric volume.
Project ToMetric(const Project &oAsRead);

// The hull data check on a metric record.
struct HullCheck {
  // 0: the hull can be computed. 1..11 a main dimension is not given (1 Lwl,
  // 2 Loa, 3 Bwl, 4 Boa, 5 Tc, 6 T, 8 Aw, 11 DisplV); 100 Lwl/Bwl, 101
  // Bwl/Tc, 102 Lwl/DisplV^(1/3), 200 LCB, 201 Cp outside the regression's
  // range; 300 Loa < Lwl, 301 Boa < Bwl (warnings); 302 T not below Tc;
  // 400 the water density is not given or not positive.
  std::int16_t nCode = 0;
  // The console message of the code, line ends included; empty for the
  // codes that have none.
  std::string sMessage;
  // The record after the check: a zero hull wetted area computed from the
  // form (and nChanged set to 1), the keel's area cleared for code 302.
  Project oCompleted;
};
// Throws CheckFailure when the hull wetted area is 0 and cannot be computed
// from the form (a zero Lwl, Bwl, Tc, Cp or DisplV).
HullCheck CheckHull(const Project &oMetric);

// Number of Froude numbers of the resistance table: 0.125, 0.150, ... 0.750.
inline constexpr int nResistanceRows = 26;

// The resistance at one Froude number; forces in newtons. The columns of
// the table, with their names, units and "drag.prn" headers, are listed in
// <kelvaron/drag-table.h>.
struct ResistanceRow {
  double dFroude;        // built by adding 0.025 to 0.125 (last 0.75...03)
  double dSpeed;         // m/s
  double dSpeedFeet;     // ft/s
  double dSpeedKnots;    // knots
  double dHullFriction;  // canoe body, ITTC-1957
  double dKeelFriction;
  double dRudderFriction;
  double dHeeling;         // added resistance due to heel
  double dResiduary;       // Delft series regression
  double dRoughness;       // 0.1 x (hull + keel + rudder friction)
  double dTotal;           // the six in the order above
  double dEffectivePower;  // W: dTotal x dSpeed; not a column of drag.prn
};

struct ResistanceTable {
  std::array<ResistanceRow, nResistanceRows> aoRows;
};

// The six components at every Froude number for a metric record that passed
// CheckHull (the check is not repeated here). A zero hull wetted area is
// computed from the form first. Throws CheckFailure for the formulas'
// preconditions (a keel or rudder area with a zero chord, for one).
ResistanceTable ComputeResistance(const Project &oMetric);

// The same six components at one Froude number dFn (0.125 to 0.751), with
// the same checks. The residuary resistance is continuous in dFn: at a row
// of the table's grid (dFn within 0.000005 of 0.125, 0.150, ... 0.750, as
// the grid built by addition and the decimals are) it is that row, bit for
// bit, and so is the whole row; between the rows a monotone cubic through
// them, bridged between 0.450 and 0.475 where the regression's two tables
// do not join; above 0.750 the last row. Speeds in m/s or knots, the
// effective power and the measured error band: <kelvaron/speed.h>.
ResistanceRow ResistanceAt(const Project &oMetric, double dFn);

// The optimizer's grid: 26 prismatic coefficients by 25 LCB positions.
inline constexpr int nCpSteps = 26;
inline constexpr int nLcbSteps = 25;

// The lowest of a grid of totals by the report's rule: the walk goes row by
// row, and a total at or below the best so far wins, so on equal totals the
// point met later wins. bFound is false when no total is at or below
// 99999999999.9 (every total "nan"); the point is then row 0, column 0.
struct GridMinimum {
  bool bFound = false;
  int nRow = 0;
  int nColumn = 0;
  double dTotal = 99999999999.9;
};
// pdTotal holds nRows x nColumns totals, row after row.
GridMinimum FindMinimum(const double *pdTotal, int nRows, int nColumns);

struct OptimumGrid {
  double dFroude;  // BoatSpeed taken to the 0.025 step at or below it
  double dSpeed;   // m/s at that Froude number
  std::array<double, nCpSteps> adCp;    // 0.52, 0.5232, ... 0.60
  std::array<double, nLcbSteps> adLcb;  // 0.00, -0.25, ... -6.00 % of Lwl
  std::array<std::array<double, nLcbSteps>, nCpSteps> aadTotal;  // [Cp][LCB]
  GridMinimum oBest;                                             // of aadTotal
  double dCpBest;   // adCp[oBest.nRow]
  double dLcbBest;  // adLcb[oBest.nColumn]
};

// The total resistance at the record's BoatSpeed over the grid, with the
// rest of the yacht as designed; the hull wetted area follows Cp through
// the area formula, scaled to agree with the hull's own area at its own
// form (a zero area is computed from the form first). Throws CheckFailure
// for a BoatSpeed that gives no Froude number of the table (below 0.125,
// above 0.751, none) and the formulas' other preconditions.
OptimumGrid SearchOptimum(const Project &oMetric);

// How far the residuary regression is from the towing tank: the Delft
// Series 1 measurements it was fitted to (21 hulls, Froude 0.125 to 0.450),
// against the regression's own values for the same forms. S is the
// residuary resistance per unit displacement weight times 1000.
struct ResiduaryError {
  bool bMeasured = false;    // false above Fn 0.450: no tank data there
  double dFroude = 0.0;      // the tank's Froude number of the table row
  double dRmsS = 0.0;        // RMS difference of S over the 21 hulls
  double dRmsNewtons = 0.0;  // the same for this yacht: S x weight / 1000
};
// At the residuary table's row of dFn, for a metric record.
ResiduaryError MeasuredResiduaryError(const Project &oMetric, double dFn);

// One hull of the series with its own agreement over its 14 runs.
struct SeriesHull {
  int nHull;              // 1..22 in the order of the data (5 left out)
  double dLcb;            // % Lwl, forward +
  double dCp;             // prismatic coefficient
  double dLengthDispl;    // Lwl / DisplV^(1/3)
  double dBeamDraft;      // Bwl / Tc
  double dLengthBeam;     // Lwl / Bwl
  double dRmsS;           // RMS difference of S
  double dLargestS;       // the difference of largest magnitude
  double dLargestFroude;  // where it is
};
// The series hull nearest to the design in the regression's parameters
// (LCB, Cp, Lwl/DisplV^(1/3), Bwl/Tc, Lwl/Bwl), each scaled by the series'
// range of it; the first of equally near ones.
SeriesHull NearestSeriesHull(const Project &oMetric);
// Every hull of the series, in order; *pnCount is set to their number.
const SeriesHull *SeriesHulls(int *pnCount);

// The bytes of "drag.prn".
std::string FormatDrag(const ResistanceTable &oTable);
// The bytes of "optimum.prn".
std::string FormatOptimum(const OptimumGrid &oGrid);
// The optimizer's console report, from its empty first line to the web
// address.
std::string FormatReport(const OptimumGrid &oGrid);
// The saved project file for a record as read, in its own units, with
// sDate ("April 07, 2001, 16:26") as its creation date.
std::string FormatProject(const Project &oAsRead, std::string_view sDate);

}  // namespace kelvaron

#include <kelvaron/diagnosis.h>  // IWYU pragma: export

#endif  // KELVARON_KELVARON_H_
