// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs, as the
// rules of <kelvaron/hull-rules.h> give them.
#include "model/hull-check.h"

#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include "model/wetted-area.h"

namespace kelvaron {
std::int16_t nCompleteAndCheckHull(Project *pMetric, const char **ppchMessage,
                                   double *pdLengthDispl) {
  if (pMetric->oHD.dWettedArea == 0.0) {
    pMetric->oHD.dWettedArea = dFormWettedArea(pMetric->oHD);
    pMetric->nChanged = 1;
  }
  const std::int16_t nCode =
      nFirstFailedRule(*pMetric, ppchMessage, pdLengthDispl);
  if (nCode == 302) pMetric->oKD.dWettedArea = 0.0;
  return nCode;
}

HullCheck CheckHull(const Project &oMetric) {
  HullCheck oCheck;
  oCheck.oCompleted = oMetric;
  const char *pchMessage = "";
  double dLengthDispl = 0.0;
  oCheck.nCode =
      nCompleteAndCheckHull(&oCheck.oCompleted, &pchMessage, &dLengthDispl);
  if (*pchMessage != '\0') oCheck.sMessage = pchMessage;
  return oCheck;
}

}  // namespace kelvaron
