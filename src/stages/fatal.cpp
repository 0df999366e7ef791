// The one place where a broken precondition ends the run of a stage
// function.
#include "stages/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalCheckHandler fnInstalledHandler = nullptr;

// The file name without its folders: the check line names the module.
const char *pchModuleName(const char *pchFile) {
  const char *pchName = pchFile;
  for (const char *pch = pchFile; *pch != '\0'; ++pch) {
    if (*pch == '/') pchName = pch + 1;
  }
  return pchName;
}
}  // namespace

void SetFatalCheckHandler(FatalCheckHandler fnHandler) {
  fnInstalledHandler = fnHandler;
}

void FatalCheckFailed(const char *pchExpression, const char *pchFile,
                      int nLine) {
  const char *pchName = pchModuleName(pchFile);
  if (fnInstalledHandler != nullptr) {
    fnInstalledHandler(pchExpression, pchName, nLine);
  }
  // Console text written so far must reach the user before the check line.
  std::fflush(stdout);
  std::fprintf(stderr, "Assertion failed:  %s %s %d\n", pchExpression, pchName,
               nLine);
  std::fflush(stderr);
  std::exit(1);
}
