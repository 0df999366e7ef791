// A file of sail coefficients: read by the project file's reader (its
// sections, Key=value lines, ';' comments, its numbers), each sail's three
// lists checked together.
#include <kelvaron/sail-coefficients.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/appendf.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

// Turns a text into one table per sail, or into a list of problems. WalkPieces hands each piece of
// text to CoefficientPieces, which parses the lists into one SectionRead per sail; after the whole
// text is read, CheckSection tests each sail's lists and fills its table. Both steps append to the
// same problem list, which is then sorted by line, and a single problem empties the whole set. A
// section's index here is also its SailKind and its place in aoTables, so these orders must agree.
const char *const apchSections[] = {"[MAIN]", "[JIB]", "[SPINNAKER]"};

// The values index apchKeys and aadList, and CheckSection fills the table from lists 0, 1 and 2,
// so the order here must match both.
enum class ListKey { kAngles, kLift, kDrag };
constexpr int nListKeys = 3;
const char *const apchKeys[] = {"Angles", "Lift", "Drag"};

// Beyond these no sail's coefficient lies: a value outside is a slip.
constexpr double dMostLift = 5.0;
constexpr double dMostDrag = 5.0;

// One sail's lists before they are compared; the line numbers are kept so that CheckSection can
// place its problems.
struct SectionRead {
  std::array<std::vector<double>, nListKeys> aadList;
  std::array<int, nListKeys> anLine{};  // 0: not given
  std::array<bool, nListKeys> abBad{};  // given, with a problem of its own
};

std::string sWord(int nSection) {
  const std::string s = apchSections[nSection];
  return s.substr(1, s.size() - 2);
}

// "0,7,9.5": numbers as the project file writes them, separated by commas;
// the words of what is wrong, or empty.
std::string sReadList(const char *pchValue, std::vector<double> *padList) {
  const char *pch = pchValue;
  while (true) {
    const char *pchEnd = nullptr;
    const double dValue = dReadReal(pch, &pchEnd);
    // An end that has not moved means no number was found, so a comma with nothing after it is
    // refused.
    if (pchEnd == pch) {
      return "write numbers separated by commas, 0,7,9.5";
    }
    // The reader takes a number beyond a double's range as 0; such a slip
    // is no coefficient.
    const double dStrict =
        std::strtod(std::string(pch, pchEnd).c_str(), nullptr);
    // For 1e999 strtod returns infinity, while dValue alone would pass as a plausible 0.
    if (!std::isfinite(dStrict)) {
      return "a value is no finite number";
    }
    // Values taken before a later error stay in the list; the caller's abBad mark keeps them out
    // of use.
    padList->push_back(dValue);
    pch = pchEnd;
    while (IsReaderBlank(*pch)) ++pch;
    if (*pch == '\0') return "";
    if (*pch != ',') return "values are separated by commas, 0,7,9.5";
    ++pch;
  }
}

// Writes its results through the caller's pointers, which must stay valid during the walk;
// bLongLine_ is the only state carried from piece to piece.
class CoefficientPieces : public PieceVisitor {
 public:
  CoefficientPieces(std::array<SectionRead, nSailKinds> *paoRead,
                    std::vector<SailProblem> *paoProblems)
      : paoRead_(paoRead), paoProblems_(paoProblems) {}

  void OnPiece(int nLine, char *pchPiece, bool bContinues, bool bComment,
               int nSection) override {
    // The later pieces of a line too long for the reader were its first's.
    const bool bRest = bLongLine_;
    // Updated before the return below, so that a third or later piece of the same line is skipped
    // too, even when the line is a comment.
    bLongLine_ = bContinues;
    if (bRest || bComment || nSection < 0) return;
    for (int nKey = 0; nKey < nListKeys; ++nKey) {
      const std::string sMatch = std::string(apchKeys[nKey]) + "=";
      // The key may stand anywhere in the piece but needs its exact case and "=" directly behind
      // it: "Drag = 1" does not match and ends as a problem below.
      if (std::strstr(pchPiece, sMatch.c_str()) == nullptr) continue;
      Read(nSection, nKey, nLine, pchPiece, bContinues);
      return;
    }
    // Text without "=" is passed over silently.
    if (std::strchr(pchPiece, '=') != nullptr) {
      Problem(nLine, nSection, "",
              std::string("names no key of ") + apchSections[nSection] +
                  ": write Angles=, Lift= or Drag=");
    }
  }

 private:
  void Read(int nSection, int nKey, int nLine, char *pchPiece,
            bool bContinues) {
    SectionRead &oRead = (*paoRead_)[static_cast<std::size_t>(nSection)];
    const auto nAt = static_cast<std::size_t>(nKey);
    std::vector<double> &adList = oRead.aadList[nAt];
    // A repeated key replaces the values, line and mark of the earlier one, but a problem already
    // reported for that one remains.
    adList.clear();
    oRead.anLine[nAt] = nLine;
    // Marked bad until the values have parsed, so the early return below leaves the mark standing.
    oRead.abBad[nAt] = true;
    const char *pchValue = pchSplitValue(pchPiece);
    while (pchValue != nullptr && IsReaderBlank(*pchValue)) ++pchValue;
    std::string sWrong;
    // The piece may end in the middle of a number, so not even its first values are parsed.
    if (bContinues) {
      sWrong =
          "the line is longer than 126 characters, which the reader takes "
          "in pieces: write fewer angles or shorter figures";
    } else if (pchValue == nullptr || *pchValue == '\0') {
      sWrong = "the line gives no values";
    } else {
      sWrong = sReadList(pchValue, &adList);
    }
    if (!sWrong.empty()) {
      Problem(nLine, nSection, apchKeys[nKey], sWrong);
      return;
    }
    oRead.abBad[nAt] = false;
  }

  void Problem(int nLine, int nSection, const std::string &sKey,
               const std::string &sWords) {
    paoProblems_->push_back({nLine, sWord(nSection), sKey, sWords});
  }

  std::array<SectionRead, nSailKinds> *paoRead_;
  std::vector<SailProblem> *paoProblems_;
  bool bLongLine_ = false;
};

// One value of a list that may not be what it is, in words; empty if none.
std::string sBadValue(ListKey nKey, const std::vector<double> &adList) {
  // Stops at the first bad value, so a list yields at most one problem here. The ranges are tested
  // as "not inside", which makes a NaN fail as well. Angles 0,7,7 fail at the third value, since
  // equal angles do not rise.
  for (std::size_t n = 0; n < adList.size(); ++n) {
    const double d = adList[n];
    std::string s;
    if (nKey == ListKey::kAngles) {
      if (!(d >= 0.0 && d <= 180.0)) {
        AppendFormat(&s, "%g lies outside 0 to 180 degrees", d);
      } else if (n > 0 && !(d > adList[n - 1])) {
        AppendFormat(&s,
                     "the angles must rise from value to value: %g after %g", d,
                     adList[n - 1]);
      }
    } else if (nKey == ListKey::kLift && !(std::fabs(d) <= dMostLift)) {
      AppendFormat(&s, "%g lies beyond any sail's lift (-%g to %g)", d,
                   dMostLift, dMostLift);
    } else if (nKey == ListKey::kDrag && !(d >= 0.0 && d <= dMostDrag)) {
      AppendFormat(&s, "%g lies outside any sail's drag (0 to %g)", d,
                   dMostDrag);
    }
    if (!s.empty()) return s;
  }
  return "";
}

// One sail's lists against each other; its table when they hold.
void CheckSection(int nSection, const SectionRead &oRead,
                  CoefficientTable *pTable,
                  std::vector<SailProblem> *paoProblems) {
  const std::string sSection = sWord(nSection);
  bool bUsable = true;
  for (int nKey = 0; nKey < nListKeys; ++nKey) {
    const auto nAt = static_cast<std::size_t>(nKey);
    if (oRead.anLine[nAt] == 0) {
      paoProblems->push_back(
          {0, sSection, apchKeys[nKey],
           "not given: every sail needs its Angles, Lift and Drag"});
      bUsable = false;
      continue;
    }
    // Its problem was reported while reading; a second one would only repeat it.
    if (oRead.abBad[nAt]) {
      bUsable = false;
      continue;
    }
    const std::string sWrong =
        sBadValue(static_cast<ListKey>(nKey), oRead.aadList[nAt]);
    if (!sWrong.empty()) {
      paoProblems->push_back(
          {oRead.anLine[nAt], sSection, apchKeys[nKey], sWrong});
      bUsable = false;
    }
  }
  // Lengths are compared only when all three lists hold by themselves, so a missing or unreadable
  // list does not also raise a count problem.
  if (!bUsable) return;
  const std::size_t nAngles = oRead.aadList[0].size();
  if (nAngles < 2) {
    paoProblems->push_back({oRead.anLine[0], sSection, "Angles",
                            "a table needs at least two angles"});
    return;
  }
  // Starts at 1 because the angles set the count: with 5 angles and 4 lift values, the Lift line
  // is reported as "4 values for 5 angles".
  for (int nKey = 1; nKey < nListKeys; ++nKey) {
    const auto nAt = static_cast<std::size_t>(nKey);
    if (oRead.aadList[nAt].size() != nAngles) {
      std::string sWords;
      AppendFormat(&sWords, "%zu values for %zu angles: give one per angle",
                   oRead.aadList[nAt].size(), nAngles);
      paoProblems->push_back(
          {oRead.anLine[nAt], sSection, apchKeys[nKey], sWords});
      bUsable = false;
    }
  }
  if (bUsable) {
    *pTable = {oRead.aadList[0], oRead.aadList[1], oRead.aadList[2]};
  }
}

}  // namespace

// Returns the name with its brackets, as a literal that needs no freeing.
const char *pchCoefficientSectionName(SailKind nSail) {
  return apchSections[static_cast<int>(nSail)];
}

CoefficientFileCheck ReadSailCoefficients(std::string_view sText) {
  CoefficientFileCheck oCheck;
  std::array<SectionRead, nSailKinds> aoRead;
  CoefficientPieces oPieces(&aoRead, &oCheck.aoProblems);
  WalkPieces(sText, apchSections, nSailKinds, &oPieces);
  for (int n = 0; n < nSailKinds; ++n) {
    // Runs after the walk, since a list counts as missing only once the whole text has been read.
    CheckSection(n, aoRead[static_cast<std::size_t>(n)],
                 &oCheck.oSet.aoTables[static_cast<std::size_t>(n)],
                 &oCheck.aoProblems);
  }
  // In the file's order, the lists not given after those that are.
  std::stable_sort(oCheck.aoProblems.begin(), oCheck.aoProblems.end(),
                   [](const SailProblem &o0, const SailProblem &o1) {
                     return (o0.nLine == 0 ? INT_MAX : o0.nLine) <
                            (o1.nLine == 0 ? INT_MAX : o1.nLine);
                   });
  oCheck.bUsable = oCheck.aoProblems.empty();
  // All or nothing: a fault in the jib's lists also discards a valid main table.
  if (!oCheck.bUsable) oCheck.oSet = SailCoefficientSet{};
  return oCheck;
}

std::string FormatSailProblems(const std::vector<SailProblem> &aoProblems,
                               const std::string &sFile) {
  std::string sOut;
  for (const SailProblem &oProblem : aoProblems) {
    sOut += "  " + sFile + ":" + std::to_string(oProblem.nLine) + ": [" +
            oProblem.sSection + "]" +
            (oProblem.sKey.empty() ? "" : " " + oProblem.sKey) + ": " +
            oProblem.sWords + "\n";
  }
  return sOut;
}

std::string FormatCoefficientCheck(const CoefficientFileCheck &oCheck,
                                   const std::string &sFile) {
  std::string sOut = "Sail coefficients " + sFile + ":\n";
  sOut += FormatSailProblems(oCheck.aoProblems, sFile);
  if (oCheck.aoProblems.empty()) sOut += "  no problems\n";
  return sOut;
}

}  // namespace kelvaron
