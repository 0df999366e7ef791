// Diagnosis of a project file for the designer: the reader watched at work,
// every value it takes and every line it passes over or misreads, the hull
// against the regression's range, and what a run would end in.
#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnose-text.h"
#include "model/fields.h"
#include "model/froude.h"
#include "model/r-residu.h"
#include "model/read-prj.h"

namespace kelvaron {
namespace {

constexpr double dKnotToMetrePerSecond = 0.514444;
constexpr double dPoundPerCubicFootToKgPerCubicMetre = 16.018463;
constexpr double dFirstFroude = 0.125;
constexpr double dLastFroude = 0.750;
constexpr std::size_t nNameLength = nProjectNameSize - 1;
constexpr double dNotComputed = std::numeric_limits<double>::quiet_NaN();

// "HULL_DATA" for [HULL_DATA]; empty before any section.
std::string SectionWord(Section nSection) {
  std::string_view sName = pchSectionName(nSection);
  if (sName.size() < 2) return std::string();
  return std::string(sName.substr(1, sName.size() - 2));
}

const Field *FindField(Section nSection, std::string_view sKey) {
  for (int n = 0; n < nFieldCount; ++n) {
    if (aoFields[n].nSection == nSection && sKey == aoFields[n].pchKey) {
      return &aoFields[n];
    }
  }
  return nullptr;
}

const Field &FieldOf(Section nSection, std::string_view sKey) {
  return *FindField(nSection, sKey);
}

// A key that names one field only (not WettedArea, MeanChord, Volume).
bool IsUniqueKey(std::string_view sKey) {
  int nCount = 0;
  for (int n = 0; n < nFieldCount; ++n) {
    if (sKey == aoFields[n].pchKey) ++nCount;
  }
  return nCount == 1;
}

std::string UnitOf(UnitClass nUnit, bool bMetric) {
  switch (nUnit) {
    case UnitClass::kLength:
      return bMetric ? "m" : "in";
    case UnitClass::kArea:
      return bMetric ? "m2" : "ft2";
    case UnitClass::kVolume:
      return bMetric ? "m3" : "ft3";
    case UnitClass::kDensity:
      return "kg/m3";
    case UnitClass::kAngle:
      return "deg";
    case UnitClass::kNone:
    case UnitClass::kFroude:
    case UnitClass::kWeight:
      break;
  }
  return "";
}

// The unit as a designer says it, for "write Lwl= ... in inches".
std::string UnitWords(UnitClass nUnit, bool bMetric) {
  switch (nUnit) {
    case UnitClass::kLength:
      return bMetric ? "in m" : "in inches";
    case UnitClass::kArea:
      return bMetric ? "in m2" : "in square feet";
    case UnitClass::kVolume:
      return bMetric ? "in m3" : "in cubic feet";
    case UnitClass::kDensity:
      return "in kg/m3";
    case UnitClass::kAngle:
      return "in degrees";
    case UnitClass::kNone:
    case UnitClass::kFroude:
    case UnitClass::kWeight:
      break;
  }
  return "";
}

// What each key means, for the texts that ask for it.
const char *Meaning(const Field &oField) {
  struct Help {
    Section nSection;
    const char *pchKey;
    const char *pchMeaning;
  };
  static const Help aoHelp[] = {
      {Section::kHull, "Lwl", "the length of the waterline"},
      {Section::kHull, "Loa", "the length over all"},
      {Section::kHull, "Bwl", "the beam of the waterline"},
      {Section::kHull, "Boa", "the beam over all"},
      {Section::kHull, "Tc", "the draft of the canoe body"},
      {Section::kHull, "T", "the total draft with the keel"},
      {Section::kHull, "WettedArea",
       "the wetted area of the canoe body (0: computed from the form)"},
      {Section::kHull, "Aw", "the waterplane area"},
      {Section::kHull, "Cp", "the prismatic coefficient, 0.52 to 0.60"},
      {Section::kHull, "LCB",
       "the centre of buoyancy in % of Lwl from half its length, forward "
       "positive, 0 to -6"},
      {Section::kHull, "DisplV", "the displaced volume of the canoe body"},
      {Section::kKeel, "MeanChord", "the mean fore-and-aft length of the fin"},
      {Section::kKeel, "WettedArea",
       "the keel's wetted area, both sides (0: no keel)"},
      {Section::kRudder, "MeanChord",
       "the mean fore-and-aft length of the rudder"},
      {Section::kRudder, "WettedArea",
       "the rudder's wetted area, both sides (0: no rudder)"},
      {Section::kEnvironment, "HeelAngle", "the heel angle (0: upright)"},
      {Section::kEnvironment, "WaterDensity",
       "the density of the water (1025 sea, 1000 fresh)"},
      {Section::kEnvironment, "BoatSpeed",
       "the Froude number at which the optimizer searches, 0.125 to 0.750 "
       "(not a speed)"},
  };
  for (const Help &oHelp : aoHelp) {
    if (oHelp.nSection == oField.nSection &&
        std::strcmp(oHelp.pchKey, oField.pchKey) == 0) {
      return oHelp.pchMeaning;
    }
  }
  return "its value";
}

char LowerAscii(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool EqualNoCase(std::string_view sA, std::string_view sB) {
  if (sA.size() != sB.size()) return false;
  for (std::size_t n = 0; n < sA.size(); ++n) {
    if (LowerAscii(sA[n]) != LowerAscii(sB[n])) return false;
  }
  return true;
}

// Edit distance, letters compared without case.
std::size_t Distance(std::string_view sA, std::string_view sB) {
  std::vector<std::size_t> anRow(sB.size() + 1);
  for (std::size_t n = 0; n <= sB.size(); ++n) anRow[n] = n;
  for (std::size_t nI = 1; nI <= sA.size(); ++nI) {
    std::size_t nDiagonal = anRow[0];
    anRow[0] = nI;
    for (std::size_t nJ = 1; nJ <= sB.size(); ++nJ) {
      const std::size_t nAbove = anRow[nJ];
      const bool bSame = LowerAscii(sA[nI - 1]) == LowerAscii(sB[nJ - 1]);
      anRow[nJ] = std::min(
          {anRow[nJ] + 1, anRow[nJ - 1] + 1, nDiagonal + (bSame ? 0u : 1u)});
      nDiagonal = nAbove;
    }
  }
  return anRow[sB.size()];
}

// How far a word may be from a key to be taken for a slip of it: short
// keys only by case (Cp, Tc, Aw, T are a letter or two from everything).
std::size_t AllowedDistance(std::string_view sKey) {
  if (sKey.size() <= 2) return 0;
  return sKey.size() <= 5 ? 1 : 2;
}

// The key sWord most likely means in nSection (kNone: in any section),
// when it is not a key itself.
const Field *NearKey(std::string_view sWord, Section nSection) {
  const Field *pBest = nullptr;
  std::size_t nBest = 0;
  for (int n = 0; n < nFieldCount; ++n) {
    const Field &oField = aoFields[n];
    if (nSection != Section::kNone && oField.nSection != nSection) continue;
    const std::string_view sKey = oField.pchKey;
    const std::size_t nDistance = Distance(sWord, sKey);
    // A slip keeps the first letter: Lw for Lwl, but Cb is no LCB.
    const bool bNear =
        EqualNoCase(sWord, sKey) ||
        (nDistance <= AllowedDistance(sKey) && nDistance > 0 &&
         !sWord.empty() && LowerAscii(sWord[0]) == LowerAscii(sKey[0]));
    if (!bNear) continue;
    if (pBest == nullptr || nDistance < nBest) {
      pBest = &oField;
      nBest = nDistance;
    }
  }
  return pBest;
}

bool IsWordChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
         (ch >= '0' && ch <= '9') || ch == '_';
}

// The words of sText outside brackets: section names are not keys.
std::vector<std::string_view> Words(std::string_view sText) {
  std::vector<std::string_view> asWords;
  std::size_t n = 0;
  while (n < sText.size()) {
    if (sText[n] == '[') {
      std::size_t nClose = sText.find(']', n);
      if (nClose != std::string_view::npos) {
        n = nClose + 1;
        continue;
      }
    }
    if (!IsWordChar(sText[n])) {
      ++n;
      continue;
    }
    std::size_t nStart = n;
    while (n < sText.size() && IsWordChar(sText[n])) ++n;
    asWords.push_back(sText.substr(nStart, n - nStart));
  }
  return asWords;
}

// A piece cut as the reader cuts a key line: the key part before the first
// run of "=", the value up to the next "=".
struct PieceSplit {
  bool bEquals = false;
  std::string_view sKeyPart;
  bool bValue = false;
  std::string_view sValue;
  std::string_view sAfter;  // from the "=" that ends the value
};

PieceSplit SplitPiece(std::string_view sPiece) {
  PieceSplit oSplit;
  std::size_t n = 0;
  while (n < sPiece.size() && sPiece[n] == '=') ++n;
  const std::size_t nEquals = sPiece.find('=', n);
  if (nEquals == std::string_view::npos) {
    oSplit.sKeyPart = sPiece;
    return oSplit;
  }
  oSplit.bEquals = true;
  oSplit.sKeyPart = sPiece.substr(0, nEquals);
  std::size_t nValue = nEquals + 1;
  while (nValue < sPiece.size() && sPiece[nValue] == '=') ++nValue;
  if (nValue == sPiece.size()) return oSplit;
  std::size_t nEnd = sPiece.find('=', nValue);
  if (nEnd == std::string_view::npos) nEnd = sPiece.size();
  oSplit.bValue = true;
  oSplit.sValue = sPiece.substr(nValue, nEnd - nValue);
  oSplit.sAfter = sPiece.substr(nEnd);
  return oSplit;
}

// The value after an InputUnits or OutputUnits key: the reader looks at the
// whole line, the designer at what follows the key.
std::string UnitsValue(std::string_view sPiece, std::string_view sMatch) {
  std::size_t nAt = sPiece.find(sMatch);
  if (nAt == std::string_view::npos) return std::string();
  std::string_view sRest = TrimBlanks(sPiece.substr(nAt + sMatch.size()));
  if (!sRest.empty() && sRest.front() == '=') {
    while (!sRest.empty() && sRest.front() == '=') sRest.remove_prefix(1);
  }
  sRest = sRest.substr(0, sRest.find('='));
  return std::string(TrimBlanks(sRest));
}

struct TracedPiece {
  int nLine;
  std::string sText;  // without its line end
  bool bContinues;
  bool bComment;
  Section nSection;       // after the piece
  std::size_t nFirstKey;  // its keys follow in the trace from here
};

struct TracedKey {
  const Field *pField;
  int nLine;
  std::size_t nPiece;
  bool bHasValue;       // the line gave the field a value
  std::string sValue;   // the text it was read from (units: after "=")
  double dValue = 0.0;  // as stored, in the file's units
};

// Records what the reader does. A key is reported before its value is
// stored, so the value is taken at the next report or at the end.
class Tracer : public ReadObserver {
 public:
  explicit Tracer(const Project *pProject) : pProject_(pProject) {}

  void OnPiece(int nLine, std::string_view sPiece, bool bContinues,
               bool bComment, Section nSection) override {
    Settle();
    std::string sText(sPiece);
    if (!sText.empty() && sText.back() == '\n') sText.pop_back();
    aoPieces.push_back(TracedPiece{nLine, std::move(sText), bContinues,
                                   bComment, nSection, aoKeys.size()});
  }

  void OnKey(const Field &oField, int nLine, const char *pchValue) override {
    Settle();
    TracedKey oKey{
        &oField,       nLine, aoPieces.size() - 1, pchValue != nullptr,
        std::string(), 0.0};
    if (oField.nKind == FieldKind::kUnits) {
      oKey.sValue = UnitsValue(aoPieces.back().sText, oField.pchMatch);
    } else if (pchValue != nullptr) {
      oKey.sValue = pchValue;
    }
    aoKeys.push_back(std::move(oKey));
    bPending_ = true;
  }

  void Settle() {
    if (!bPending_) return;
    bPending_ = false;
    TracedKey &oKey = aoKeys.back();
    const Field &oField = *oKey.pField;
    if (oField.nKind == FieldKind::kReal) {
      oKey.dValue = dRealOf(oField, *pProject_);
    } else if (oField.nKind != FieldKind::kName) {
      oKey.dValue = nIntegerOf(oField, *pProject_);
    }
  }

  std::vector<TracedPiece> aoPieces;
  std::vector<TracedKey> aoKeys;

 private:
  const Project *pProject_;
  bool bPending_ = false;
};

// One hull-check test that fails, with the code the check gives for it.
struct FailedTest {
  std::int16_t nCode;
  Section nSection;
  const char *pchKey;
  std::string sText;
  bool bOwnProblem;  // false: a note to the problem of a key not given
};

class Diagnoser {
 public:
  Diagnoser(std::string_view sText, Diagnosis *pDiagnosis)
      : sText_(sText), oOut_(*pDiagnosis) {}

  void Run() {
    ParseProjectInto(sText_, &oRead_, &oTrace_);
    oTrace_.Settle();
    bMetric_ = oRead_.nInputMetric == 1;
    oOut_.bInputMetric = bMetric_;
    oMetric_ = ToMetric(oRead_);
    abRemarkKeys_.assign(oTrace_.aoKeys.size(), false);
    CollectValues();
    CheckPieces();
    CheckNulBytes();
    CheckLoneReturns();
    CheckValueTexts();
    CheckRepeats();
    CheckInputUnits();
    CheckSizes();
    CheckBoatSpeed();
    CheckAppendages();
    RunModel();
    CheckNeeded();
    CheckHull();
    ExplainFailure();
    CheckTotals();
    SortProblems();
  }

 private:
  // --- problems ---------------------------------------------------------

  void Add(Section nSection, std::string sKey, int nLine, std::string sText) {
    oOut_.aoProblems.push_back(
        Problem{SectionWord(nSection), std::move(sKey), nLine, sText});
  }

  Problem *FindProblem(Section nSection, std::string_view sKey) {
    const std::string sSection = SectionWord(nSection);
    for (Problem &oProblem : oOut_.aoProblems) {
      if (oProblem.sSection == sSection && oProblem.sKey == sKey) {
        return &oProblem;
      }
    }
    if (!IsUniqueKey(sKey)) return nullptr;
    for (Problem &oProblem : oOut_.aoProblems) {
      if (oProblem.sKey == sKey) return &oProblem;
    }
    return nullptr;
  }

  bool HasProblemAt(std::string_view sKey, int nLine) const {
    for (const Problem &oProblem : oOut_.aoProblems) {
      if (oProblem.sKey == sKey && oProblem.nLine == nLine) return true;
    }
    return false;
  }

  // Adds sText to the first problem of the key, or makes it one.
  void Note(Section nSection, const char *pchKey, const std::string &sText) {
    Problem *pProblem = FindProblem(nSection, pchKey);
    if (pProblem != nullptr) {
      pProblem->sText += " " + sText;
      return;
    }
    const TracedKey *pKey = Last(nSection, pchKey);
    Add(nSection, pchKey, pKey != nullptr ? pKey->nLine : 0, sText);
  }

  void SortProblems() {
    std::stable_sort(oOut_.aoProblems.begin(), oOut_.aoProblems.end(),
                     [](const Problem &oA, const Problem &oB) {
                       auto nOrder = [](const Problem &o) {
                         return o.nLine > 0 ? o.nLine
                                            : std::numeric_limits<int>::max();
                       };
                       return nOrder(oA) < nOrder(oB);
                     });
  }

  // --- what the reader took ---------------------------------------------

  // The last line that gave the field a value.
  const TracedKey *Last(Section nSection, std::string_view sKey) const {
    const Field *pField = FindField(nSection, sKey);
    const TracedKey *pLast = nullptr;
    for (const TracedKey &oKey : oTrace_.aoKeys) {
      if (oKey.pField == pField && oKey.bHasValue) pLast = &oKey;
    }
    return pLast;
  }

  double Read(Section nSection, std::string_view sKey) const {
    return dRealOf(FieldOf(nSection, sKey), oRead_);
  }
  double Metric(Section nSection, std::string_view sKey) const {
    return dRealOf(FieldOf(nSection, sKey), oMetric_);
  }

  // "Lwl 10 m (line 11)", as read; "Lwl (not given)" without a line.
  std::string Said(Section nSection, const char *pchKey) const {
    const Field &oField = FieldOf(nSection, pchKey);
    const TracedKey *pKey = Last(nSection, pchKey);
    if (pKey == nullptr) return std::string(pchKey) + " (not given)";
    std::string sOut = std::string(pchKey) + " " + Number(pKey->dValue);
    const std::string sUnit = UnitOf(oField.nUnit, bMetric_);
    if (!sUnit.empty()) sOut += " " + sUnit;
    return sOut + " (line " + std::to_string(pKey->nLine) + ")";
  }

  std::string Units(const Field &oField) const {
    return UnitWords(oField.nUnit, bMetric_);
  }

  void CollectValues() {
    for (const TracedKey &oKey : oTrace_.aoKeys) {
      if (!oKey.bHasValue) continue;
      const Field &oField = *oKey.pField;
      ReadValue oValue;
      oValue.sKey = oField.pchKey;
      oValue.sSection = SectionWord(oField.nSection);
      oValue.nLine = oKey.nLine;
      std::string_view sText = oKey.sValue;
      if (oField.nKind == FieldKind::kName) {
        sText = sText.substr(0, sText.find('\n'));
      }
      oValue.sText = std::string(TrimBlanks(sText));
      oValue.bNumber = oField.nKind == FieldKind::kReal ||
                       oField.nKind == FieldKind::kInteger;
      oValue.dValue = oValue.bNumber ? oKey.dValue : 0.0;
      oValue.dMetric = oValue.dValue;
      if (oField.nKind == FieldKind::kReal) {
        // The model's own conversion, one field at a time.
        Project oOne;
        oOne.nInputMetric = oRead_.nInputMetric;
        *oField.pfnReal(&oOne) = oKey.dValue;
        oValue.dMetric = dRealOf(oField, ToMetric(oOne));
      }
      oValue.sUnit = UnitOf(oField.nUnit, bMetric_);
      oValue.sMetricUnit = UnitOf(oField.nUnit, true);
      oOut_.aoValues.push_back(std::move(oValue));
    }
  }

  // --- lines --------------------------------------------------------------

  void CheckPieces() {
    const std::vector<TracedPiece> &aoPieces = oTrace_.aoPieces;
    for (std::size_t n = 0; n < aoPieces.size(); ++n) {
      const TracedPiece &oPiece = aoPieces[n];
      if (oPiece.bComment) continue;
      const bool bFirstOfLine = n == 0 || aoPieces[n - 1].nLine != oPiece.nLine;
      if (bFirstOfLine && oPiece.bContinues) CheckLongLine(n);
      if (bFirstOfLine && IsIndentedRemark(oPiece)) {
        CheckIndentedRemark(n);
        continue;
      }
      CheckSectionNames(oPiece);
      CheckKeyWords(n);
    }
  }

  // Blanks before the ";": the reader takes the line for one of keys.
  static bool IsIndentedRemark(const TracedPiece &oPiece) {
    const std::string_view sText = TrimBlanks(oPiece.sText);
    return !sText.empty() && sText.front() == ';';
  }

  void CheckIndentedRemark(std::size_t nPiece) {
    const TracedPiece &oPiece = oTrace_.aoPieces[nPiece];
    std::string sText =
        "the line starts with blanks before its \";\", so it is no comment: "
        "the reader reads it as a line of keys";
    const std::size_t nKeysEnd = nPiece + 1 < oTrace_.aoPieces.size()
                                     ? oTrace_.aoPieces[nPiece + 1].nFirstKey
                                     : oTrace_.aoKeys.size();
    for (std::size_t n = oPiece.nFirstKey; n < nKeysEnd; ++n) {
      const TracedKey &oKey = oTrace_.aoKeys[n];
      abRemarkKeys_[n] = true;
      if (!oKey.bHasValue) continue;
      sText += std::string(n == oPiece.nFirstKey ? " and" : ",") + " takes " +
               oKey.pField->pchKey + "=" +
               PlainText(TrimBlanks(oKey.sValue), 20) + " from it";
    }
    Add(oPiece.nSection, "", oPiece.nLine,
        sText + ": write the \";\" first on the line.");
  }

  void CheckLongLine(std::size_t nFirst) {
    const std::vector<TracedPiece> &aoPieces = oTrace_.aoPieces;
    const int nLine = aoPieces[nFirst].nLine;
    std::size_t nLength = 0;
    std::size_t nPieces = 0;
    for (std::size_t n = nFirst; n < aoPieces.size(); ++n) {
      if (aoPieces[n].nLine != nLine) break;
      nLength += aoPieces[n].sText.size();
      ++nPieces;
    }
    std::string sText =
        "the line is " + std::to_string(nLength) +
        " characters long; the reader takes at most " +
        std::to_string(nPieceLength) +
        " at a time and reads the rest, from character " +
        std::to_string(nPieceLength + 1) + " on, as " +
        (nPieces > 2 ? "lines of their own" : "a line of its own") + " (\"" +
        PlainText(aoPieces[nFirst + 1].sText, 24) +
        "\"): break it into lines of at most " + std::to_string(nPieceLength) +
        " characters.";
    Add(aoPieces[nFirst].nSection, "", nLine, sText);
  }

  void CheckSectionNames(const TracedPiece &oPiece) {
    static const Section anSections[] = {Section::kSystem, Section::kHull,
                                         Section::kKeel, Section::kRudder,
                                         Section::kEnvironment};
    int nKnown = 0;
    for (Section nSection : anSections) {
      if (oPiece.sText.find(pchSectionName(nSection)) != std::string::npos) {
        ++nKnown;
      }
    }
    if (nKnown > 1) {
      Add(oPiece.nSection, "", oPiece.nLine,
          "the line names " + std::to_string(nKnown) +
              " sections; the reader opens [" + SectionWord(oPiece.nSection) +
              "]: write one section name a line.");
    }
    if (nKnown > 0) return;
    // A bracketed name that is not quite one of the five.
    const std::string_view sText = oPiece.sText;
    std::size_t nOpen = sText.find('[');
    while (nOpen != std::string_view::npos) {
      const std::size_t nClose = sText.find(']', nOpen);
      if (nClose == std::string_view::npos) break;
      std::string_view sInner =
          TrimBlanks(sText.substr(nOpen + 1, nClose - nOpen - 1));
      std::string sNormal;
      for (char ch : sInner) {
        sNormal += ch == ' ' || ch == '-' ? '_' : ch;
      }
      for (Section nSection : anSections) {
        const std::string sWord = SectionWord(nSection);
        // [HULL] and [Keel] too: the name's first word.
        const std::string sFirstWord = sWord.substr(0, sWord.find('_'));
        if (EqualNoCase(sNormal, sWord) || Distance(sNormal, sWord) <= 2 ||
            EqualNoCase(sNormal, sFirstWord)) {
          Add(oPiece.nSection, "", oPiece.nLine,
              "\"[" + PlainText(sInner, 20) +
                  "]\" is no section name (names are written exactly, in "
                  "capitals): write " +
                  pchSectionName(nSection) +
                  "; until then the lines after it are read as part of " +
                  (oPiece.nSection == Section::kNone
                       ? std::string("no section, and ignored.")
                       : "[" + SectionWord(oPiece.nSection) + "]."));
          return;
        }
      }
      nOpen = sText.find('[', nClose);
    }
  }

  void CheckKeyWords(std::size_t nPiece) {
    const TracedPiece &oPiece = oTrace_.aoPieces[nPiece];
    const Section nSection = oPiece.nSection;
    const PieceSplit oSplit = SplitPiece(oPiece.sText);
    const std::vector<std::string_view> asWords =
        Words(oSplit.bEquals ? oSplit.sKeyPart : oPiece.sText);
    std::vector<const TracedKey *> apHits;
    const std::size_t nKeysEnd = nPiece + 1 < oTrace_.aoPieces.size()
                                     ? oTrace_.aoPieces[nPiece + 1].nFirstKey
                                     : oTrace_.aoKeys.size();
    for (std::size_t n = oPiece.nFirstKey; n < nKeysEnd; ++n) {
      apHits.push_back(&oTrace_.aoKeys[n]);
    }
    auto HasWord = [&](std::string_view sWord) {
      return std::find(asWords.begin(), asWords.end(), sWord) != asWords.end();
    };
    const std::string sValue =
        oSplit.bValue ? PlainText(TrimBlanks(oSplit.sValue), 20) : "...";

    // A key found inside other text: the reader looks for keys anywhere.
    for (const TracedKey *pHit : apHits) {
      if (HasWord(pHit->pField->pchKey)) continue;
      std::string sText =
          "the reader finds the key " + std::string(pHit->pField->pchKey) +
          " inside this line (\"" + PlainText(oPiece.sText, 30) +
          "\"), as it looks for keys anywhere in a line";
      if (pHit->bHasValue) {
        sText += ", and reads it as " + std::string(pHit->pField->pchKey) +
                 "=" + PlainText(TrimBlanks(pHit->sValue), 20);
      }
      for (const TracedKey *pOther : apHits) {
        if (pOther != pHit && !pOther->bHasValue) {
          sText += "; " + std::string(pOther->pField->pchKey) +
                   " is not read from it";
        }
      }
      sText +=
          ": write one key a line as Key=value with nothing after the value, "
          "and rename or remove other text (a line starting with ';' is a "
          "comment).";
      Add(nSection, pHit->pField->pchKey, oPiece.nLine, sText);
      return;
    }
    if (!apHits.empty()) {
      for (const TracedKey *pHit : apHits) {
        if (pHit->bHasValue || pHit->pField->nKind == FieldKind::kUnits) {
          continue;
        }
        const std::string sKey = pHit->pField->pchKey;
        Add(nSection, sKey, oPiece.nLine,
            "the reader finds " + sKey + " in this line, which gives it " +
                "no value (" +
                (oSplit.bEquals ? "nothing after \"=\"" : "no \"=\"") +
                "), and leaves it as it was. A remark starts with ';'; a "
                "value is written " +
                sKey + "= with " + Meaning(*pHit->pField) +
                (Units(*pHit->pField).empty() ? std::string()
                                              : " " + Units(*pHit->pField)) +
                ".");
      }
      return;
    }
    if (asWords.empty()) return;

    // The word the designer meant as the key.
    std::string_view sWord = oSplit.bEquals ? asWords.back() : asWords.front();
    if (oSplit.bEquals) {
      for (std::string_view sCandidate : asWords) {
        if (FindAnyField(sCandidate) == nullptr) continue;
        sWord = sCandidate;
        break;
      }
    } else if (!LooksLikeKeyAndNumber(oPiece.sText, sWord)) {
      // Without "=" only "Key 10" or "Key: 10" is taken for a key line;
      // other text in a section is the designer's own.
      return;
    }
    const std::string sWritten = PlainText(sWord, 20);
    if (nSection == Section::kNone) {
      const Field *pField = FindAnyField(sWord);
      const bool bExact = pField != nullptr;
      if (!bExact) pField = NearKey(sWord, Section::kNone);
      if (pField == nullptr || !oSplit.bEquals) return;
      Add(Section::kNone, pField->pchKey, oPiece.nLine,
          "\"" + sWritten +
              "\" comes before any section, and the reader "
              "ignores it: move it under " +
              SectionsOf(pField->pchKey) +
              (bExact ? "."
                      : ", written " + std::string(pField->pchKey) + "=" +
                            sValue + "."));
      return;
    }
    if (const Field *pHere = FindField(nSection, sWord)) {
      const std::string sKey = pHere->pchKey;
      if (sKey == "T" && oSplit.bEquals) {
        Add(nSection, sKey, oPiece.nLine,
            "\"" + PlainText(oPiece.sText, 24) +
                "\" is not read: the reader knows the total draft only as "
                "\"T=\", with no blank before \"=\": write T=" +
                sValue + ".");
      } else {
        Add(nSection, sKey, oPiece.nLine,
            "\"" + PlainText(oPiece.sText, 24) + "\" gives " + sKey +
                " no value the reader can see: write " + sKey + "=" + sValue +
                ".");
      }
      return;
    }
    if (const Field *pElsewhere = FindAnyField(sWord)) {
      Add(nSection, pElsewhere->pchKey, oPiece.nLine,
          std::string(pElsewhere->pchKey) + " is a key of " +
              SectionsOf(pElsewhere->pchKey) + "; in [" +
              SectionWord(nSection) +
              "] the reader ignores it: move the line under " +
              SectionsOf(pElsewhere->pchKey) + ".");
      return;
    }
    if (const Field *pNear = NearKey(sWord, nSection)) {
      Add(nSection, pNear->pchKey, oPiece.nLine,
          "\"" + sWritten +
              "\" is no key (keys are spelled exactly, capitals " +
              "included), so the reader ignores the line: did you mean " +
              pNear->pchKey + "? Write " + pNear->pchKey + "=" + sValue + ".");
      return;
    }
    if (const Field *pNear = NearKey(sWord, Section::kNone)) {
      Add(nSection, pNear->pchKey, oPiece.nLine,
          "\"" + sWritten + "\" is no key, and the reader ignores the line: " +
              "did you mean " + pNear->pchKey + "? It belongs under " +
              SectionsOf(pNear->pchKey) + ", written " + pNear->pchKey + "=" +
              sValue + ".");
    }
  }

  // "Lwl 10", "Lwl: 10": the word, then a number.
  static bool LooksLikeKeyAndNumber(std::string_view sLine,
                                    std::string_view sWord) {
    std::size_t nAt = sLine.find(sWord);
    if (nAt == std::string_view::npos) return false;
    std::string_view sRest = sLine.substr(nAt + sWord.size());
    while (!sRest.empty() &&
           (IsReaderBlank(sRest.front()) || sRest.front() == ':')) {
      sRest.remove_prefix(1);
    }
    return NumberLength(sRest) > 0;
  }

  static const Field *FindAnyField(std::string_view sWord) {
    for (int n = 0; n < nFieldCount; ++n) {
      if (sWord == aoFields[n].pchKey) return &aoFields[n];
    }
    return nullptr;
  }

  // "[KEEL_DATA]", or "[HULL_DATA], [KEEL_DATA] or [RUDDER_DATA]".
  static std::string SectionsOf(std::string_view sKey) {
    std::vector<std::string> asNames;
    for (int n = 0; n < nFieldCount; ++n) {
      if (sKey == aoFields[n].pchKey) {
        asNames.push_back(pchSectionName(aoFields[n].nSection));
      }
    }
    std::string sOut;
    for (std::size_t n = 0; n < asNames.size(); ++n) {
      if (n > 0) sOut += n + 1 == asNames.size() ? " or " : ", ";
      sOut += asNames[n];
    }
    return sOut;
  }

  // A carriage return that ends no line (old Mac files): the reader sees
  // one long line, read in pieces.
  void CheckLoneReturns() {
    int nLine = 1;
    std::size_t nCount = 0;
    int nFirst = 0;
    for (std::size_t n = 0; n < sText_.size(); ++n) {
      if (sText_[n] == '\n') ++nLine;
      if (sText_[n] != '\r') continue;
      if (n + 1 < sText_.size() && sText_[n + 1] == '\n') continue;
      if (n + 1 == sText_.size()) continue;  // the reader drops a last one
      if (nCount++ == 0) nFirst = nLine;
    }
    if (nCount == 0) return;
    Add(Section::kNone, "", nFirst,
        "the file ends " + std::to_string(nCount) +
            (nCount == 1 ? " line" : " lines") +
            " with a carriage return alone, which the reader does not take "
            "for a line end, so what follows stays on the same line: save "
            "the file with LF or CR LF line ends.");
  }

  void CheckNulBytes() {
    const std::vector<TracedPiece> &aoPieces = oTrace_.aoPieces;
    std::size_t nPiece = 0;
    int nLine = 1;
    int nFlagged = 0;
    for (char ch : sText_) {
      if (ch == '\n') ++nLine;
      if (ch != '\0' || nLine == nFlagged) continue;
      nFlagged = nLine;
      // The pieces come in the order of the lines.
      while (nPiece < aoPieces.size() && aoPieces[nPiece].nLine < nLine) {
        ++nPiece;
      }
      if (nPiece < aoPieces.size() && aoPieces[nPiece].bComment) continue;
      Add(Section::kNone, "", nLine,
          "the line holds a NUL byte, and the reader ignores the rest of its "
          "piece after it: remove it (save the file as plain text).");
    }
  }

  // --- values ---------------------------------------------------------------

  const TracedPiece &PieceOf(const TracedKey &oKey) const {
    return oTrace_.aoPieces[oKey.nPiece];
  }

  void CheckValueTexts() {
    for (std::size_t nKey = 0; nKey < oTrace_.aoKeys.size(); ++nKey) {
      const TracedKey &oKey = oTrace_.aoKeys[nKey];
      // A remark read as keys is named once, as a remark.
      if (!oKey.bHasValue || abRemarkKeys_[nKey]) continue;
      const Field &oField = *oKey.pField;
      const std::string sKey = oField.pchKey;
      std::string sProblem;
      const std::string_view sText = TrimBlanks(oKey.sValue);
      if (oField.nKind == FieldKind::kReal) {
        sProblem = RealTextProblem(oKey, sText);
      } else if (oField.nKind == FieldKind::kInteger) {
        sProblem = IntegerTextProblem(oKey, sText);
      } else if (oField.nKind == FieldKind::kName) {
        const std::string_view sName =
            std::string_view(oKey.sValue).substr(0, oKey.sValue.find('\n'));
        if (sName.size() > nNameLength) {
          sProblem = "the name has " + std::to_string(sName.size()) +
                     " characters and is cut to its first " +
                     std::to_string(nNameLength) + " (\"" +
                     PlainText(sName.substr(0, nNameLength), 39) +
                     "\"): shorten it.";
        }
      }
      if (oField.nKind != FieldKind::kUnits) {
        std::string_view sAfter = SplitPiece(PieceOf(oKey).sText).sAfter;
        while (!sAfter.empty() &&
               (sAfter.front() == '=' || IsReaderBlank(sAfter.front()))) {
          sAfter.remove_prefix(1);
        }
        if (!sAfter.empty()) {
          sProblem += std::string(sProblem.empty() ? "" : " ") +
                      "The value ends at the next \"=\", and the reader "
                      "ignores the rest (\"" +
                      PlainText(sAfter, 20) +
                      "\"): write one key a line, Key=value.";
        }
      }
      if (!sProblem.empty()) {
        Add(oField.nSection, sKey, oKey.nLine, sProblem);
      }
    }
  }

  std::string RealTextProblem(const TracedKey &oKey,
                              std::string_view sText) const {
    const Field &oField = *oKey.pField;
    const std::string sKey = oField.pchKey;
    const std::string sShown = PlainText(sText, 20);
    if (sText.empty()) {
      return sKey + " has no value after \"=\" and reads as 0, which means " +
             "not given: write " + Meaning(oField) +
             (Units(oField).empty() ? "" : " " + Units(oField)) + ".";
    }
    const std::size_t nLength = NumberLength(sText);
    if (nLength == 0) {
      return "\"" + sShown +
             "\" is not a number (the reader takes digits with a decimal "
             "point only), so " +
             sKey + " reads as 0, which means not given: write " +
             Meaning(oField) +
             (Units(oField).empty() ? "" : " " + Units(oField)) +
             ", in digits.";
    }
    bool bNonZero = false;
    for (char ch : sText.substr(0, nLength)) {
      if (ch == 'e' || ch == 'E') break;
      if (ch >= '1' && ch <= '9') bNonZero = true;
    }
    std::string sProblem;
    if (bNonZero && oKey.dValue == 0.0) {
      sProblem = "\"" + sShown +
                 "\" is beyond the range of a number and reads as 0, which "
                 "means not given: write " +
                 Meaning(oField) +
                 (Units(oField).empty() ? "" : " " + Units(oField)) + ".";
    }
    const std::string_view sRest = TrimBlanks(sText.substr(nLength));
    if (!sRest.empty()) {
      const bool bComma = sRest.size() > 1 && sRest[0] == ',' &&
                          sRest[1] >= '0' && sRest[1] <= '9';
      if (bComma) {
        sProblem += "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
                    ": the reader stops at the comma; write " +
                    std::string(TrimBlanks(sText.substr(0, nLength))) + "." +
                    PlainText(sRest.substr(1), 12) + " with a decimal point.";
      } else {
        const bool bRemark =
            sRest[0] == ';' || sRest[0] == '#' || sRest.rfind("//", 0) == 0;
        sProblem += "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
                    ": the reader stops at \"" + PlainText(sRest, 12) +
                    (bRemark ? "\"; write the number alone, and a remark on "
                               "a line of its own that starts with \";\"."
                             : "\"; write the number alone (InputUnits "
                               "decides the units).");
      }
    }
    return sProblem;
  }

  std::string IntegerTextProblem(const TracedKey &oKey,
                                 std::string_view sText) const {
    const std::string sKey = oKey.pField->pchKey;
    std::size_t n = 0;
    if (n < sText.size() && (sText[n] == '+' || sText[n] == '-')) ++n;
    double dMagnitude = 0.0;
    const std::size_t nDigitsFrom = n;
    while (n < sText.size() && sText[n] >= '0' && sText[n] <= '9') {
      dMagnitude = dMagnitude * 10.0 + (sText[n] - '0');
      ++n;
    }
    const std::string sShown = PlainText(sText, 20);
    if (n == nDigitsFrom) {
      return "\"" + sShown + "\" is not a whole number, so " + sKey +
             " reads as " + Number(oKey.dValue) +
             ": write the identifier as a whole number.";
    }
    std::string sProblem;
    if (dMagnitude > 32767.0) {
      sProblem = "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
                 ": an identifier is kept in 16 bits (-32768 to 32767); "
                 "write a smaller one.";
    }
    if (n < sText.size()) {
      sProblem += std::string(sProblem.empty() ? "" : " ") + "\"" + sShown +
                  "\" is read as " + Number(oKey.dValue) +
                  ": an identifier is a whole number; write it alone.";
    }
    return sProblem;
  }

  void CheckRepeats() {
    for (int nField = 0; nField < nFieldCount; ++nField) {
      const Field &oField = aoFields[nField];
      std::vector<const TracedKey *> apKeys;
      for (const TracedKey &oKey : oTrace_.aoKeys) {
        if (oKey.pField == &oField && oKey.bHasValue) apKeys.push_back(&oKey);
      }
      if (apKeys.size() < 2) continue;
      // Many lines are named by the first few and the last.
      std::string sLines;
      for (std::size_t n = 0; n < apKeys.size(); ++n) {
        if (apKeys.size() > 6 && n >= 4 && n + 1 < apKeys.size()) {
          if (n == 4) sLines += ", ...";
          continue;
        }
        if (n > 0) sLines += n + 1 == apKeys.size() ? " and " : ", ";
        sLines += std::to_string(apKeys[n]->nLine);
      }
      const TracedKey &oLast = *apKeys.back();
      std::string sLast =
          oField.nKind == FieldKind::kReal ||
                  oField.nKind == FieldKind::kInteger
              ? Number(oLast.dValue)
              : "\"" + PlainText(TrimBlanks(oLast.sValue), 20) + "\"";
      Add(oField.nSection, oField.pchKey, oLast.nLine,
          std::string(oField.pchKey) + " is given " +
              std::to_string(apKeys.size()) + " times in " +
              pchSectionName(oField.nSection) + " (lines " + sLines +
              "); the last, " + sLast +
              ", is the one read: keep one and delete the others.");
    }
  }

  // --- units and sizes ----------------------------------------------------

  void CheckInputUnits() {
    const TracedKey *pKey = Last(Section::kSystem, "InputUnits");
    const std::string sRead =
        "the file is read in inches, square feet and cubic feet";
    if (pKey == nullptr) {
      if (FindProblem(Section::kSystem, "InputUnits") != nullptr) return;
      Add(Section::kSystem, "InputUnits", 0,
          "InputUnits is not given, so " + sRead +
              ": write InputUnits=Metric under [SYSTEM] for metres, or "
              "InputUnits=Imperial to say so.");
      return;
    }
    const std::string &sValue = pKey->sValue;
    const std::string sShown = PlainText(sValue, 20);
    if (bMetric_) {
      // "Metric" anywhere in the line counts: fine when it is the value's
      // first word, a trap when it hides in "Non-Metric" or a comment.
      const bool bFirstWord = sValue.rfind("Metric", 0) == 0 &&
                              (sValue.size() == 6 || !IsWordChar(sValue[6]) ||
                               sValue.compare(6, std::string::npos, "s") == 0);
      if (bFirstWord) return;
      Add(Section::kSystem, "InputUnits", pKey->nLine,
          "the line holds \"Metric\", so the file is read as metric, though "
          "the value is \"" +
              sShown +
              "\": write InputUnits=Metric, or InputUnits=Imperial for "
              "inches and feet.");
      return;
    }
    std::string sLower;
    for (char ch : sValue) sLower += LowerAscii(ch);
    static const char *const apchOther[] = {
        "imperial", "inch", "inches", "in",      "feet", "foot",
        "ft",       "us",   "usc",    "english", "imp",  "british"};
    const std::string_view sFirst =
        std::string_view(sLower).substr(0, sLower.find_first_of(" \t;,(/"));
    for (const char *pchOther : apchOther) {
      if (sFirst == pchOther) return;
    }
    static const char *const apchMetric[] = {
        "si", "m", "mm", "cm", "meter", "meters", "metre", "metres", "kg"};
    bool bMetricMeant = sLower.find("metr") != std::string::npos ||
                        sLower.find("meter") != std::string::npos ||
                        Distance(sFirst, "metric") <= 2;
    for (const char *pchMetric : apchMetric) {
      if (sFirst == pchMetric) bMetricMeant = true;
    }
    if (bMetricMeant) {
      Add(Section::kSystem, "InputUnits", pKey->nLine,
          "\"" + sShown +
              "\" is not \"Metric\" (the reader looks for that word exactly, "
              "capital M), so " +
              sRead + ": write InputUnits=Metric.");
    } else {
      Add(Section::kSystem, "InputUnits", pKey->nLine,
          "\"" + sShown + "\" names no unit system, and " + sRead +
              ": write InputUnits=Metric for metres, or InputUnits=Imperial "
              "for inches and feet.");
    }
  }

  void CheckSizes() {
    for (int nField = 0; nField < nFieldCount; ++nField) {
      const Field &oField = aoFields[nField];
      if (oField.nKind != FieldKind::kReal) continue;
      const bool bSize = oField.nUnit == UnitClass::kLength ||
                         oField.nUnit == UnitClass::kArea ||
                         oField.nUnit == UnitClass::kVolume ||
                         oField.nUnit == UnitClass::kDensity;
      // The appendages' volumes are kept, not used; their areas and chords
      // have texts of their own.
      if (!bSize || oField.nSection == Section::kKeel ||
          oField.nSection == Section::kRudder) {
        continue;
      }
      const double dValue = dRealOf(oField, oRead_);
      if (!(dValue < 0.0)) continue;
      const TracedKey *pKey = Last(oField.nSection, oField.pchKey);
      Add(oField.nSection, oField.pchKey, pKey != nullptr ? pKey->nLine : 0,
          std::string(oField.pchKey) + " is negative (" + Number(dValue) +
              "): write " + Meaning(oField) + " " + Units(oField) +
              ", a positive number.");
    }

    const double dLwl = Read(Section::kHull, "Lwl");
    const TracedKey *pLwl = Last(Section::kHull, "Lwl");
    if (pLwl != nullptr && !bMetric_ && dLwl > 0.0 && dLwl < 100.0) {
      Add(Section::kHull, "Lwl", pLwl->nLine,
          "Lwl " + Number(dLwl) + " is read as " + Number(dLwl) + " inches (" +
              Number(Metric(Section::kHull, "Lwl"), 3) +
              " m), short for a yacht: the file is not metric, so lengths "
              "are in inches. If it is in feet, write Lwl=" +
              Number(dLwl * 12.0) +
              " and the other lengths in inches too; if it is in metres, "
              "write InputUnits=Metric.");
    }
    if (pLwl != nullptr && bMetric_ && dLwl > 100.0) {
      Add(Section::kHull, "Lwl", pLwl->nLine,
          "Lwl " + Number(dLwl) +
              " is read as metres (InputUnits=Metric), long for a yacht: if "
              "the lengths are in inches, write InputUnits=Imperial (areas "
              "then in square feet, volumes in cubic feet).");
    }

    const TracedKey *pRho = Last(Section::kEnvironment, "WaterDensity");
    const double dRho = oRead_.dWaterDensity;
    if (pRho != nullptr && dRho > 0.0 && (dRho < 950.0 || dRho > 1100.0)) {
      std::string sText = "WaterDensity " + Number(dRho) +
                          " is no density of water in kg/m3 (1000 fresh, "
                          "1025 sea), the unit it is always read in";
      if (dRho >= 55.0 && dRho <= 70.0) {
        sText += "; in lb/ft3 it would be " +
                 Number(dRho * dPoundPerCubicFootToKgPerCubicMetre, 4) +
                 " kg/m3: write WaterDensity=" +
                 Number(dRho * dPoundPerCubicFootToKgPerCubicMetre, 4) + ".";
      } else if (dRho >= 0.9 && dRho <= 1.1) {
        sText += "; in t/m3 it would be " + Number(dRho * 1000.0, 4) +
                 " kg/m3: write WaterDensity=" + Number(dRho * 1000.0, 4) + ".";
      } else {
        sText += ": write the density in kg/m3.";
      }
      Add(Section::kEnvironment, "WaterDensity", pRho->nLine, sText);
    }

    const TracedKey *pHeel = Last(Section::kEnvironment, "HeelAngle");
    if (pHeel != nullptr && std::fabs(oRead_.dHeelAngle) >= 90.0) {
      Add(Section::kEnvironment, "HeelAngle", pHeel->nLine,
          "a heel of " + Number(oRead_.dHeelAngle) +
              " degrees lays the yacht on her side or beyond: write the heel "
              "angle in degrees, 0 upright.");
    }
  }

  // The optimizer's Froude number for a BoatSpeed: the 0.025 step at or
  // below it, after the model's five-digit rounding.
  static double GridFroude(double dBoatSpeed) {
    return dOptimizerFroude(dBoatSpeed);
  }

  void CheckBoatSpeed() {
    const TracedKey *pKey = Last(Section::kEnvironment, "BoatSpeed");
    const double dSpeed = oRead_.dBoatSpeed;
    if (pKey == nullptr || dSpeed == 0.0) return;  // not given: see needed
    const int nLine = pKey->nLine;
    const double dTaken = GridFroude(dSpeed);
    const std::string sTaken = Fixed(dTaken, 3);
    const std::string sSpeed = Number(dSpeed);
    if (dSpeed < 0.0) {
      Add(Section::kEnvironment, "BoatSpeed", nLine,
          "BoatSpeed " + sSpeed + " is negative; the optimizer takes its " +
              "size, Fn " + sTaken + ": write BoatSpeed=" + Number(-dSpeed) +
              ".");
      return;
    }
    if (dSpeed >= dFirstFroude && dSpeed <= dLastFroude) return;
    std::string sText =
        "BoatSpeed is the Froude number at which the optimizer searches, not "
        "a speed, and " +
        sSpeed + " lies " + (dSpeed < dFirstFroude ? "below " : "above ") +
        (dSpeed < dFirstFroude ? "0.125, the first" : "0.750, the last") +
        " Froude number of the regression";
    if (dTaken >= dFirstFroude - 1e-9 && dTaken <= dLastFroude + 1e-9) {
      sText += " (the optimizer takes " + sTaken + ")";
    }
    sText += ".";
    const double dLwl = Metric(Section::kHull, "Lwl");
    if (dSpeed >= 1.0 && dLwl > 0.0) {
      const double dFn =
          dSpeed * dKnotToMetrePerSecond / std::sqrt(dGravity * dLwl);
      sText += " If " + sSpeed + " is a speed in knots: on Lwl " +
               Number(dLwl, 4) + " m that is Fn = " + sSpeed +
               " x 0.514444 / sqrt(9.80665 x " + Number(dLwl, 4) +
               ") = " + Fixed(dFn, 3);
      if (dFn >= dFirstFroude && dFn <= dLastFroude) {
        sText += ", so write BoatSpeed=" + Fixed(dFn, 3) +
                 " (the optimizer takes the 0.025 step at or below it, " +
                 Fixed(GridFroude(dFn), 3) + ").";
      } else {
        sText +=
            ", outside the regression's 0.125 to 0.750 too: write a "
            "Froude number in that range.";
      }
    } else {
      sText += " Write a Froude number from 0.125 to 0.750.";
    }
    Add(Section::kEnvironment, "BoatSpeed", nLine, sText);
  }

  static std::string Fixed(double dValue, int nDecimals) {
    char szText[64];
    std::snprintf(szText, sizeof szText, "%.*f", nDecimals, dValue);
    return szText;
  }

  void CheckAppendages() {
    struct Appendage {
      Section nSection;
      const char *pchName;
    };
    const Appendage aoAppendages[] = {{Section::kKeel, "keel"},
                                      {Section::kRudder, "rudder"}};
    const double dLwl = Metric(Section::kHull, "Lwl");
    for (const Appendage &oPart : aoAppendages) {
      const double dArea = Metric(oPart.nSection, "WettedArea");
      const double dChord = Metric(oPart.nSection, "MeanChord");
      const TracedKey *pArea = Last(oPart.nSection, "WettedArea");
      const TracedKey *pChord = Last(oPart.nSection, "MeanChord");
      const std::string sName = oPart.pchName;
      const Field &oChord = FieldOf(oPart.nSection, "MeanChord");
      if (dArea < 0.0) {
        Add(oPart.nSection, "WettedArea", pArea->nLine,
            "the " + sName + "'s wetted area is negative (" +
                Number(pArea->dValue) + "), and so is its friction: write " +
                Meaning(FieldOf(oPart.nSection, "WettedArea")) + " " +
                Units(FieldOf(oPart.nSection, "WettedArea")) + ".");
      }
      if (dArea == 0.0) continue;
      const int nChordLine = pChord != nullptr ? pChord->nLine : 0;
      if (dChord == 0.0) {
        Add(oPart.nSection, "MeanChord", nChordLine,
            "the " + sName + " has a wetted area (" + Number(pArea->dValue) +
                " " + UnitOf(UnitClass::kArea, bMetric_) + ", line " +
                std::to_string(pArea->nLine) +
                ") but no mean chord: its friction needs the chord for the "
                "Reynolds number, and a run ends in a fatal check. Write "
                "MeanChord= with " +
                Meaning(oChord) + " " + Units(oChord) + ", or WettedArea=0 " +
                "for no " + sName + ".");
      } else if (dChord < 0.0) {
        Add(oPart.nSection, "MeanChord", nChordLine,
            "the " + sName + "'s mean chord is negative (" +
                Number(pChord->dValue) +
                "): its Reynolds number is negative, and the friction and "
                "every total come out nan. Write " +
                Meaning(oChord) + " " + Units(oChord) + ".");
      } else if (dLwl > 0.0 && dChord > dLwl) {
        Add(oPart.nSection, "MeanChord", nChordLine,
            "the " + sName + "'s mean chord, " + Number(dChord, 4) +
                " m, is longer than the waterline, " + Number(dLwl, 4) +
                " m: is it in other units than the file's (" +
                UnitOf(UnitClass::kLength, bMetric_) + ")? Write " +
                Meaning(oChord) + " " + Units(oChord) + ".");
      }
    }
  }

  // --- the keys a run needs -----------------------------------------------

  void CheckNeeded() {
    static const struct {
      Section nSection;
      const char *pchKey;
    } aoNeeded[] = {{Section::kHull, "Lwl"},
                    {Section::kHull, "Loa"},
                    {Section::kHull, "Bwl"},
                    {Section::kHull, "Boa"},
                    {Section::kHull, "Tc"},
                    {Section::kHull, "T"},
                    {Section::kHull, "Aw"},
                    {Section::kHull, "Cp"},
                    {Section::kHull, "DisplV"},
                    {Section::kEnvironment, "WaterDensity"},
                    {Section::kEnvironment, "BoatSpeed"}};
    for (const auto &oNeeded : aoNeeded) {
      const Field &oField = FieldOf(oNeeded.nSection, oNeeded.pchKey);
      const std::string sKey = oNeeded.pchKey;
      const std::string sWhat =
          Meaning(oField) +
          (Units(oField).empty() ? std::string() : " " + Units(oField));
      const TracedKey *pKey = Last(oNeeded.nSection, oNeeded.pchKey);
      if (pKey == nullptr) {
        if (FindProblem(oNeeded.nSection, oNeeded.pchKey) != nullptr) continue;
        Add(oNeeded.nSection, sKey, 0,
            sKey + " is not in the file, and a run needs it: add a line " +
                sKey + "= under " + pchSectionName(oNeeded.nSection) +
                " with " + sWhat + ".");
      } else if (dRealOf(oField, oRead_) == 0.0 &&
                 !HasProblemAt(sKey, pKey->nLine)) {
        Add(oNeeded.nSection, sKey, pKey->nLine,
            sKey + " is 0, which means not given, and a run needs it: write " +
                sWhat + ".");
      }
    }
  }

  // --- the model ----------------------------------------------------------

  void RunModel() {
    try {
      HullCheck oCheck = kelvaron::CheckHull(oMetric_);
      oOut_.bCheckReached = true;
      oOut_.nCheckCode = oCheck.nCode;
      oOut_.sCheckMessage = oCheck.sMessage;
      oOut_.bAreaComputed = oMetric_.oHD.dWettedArea == 0.0;
      oOut_.dWettedArea = oCheck.oCompleted.oHD.dWettedArea;
      if (oCheck.nCode != 0) return;
      const Project &oWorking = oCheck.oCompleted;
      // In the order of a run: the table first, then the optimum.
      (void)ComputeResistance(oWorking);
      const OptimumGrid oGrid = SearchOptimum(oWorking);
      const ResistanceRow oDesign = ResistanceAt(oWorking, oGrid.dFroude);
      oOut_.bCompletes = true;
      oOut_.dFroude = oGrid.dFroude;
      oOut_.dSpeedKnots = oDesign.dSpeedKnots;
      oOut_.dDesignTotal = oDesign.dTotal;
      oOut_.dDesignResiduary = oDesign.dResiduary;
      oOut_.oResiduaryError = MeasuredResiduaryError(oWorking, oGrid.dFroude);
      oOut_.oNearestHull = NearestSeriesHull(oWorking);
      oOut_.dBestTotal = oGrid.oBest.dTotal;
      oOut_.dBestCp = oGrid.dCpBest;
      oOut_.dBestLcb = oGrid.dLcbBest;
      oOut_.dSavingPercent =
          (oDesign.dTotal - oGrid.oBest.dTotal) / oDesign.dTotal * 100.0;
      oOut_.bBestOnEdge =
          oGrid.oBest.nRow == 0 || oGrid.oBest.nRow == nCpSteps - 1 ||
          oGrid.oBest.nColumn == 0 || oGrid.oBest.nColumn == nLcbSteps - 1;
      bFoundBest_ = oGrid.oBest.bFound;
    } catch (const CheckFailure &oFailure) {
      oOut_.sFailure = oFailure.what();
      sFailedModule_ = oFailure.pchModule;
      nFailedLine_ = oFailure.nLine;
      if (!oOut_.bCheckReached) {
        // The code the check would give once the area is there.
        Project oGiven = oMetric_;
        oGiven.oHD.dWettedArea = 1.0;
        HullCheck oCheck = kelvaron::CheckHull(oGiven);
        oOut_.nCheckCode = oCheck.nCode;
        oOut_.sCheckMessage = oCheck.sMessage;
      }
    }
  }

  void CheckHull() {
    const HD &oHD = oMetric_.oHD;
    oOut_.dDisplMass = oMetric_.oHD.dDisplMass;
    auto Ratio = [](double dA, double dB) {
      return dA != 0.0 && dB != 0.0 ? dA / dB : dNotComputed;
    };
    const double dLengthBeam = Ratio(oHD.dLwl, oHD.dBwl);
    const double dBeamDraft = Ratio(oHD.dBwl, oHD.dTc);
    const double dSlenderness =
        Ratio(oHD.dLwl, oHD.dDisplV != 0.0 ? std::cbrt(oHD.dDisplV) : 0.0);
    const double dPlane = Ratio(
        oHD.dAw, oHD.dDisplV != 0.0 ? std::pow(oHD.dDisplV, 2.0 / 3.0) : 0.0);
    const bool bCpGiven = Last(Section::kHull, "Cp") != nullptr;
    const double dCp = bCpGiven ? oHD.dCp : dNotComputed;
    AddRange("Lwl/Bwl", dLengthBeam, 2.76, 5.0);
    AddRange("Bwl/Tc", dBeamDraft, 2.46, 19.32);
    AddRange("Lwl/vol^(1/3)", dSlenderness, 4.34, 8.5);
    RangeValue oPlane;
    oPlane.sName = "Aw/vol^(2/3)";
    oPlane.dValue = dPlane;
    oPlane.bHasRange = false;
    oPlane.bInRange = true;
    oOut_.aoRanges.push_back(oPlane);
    AddRange("Cp", dCp, 0.52, 0.60);
    AddRange("LCB", oHD.dLcb, -6.0, 0.0);

    // The tests in the check's order, each on its own.
    std::vector<FailedTest> aoFailed;
    static const struct {
      std::int16_t nCode;
      const char *pchKey;
    } aoDimensions[] = {{1, "Lwl"}, {2, "Loa"}, {3, "Bwl"}, {4, "Boa"},
                        {5, "Tc"},  {6, "T"},   {8, "Aw"},  {11, "DisplV"}};
    for (const auto &oDimension : aoDimensions) {
      if (Metric(Section::kHull, oDimension.pchKey) == 0.0) {
        aoFailed.push_back(FailedTest{oDimension.nCode, Section::kHull,
                                      oDimension.pchKey, "", false});
      }
    }
    RangeTest(&aoFailed, 100, "Lwl", "Bwl", "Lwl/Bwl", dLengthBeam, 2.76, 5.0,
              "the hull's length to beam");
    RangeTest(&aoFailed, 101, "Bwl", "Tc", "Bwl/Tc", dBeamDraft, 2.46, 19.32,
              "the canoe body's beam to draft");
    if (oHD.dLwl != 0.0 && oHD.dDisplV < 0.0) {
      aoFailed.push_back(FailedTest{
          102, Section::kHull, "DisplV",
          "With DisplV negative, Lwl/vol^(1/3) has no value and the hull "
          "check takes it as below 4.34.",
          false});
    } else {
      RangeTest(&aoFailed, 102, "Lwl", "DisplV", "Lwl/vol^(1/3)", dSlenderness,
                4.34, 8.5, "the length to displacement");
    }
    if (oHD.dLcb > 0.0 || oHD.dLcb < -6.0) {
      aoFailed.push_back(FailedTest{
          200, Section::kHull, "LCB",
          "LCB " + Number(oHD.dLcb) + " % Lwl lies " +
              (oHD.dLcb > 0.0 ? "forward of half the waterline"
                              : "aft of 6 % behind half the waterline") +
              ", outside the regression's range 0 to -6 (aft negative): "
              "write the centre of buoyancy in % of Lwl from half its "
              "length, forward positive.",
          true});
    }
    if (oHD.dCp < 0.52 || oHD.dCp > 0.6) {
      aoFailed.push_back(FailedTest{
          201, Section::kHull, "Cp",
          bCpGiven && oHD.dCp != 0.0
              ? "Cp " + Number(oHD.dCp) +
                    " lies outside the regression's range 0.52 to 0.60: "
                    "write the prismatic coefficient, DisplV / (Lwl x the "
                    "midship section's area)."
              : std::string(),
          bCpGiven && oHD.dCp != 0.0});
    }
    if (oHD.dLoa < oHD.dLwl && oHD.dLoa != 0.0 && oHD.dLwl != 0.0) {
      aoFailed.push_back(
          FailedTest{300, Section::kHull, "Loa",
                     Said(Section::kHull, "Loa") + " is shorter than " +
                         Said(Section::kHull, "Lwl") +
                         ": Loa is the length over all, at least the "
                         "waterline's.",
                     true});
    }
    if (oHD.dBoa < oHD.dBwl && oHD.dBoa != 0.0 && oHD.dBwl != 0.0) {
      aoFailed.push_back(
          FailedTest{301, Section::kHull, "Boa",
                     Said(Section::kHull, "Boa") + " is narrower than " +
                         Said(Section::kHull, "Bwl") +
                         ": Boa is the beam over all, at least the "
                         "waterline's.",
                     true});
    }
    if (oHD.dT <= oHD.dTc && oHD.dT != 0.0 && oHD.dTc != 0.0) {
      aoFailed.push_back(FailedTest{
          302, Section::kHull, "T",
          Said(Section::kHull, "T") + " is not below " +
              Said(Section::kHull, "Tc") +
              ": T is the total draft with the keel, Tc the canoe body's "
              "alone (the check also drops the keel's area).",
          true});
    }
    if (!(oMetric_.dWaterDensity > 0.0)) {
      aoFailed.push_back(
          FailedTest{400, Section::kEnvironment, "WaterDensity", "", false});
    }

    bool bStopMarked = false;
    for (const FailedTest &oTest : aoFailed) {
      const bool bStops = !bStopMarked && oTest.nCode == oOut_.nCheckCode;
      if (bStops) bStopMarked = true;
      const std::string sCode = std::to_string(oTest.nCode);
      std::string sNote;
      if (bStops && oOut_.bCheckReached) {
        sNote = "A run stops here at the hull check (code " + sCode + ").";
      } else if (bStops) {
        sNote = "The hull check would stop a run here (code " + sCode + ").";
      } else {
        sNote = "The hull check refuses this too (code " + sCode + ").";
      }
      const bool bDimension = oTest.nCode < 100;
      // A missing dimension is named by its own problem; only the first
      // one the check meets stops it.
      if (bDimension && !bStops) continue;
      if (oTest.bOwnProblem) {
        const TracedKey *pKey = Last(oTest.nSection, oTest.pchKey);
        Add(oTest.nSection, oTest.pchKey, pKey != nullptr ? pKey->nLine : 0,
            oTest.sText + " " + sNote);
      } else {
        Note(oTest.nSection, oTest.pchKey,
             oTest.sText.empty() ? sNote : oTest.sText + " " + sNote);
      }
    }
  }

  void AddRange(const char *pchName, double dValue, double dLow, double dHigh) {
    RangeValue oRange;
    oRange.sName = pchName;
    oRange.dValue = dValue;
    oRange.dLow = dLow;
    oRange.dHigh = dHigh;
    oRange.bInRange = dValue >= dLow && dValue <= dHigh;
    oOut_.aoRanges.push_back(oRange);
  }

  void RangeTest(std::vector<FailedTest> *paoFailed, std::int16_t nCode,
                 const char *pchKey, const char *pchOther, const char *pchRatio,
                 double dValue, double dLow, double dHigh,
                 const char *pchWhat) const {
    if (std::isnan(dValue) || (dValue >= dLow && dValue <= dHigh)) return;
    paoFailed->push_back(FailedTest{
        nCode, Section::kHull, pchKey,
        std::string(pchRatio) + " is " + Number(dValue, 4) + " (" +
            Said(Section::kHull, pchKey) + ", " +
            Said(Section::kHull, pchOther) + "), " +
            (dValue < dLow ? "below" : "above") + " the regression's range " +
            Number(dLow) + " to " + Number(dHigh) + " for " + pchWhat +
            ": check both values and their units.",
        true});
  }

  // The fatal check a run would end in, in the designer's words.
  void ExplainFailure() {
    if (oOut_.sFailure.empty()) return;
    const std::string sModule = sFailedModule_;
    const int nLine = nFailedLine_;
    const std::string sCheck =
        "A run ends in the fatal check \"" + oOut_.sFailure + "\"";
    const HD &oHD = oMetric_.oHD;
    if (sModule == "wetted.cpp") {
      if (nLine == 34) {
        const char *apchKeys[] = {"Lwl", "Bwl", "Tc", "Cp"};
        std::string sMissing;
        const char *pchFirst = "Lwl";
        for (const char *pchKey : apchKeys) {
          if (Metric(Section::kHull, pchKey) > 0.0) continue;
          if (sMissing.empty()) pchFirst = pchKey;
          sMissing += (sMissing.empty() ? "" : ", ") + std::string(pchKey);
        }
        Note(Section::kHull, pchFirst,
             sCheck +
                 ": the hull's wetted area is to be computed from the form "
                 "(WettedArea 0 or not given), which needs Lwl, Bwl, Tc and "
                 "Cp above 0, and " +
                 sMissing + " " +
                 (sMissing.find(',') == std::string::npos ? "is" : "are") +
                 " not. Give " +
                 (sMissing.find(',') == std::string::npos ? "it" : "them") +
                 ", or the wetted area itself.");
        return;
      }
      Note(Section::kHull, "DisplV",
           sCheck +
               ": the wetted area is computed from the form, which needs a "
               "displaced volume above 0: give DisplV.");
      return;
    }
    if (sModule == "f-coeff.cpp") {
      Section nPart = Section::kNone;
      if (oMetric_.oKD.dWettedArea != 0.0 && oMetric_.oKD.dMeanChord == 0.0) {
        nPart = Section::kKeel;
      } else if (oMetric_.oRuD.dWettedArea != 0.0 &&
                 oMetric_.oRuD.dMeanChord == 0.0) {
        nPart = Section::kRudder;
      }
      if (nPart != Section::kNone) {
        Note(nPart, "MeanChord",
             sCheck +
                 ": the friction's Reynolds number is 0 without a "
                 "chord.");
        return;
      }
    }
    if ((sModule == "fn-2-ms.cpp" && nLine == 30) ||
        sModule == "r-residu.cpp") {
      const double dTaken = GridFroude(oMetric_.dBoatSpeed);
      std::string sWhy;
      if (oMetric_.dBoatSpeed == 0.0) {
        sWhy = "without a BoatSpeed the optimizer has no Froude number.";
      } else {
        sWhy = "BoatSpeed " + Number(oMetric_.dBoatSpeed) +
               " is taken to the Froude number " + Fixed(dTaken, 3) +
               ", which lies " +
               (dTaken < dFirstFroude ? "below the regression's first, 0.125"
                                      : "above the regression's last, 0.750") +
               ".";
      }
      Note(Section::kEnvironment, "BoatSpeed", sCheck + ": " + sWhy);
      return;
    }
    if ((sModule == "fn-2-ms.cpp" || sModule == "froude.cpp") &&
        !(oHD.dLwl > 0.0)) {
      Note(Section::kHull, "Lwl",
           sCheck + ": the speed needs a waterline length above 0.");
      return;
    }
    Add(Section::kNone, "", 0,
        sCheck +
            ": a precondition of the resistance formulas does not hold "
            "for this yacht; check the values above.");
  }

  void CheckTotals() {
    if (!oOut_.bCompletes) return;
    if (std::isfinite(oOut_.dDesignTotal) && bFoundBest_) return;
    const std::string sText =
        "The run completes, but its totals come out nan (not a number), so "
        "it finds no optimum.";
    for (Section nPart : {Section::kKeel, Section::kRudder}) {
      if (dRealOf(FieldOf(nPart, "MeanChord"), oMetric_) < 0.0 &&
          dRealOf(FieldOf(nPart, "WettedArea"), oMetric_) != 0.0) {
        Note(nPart, "MeanChord", sText);
        return;
      }
    }
    Add(Section::kNone, "", 0, sText + " Check the values above.");
  }

  std::string_view sText_;
  Diagnosis &oOut_;
  Project oRead_;
  Project oMetric_;
  Tracer oTrace_{&oRead_};
  bool bMetric_ = false;
  bool bFoundBest_ = false;
  std::vector<bool> abRemarkKeys_;  // keys read from an indented remark
  std::string sFailedModule_;
  int nFailedLine_ = 0;
};

}  // namespace

Diagnosis Diagnose(std::string_view sText) {
  Diagnosis oDiagnosis;
  try {
    Diagnoser(sText, &oDiagnosis).Run();
  } catch (const std::exception &oError) {
    // Not a fault of the file: say so rather than pass for a good one.
    oDiagnosis.bCompletes = false;
    oDiagnosis.aoProblems.push_back(Problem{
        "", "", 0,
        std::string("the diagnosis itself failed (") + oError.what() + ")."});
  }
  return oDiagnosis;
}

}  // namespace kelvaron
