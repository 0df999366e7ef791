// Every check on the preconditions of the formulas, in one table: the
// expression the console prints, the module file and the check's fixed
// number in it, and what a failure means for the designer (the key to
// change, its section, the run's words for a terminal and the diagnosis's).
// The model's formulas test their rows, the stage functions theirs on their
// own arguments; whoever explains a failed check (the run's word for a
// terminal, --check, Python) reads its row, never its text.
#ifndef KELVARON_CHECKS_H_
#define KELVARON_CHECKS_H_

#include <cstddef>
#include <iterator>

namespace kelvaron {

// What a failed check says of the design.
enum class CheckCause {
  kNone,          // a precondition no single value of the file explains
  kArgument,      // a stage function's own check on its arguments
  kWettedForm,    // the hull's area from the form lacks a main dimension
  kWettedVolume,  // the hull's area from the form lacks a volume
  kChord,         // an appendage's friction lacks a chord
  kBoatSpeed,     // the optimizer's Froude number is none of the tables'
  kLength,        // a speed needs a waterline length
};

struct CheckSite {
  const char *pchExpression;  // as printed after "Assertion failed:  "
  const char *pchModule;      // the module's file name, e.g. "wetted.cpp"
  int nLine;                  // the check's fixed number in its module
  CheckCause nCause;
  // The section and key the designer changes, "HULL_DATA" and "DisplV";
  // "" for none. An appendage's chord names its key only: the keel or the
  // rudder, whichever has an area without one.
  const char *pchSection;
  const char *pchKey;
  // What in the project makes the check fail and where to mend it, in one
  // line without its end, for whoever explains it in plain words (Python's
  // exception); "" for a stage function's own check.
  const char *pchWords;
  // The run says pchWords on a terminal, where it stops without a message
  // of its own; false where the fatal-check line says enough.
  bool bTerminal;
  // The diagnosis's words after the fatal-check line, for a cause it words
  // alike for every project; "" where it computes them from the values.
  const char *pchAdvice;
};

inline constexpr CheckSite aoCheckSites[] = {
    // Froude number of a speed: no negative speed, no zero waterline length.
    {"dV >= 0.0", "froude.cpp", 27, CheckCause::kLength, "HULL_DATA", "Lwl",
     "the speed is negative", false,
     "the speed needs a waterline length above 0."},
    {"dLwl > 0.0", "froude.cpp", 28, CheckCause::kLength, "HULL_DATA", "Lwl",
     "a speed needs a waterline length: Lwl is missing or not positive in "
     "[HULL_DATA]",
     false, "the speed needs a waterline length above 0."},
    // Speed at a Froude number: a waterline length and a positive Froude
    // number (no BoatSpeed in the project comes here).
    {"pHD->dLwl > 0.0", "fn-2-ms.cpp", 29, CheckCause::kLength, "HULL_DATA",
     "Lwl",
     "a speed needs a waterline length: Lwl is missing or not positive in "
     "[HULL_DATA]",
     false, "the speed needs a waterline length above 0."},
    {"dFN > 0.0", "fn-2-ms.cpp", 30, CheckCause::kBoatSpeed, "ENVIRONMENT",
     "BoatSpeed",
     "BoatSpeed is missing or 0 in [ENVIRONMENT]: it is the Froude number to "
     "optimize at, from 0.125 to 0.750",
     true, ""},
    // The friction line: a Reynolds number, and not the line's pole at Rn
    // 100.
    {"dCalcReynoldsNumber(dV, dChord) != 0.0", "f-coeff.cpp", 33,
     CheckCause::kChord, "", "MeanChord",
     "a keel or rudder with a WettedArea has no MeanChord, so its friction "
     "has no Reynolds number",
     false, "the friction's Reynolds number is 0 without a chord."},
    {"dLogRN != 2.0", "f-coeff.cpp", 38, CheckCause::kChord, "", "MeanChord",
     "a fin's MeanChord and the speed give a Reynolds number of 100, where "
     "the friction line has no value",
     false, "the friction's Reynolds number is 0 without a chord."},
    // Wetted area from the form: the main dimensions, then a displaced
    // volume.
    {"(HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0", "wetted.cpp", 34,
     CheckCause::kWettedForm, "HULL_DATA", "Lwl",
     "the wetted area cannot be computed from the form: Lwl, Bwl, Tc or Cp "
     "is missing or 0 in [HULL_DATA]",
     true, ""},
    {"dTempCm > 0.0", "wetted.cpp", 39, CheckCause::kWettedVolume, "HULL_DATA",
     "DisplV",
     "the wetted area cannot be computed from the form: DisplV is missing or "
     "not positive in [HULL_DATA]",
     true,
     "the wetted area is computed from the form, which needs a displaced "
     "volume above 0: give DisplV."},
    // Added resistance due to heel: no negative speed.
    {"dSpeed >= 0.0", "r-heel.cpp", 30, CheckCause::kNone, "", "",
     "the speed is negative", false, ""},
    // Residuary resistance: a Froude number within the regression's tables.
    {"dFn <= 0.751", "r-residu.cpp", 77, CheckCause::kBoatSpeed, "ENVIRONMENT",
     "BoatSpeed",
     "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
     "0.125 to 0.750, not a speed in knots",
     true, ""},
    {"dFn >= 0.125", "r-residu.cpp", 78, CheckCause::kBoatSpeed, "ENVIRONMENT",
     "BoatSpeed",
     "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
     "0.125 to 0.750, not a speed in knots",
     true, ""},
    // The stage functions' own checks on their arguments.
    {"pPDe != NULL", "2-metric.cpp", 30, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pPDw != NULL", "2-metric.cpp", 31, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pPD != NULL", "d-corr.cpp", 30, CheckCause::kArgument, "", "", "", false,
     ""},
    {"pfnFrom != NULL", "filecopy.cpp", 31, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pfnTo != NULL", "filecopy.cpp", 32, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pHD != NULL", "h-coeff.cpp", 27, CheckCause::kArgument, "", "", "", false,
     ""},
    {"pPD != NULL", "optimize.cpp", 58, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pRD != NULL", "outp-rar.cpp", 35, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pPD != NULL", "outp-rar.cpp", 36, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pPD != NULL", "r-heel.cpp", 29, CheckCause::kArgument, "", "", "", false,
     ""},
    {"pHD != NULL", "r-residu.cpp", 76, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pchFile != NULL", "read-prj.cpp", 53, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pPD != NULL", "read-prj.cpp", 54, CheckCause::kArgument, "", "", "",
     false, ""},
    {"pchFile != NULL", "save-prj.cpp", 36, CheckCause::kArgument, "", "", "",
     false, ""},
};
inline constexpr std::size_t nCheckSites = std::size(aoCheckSites);

// The model's checks by name, rows of the table.
inline constexpr const CheckSite &oCheckFroudeSpeed = aoCheckSites[0];
inline constexpr const CheckSite &oCheckFroudeLength = aoCheckSites[1];
inline constexpr const CheckSite &oCheckSpeedLength = aoCheckSites[2];
inline constexpr const CheckSite &oCheckSpeedFroude = aoCheckSites[3];
inline constexpr const CheckSite &oCheckReynolds = aoCheckSites[4];
inline constexpr const CheckSite &oCheckFrictionPole = aoCheckSites[5];
inline constexpr const CheckSite &oCheckWettedForm = aoCheckSites[6];
inline constexpr const CheckSite &oCheckWettedVolume = aoCheckSites[7];
inline constexpr const CheckSite &oCheckHeelSpeed = aoCheckSites[8];
inline constexpr const CheckSite &oCheckResiduaryHigh = aoCheckSites[9];
inline constexpr const CheckSite &oCheckResiduaryLow = aoCheckSites[10];

}  // namespace kelvaron

#endif  // KELVARON_CHECKS_H_
