// The run's plain words for a person at a terminal, where it stops without
// a message of its own: a main dimension not given, no keel below the hull,
// no wetted area, no or a wrong BoatSpeed.
#include "model/run-hint.h"

#include <kelvaron/check-words.h>
#include <kelvaron/console-text.h>
#include <kelvaron/hull-rules.h>

namespace kelvaron {
namespace {

std::string sCauseOfCode(int nCheckCode) {
  if (const HullDimension *pMissing = HullDimensionOf(nCheckCode)) {
    std::string sCause = std::string(pMissing->pchWhat) +
                         " is not given: write " + pMissing->pchKey +
                         "=<value> in [HULL_DATA]";
    // The reader finds "T=" only with no blank before the "=".
    if (pMissing->nCode == 6) sCause += " (\"T=\" with no blank before \"=\")";
    return sCause;
  }
  if (nCheckCode == 302) {
    return "the total draft T is not below the canoe-body draft Tc, so there "
           "is no keel below the hull";
  }
  return "";
}

// The checks a run explains on a terminal, where it stops without a
// message of its own.
std::string sCauseOfFailure(const CheckFailure &oFailure) {
  for (const CheckSite *pSite :
       {&oCheckWettedForm, &oCheckWettedVolume, &oCheckSpeedFroude,
        &oCheckResiduaryHigh, &oCheckResiduaryLow}) {
    if (oFailure.Is(*pSite)) return CheckFailureWords(oFailure);
  }
  return "";
}

}  // namespace

std::string sRunHint(int nCheckCode, const CheckFailure *pFailure,
                     const std::string &sProjectFile) {
  const std::string sCause = pFailure != nullptr ? sCauseOfFailure(*pFailure)
                                                 : sCauseOfCode(nCheckCode);
  if (sCause.empty()) return "";
  return "kelvaron: " + sCause + "; 'kelvaron --check " +
         ConsoleText(sProjectFile) + "' tells more.\n";
}

}  // namespace kelvaron
