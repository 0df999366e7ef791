// The state of one diagnosis and its steps: the file's text, what the
// reader took from it (as read and in metric units), and the problems found
// so far. Each step looks at one concept and adds its problems.
#ifndef KELVARON_DIAGNOSIS_DIAGNOSER_H_
#define KELVARON_DIAGNOSIS_DIAGNOSER_H_

#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diagnosis/trace.h"
#include "model/fields.h"

namespace kelvaron {

// The Froude numbers of the regression's first and last table rows.
inline constexpr double dFirstFroude = 0.125;
inline constexpr double dLastFroude = 0.750;

struct Diagnoser {
  Diagnoser(std::string_view sText, Diagnosis *pDiagnosis)
      : sFileText(sText), oOut(*pDiagnosis) {}

  // --- problems -----------------------------------------------------------
  // A problem of the kind pchStep, pchFault, section and key: listed while
  // its kind has fewer than nListedPerKind, otherwise only counted. pchFault
  // tells faults of one step apart that have no key.
  void Add(Section nSection, std::string sKey, int nLine, std::string sText,
           const char *pchFault = "");
  // The first problem of the key (of any section for a unique key).
  Problem *FindProblem(Section nSection, std::string_view sKey);
  bool HasProblemAt(std::string_view sKey, int nLine) const;
  // Adds sText to the first problem of the key, or makes it one.
  void Note(Section nSection, const char *pchKey, const std::string &sText);
  // By line; those on no line last.
  void SortProblems();

  // --- what the reader took -----------------------------------------------
  // The last line that gave the field a value.
  const TracedKey *Last(Section nSection, std::string_view sKey) const;
  double Read(Section nSection, std::string_view sKey) const;
  double Metric(Section nSection, std::string_view sKey) const;
  // "Lwl 10 m (line 11)", as read; "Lwl (not given)" without a line;
  // "Lwl 10 m" for a record.
  std::string Said(Section nSection, const char *pchKey) const;
  // "in inches", "in m2", ... in the file's units.
  std::string Units(const Field &oField) const;
  const TracedPiece &PieceOf(const TracedKey &oKey) const;

  std::string_view sFileText;
  Diagnosis &oOut;
  Project oRead;
  Project oMetric;
  Tracer oTrace{&oRead};
  bool bMetric = false;
  // A record with no file behind it (DiagnoseRecord): no line, no trace;
  // every key holds a value.
  bool bRecord = false;
  // The design's run on oMetric, as the run computes it.
  const DesignRun *pRun = nullptr;
  std::vector<bool> abRemarkKeys;  // keys read from an indented remark
  // The fatal check a run ends in (oOut.sFailure its line), if any.
  std::optional<CheckFailure> oFailure;
  // The step at work, the first part of the kind of the problems it adds.
  const char *pchStep = "";

 private:
  struct Kind {
    std::size_t nFound = 0;
    std::size_t nLastListed = 0;  // in oOut.aoProblems
  };
  std::unordered_map<std::string, Kind> oKinds_;
  // Key and line of every problem found, listed or not.
  std::unordered_set<std::string> oKeyLines_;
};

// values.cpp: every value read, its text, and keys given more than once.
void CollectValues(Diagnoser &oD);
void CheckValueTexts(Diagnoser &oD);
void CheckRepeats(Diagnoser &oD);
// lines.cpp: the lines the reader splits, misreads or passes over.
void CheckPieces(Diagnoser &oD);
void CheckNulBytes(Diagnoser &oD);
void CheckLoneReturns(Diagnoser &oD);
// settings.cpp: units, sizes, the optimizer's speed, the appendages and
// the keys a run needs.
void CheckInputUnits(Diagnoser &oD);
void CheckSizes(Diagnoser &oD);
void CheckBoatSpeed(Diagnoser &oD);
void CheckAppendages(Diagnoser &oD);
void CheckNeeded(Diagnoser &oD);
// plausibility.cpp: values possible alone that together are a slip: a
// wetted area far from the form's, a keel the draft implies and the file
// lacks, a file in feet read as metres.
void CheckPlausibility(Diagnoser &oD);
// design-run.cpp: what the model makes of the design, and why a run would
// end in a fatal check.
void RunModel(Diagnoser &oD);
void ExplainFailure(Diagnoser &oD);
void CheckTotals(Diagnoser &oD);
// hull-ranges.cpp: the hull's quantities and every rule of the hull check
// that refuses them.
void CheckHullRules(Diagnoser &oD);

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSIS_DIAGNOSER_H_
