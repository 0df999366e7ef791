// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs, as the
// rules of <kelvaron/hull-rules.h> give them.
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include "model/wetted.h"

namespace kelvaron {
HullCheck CheckHull(const Project &oMetric) {
  HullCheck oCheck;
  oCheck.oCompleted = oMetric;
  Project &oCompleted = oCheck.oCompleted;
  if (oCompleted.oHD.dWettedArea == 0.0) {
    oCompleted.oHD.dWettedArea = dFormWettedArea(oCompleted.oHD);
    oCompleted.nChanged = 1;
  }
  const char *pchMessage = "";
  oCheck.nCode = nFirstFailedRule(oCompleted, &pchMessage);
  if (*pchMessage != '\0') oCheck.sMessage = pchMessage;
  if (oCheck.nCode == 302) oCompleted.oKD.dWettedArea = 0.0;
  return oCheck;
}

}  // namespace kelvaron
