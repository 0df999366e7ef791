// The run's plain words for a person at a terminal, where it stops without
// a message of its own: a main dimension not given, no keel below the hull,
// no wetted area, no or a wrong BoatSpeed. The words are the rows' of the
// hull check's rules and of the table of checks.
#include "model/run-hint.h"

#include <kelvaron/console-text.h>
#include <kelvaron/hull-rules.h>

namespace kelvaron {
namespace {

std::string sCauseOfCode(int nCheckCode) {
  if (const HullDimension *pMissing = HullDimensionOf(nCheckCode)) {
    return std::string(pMissing->pchWhat) + " is not given: write " +
           pMissing->pchKey + "=<value> in [HULL_DATA]" +
           pMissing->pchWriteNote;
  }
  int nCount = 0;
  const HullBound *pBounds = HullBounds(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (pBounds[n].nCode == nCheckCode && pBounds[n].pchCause[0] != '\0') {
      return pBounds[n].pchCause;
    }
  }
  return "";
}

}  // namespace

std::string sRunHint(int nCheckCode, const CheckFailure *pFailure,
                     const std::string &sProjectFile) {
  std::string sCause;
  if (pFailure == nullptr) {
    sCause = sCauseOfCode(nCheckCode);
  } else if (pFailure->pSite != nullptr && pFailure->pSite->bTerminal) {
    sCause = pFailure->pSite->pchWords;
  }
  if (sCause.empty()) return "";
  return "kelvaron: " + sCause + "; 'kelvaron --check " +
         ConsoleText(sProjectFile) + "' tells more.\n";
}

}  // namespace kelvaron
