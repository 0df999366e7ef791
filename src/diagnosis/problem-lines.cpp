// The problems of a diagnosis in one line each, for scripts, and in one line
// all told, for a person at a terminal after a run.
#include <kelvaron/console-text.h>
#include <kelvaron/kelvaron.h>

#include <string>
#include <string_view>

#include "diagnosis/diagnose-text.h"
#include "model/appendf.h"

namespace kelvaron {
namespace {

// "line 11, [HULL_DATA] Lwl", "[ENVIRONMENT] BoatSpeed (on no line)",
// "line 3", or "the file".
std::string Where(const Problem &oProblem) {
  std::string sWhere;
  if (oProblem.nLine > 0) sWhere = "line " + std::to_string(oProblem.nLine);
  std::string sName;
  if (!oProblem.sSection.empty()) sName = "[" + oProblem.sSection + "]";
  if (!oProblem.sKey.empty()) {
    sName += (sName.empty() ? "" : " ") + oProblem.sKey;
  }
  if (!sName.empty()) sWhere += (sWhere.empty() ? "" : ", ") + sName;
  if (sWhere.empty()) return "the file";
  // Marks a key that the problem is about but that stands on no line, such as one missing from the
  // file. A problem with a section alone gets no such mark.
  if (oProblem.nLine == 0 && !oProblem.sKey.empty()) sWhere += " (on no line)";
  return sWhere;
}

}  // namespace

// Writes "name:11: [HULL_DATA] Lwl: text" for each listed problem and leaves out a part that is
// not set together with its colon. An empty list gives an empty string.
std::string FormatProblemLines(const Diagnosis &oDiagnosis,
                               std::string_view sFile) {
  const std::string sName = ConsoleText(sFile);
  std::string sOut;
  for (const Problem &oProblem : oDiagnosis.aoProblems) {
    sOut += sName + ":";
    if (oProblem.nLine > 0) sOut += std::to_string(oProblem.nLine) + ":";
    std::string sKey;
    if (!oProblem.sSection.empty()) sKey = "[" + oProblem.sSection + "]";
    if (!oProblem.sKey.empty())
      sKey += (sKey.empty() ? "" : " ") + oProblem.sKey;
    if (!sKey.empty()) sOut += " " + sKey + ":";
    sOut += " " + ConsoleText(oProblem.sText) + "\n";
    // The unlisted problems of a kind get a line of their own, without a line number, right after
    // the problem that carries their count.
    if (oProblem.nMoreOfKind > 0) {
      AppendFormat(&sOut, "%s: ... and %zu more of this kind, not listed.\n",
                   sName.c_str(), oProblem.nMoreOfKind);
    }
  }
  return sOut;
}

std::string FormatProblemSummary(const Diagnosis &oDiagnosis,
                                 std::string_view sFile) {
  if (!oDiagnosis.bFlagged()) return "";
  // The count comes from nProblemsFound() and not from the length of aoProblems, because the list
  // can hold fewer problems than were found.
  const std::size_t nFound = oDiagnosis.nProblemsFound();
  std::string sOut;
  AppendFormat(&sOut, "kelvaron: %zu %s in this project", nFound,
               nFound == 1 ? "problem" : "problems");
  // front() needs an element, so a flagged diagnosis with an empty list ends its sentence with a
  // full stop instead of naming a first problem.
  if (!oDiagnosis.aoProblems.empty()) {
    const Problem &oFirst = oDiagnosis.aoProblems.front();
    sOut += std::string(nFound == 1 ? ", at " : "; the first, at ") +
            Where(oFirst) + ": " + PlainText(oFirst.sText, 100);
  } else {
    sOut += ".";
  }
  sOut += std::string(nFound == 1 ? " See it" : " See them all") +
          " with 'kelvaron --check " + ConsoleText(sFile) + "'.\n";
  return sOut;
}

}  // namespace kelvaron
