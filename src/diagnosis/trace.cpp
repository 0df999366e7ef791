// The reader watched at work.
#include "diagnosis/trace.h"

#include <utility>

#include "diagnosis/diagnose-text.h"

namespace kelvaron {
namespace {

// The value after an InputUnits or OutputUnits key: the reader looks at the
// whole line, the designer at what follows the key.
std::string UnitsValue(std::string_view sPiece, std::string_view sMatch) {
  // For the piece "InputUnits == Metric = x" and the match "InputUnits", this gives "Metric":
  // blanks and a run of "=" are dropped in front, and the text ends before the next "=". A piece
  // without the match gives an empty string.
  std::size_t nAt = sPiece.find(sMatch);
  if (nAt == std::string_view::npos) return std::string();
  std::string_view sRest = TrimBlanks(sPiece.substr(nAt + sMatch.size()));
  if (!sRest.empty() && sRest.front() == '=') {
    while (!sRest.empty() && sRest.front() == '=') sRest.remove_prefix(1);
  }
  sRest = sRest.substr(0, sRest.find('='));
  return std::string(TrimBlanks(sRest));
}

}  // namespace

void Tracer::OnPiece(int nLine, std::string_view sPiece, bool bContinues,
                     bool bComment, Section nSection) {
  // Must come before the new piece is recorded: the last key's value is stored by now.
  Settle();
  std::string sText(sPiece);
  if (!sText.empty() && sText.back() == '\n') sText.pop_back();
  aoPieces.push_back(TracedPiece{nLine, std::move(sText), bContinues, bComment,
                                 nSection, aoKeys.size()});
}

// Needs an earlier OnPiece, because the key is tied to the last piece. Settling first keeps a
// repeated key's earlier value from being replaced by the later one.
void Tracer::OnKey(const Field &oField, int nLine, const char *pchValue) {
  Settle();
  TracedKey oKey{&oField,       nLine, aoPieces.size() - 1, pchValue != nullptr,
                 std::string(), 0.0};
  if (oField.nKind == FieldKind::kUnits) {
    oKey.sValue = UnitsValue(aoPieces.back().sText, oField.pchMatch);
  } else if (pchValue != nullptr) {
    oKey.sValue = pchValue;
  }
  aoKeys.push_back(std::move(oKey));
  bPending_ = true;
}

void Tracer::Settle() {
  // The flag makes further calls harmless, so the closing call is right even when no key is
  // waiting.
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

// A piece without keys has the same start and end, giving an empty range.
std::size_t Tracer::KeysEnd(std::size_t nPiece) const {
  return nPiece + 1 < aoPieces.size() ? aoPieces[nPiece + 1].nFirstKey
                                      : aoKeys.size();
}

}  // namespace kelvaron
