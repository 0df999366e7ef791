// How fast the yacht sails: a sail plan beside the project file, read by the
// project file's own reader, and the speed polar it gives with Kelvaron's
// resistance (the continuous curve, the heel term at the actual heel), a
// sail model, the appendages' side force and the righting moment.
//
//   kelvaron::SailPlan oRead = kelvaron::ParseSailPlan(sSailBytes);
//   kelvaron::SailPlanCheck oPlan = kelvaron::CheckSailPlan(oRead, oHull);
//   if (oPlan.bUsable) {
//     kelvaron::Polar oPolar = kelvaron::ComputePolar(
//         oHull, oPlan.oRig, kelvaron::DefaultWindSpeeds(),
//         kelvaron::DefaultWindAngles(), kelvaron::PolarOptions{});
//   }
#ifndef KELVARON_POLAR_H_
#define KELVARON_POLAR_H_

#include <kelvaron/file-read.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>
#include <kelvaron/sail-coefficients.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

// ---------------------------------------------------------------- the file

// The sections of a sail plan, after [SYSTEM] (InputUnits as the project
// file has it: lengths in inches and areas in square feet unless the line
// says Metric; masses in kg either way).
enum class SailSection {
  kNone,
  kSystem,
  kRig,
  kAppendages,
  kWeights,
  kStability
};

// The keys that hold one number, in the order the reader tests them: a key
// whose name holds another's ("HBI" holds "I", "SpinnakerCE" holds "E",
// "CrewMass" holds "Mass") comes first, since the reader finds keys as
// substrings ("Key=") and the first one found takes the line.
enum class SailKey {
  kSpinnakerArea,
  kSpinnakerCe,
  kP,
  kE,
  kBad,
  kRoach,
  kHbi,
  kI,
  kJ,
  kLpg,
  kMastDiameter,
  kKeelRootChord,
  kKeelTipChord,
  kKeelSpan,
  kRudderRootChord,
  kRudderTipChord,
  kRudderSpan,
  kCrewMass,
  kMass,
  kCrewArm,
  kVcg,
  kFreeboardFwd,
  kFreeboardAft,
  kHeelLimit,
};
inline constexpr int nSailKeys = static_cast<int>(SailKey::kHeelLimit) + 1;

// One key of the sail plan, with its meaning and whether a published
// estimate stands in for it when the file does not give it.
struct SailKeyInfo {
  SailKey nKey;
  SailSection nSection;
  const char *pchKey;  // "P", "LPG", "KeelSpan"
  UnitClass nUnit;     // kLength, kArea, kWeight (kg), kAngle, kNone
  const char *pchMeaning;
  // The estimate taken when the key is not given, in words; nullptr when
  // none is published and the key must be given (P, E, I, J, ...).
  const char *pchDefault;
};
// Every key in the reader's order; *pnCount is set to nSailKeys.
const SailKeyInfo *SailKeys(int *pnCount);
const SailKeyInfo &SailKeyOf(SailKey nKey);
// "[RIG]", "[APPENDAGES]", ...; "" for kNone.
const char *pchSailSectionName(SailSection nSection);

// A point of the righting arm curve.
struct GzPoint {
  double dHeel;  // degrees
  double dArm;   // GZ, in the file's length unit as read
};

// A sail plan as read, in its file's units.
struct SailPlan {
  bool bMetric = false;
  std::array<double, nSailKeys> adValue{};
  std::array<bool, nSailKeys> abGiven{};
  std::array<int, nSailKeys> anLine{};  // the line of the last value read
  std::vector<GzPoint> aoGz;
  bool bGzGiven = false;
  int nGzLine = 0;
  std::string sGzError;  // what is wrong with the GZ line, or empty

  double dValue(SailKey nKey) const {
    return adValue[static_cast<std::size_t>(nKey)];
  }
  bool bGiven(SailKey nKey) const {
    return abGiven[static_cast<std::size_t>(nKey)];
  }
};

// One problem of a sail plan is a SailProblem (<kelvaron/sail-coefficients.h>).

// The reader's rules (those of ParseProject) applied to a sail plan's bytes.
// Problems the reading itself sees (a value that is no number, a key line of
// a section that names none of its keys, a GZ line that is no curve) go to
// *paoProblems when it is not nullptr. Never fails.
SailPlan ParseSailPlan(std::string_view sText,
                       std::vector<SailProblem> *paoProblems = nullptr);

// The rig, appendages, weights and stability in metric units, every value
// that the file leaves open taken from its published estimate.
struct Rig {
  std::array<double, nSailKeys> adValue{};
  std::array<bool, nSailKeys> abAssumed{};
  std::vector<GzPoint> aoGz;  // metres; empty: the initial-stability estimate
  double dBoa = 0.0;          // the project's beam over all: the hull's windage
  // The sails' coefficients: the Hazen set, or a file's (the polar's
  // --sail-coefficients).
  SailCoefficientSet oCoefficients = HazenSet();
  double dValue(SailKey nKey) const {
    return adValue[static_cast<std::size_t>(nKey)];
  }
};

struct SailPlanCheck {
  bool bUsable = false;  // no problem: the polar can be computed
  Rig oRig;
  std::vector<SailProblem> aoProblems;
  // Each value taken from an estimate, in a line of words without a line
  // end: "LPG = 7.650 m assumed: 150 % of J, the rating rules' largest
  // overlap".
  std::vector<std::string> asAssumptions;
};
// The plan as read beside the completed metric project (CheckHull's
// oCompleted), whose keel, rudder, beam and displacement give the defaults.
SailPlanCheck CheckSailPlan(const SailPlan &oRead, const Project &oCompleted);

// ParseSailPlan and CheckSailPlan in one: the reading's problems first.
SailPlanCheck ReadSailPlan(std::string_view sText, const Project &oCompleted);

// `kelvaron --check PROJECT --sails FILE`'s part for the sail plan: each
// problem as "FILE:LINE: [SECTION] Key: words", then the assumptions.
std::string FormatSailPlanCheck(const SailPlanCheck &oCheck,
                                const std::string &sFile);

// ---------------------------------------------------------------- the model

// Density of air, kg/m3: the standard atmosphere at sea level.
inline constexpr double dAirDensity = 1.225;
// The height at which the true wind is given, m.
inline constexpr double dWindReferenceHeight = 10.0;

// The true wind at dHeight m above the water for dTws m/s at 10 m: the
// one-seventh power law of the atmospheric boundary layer, held at 1 m
// below that height.
double dWindAtHeight(double dTws, double dHeight);

// The apparent wind of a boat sailing dSpeed m/s at dTwa degrees from the
// true wind (dTwaWind m/s at the height), with leeway and heel in degrees.
struct ApparentWind {
  double dSpeed;           // m/s, in the horizontal plane
  double dAngle;           // degrees from the course over the water
  double dEffectiveSpeed;  // m/s, in the heeled sail plane
  double dEffectiveAngle;  // degrees from the centreline in that plane
};
ApparentWind ApparentWindOf(double dTwaWind, double dTwa, double dSpeed,
                            double dLeeway, double dHeel);

// The sails' lift and parasitic drag coefficients are the rig's
// oCoefficients (<kelvaron/sail-coefficients.h>): the Hazen set unless a
// coefficient file replaces it.

// The sail areas and heights of a rig, reefed by dReef (the fraction of the
// hoist, 1 full).
struct SailGeometry {
  double dMainArea, dJibArea, dSpinnakerArea;  // m2
  double dMainCe, dJibCe, dSpinnakerCe;        // m above the water
  double dForetriangle;                        // I J / 2, m2
  double dMastTop;  // the rig's top above the water, m
};
SailGeometry SailGeometryOf(const Rig &oRig, double dReef);

// The aerodynamic force of the rig, in the course's axes.
struct SailForces {
  double dDrive;          // N along the course
  double dSide;           // N across it, to leeward, horizontal
  double dHeelingMoment;  // N m about the centre of lateral resistance
  double dCeHeight;       // m above the water
};
struct SailState {
  double dTws;     // m/s at 10 m
  double dTwa;     // degrees
  double dSpeed;   // m/s
  double dLeeway;  // degrees
  double dHeel;    // degrees
  double dFlat;    // 1 full lift, less flattened
  double dReef;    // 1 full hoist
  bool bSpinnaker;
};
// dHydroDepth is the depth of the hull's centre of side force, m.
SailForces SailForcesOf(const Rig &oRig, const SailState &oState,
                        double dHydroDepth);

// The hull's side force and what it costs: keel, rudder and canoe body as
// lifting surfaces, the induced resistance from the effective span of the
// Delft series (Keuning and Sonnenberg, 1998).
struct SideForce {
  double dForce;    // N, horizontal, at dLeeway
  double dInduced;  // N, the induced resistance of that side force
  double dDepth;    // m below the water, the centre of the side force
  double dSpan;     // m, the effective span of that resistance; 0 where the
                    // Delft regression gives none and the fins' lifting
                    // line stands in
};
SideForce SideForceOf(const Project &oCompleted, const Rig &oRig, double dSpeed,
                      double dLeeway, double dHeel);

// The righting moment at dHeel degrees, N m: the GZ curve times the mass
// plus the crew on the rail, or without a curve the initial stability.
double dRightingMoment(const Project &oCompleted, const Rig &oRig,
                       double dHeel);
// The greatest heel the righting moment is known at: the curve's last
// angle, or 30 degrees for the initial-stability estimate.
double dLargestKnownHeel(const Rig &oRig);

// ------------------------------------------------------------- the polar

struct PolarOptions {
  bool bBand = true;  // the band of each boat speed (two solutions more)
};

enum class PolarKind { kPoint, kBeat, kRun };

struct PolarPoint {
  PolarKind nKind = PolarKind::kPoint;
  double dTwsKnots = 0.0;
  double dTwa = 0.0;  // degrees
  bool bSolved = false;
  std::string sWhy;      // when not solved: why there is no equilibrium
  bool bBeyond = false;  // not solved: she sails faster than Fn 0.750
  double dSpeedKnots = 0.0;
  double dVmgKnots = 0.0;
  double dHeel = 0.0;
  double dLeeway = 0.0;
  double dFlat = 1.0;
  double dReef = 1.0;
  bool bSpinnaker = false;
  double dDrive = 0.0, dResistance = 0.0;
  double dHeelingMoment = 0.0, dRightingMoment = 0.0;
  double dSideAero = 0.0, dSideHydro = 0.0;
  // The band from the residuary resistance's measured RMS; bBand false
  // where the tank has no data (above Fn 0.450) or the shifted equilibrium
  // has no solution.
  bool bBand = false;
  double dLowKnots = 0.0, dHighKnots = 0.0;
};

// The equilibrium at one true wind (m/s at 10 m) and angle, with flat and
// reef chosen for the greatest speed, the faster sail set, for a record
// that passed CheckHull (its oCompleted) and a rig from a usable
// SailPlanCheck. Whether the hull lies in the regression's range is the
// caller's to decide (PlanPolar refuses it without --extrapolate).
PolarPoint SolvePolarPoint(const Project &oCompleted, const Rig &oRig,
                           double dTws, double dTwa,
                           const PolarOptions &oOptions);

struct Polar {
  std::vector<PolarPoint> aoPoints;  // each wind speed: angles, beat, run
};
// Wind speeds in knots, angles in degrees.
Polar ComputePolar(const Project &oCompleted, const Rig &oRig,
                   const std::vector<double> &adTwsKnots,
                   const std::vector<double> &adTwa,
                   const PolarOptions &oOptions);

// 6, 8, 10, 12, 14, 16, 20 knots; 52, 60, 75, 90, 110, 120, 135, 150 deg.
std::vector<double> DefaultWindSpeeds();
std::vector<double> DefaultWindAngles();

// The CSV: the header line and a line per point.
std::string FormatPolar(const Polar &oPolar);

// One wind speed's block of a polar, which its run ends (ComputePolar's
// order: the angles, then the beat and the run): every point of it in the
// polar's order, its angles' points alone, and its beat and run (nullptr
// where the block has none).
struct PolarBlock {
  double dTwsKnots = 0.0;
  std::vector<const PolarPoint *> apoAll;
  std::vector<const PolarPoint *> apoAngles;
  const PolarPoint *pBeat = nullptr;
  const PolarPoint *pRun = nullptr;
};
std::vector<PolarBlock> PolarBlocksOf(const Polar &oPolar);

// How a polar is written: the CSV above, or the layout routing software
// reads as rating certificates' polars give it.
enum class PolarFormat { kCsv, kOrc };
// "csv" or "orc" (--polar-format); false for any other name.
bool bPolarFormatOf(const std::string &sName, PolarFormat *pnFormat);
// The routing layout, semicolon-separated, speeds in knots:
//   twa/tws;6;8;10             the true wind speeds
//   Beat angle;44.1;42.3;41.0  the true wind angle of the best VMG upwind
//   Beat VMG;3.61;4.42;4.90    and that VMG
//   52;5.21;6.10;6.62          a line per true wind angle: boat speeds
//   ...
//   Run angle;...              the same downwind, the VMG to leeward
//   Run VMG;...                positive
// Speeds and VMGs with two decimals, the optima's angles with one, wind
// speeds and the lines' angles without trailing zeros. A point without an
// equilibrium is pchOrcNoValue, the speed such readers take for an angle
// that is not sailed.
std::string FormatPolarOrc(const Polar &oPolar);
inline constexpr const char *pchOrcNoValue = "0";

// `kelvaron --polar SAILPLAN [--tws LIST] [--twa LIST] [--extrapolate]
// [PROJECT]` as values. nStatus 0 every point solved and nothing flagged;
// 1 a point has no equilibrium (its row says why, a line on standard error
// too) or the project has problems; 255 a list or the format is unusable, a
// file cannot be read, the sail plan or the coefficient file has problems
// or the hull check refuses the project (without --extrapolate).
struct PolarRun {
  std::string sOut;
  std::string sErr;
  int nStatus = 0;
  Polar oPolar;
  // An extrapolated polar's quantities outside the resistance model's
  // range, as standard error names them ("Cp 0.484 (range 0.520 to
  // 0.600)"); empty within it.
  std::string sOutside;
};
struct PolarRequest {
  FileRead oSails;
  std::string sSailsFile;
  FileRead oProject;
  std::string sProjectFile;
  std::string sTws;  // empty: the defaults
  std::string sTwa;
  bool bExtrapolate = false;
  std::string sFormat;  // --polar-format: empty or "csv" the CSV, "orc"
  // --sail-coefficients: the set of a file in place of the Hazen set.
  bool bCoefficients = false;
  FileRead oCoefficients;
  std::string sCoefficientsFile;
};
PolarRun PlanPolar(const PolarRequest &oRequest);

// `kelvaron --check PROJECT --sails FILE [--sail-coefficients FILE]` for
// the sail plan: the project's check output, then the plan's problems and
// assumptions, then the coefficient file's problems when pCoefficients is
// given; nStatus as --check's, 1 also when either file has a problem.
struct SailsCheckRun {
  std::string sOut;
  int nStatus = 0;
};
SailsCheckRun PlanSailsCheck(const FileRead &oProject,
                             const std::string &sProjectFile,
                             const FileRead &oSails,
                             const std::string &sSailsFile,
                             const FileRead *pCoefficients = nullptr,
                             const std::string &sCoefficientsFile = "");

}  // namespace kelvaron

#endif  // KELVARON_POLAR_H_
