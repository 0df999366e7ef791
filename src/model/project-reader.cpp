// Project file reader.
//
// The file is a sequence of lines:
//   ;comment                  ignored whole
//   ...[HULL_DATA]...         a section name anywhere opens that section
//   ...Key=value...           a key of the current section, found as a
//                             substring; its value is the text after the first
//                             run of "=" up to the next "=" or the line end.
// Lines are read in pieces of at most 126 characters; a longer line arrives in
// several pieces, each handled as a line of its own, except that every piece
// of a comment line is comment.
#include "model/project-reader.h"

#include <bitset>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "model/check.h"

namespace kelvaron {
namespace {

constexpr int nLineBufferSize = 128;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SetEnd(const char **ppchEnd, const char *pch) {
  if (ppchEnd != nullptr) *ppchEnd = pch;
}

}  // namespace

bool IsReaderBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
         ch == '\r';
}

namespace {
// A number's text after its leading blanks and sign.
const char *pchAfterSign(const char *pch, bool *pbNegative) {
  while (IsReaderBlank(*pch)) ++pch;
  *pbNegative = *pch == '-';
  if (*pch == '+' || *pch == '-') ++pch;
  return pch;
}
}  // namespace

// The C library's conversion is avoided because it follows the locale and
// accepts hexadecimal, "nan" and "inf".
double dReadReal(const char *pchText, const char **ppchEnd) {
  SetEnd(ppchEnd, pchText);
  bool bNegative = false;
  const char *pch = pchAfterSign(pchText, &bNegative);
  const char *pchStart = pch;
  int nDigits = 0;
  while (IsDigit(*pch)) ++pch, ++nDigits;
  if (*pch == '.') {
    ++pch;
    while (IsDigit(*pch)) ++pch, ++nDigits;
  }
  if (nDigits == 0) return 0.0;
  if (*pch == 'e' || *pch == 'E') {
    const char *pchExp = pch + 1;
    if (*pchExp == '+' || *pchExp == '-') ++pchExp;
    if (IsDigit(*pchExp)) {
      pch = pchExp;
      while (IsDigit(*pch)) ++pch;
    }
  }
  SetEnd(ppchEnd, pch);
  double dValue = 0.0;
  std::from_chars_result oResult =
      std::from_chars(pchStart, pch, dValue, std::chars_format::general);
  if (oResult.ec == std::errc::result_out_of_range) {
    // Overflow and underflow to zero both land here; either reads as 0.
    dValue = 0.0;
  } else if (oResult.ec != std::errc()) {
    return 0.0;
  }
  return bNegative ? -dValue : dValue;
}

std::int16_t nReadInteger(const char *pchText, const char **ppchEnd) {
  SetEnd(ppchEnd, pchText);
  bool bNegative = false;
  const char *pch = pchAfterSign(pchText, &bNegative);
  std::uint32_t nLow = 0;  // the value modulo 65536
  const char *pchDigits = pch;
  while (IsDigit(*pch)) {
    nLow = (nLow * 10u + static_cast<std::uint32_t>(*pch - '0')) & 0xFFFFu;
    ++pch;
  }
  if (pch != pchDigits) SetEnd(ppchEnd, pch);
  if (bNegative) nLow = (0x10000u - nLow) & 0xFFFFu;
  int nValue = nLow >= 0x8000u ? static_cast<int>(nLow) - 0x10000
                               : static_cast<int>(nLow);
  return static_cast<std::int16_t>(nValue);
}

std::size_t nNameCut(const char *pchName, std::size_t nLength,
                     std::size_t nMax) {
  if (nLength <= nMax) return nLength;
  auto IsContinuation = [pchName](std::size_t n) {
    return (static_cast<unsigned char>(pchName[n]) & 0xC0u) == 0x80u;
  };
  // A character has at most three continuation bytes.
  std::size_t nAfterLead = nMax;
  while (nAfterLead > 0 && nMax - nAfterLead < 3 &&
         IsContinuation(nAfterLead - 1)) {
    --nAfterLead;
  }
  if (nAfterLead == 0) return nMax;
  const std::size_t nLead = nAfterLead - 1;
  const unsigned char chLead = static_cast<unsigned char>(pchName[nLead]);
  std::size_t nSize = 0;
  if (chLead >= 0xC2u && chLead <= 0xDFu) nSize = 2;
  if (chLead >= 0xE0u && chLead <= 0xEFu) nSize = 3;
  if (chLead >= 0xF0u && chLead <= 0xF4u) nSize = 4;
  if (nLead + nSize <= nMax || nLead + nSize > nLength) return nMax;
  for (std::size_t n = nMax; n < nLead + nSize; ++n) {
    if (!IsContinuation(n)) return nMax;
  }
  return nLead;
}

// Splits a key line at "=": ends the line's text after the key part (so keys
// tested later see only that part) and returns the value, the second
// "="-separated field; nullptr when the line has no such field.
char *pchSplitValue(char *pchLine) {
  char *pch = pchLine;
  while (*pch == '=') ++pch;
  while (*pch != '\0' && *pch != '=') ++pch;
  if (*pch == '\0') return nullptr;
  *pch++ = '\0';
  while (*pch == '=') ++pch;
  if (*pch == '\0') return nullptr;
  char *pchValue = pch;
  while (*pch != '\0' && *pch != '=') ++pch;
  *pch = '\0';
  return pchValue;
}

namespace {

// The characters of a piece: a name whose first character the piece lacks
// is not in it. A long file's pieces are short and few of a section's names
// share a first character, so this spares most of the substring searches.
// Cutting the piece later (its value split off) leaves the set a superset,
// which keeps the answer the search's.
class PieceChars {
 public:
  explicit PieceChars(const char *pchPiece) {
    for (; *pchPiece != '\0'; ++pchPiece) {
      oSeen_.set(static_cast<unsigned char>(*pchPiece));
    }
  }
  bool bHolds(const char *pchPiece, const char *pchName) const {
    if (pchName[0] != '\0' &&
        !oSeen_.test(static_cast<unsigned char>(pchName[0]))) {
      return false;
    }
    return std::strstr(pchPiece, pchName) != nullptr;
  }

 private:
  std::bitset<256> oSeen_;
};

void StoreName(const char *pchValue, Project *pProject) {
  // A longer name is cut so that it fits the field with its terminator.
  const std::size_t nLength =
      nNameCut(pchValue, std::strcspn(pchValue, "\n"), nProjectNameSize - 1);
  std::memcpy(pProject->szProjectName, pchValue, nLength);
  pProject->szProjectName[nLength] = '\0';
}

// The keys of the current section, in the order of the field list. A key
// found without a value leaves its field unchanged.
void ReadKeys(char *pchLine, int nLine, Section nSection, Project *pProject,
              ReadObserver *pObserver) {
  const PieceChars oChars(pchLine);
  for (int n = 0; n < nFieldCount; ++n) {
    const Field &oField = aoFields[n];
    if (oField.nSection != nSection) continue;
    if (!oChars.bHolds(pchLine, oField.pchMatch)) continue;
    if (oField.nKind == FieldKind::kUnits) {
      // The whole line decides; it is not split.
      *oField.fnInteger(pProject) =
          std::strstr(pchLine, "Metric") != nullptr ? 1 : 0;
      if (pObserver != nullptr) pObserver->OnKey(oField, nLine, pchLine);
      continue;
    }
    const char *pchValue = pchSplitValue(pchLine);
    if (pObserver != nullptr) pObserver->OnKey(oField, nLine, pchValue);
    if (pchValue == nullptr) continue;
    switch (oField.nKind) {
      case FieldKind::kName:
        StoreName(pchValue, pProject);
        break;
      case FieldKind::kInteger:
        *oField.fnInteger(pProject) = nReadInteger(pchValue);
        break;
      case FieldKind::kReal:
        *oField.fnReal(pProject) = dReadReal(pchValue);
        if (oField.nUnit == UnitClass::kDensity) {
          // With the volume held at this moment, in the file's units.
          pProject->oHD.dDisplMass =
              pProject->dWaterDensity * pProject->oHD.dDisplV;
        }
        break;
      case FieldKind::kUnits:
        break;
    }
  }
}

// The last header of the table that the line holds.
int nFindSection(const char *pchLine, const char *const *apchHeaders,
                 int nHeaders, int nCurrent) {
  const PieceChars oChars(pchLine);
  for (int n = 0; n < nHeaders; ++n) {
    if (oChars.bHolds(pchLine, apchHeaders[n])) nCurrent = n;
  }
  return nCurrent;
}

// The project's sections as headers for the walk, in the table's order.
class ProjectPieces : public PieceVisitor {
 public:
  ProjectPieces(Project *pProject, ReadObserver *pObserver)
      : pProject_(pProject), pObserver_(pObserver) {
    pSections_ = ProjectSections(&nSections_);
    for (int n = 0; n < nSections_; ++n) {
      apchHeaders_[n] = pSections_[n].pchHeader;
    }
  }
  const char *const *apchHeaders() const { return apchHeaders_; }
  int nHeaders() const { return nSections_; }
  void OnPiece(int nLine, char *pchPiece, bool bContinues, bool bComment,
               int nSectionIndex) override {
    const Section nSection =
        nSectionIndex < 0 ? Section::kNone : pSections_[nSectionIndex].nSection;
    if (pObserver_ != nullptr) {
      pObserver_->OnPiece(nLine, pchPiece, bContinues, bComment, nSection);
    }
    if (!bComment && nSection != Section::kNone) {
      ReadKeys(pchPiece, nLine, nSection, pProject_, pObserver_);
    }
  }

 private:
  Project *pProject_;
  ReadObserver *pObserver_;
  const ProjectSection *pSections_ = nullptr;
  int nSections_ = 0;
  const char *apchHeaders_[8] = {};
};

}  // namespace

void WalkPieces(std::string_view sText, const char *const *apchHeaders,
                int nHeaders, PieceVisitor *pVisitor) {
  int nSection = -1;
  char achLine[nLineBufferSize];
  std::size_t nAt = 0;
  int nLine = 1;
  bool bCommentGoesOn = false;
  while (nAt < sText.size()) {
    // A piece ends after a line end or at 126 characters, whichever comes
    // first; a NUL inside it ends its text.
    std::size_t nLength = sText.size() - nAt;
    if (nLength > nPieceLength) nLength = nPieceLength;
    // Only the piece itself is searched, or a long line would be read in
    // time growing with its square.
    const void *pLineEnd = std::memchr(sText.data() + nAt, '\n', nLength);
    if (pLineEnd != nullptr) {
      nLength = static_cast<std::size_t>(static_cast<const char *>(pLineEnd) -
                                         (sText.data() + nAt)) +
                1;
    }
    std::memset(achLine, 0, sizeof achLine);
    std::memcpy(achLine, sText.data() + nAt, nLength);
    const bool bEndsLine = sText[nAt + nLength - 1] == '\n';
    nAt += nLength;

    // Files from other systems end their lines with a carriage return before
    // the line feed; drop it so that it never reaches a value.
    std::size_t nText = std::strlen(achLine);
    if (nText >= 2 && achLine[nText - 2] == '\r' &&
        achLine[nText - 1] == '\n') {
      achLine[nText - 2] = '\n';
      achLine[nText - 1] = '\0';
    } else if (nText >= 1 && achLine[nText - 1] == '\r') {
      achLine[nText - 1] = '\0';
    }
    // A comment is ignored whole, the later pieces of a long one too.
    const bool bComment = achLine[0] == ';' || bCommentGoesOn;
    bCommentGoesOn = bComment && !bEndsLine;
    if (!bComment) {
      nSection = nFindSection(achLine, apchHeaders, nHeaders, nSection);
    }
    pVisitor->OnPiece(nLine, achLine, !bEndsLine && nAt < sText.size(),
                      bComment, nSection);
    if (bEndsLine) ++nLine;
  }
}

void ParseProjectInto(std::string_view sText, Project *pProject,
                      ReadObserver *pObserver) {
  ProjectPieces oPieces(pProject, pObserver);
  WalkPieces(sText, oPieces.apchHeaders(), oPieces.nHeaders(), &oPieces);
}

Project ParseProject(std::string_view sText) {
  Project oProject;
  ParseProjectInto(sText, &oProject, nullptr);
  return oProject;
}

}  // namespace kelvaron
