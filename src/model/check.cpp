// The failure value of a broken precondition of the model.
#include "model/check.h"

#include <string>

namespace kelvaron {

// Both constructors give the same message: the one taking a site delegates to the three-part one,
// then keeps the site's address, so the site must outlive every use of pSite.
CheckFailure::CheckFailure(const CheckSite &oSite)
    : CheckFailure(oSite.pchExpression, oSite.pchModule, oSite.nLine) {
  pSite = &oSite;
}

CheckFailure::CheckFailure(const char *pchExpressionText,
                           const char *pchModuleFile, int nCheckLine)
    : std::logic_error("Assertion failed:  " + std::string(pchExpressionText) +
                       " " + pchModuleFile + " " + std::to_string(nCheckLine)),
      pchExpression(pchExpressionText),
      pchModule(pchModuleFile),
      nLine(nCheckLine) {}

}  // namespace kelvaron
