// The run's plain words for a person at a terminal, where it stops without
// a message of its own: a main dimension not given, no keel below the hull,
// no wetted area, no or a wrong BoatSpeed.
#include "model/run-hint.h"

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

std::string sCauseOfFailure(const CheckFailure &oFailure) {
  if (oFailure.Is(oCheckWettedForm)) {
    return "the wetted area cannot be computed from the form: Lwl, Bwl, Tc or "
           "Cp is missing or 0 in [HULL_DATA]";
  }
  if (oFailure.Is(oCheckWettedVolume)) {
    return "the wetted area cannot be computed from the form: DisplV is "
           "missing or not positive in [HULL_DATA]";
  }
  if (oFailure.Is(oCheckSpeedFroude)) {
    return "BoatSpeed is missing or 0 in [ENVIRONMENT]: it is the Froude "
           "number to optimize at, from 0.125 to 0.750";
  }
  if (oFailure.Is(oCheckResiduaryHigh) || oFailure.Is(oCheckResiduaryLow)) {
    return "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, "
           "from 0.125 to 0.750, not a speed in knots";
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
