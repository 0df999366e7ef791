// What a project file says and what is wrong with it, for the designer: the
// values as read and in metric units, the hull's ratios beside the range of
// the residuary regression, every problem named by key and line, and what a
// run would find. Part of <kelvaron/kelvaron.h>; silent like the rest.
#ifndef KELVARON_DIAGNOSIS_H_
#define KELVARON_DIAGNOSIS_H_

#include <kelvaron/kelvaron.h>  // ResiduaryError

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

struct DesignRun;  // <kelvaron/design.h>
struct ReadDesign;
struct Project;

// At most this many problems of one kind are listed, and this many values
// of one key (and its last, the one read); the others are only counted, so
// that a file of any size gives a report a designer can read. A kind is a
// key of a section (or the file's own lines) with one fault: "the value
// ends at the next '='" of Lwl in [HULL_DATA], say.
inline constexpr std::size_t nListedPerKind = 100;

// One value the reader took from the file.
struct ReadValue {
  std::string sKey;      // "Lwl", "T", "WettedArea", ...
  std::string sSection;  // "HULL_DATA", without the brackets
  int nLine = 0;         // line of the file, from 1
  std::string sText;     // the value as written, blanks trimmed
  bool bNumber = false;  // a number key: dValue was read from sText
  double dValue = 0.0;   // as read, in the file's units
  double dMetric = 0.0;  // the same in metric units
  std::string sUnit;     // of dValue: "m", "in", "m2", "ft2", "m3", "ft3",
                         // "kg/m3", "deg", or "" for a pure number
  std::string sMetricUnit;
  // The values of the same key not listed after this one: set on the
  // nListedPerKind-th value of a key given more often, whose last value
  // follows in the list.
  std::size_t nMoreOfKey = 0;
};

// A quantity of the hull beside the range in which the regression holds,
// from the rules of <kelvaron/hull-rules.h>.
struct RangeValue {
  std::string sName;  // "Lwl/Bwl", "Bwl/Tc", "Lwl/vol^(1/3)",
                      // "Aw/vol^(2/3)", "Cp", "LCB"
  // False when a quantity it needs is not given: dValue is then NaN and
  // shown as not computed. A value that is NaN all the same (the volume's
  // cube root for a negative volume) is shown as "nan", and refused as the
  // hull check refuses it.
  bool bHasValue = true;
  double dValue = 0.0;
  bool bHasRange = true;  // false: shown without a range (Aw/vol^(2/3))
  double dLow = 0.0;      // the bounds themselves pass
  double dHigh = 0.0;
  bool bInRange = false;  // true too when it has no range
};

// One thing the designer should change.
struct Problem {
  std::string sSection;  // its section, "KEEL_DATA", or empty (none)
  std::string sKey;      // the key concerned; empty when it is the file's
  int nLine = 0;         // its line, or 0 when it is on none (a missing key)
  std::string sText;     // what is wrong and what to write instead
  // Problems of the same kind found after this one and not listed: set on
  // the last listed of a kind that has more than nListedPerKind.
  std::size_t nMoreOfKind = 0;
};

struct Diagnosis {
  bool bInputMetric = false;        // the file is read in metres (InputUnits)
  std::vector<ReadValue> aoValues;  // in the order of the file
  // Computed from the metric record (after the hull check's completion).
  bool bAreaComputed = false;  // the hull wetted area came from the form
  double dWettedArea = 0.0;    // m2
  double dDisplMass = 0.0;     // kg
  std::vector<RangeValue> aoRanges;
  std::vector<Problem> aoProblems;  // by line; those on no line last
  // `kelvaron --check` flags the file: a problem, or a run that would not
  // complete.
  bool bFlagged() const { return !bCompletes || !aoProblems.empty(); }
  // Every problem found, the listed ones and those only counted.
  std::size_t nProblemsFound() const {
    std::size_t nFound = aoProblems.size();
    for (const Problem &oProblem : aoProblems) nFound += oProblem.nMoreOfKind;
    return nFound;
  }
  // A run gets to the hull check: computing a zero hull wetted area from
  // the form does not end it in a fatal check first.
  bool bCheckReached = false;
  // The hull check's code and console message (the message only for the
  // codes that have one); when the check is not reached, those it would
  // give with the hull wetted area taken as given.
  std::int16_t nCheckCode = 0;
  std::string sCheckMessage;
  std::string sFailure;  // the fatal-check line a run would end in, if any
  // A run would complete: the hull passes the check and the table and the
  // optimum can be computed. The figures below are then filled.
  bool bCompletes = false;
  double dFroude = 0.0;       // the optimizer's Froude number
  double dSpeedKnots = 0.0;   // the design's speed there
  double dDesignTotal = 0.0;  // N, the design's own form at dFroude
  // The design at BoatSpeed itself, its exact Froude number, between the
  // table's rows; bExactInRange false (and the figures 0) when BoatSpeed
  // lies outside the model's Froude numbers, 0.125 to 0.750.
  bool bExactInRange = false;
  double dExactFroude = 0.0;
  double dExactSpeedKnots = 0.0;
  double dExactTotal = 0.0;  // N
  double dBestTotal = 0.0;   // N, the grid's lowest total
  double dBestCp = 0.0;
  double dBestLcb = 0.0;
  double dSavingPercent = 0.0;  // (design - best) / design x 100
  bool bBestOnEdge = false;     // the best point lies on the grid's edge
  // How far to trust the residuary resistance at dFroude: the design's
  // residuary resistance there, the regression's measured RMS difference
  // from the towing tank in newtons for this yacht, and the series hull
  // nearest to the design with its own agreement.
  double dDesignResiduary = 0.0;  // N
  ResiduaryError oResiduaryError;
  SeriesHull oNearestHull{};
};

// Reads sText by the reader's rules and diagnoses it. Never throws.
Diagnosis Diagnose(std::string_view sText);
// The same with the design's run already computed from sText's metric
// record (RunDesign(ToMetric(ParseProject(sText)))), as PlanRun has it:
// the diagnosis takes its check, table, grid and figures as they are.
Diagnosis Diagnose(std::string_view sText, const DesignRun &oRun);
// The same, the record it reads and the design's run it computes kept in
// *pRead for a run of the same text (RunInput::pRead): a front end that
// shows both reads the file once.
Diagnosis Diagnose(std::string_view sText, ReadDesign *pRead);

// A record set value by value (the Python module's, in the units of its
// nInputMetric), with no file behind it: what the model makes of it, the
// keys a run needs that are 0, the hull's ranges and every rule that
// refuses it, the fatal check a run would end in. Its problems are on no
// line and aoValues is empty. Never throws.
Diagnosis DiagnoseRecord(const Project &oAsRead);

// The text `kelvaron --check` prints for it; sFile names the file.
std::string FormatDiagnosis(const Diagnosis &oDiagnosis,
                            std::string_view sFile);

// Each listed problem on a line of its own, for scripts, as compilers name
// theirs: "sloop.kvp:11: [HULL_DATA] Lwl: what is wrong", without the line
// number for a problem on no line; a kind with more than nListedPerKind is
// followed by "sloop.kvp: ... and N more of this kind, not listed.". The
// file name's control bytes escaped (kelvaron/console-text.h).
std::string FormatProblemLines(const Diagnosis &oDiagnosis,
                               std::string_view sFile);

// One line for a person at a terminal: how many problems, the first one
// with its key and line (its text cut to 100 characters), and the
// `kelvaron --check` command that lists them all; ends in a line end.
// Empty when the diagnosis flags nothing.
std::string FormatProblemSummary(const Diagnosis &oDiagnosis,
                                 std::string_view sFile);

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSIS_H_
