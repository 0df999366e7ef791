// The hull against the rules of the hull check: each quantity beside the
// regression's range, and every rule that refuses the hull, with the one
// that stops a run marked. The rules are those CheckHull walks.
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "diagnosis/keys.h"

namespace kelvaron {
namespace {

// One rule of the hull check that fails, with the code the check gives.
struct FailedTest {
  std::int16_t nCode;
  Section nSection;
  const char *pchKey;
  std::string sText;
  bool bOwnProblem;  // false: a note to the problem of the key
};

Section SectionOfKey(std::string_view sKey) {
  return FindField(Section::kHull, sKey) != nullptr ? Section::kHull
                                                    : Section::kEnvironment;
}

// Whether the diagnosis has a value of the quantity to show.
bool HasValue(const Diagnoser &oD, const HullQuantity &oQuantity) {
  switch (oQuantity.nShown) {
    case HullShown::kTermsGiven:
      for (const char *pchTerm : oQuantity.apchTerms) {
        if (pchTerm != nullptr && oD.Metric(Section::kHull, pchTerm) == 0.0) {
          return false;
        }
      }
      return true;
    case HullShown::kKeyRead:
      // A record holds every key.
      return oD.bRecord ||
             oD.Last(Section::kHull, oQuantity.pchName) != nullptr;
    case HullShown::kAlways:
      break;
  }
  return true;
}

RangeValue RangeOf(const Diagnoser &oD, const HullQuantity &oQuantity) {
  RangeValue oRange;
  oRange.sName = oQuantity.pchName;
  oRange.bHasValue = HasValue(oD, oQuantity);
  oRange.dValue = oRange.bHasValue ? oQuantity.fnValue(oD.oMetric)
                                   : std::numeric_limits<double>::quiet_NaN();
  oRange.bHasRange = QuantityRange(oQuantity, &oRange.dLow, &oRange.dHigh);
  oRange.bInRange = true;
  int nCount = 0;
  const HullBound *pBounds = HullBounds(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (pBounds[n].pQuantity == &oQuantity &&
        BoundFails(pBounds[n], oRange.dValue)) {
      oRange.bInRange = false;
    }
  }
  if (oRange.bHasRange && !oRange.bHasValue) oRange.bInRange = false;
  return oRange;
}

// The bound's advice with its places filled: {ratio}, {value}, {range} and
// a key's value and line as read.
std::string Advice(const Diagnoser &oD, const HullBound &oBound,
                   double dValue) {
  const std::string_view sAdvice = oBound.pchAdvice;
  std::string sOut;
  std::size_t nAt = 0;
  while (nAt < sAdvice.size()) {
    const std::size_t nOpen = sAdvice.find('{', nAt);
    const std::size_t nClose = sAdvice.find('}', nOpen);
    if (nOpen == std::string_view::npos || nClose == std::string_view::npos) {
      sOut += sAdvice.substr(nAt);
      break;
    }
    sOut += sAdvice.substr(nAt, nOpen - nAt);
    const std::string sName(sAdvice.substr(nOpen + 1, nClose - nOpen - 1));
    if (sName == "ratio") {
      sOut += Number(dValue, 4);
    } else if (sName == "value") {
      sOut += Number(dValue);
    } else if (sName == "range") {
      double dLow = 0.0;
      double dHigh = 0.0;
      QuantityRange(*oBound.pQuantity, &dLow, &dHigh);
      sOut += Number(dLow) + " to " + Number(dHigh);
    } else {
      sOut += oD.Said(Section::kHull, sName.c_str());
    }
    nAt = nClose + 1;
  }
  return sOut;
}

// Every rule that fails, each on its own, in the check's order.
std::vector<FailedTest> FailedTests(const Diagnoser &oD) {
  std::vector<FailedTest> aoFailed;
  int nCount = 0;
  const HullDimension *pDimensions = HullDimensions(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (oD.oMetric.oHD.*pDimensions[n].pdValue == 0.0) {
      aoFailed.push_back(FailedTest{pDimensions[n].nCode, Section::kHull,
                                    pDimensions[n].pchKey, "", false});
    }
  }
  const HullBound *pBounds = HullBounds(&nCount);
  for (int n = 0; n < nCount; ++n) {
    const HullBound &oBound = pBounds[n];
    const HullQuantity &oQuantity = *oBound.pQuantity;
    // A ratio of a dimension not given is that dimension's problem.
    if (oQuantity.nShown == HullShown::kTermsGiven &&
        !HasValue(oD, oQuantity)) {
      continue;
    }
    const double dValue = oQuantity.fnValue(oD.oMetric);
    if (!BoundFails(oBound, dValue)) continue;
    if (std::isnan(dValue) && oBound.pchNanKey != nullptr) {
      aoFailed.push_back(
          FailedTest{oBound.nCode, SectionOfKey(oBound.pchNanKey),
                     oBound.pchNanKey, oBound.pchNanAdvice, false});
      continue;
    }
    const Section nSection = SectionOfKey(oBound.pchKey);
    // A key not given (0) has its own problem, which says what to write.
    const bool bOwn =
        oBound.pchAdvice[0] != '\0' &&
        dRealOf(FieldOf(nSection, oBound.pchKey), oD.oMetric) != 0.0;
    aoFailed.push_back(FailedTest{oBound.nCode, nSection, oBound.pchKey,
                                  bOwn ? Advice(oD, oBound, dValue) : "",
                                  bOwn});
  }
  return aoFailed;
}

}  // namespace

void CheckHullRules(Diagnoser &oD) {
  Diagnosis &oOut = oD.oOut;
  oOut.dDisplMass = oD.oMetric.oHD.dDisplMass;
  int nCount = 0;
  const HullQuantity *pQuantities = HullRangeQuantities(&nCount);
  for (int n = 0; n < nCount; ++n) {
    oOut.aoRanges.push_back(RangeOf(oD, pQuantities[n]));
  }

  bool bStopMarked = false;
  for (const FailedTest &oTest : FailedTests(oD)) {
    const bool bStops = !bStopMarked && oTest.nCode == oOut.nCheckCode;
    if (bStops) bStopMarked = true;
    const std::string sCode = std::to_string(oTest.nCode);
    std::string sNote;
    if (bStops && oOut.bCheckReached) {
      sNote = "A run stops here at the hull check (code " + sCode + ").";
    } else if (bStops) {
      sNote = "The hull check would stop a run here (code " + sCode + ").";
    } else {
      sNote = "The hull check refuses this too (code " + sCode + ").";
    }
    // A missing dimension is named by its own problem; only the first one
    // the check meets stops it.
    if (oTest.nCode < 100 && !bStops) continue;
    if (oTest.bOwnProblem) {
      const TracedKey *pKey = oD.Last(oTest.nSection, oTest.pchKey);
      oD.Add(oTest.nSection, oTest.pchKey, pKey != nullptr ? pKey->nLine : 0,
             oTest.sText + " " + sNote);
    } else {
      oD.Note(oTest.nSection, oTest.pchKey,
              oTest.sText.empty() ? sNote : oTest.sText + " " + sNote);
    }
  }
}

}  // namespace kelvaron
