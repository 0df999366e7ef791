// The sail plan: read by the project file's reader, its values checked and
// the keys it leaves open taken from their published estimates.
#include <kelvaron/polar.h>
#include <kelvaron/project-keys.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/appendf.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

// Names of two characters or fewer are returned whole, so substr is not asked to start beyond the
// end of an empty one.
std::string sSectionWord(SailSection nSection) {
  std::string s = pchSailSectionName(nSection);
  return s.size() > 2 ? s.substr(1, s.size() - 2) : s;
}

// A null list means the caller wants no problems reported; reading goes on just the same.
void AddProblem(std::vector<SailProblem> *paoProblems, int nLine,
                SailSection nSection, const std::string &sKey,
                const std::string &sWords) {
  if (paoProblems == nullptr) return;
  paoProblems->push_back({nLine, sSectionWord(nSection), sKey, sWords});
}

// A number that is the whole value, blanks around it aside.
bool bWholeNumber(const char *pchValue, double *pdValue) {
  const char *pchEnd = nullptr;
  *pdValue = dReadReal(pchValue, &pchEnd);
  // No progress means no number was found at the start. With the test of the end below, "1.25" and
  // "1.25 " pass while "1.25m" is refused.
  if (pchEnd == pchValue) return false;
  while (IsReaderBlank(*pchEnd)) ++pchEnd;
  return *pchEnd == '\0';
}

// "0:0,10:0.40,20:0.73": heel in degrees and arm, ascending from 0.
std::string sReadGz(const char *pchValue, std::vector<GzPoint> *paoGz) {
  const char *pch = pchValue;
  while (true) {
    const char *pchEnd = nullptr;
    const double dHeel = dReadReal(pch, &pchEnd);
    // The colon must stand right where the number ends.
    if (pchEnd == pch || *pchEnd != ':') {
      return "write heel:arm pairs separated by commas, 0:0,10:0.40,20:0.73";
    }
    pch = pchEnd + 1;
    const double dArm = dReadReal(pch, &pchEnd);
    if (pchEnd == pch) {
      return "each heel needs its arm after the colon, 10:0.40";
    }
    // Equal heels are refused as well, so "10:0.40,10:0.45" fails; the negated comparison also
    // turns away a NaN.
    if (!paoGz->empty() && !(dHeel > paoGz->back().dHeel)) {
      return "the heels must rise from pair to pair";
    }
    if (!(dHeel >= 0.0 && dHeel <= 90.0)) {
      return "a heel lies between 0 and 90 degrees";
    }
    // Points read before a later error stay in the list, which does no harm as CheckSailPlan skips
    // the curve when there is an error text.
    paoGz->push_back({dHeel, dArm});
    pch = pchEnd;
    while (IsReaderBlank(*pch)) ++pch;
    // After a comma another pair must follow: "0:0,10:0.40," goes round once more and fails for
    // want of a heel.
    if (*pch == '\0') break;
    if (*pch != ',') return "pairs are separated by commas";
    ++pch;
  }
  if (paoGz->size() < 2 || paoGz->front().dHeel != 0.0 ||
      paoGz->front().dArm != 0.0) {
    return "the curve starts upright, 0:0, and has a second point";
  }
  return "";
}

// Receives the text piece by piece from WalkPieces and fills the plan. Both pointers are borrowed
// and must outlive the walk.
class SailPieces : public PieceVisitor {
 public:
  SailPieces(SailPlan *pPlan, std::vector<SailProblem> *paoProblems)
      : pPlan_(pPlan), paoProblems_(paoProblems) {}

  void OnPiece(int nLine, char *pchPiece, bool bContinues, bool bComment,
               int nSectionIndex) override {
    // The walker counts the headers from 0 while SailSection has kNone in front, hence the 1
    // added.
    const SailSection nSection = static_cast<SailSection>(nSectionIndex + 1);
    if (bComment || nSection == SailSection::kNone) return;
    if (nSection == SailSection::kSystem) {
      // Only the flag is set; values are converted after the whole text is read, so this line may
      // stand before or after them.
      if (std::strstr(pchPiece, "InputUnits") != nullptr) {
        pPlan_->bMetric = std::strstr(pchPiece, "Metric") != nullptr;
      }
      return;
    }
    // Comes before the key search because GZ has no row in the table and would be reported as an
    // unknown key.
    if (bGzLine(nLine, pchPiece, bContinues, nSection)) return;
    int nCount = 0;
    const SailKeyInfo *pKeys = SailKeys(&nCount);
    for (int n = 0; n < nCount; ++n) {
      if (pKeys[n].nSection != nSection) continue;
      const std::string sMatch = std::string(pKeys[n].pchKey) + "=";
      if (std::strstr(pchPiece, sMatch.c_str()) == nullptr) continue;
      ReadValue(pKeys[n], nLine, pchPiece);
      return;
    }
    // A piece without an equals sign is passed over in silence; one with it is taken for a
    // misspelt key.
    if (std::strchr(pchPiece, '=') != nullptr) {
      AddProblem(paoProblems_, nLine, nSection, "",
                 "names no key of " +
                     std::string(pchSailSectionName(nSection)) +
                     ": see the sail plan's keys in the README");
    }
  }

 private:
  // The curve's own problems are the check's (CheckSailPlan).
  bool bGzLine(int nLine, char *pchPiece, bool bContinues,
               SailSection nSection) {
    if (nSection != SailSection::kStability ||
        std::strstr(pchPiece, "GZ=") == nullptr) {
      return false;
    }
    const char *pchValue = pchSplitValue(pchPiece);
    // A second GZ line replaces the first instead of adding to it.
    pPlan_->aoGz.clear();
    pPlan_->bGzGiven = true;
    pPlan_->nGzLine = nLine;
    pPlan_->sGzError = pchValue == nullptr ? "the line gives no curve" : "";
    if (pchValue != nullptr)
      pPlan_->sGzError = sReadGz(pchValue, &pPlan_->aoGz);
    // Overrides the parser's verdict, since a curve cut off at a piece's end may still read as a
    // complete one.
    if (bContinues) {
      pPlan_->sGzError =
          "the line is longer than 126 characters, which the reader takes "
          "in pieces: write fewer points or shorter figures";
    }
    return true;
  }

  void ReadValue(const SailKeyInfo &oKey, int nLine, char *pchPiece) {
    const char *pchValue = pchSplitValue(pchPiece);
    double dValue = 0.0;
    if (pchValue == nullptr || !bWholeNumber(pchValue, &dValue)) {
      AddProblem(paoProblems_, nLine, oKey.nSection, oKey.pchKey,
                 "the value is no number: write digits with a decimal point, "
                 "1.25");
      return;
    }
    const auto nAt = static_cast<std::size_t>(oKey.nKey);
    // Kept in the units of the file. If a key is written twice, the later readable line wins, with
    // its line number.
    pPlan_->adValue[nAt] = dValue;
    pPlan_->abGiven[nAt] = true;
    pPlan_->anLine[nAt] = nLine;
  }

  SailPlan *pPlan_;
  std::vector<SailProblem> *paoProblems_;
};

}  // namespace

SailPlan ParseSailPlan(std::string_view sText,
                       std::vector<SailProblem> *paoProblems) {
  SailPlan oPlan;
  SailPieces oPieces(&oPlan, paoProblems);
  // In the order of SailSection, because OnPiece turns a header's index into the section; the 5
  // passed below is this array's length.
  const char *const apchHeaders[] = {
      pchSailSectionName(SailSection::kSystem),
      pchSailSectionName(SailSection::kRig),
      pchSailSectionName(SailSection::kAppendages),
      pchSailSectionName(SailSection::kWeights),
      pchSailSectionName(SailSection::kStability)};
  WalkPieces(sText, apchHeaders, 5, &oPieces);
  return oPlan;
}

std::string FormatSailPlanCheck(const SailPlanCheck &oCheck,
                                const std::string &sFile) {
  std::string sOut = "Sail plan " + sFile + ":\n";
  sOut += FormatSailProblems(oCheck.aoProblems, sFile);
  // Depends on the problems alone, so assumptions may still follow this line.
  if (oCheck.aoProblems.empty()) sOut += "  no problems\n";
  for (const std::string &sAssumed : oCheck.asAssumptions) {
    sOut += "  " + sAssumed + "\n";
  }
  return sOut;
}

}  // namespace kelvaron
