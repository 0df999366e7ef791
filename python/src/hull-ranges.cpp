// The hull check's rules as Python explains them, from the model's table.
#include "hull-ranges.h"

#include <kelvaron/hull-rules.h>

#include <cmath>
#include <cstring>

namespace kelvaron_python {
namespace {

// The console message without its line ends, indentation and label.
std::string PlainMessage(const std::string &sMessage) {
  std::string sText = sMessage;
  // Strips in a fixed order: padding, label, then trailing blanks. "\n - WARNING:  T is small \n"
  // passes through "WARNING:  T is small \n" to "T is small".
  std::size_t nFirst = sText.find_first_not_of("\n -");
  sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
  for (const char *pchLabel : {"ERROR:", "WARNING:"}) {
    // rfind with position 0 tests for a prefix, so the word ERROR: further inside the message is
    // left alone.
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

// The key a designer changes for a code: a ratio's divisor (the term a
// wrong unit most often spoils), otherwise the key of the bound or the
// missing dimension itself.
const char *pchKeyOf(std::int16_t nCode) {
  // A code for a missing dimension is answered first; the bounds are searched when there is no
  // such dimension.
  if (const kelvaron::HullDimension *pDimension =
          kelvaron::HullDimensionOf(nCode)) {
    return pDimension->pchKey;
  }
  int nBounds = 0;
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nBounds);
  for (int n = 0; n < nBounds; ++n) {
    const kelvaron::HullBound &oBound = pBounds[n];
    if (oBound.nCode != nCode) continue;
    const kelvaron::HullQuantity &oQuantity = *oBound.pQuantity;
    // A ratio needs both a second term and a slash in its name. The null test comes first, and a
    // two-term quantity without a slash keeps the key of its bound.
    const bool bRatio = oQuantity.apchTerms[1] != nullptr &&
                        std::strchr(oQuantity.pchName, '/') != nullptr;
    // The first row with the code decides. For a quantity named Lwl/Bwl with the terms Lwl and
    // Bwl, the key would be Bwl.
    return bRatio ? oQuantity.apchTerms[1] : oBound.pchKey;
  }
  return "";
}

}  // namespace

// Starts from the key and the cleaned console message, then replaces the text in two cases: a
// missing dimension and code 302.
CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage) {
  CodeMeaning oMeaning{pchKeyOf(nCode), PlainMessage(sMessage)};
  // The key is then the dimension's own, as pchKeyOf looks there first, so it can open the
  // sentence.
  if (kelvaron::HullDimensionOf(nCode) != nullptr) {
    oMeaning.sText = std::string(oMeaning.pchKey) +
                     " is not given (missing or 0) in [HULL_DATA]";
  } else if (nCode == 302) {
    oMeaning.sText = "T is not below Tc: no keel below the canoe body";
  }
  return oMeaning;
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
    // Rows are gathered in table order, and a code without a row leaves the result empty.
    if (pBounds[n].nCode != nCode) continue;
    std::string sOne = *pBounds[n].pchMessage != '\0'
                           ? PlainMessage(pBounds[n].pchMessage)
                           : std::string(pBounds[n].pchWords);
    // Without this the joined text would have a full stop before ", or ".
    if (!sOne.empty() && sOne.back() == '.') sOne.pop_back();
    sWords += (sWords.empty() ? "" : ", or ") + sOne;
  }
  return sWords;
}

// Evaluates each quantity on the given record and tests it against the bounds that point to it.
// The record has to be metric and completed, since the values are computed from it as it stands.
std::vector<HullRange> HullRanges(const kelvaron::Project &oMetric) {
  std::vector<HullRange> aoRanges;
  int nQuantities = 0;
  const kelvaron::HullQuantity *pQuantities =
      kelvaron::HullRangeQuantities(&nQuantities);
  int nBounds = 0;
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nBounds);
  for (int n = 0; n < nQuantities; ++n) {
    const kelvaron::HullQuantity &oQuantity = pQuantities[n];
    HullRange oHull;
    kelvaron::RangeValue &oRange = oHull.oRange;
    // A quantity without a range is left out, so the result can be shorter than the table and its
    // indices need not match the table's.
    if (!kelvaron::QuantityRange(oQuantity, &oRange.dLow, &oRange.dHigh)) {
      continue;  // shown by the diagnosis without a range
    }
    oRange.sName = oQuantity.pchName;
    oRange.dValue = oQuantity.pfnValue(oMetric);
    // Starts as true and is only ever set to false, so one failing bound is enough whatever the
    // others say.
    oRange.bInRange = true;
    oHull.pchKey = "";
    for (int m = 0; m < nBounds; ++m) {
      // Quantities are matched by address, not by name, so oQuantity has to stay a reference into
      // the table; a copy would match no bound.
      if (pBounds[m].pQuantity != &oQuantity) continue;
      if (kelvaron::BoundFails(pBounds[m], oRange.dValue)) {
        oRange.bInRange = false;
      }
      // Set for passing bounds as well, so the key is there even when the value is in range; a
      // quantity without bounds keeps "".
      oHull.pchKey = pchKeyOf(pBounds[m].nCode);
    }
    // A ratio without a value ("nan") is outside its range.
    if (std::isnan(oRange.dValue)) oRange.bInRange = false;
    aoRanges.push_back(oHull);
  }
  return aoRanges;
}

}  // namespace kelvaron_python
