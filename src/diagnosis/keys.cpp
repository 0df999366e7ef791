// The keys and sections of a project file as the diagnosis names them.
#include "diagnosis/keys.h"

#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <algorithm>

namespace kelvaron {

std::string SectionWord(Section nSection) {
  return SectionNames(nSection).pchWord;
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
  const ProjectUnit &oUnit = UnitNames(nUnit);
  return bMetric ? oUnit.pchMetric : oUnit.pchImperial;
}

std::string UnitWords(UnitClass nUnit, bool bMetric) {
  const ProjectUnit &oUnit = UnitNames(nUnit);
  const std::string sWords =
      bMetric ? oUnit.pchMetricWords : oUnit.pchImperialWords;
  return sWords.empty() ? sWords : "in " + sWords;
}

// A name, a unit system or an identifier is any value the designer likes,
// and a key carried unused needs no explaining: the texts ask for "its
// value" of those.
const char *Meaning(const Field &oField) {
  if (oField.nKind != FieldKind::kReal || oField.bCarried) return "its value";
  return oField.pchMeaning;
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
namespace {

std::size_t AllowedDistance(std::string_view sKey) {
  if (sKey.size() <= 2) return 0;
  return sKey.size() <= 5 ? 1 : 2;
}

}  // namespace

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
const Field *FindAnyField(std::string_view sWord) {
  for (int n = 0; n < nFieldCount; ++n) {
    if (sWord == aoFields[n].pchKey) return &aoFields[n];
  }
  return nullptr;
}

// "[KEEL_DATA]", or "[HULL_DATA], [KEEL_DATA] or [RUDDER_DATA]".
std::string SectionsOf(std::string_view sKey) {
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

}  // namespace kelvaron
