// The hull check's codes as Python words them, from the model's table.
#include "code-words.h"

#include <kelvaron/hull-rules.h>

#include <cstring>

namespace kelvaron_python {
namespace {

// The console message without its line ends, indentation and label.
std::string PlainMessage(const std::string &sMessage) {
  std::string sText = sMessage;
  // Leading line ends, spaces and hyphens go first, so that a label can stand at position 0. "\n
  // - ERROR: Cp larger than 0.60.\n" becomes "ERROR: Cp larger than 0.60.\n" here and "Cp larger
  // than 0.60." at the end; the full stop stays.
  std::size_t nFirst = sText.find_first_not_of("\n -");
  // A text of nothing but those characters gives npos, and substr(npos) would throw, so it becomes
  // empty instead.
  sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
  for (const char *pchLabel : {"ERROR:", "WARNING:"}) {
    if (sText.rfind(pchLabel, 0) == 0) {
      nFirst = sText.find_first_not_of(' ', std::strlen(pchLabel));
      sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
    }
  }
  while (!sText.empty() && (sText.back() == '\n' || sText.back() == ' ')) {
    sText.pop_back();
  }
  return sText;
}

// The first bound of a code, or nullptr for a code that is none.
const kelvaron::HullBound *pBoundOf(std::int16_t nCode) {
  int nBounds = 0;
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nBounds);
  for (int n = 0; n < nBounds; ++n) {
    // Several rows may share a code, as 201 does for its lower and its upper limit; the first in
    // table order is taken.
    if (pBounds[n].nCode == nCode) return &pBounds[n];
  }
  return nullptr;
}

}  // namespace

CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage) {
  // Main dimensions are looked up before the bounds, and for them sMessage is not used at all.
  if (const kelvaron::HullDimension *pDimension =
          kelvaron::HullDimensionOf(nCode)) {
    return CodeMeaning{pDimension->pchKey,
                       std::string(pDimension->pchKey) +
                           " is not given (missing or 0) in [HULL_DATA]"};
  }
  const kelvaron::HullBound *pBound = pBoundOf(nCode);
  if (pBound == nullptr) return CodeMeaning{"", PlainMessage(sMessage)};
  // The table's own cause comes before the caller's message, which serves when the row's cause is
  // empty.
  return CodeMeaning{pBound->pchKey, pBound->pchCause[0] != '\0'
                                         ? std::string(pBound->pchCause)
                                         : PlainMessage(sMessage)};
}

std::string CodeWords(int nCode) {
  if (const kelvaron::HullDimension *pDimension =
          kelvaron::HullDimensionOf(nCode)) {
    return std::string(pDimension->pchKey) + " (" + pDimension->pchWhat +
           ") is not given (missing or 0) in [HULL_DATA]";
  }
  int nBounds = 0;
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nBounds);
  std::string sWords;
  for (int n = 0; n < nBounds; ++n) {
    // The loop runs on after a match, because one code can stand for more than one bound.
    if (pBounds[n].nCode != nCode) continue;
    std::string sOne = *pBounds[n].pchMessage != '\0'
                           ? PlainMessage(pBounds[n].pchMessage)
                           : std::string(pBounds[n].pchWords);
    // The full stop goes so that the parts can be joined: "Cp smaller than 0.52." and "Cp larger
    // than 0.60." give "Cp smaller than 0.52, or Cp larger than 0.60".
    if (!sOne.empty() && sOne.back() == '.') sOne.pop_back();
    sWords += (sWords.empty() ? "" : ", or ") + sOne;
  }
  return sWords;
}

}  // namespace kelvaron_python
