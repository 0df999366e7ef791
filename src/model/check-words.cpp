// A failed check in the designer's words: the key to mend and why, for
// the run's line on a terminal and for Python's exception.
#include <kelvaron/check-words.h>
#include <kelvaron/checks.h>

#include <cstring>

namespace kelvaron {
namespace {

const struct {
  const CheckSite *pSite;
  const char *pchWords;
} aoWords[] = {
    {&oCheckWettedForm,
     "the wetted area cannot be computed from the form: Lwl, Bwl, Tc or Cp "
     "is missing or 0 in [HULL_DATA]"},
    {&oCheckWettedVolume,
     "the wetted area cannot be computed from the form: DisplV is missing "
     "or not positive in [HULL_DATA]"},
    {&oCheckSpeedFroude,
     "BoatSpeed is missing or 0 in [ENVIRONMENT]: it is the Froude number "
     "to optimize at, from 0.125 to 0.750"},
    {&oCheckResiduaryHigh,
     "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
     "0.125 to 0.750, not a speed in knots"},
    {&oCheckResiduaryLow,
     "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
     "0.125 to 0.750, not a speed in knots"},
    {&oCheckSpeedLength,
     "a speed needs a waterline length: Lwl is missing or not positive in "
     "[HULL_DATA]"},
    {&oCheckFroudeLength,
     "a speed needs a waterline length: Lwl is missing or not positive in "
     "[HULL_DATA]"},
    {&oCheckFroudeSpeed, "the speed is negative"},
    {&oCheckHeelSpeed, "the speed is negative"},
    {&oCheckReynolds,
     "a keel or rudder with a WettedArea has no MeanChord, so its friction "
     "has no Reynolds number"},
    {&oCheckFrictionPole,
     "a fin's MeanChord and the speed give a Reynolds number of 100, where "
     "the friction line has no value"},
};

// A failure made from its three parts (a sweep's) is told by its module
// and number, the check's name.
bool bIs(const CheckFailure &oFailure, const CheckSite &oSite) {
  return oFailure.Is(oSite) ||
         (oFailure.pSite == nullptr && oFailure.nLine == oSite.nLine &&
          std::strcmp(oFailure.pchModule, oSite.pchModule) == 0);
}

}  // namespace

std::string CheckFailureWords(const CheckFailure &oFailure) {
  for (const auto &o : aoWords) {
    if (bIs(oFailure, *o.pSite)) return o.pchWords;
  }
  return "";
}

}  // namespace kelvaron
