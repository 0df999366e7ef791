// The state of one diagnosis: its problems and what the reader took.
#include "diagnosis/diagnoser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/keys.h"

namespace kelvaron {

namespace {

std::string KeyLine(std::string_view sKey, int nLine) {
  return std::string(sKey) + '\n' + std::to_string(nLine);
}

}  // namespace

void Diagnoser::Add(Section nSection, std::string sKey, int nLine,
                    std::string sText, const char *pchFault) {
  // Done before the limit below, so that HasProblemAt also answers for problems only counted, and
  // before sKey is moved from.
  oKeyLines_.insert(KeyLine(sKey, nLine));
  const std::string sSection = SectionWord(nSection);
  Kind &oKind = oKinds_[std::string(pchStep) + '\n' + pchFault + '\n' +
                        sSection + '\n' + sKey];
  // The count is compared before it goes up, so exactly nListedPerKind problems of a kind are
  // listed and the next is the first one only counted.
  if (oKind.nFound++ >= nListedPerKind) {
    // The index holds only while aoProblems keeps its order, so SortProblems has to come after the
    // last Add.
    ++oOut.aoProblems[oKind.nLastListed].nMoreOfKind;
    return;
  }
  oKind.nLastListed = oOut.aoProblems.size();
  oOut.aoProblems.push_back(
      Problem{sSection, std::move(sKey), nLine, std::move(sText), 0});
}

// Searches listed problems only. The pointer is into aoProblems, so a later Add may leave it
// dangling.
Problem *Diagnoser::FindProblem(Section nSection, std::string_view sKey) {
  const std::string sSection = SectionWord(nSection);
  for (Problem &oProblem : oOut.aoProblems) {
    if (oProblem.sSection == sSection && oProblem.sKey == sKey) {
      return &oProblem;
    }
  }
  // A key that is not unique must match its section, or a remark could land on another section's
  // problem.
  if (!IsUniqueKey(sKey)) return nullptr;
  for (Problem &oProblem : oOut.aoProblems) {
    if (oProblem.sKey == sKey) return &oProblem;
  }
  return nullptr;
}

bool Diagnoser::HasProblemAt(std::string_view sKey, int nLine) const {
  return oKeyLines_.count(KeyLine(sKey, nLine)) > 0;
}

// Text joined to an earlier problem leaves that problem's line and its kind's count as they were.
void Diagnoser::Note(Section nSection, const char *pchKey,
                     const std::string &sText) {
  Problem *pProblem = FindProblem(nSection, pchKey);
  if (pProblem != nullptr) {
    pProblem->sText += " " + sText;
    return;
  }
  const TracedKey *pKey = Last(nSection, pchKey);
  Add(nSection, pchKey, pKey != nullptr ? pKey->nLine : 0, sText);
}

void Diagnoser::SortProblems() {
  std::stable_sort(oOut.aoProblems.begin(), oOut.aoProblems.end(),
                   [](const Problem &oA, const Problem &oB) {
                     auto nOrder = [](const Problem &o) {
                       return o.nLine > 0 ? o.nLine
                                          : std::numeric_limits<int>::max();
                     };
                     return nOrder(oA) < nOrder(oB);
                   });
}

const TracedKey *Diagnoser::Last(Section nSection,
                                 std::string_view sKey) const {
  const Field *pField = FindField(nSection, sKey);
  // From the end: a file that repeats a key on every line keeps this short.
  for (auto it = oTrace.aoKeys.rbegin(); it != oTrace.aoKeys.rend(); ++it) {
    // A line that names the key but gives no value is passed over, and an earlier one that has a
    // value counts.
    if (it->pField == pField && it->bHasValue) return &*it;
  }
  return nullptr;
}

double Diagnoser::Read(Section nSection, std::string_view sKey) const {
  return dRealOf(FieldOf(nSection, sKey), oRead);
}
double Diagnoser::Metric(Section nSection, std::string_view sKey) const {
  return dRealOf(FieldOf(nSection, sKey), oMetric);
}

std::string Diagnoser::Said(Section nSection, const char *pchKey) const {
  const Field &oField = FieldOf(nSection, pchKey);
  const TracedKey *pKey = Last(nSection, pchKey);
  if (pKey == nullptr && !bRecord) {
    return std::string(pchKey) + " (not given)";
  }
  // Without a traced line only a record gets here, and its value comes from oRead.
  std::string sOut =
      std::string(pchKey) + " " +
      Number(pKey != nullptr ? pKey->dValue : dRealOf(oField, oRead));
  const std::string sUnit = UnitOf(oField.nUnit, bMetric);
  if (!sUnit.empty()) sOut += " " + sUnit;
  if (pKey == nullptr) return sOut;
  return sOut + " (line " + std::to_string(pKey->nLine) + ")";
}

std::string Diagnoser::Units(const Field &oField) const {
  return UnitWords(oField.nUnit, bMetric);
}

// oKey must come from this oTrace, as nPiece is an index into its pieces.
const TracedPiece &Diagnoser::PieceOf(const TracedKey &oKey) const {
  return oTrace.aoPieces[oKey.nPiece];
}

}  // namespace kelvaron
