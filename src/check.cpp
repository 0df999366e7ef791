// Checks: the failure value of the model, and the one place where a broken
// precondition ends the run of a stage function.
#include "check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvaron {

CheckFailure::CheckFailure(const char *pchExpressionText,
                           const char *pchModuleFile, int nCheckLine)
    : std::logic_error("Assertion failed:  " + std::string(pchExpressionText) +
                       " " + pchModuleFile + " " + std::to_string(nCheckLine)),
      pchExpression(pchExpressionText),
      pchModule(pchModuleFile),
      nLine(nCheckLine) {}

}  // namespace kelvaron

namespace {
FatalCheckHandler pfnInstalledHandler = nullptr;
}  // namespace

void SetFatalCheckHandler(FatalCheckHandler pfnHandler) {
  pfnInstalledHandler = pfnHandler;
}

void FatalCheckFailed(const char *pchExpression, const char *pchFile,
                      int nLine) {
  const char *pchName = pchModuleName(pchFile);
  if (pfnInstalledHandler != nullptr) {
    pfnInstalledHandler(pchExpression, pchName, nLine);
  }
  // Console text written so far must reach the user before the check line.
  std::fflush(stdout);
  std::fprintf(stderr, "Assertion failed:  %s %s %d\n", pchExpression, pchName,
               nLine);
  std::fflush(stderr);
  std::exit(1);
}
