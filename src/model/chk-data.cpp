// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs, as the
// rules of <kelvaron/hull-rules.h> give them.
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include "model/wetted.h"

namespace kelvaron {
namespace {

// The first failed rule: its code and message ("" for the codes without).
std::int16_t nTests(const Project &oProject, const char **ppchMessage) {
  *ppchMessage = "";
  int nCount = 0;
  const HullDimension *pDimensions = HullDimensions(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (oProject.oHD.*pDimensions[n].pdValue == 0.0) {
      return pDimensions[n].nCode;
    }
  }
  const HullBound *pBounds = HullBounds(&nCount);
  // A quantity's bounds follow each other: its value is computed once for
  // them (a cube root for Lwl/vol^(1/3)), the same value each time.
  const HullQuantity *pLast = nullptr;
  double dValue = 0.0;
  for (int n = 0; n < nCount; ++n) {
    const HullBound &oBound = pBounds[n];
    if (oBound.pQuantity != pLast) {
      pLast = oBound.pQuantity;
      dValue = pLast->pfnValue(oProject);
    }
    if (BoundFails(oBound, dValue)) {
      *ppchMessage = oBound.pchMessage;
      return oBound.nCode;
    }
  }
  return 0;
}

}  // namespace

HullCheck CheckHull(const Project &oMetric) {
  HullCheck oCheck;
  oCheck.oCompleted = oMetric;
  Project &oCompleted = oCheck.oCompleted;
  if (oCompleted.oHD.dWettedArea == 0.0) {
    oCompleted.oHD.dWettedArea = dFormWettedArea(oCompleted.oHD);
    oCompleted.nChanged = 1;
  }
  const char *pchMessage = "";
  oCheck.nCode = nTests(oCompleted, &pchMessage);
  if (*pchMessage != '\0') oCheck.sMessage = pchMessage;
  if (oCheck.nCode == 302) oCompleted.oKD.dWettedArea = 0.0;
  return oCheck;
}

}  // namespace kelvaron
