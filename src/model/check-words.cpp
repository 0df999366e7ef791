// A failed check in the designer's words: the key to mend and why, for
// the run's line on a terminal and for Python's exception, from the check's
// row of the table of checks.
#include <kelvaron/check-words.h>
#include <kelvaron/checks.h>

#include <cstring>

namespace kelvaron {
namespace {

// A failure made from its three parts (a sweep's) is told by its module
// and number, the check's name.
bool bIs(const CheckFailure &oFailure, const CheckSite &oSite) {
  return oFailure.Is(oSite) ||
         (oFailure.pSite == nullptr && oFailure.nLine == oSite.nLine &&
          std::strcmp(oFailure.pchModule, oSite.pchModule) == 0);
}

}  // namespace

std::string CheckFailureWords(const CheckFailure &oFailure) {
  for (const CheckSite &oSite : aoCheckSites) {
    if (oSite.nCause != CheckCause::kArgument && bIs(oFailure, oSite)) {
      return oSite.pchWords;
    }
  }
  return "";
}

}  // namespace kelvaron
