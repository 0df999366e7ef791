// The run's plain words for a person at a terminal, where it stops without
// a message of its own: a main dimension not given, no keel below the hull,
// no wetted area, no or a wrong BoatSpeed.
#include "model/run-hint.h"

#include <kelvaron/console-text.h>

namespace kelvaron {
namespace {

// The hull-check codes of a main dimension that is not given.
const struct {
  int nCode;
  const char *pchKey;
  const char *pchWhat;
} aoMissing[] = {
    {1, "Lwl", "the waterline length"}, {2, "Loa", "the length over all"},
    {3, "Bwl", "the waterline beam"},   {4, "Boa", "the beam over all"},
    {5, "Tc", "the canoe-body draft"},  {6, "T", "the total draft"},
    {8, "Aw", "the waterplane area"},   {11, "DisplV", "the displaced volume"},
};

std::string sCauseOfCode(int nCheckCode) {
  for (const auto &oMissing : aoMissing) {
    if (nCheckCode != oMissing.nCode) continue;
    std::string sCause = std::string(oMissing.pchWhat) +
                         " is not given: write " + oMissing.pchKey +
                         "=<value> in [HULL_DATA]";
    // The reader finds "T=" only with no blank before the "=".
    if (oMissing.nCode == 6) sCause += " (\"T=\" with no blank before \"=\")";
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
