// Checks on the preconditions of the formulas and stages, active in every
// build. In the model a failed check throws kelvaron::CheckFailure; the
// stage functions turn it into the fatal-check line and the end of the run.
#ifndef KELVARON_CHECK_H_
#define KELVARON_CHECK_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>  // NULL, as the check texts name it

// The file name without its folders: the check line names the module.
constexpr const char *pchModuleName(const char *pchFile) {
  const char *pchName = pchFile;
  for (const char *pch = pchFile; *pch != '\0'; ++pch) {
    if (*pch == '/') pchName = pch + 1;
  }
  return pchName;
}

// Tests expr and throws kelvaron::CheckFailure when it is false; the
// printed text is expr as written in the source, the line nLine is the
// check's fixed number in its module (not the line of the source text, so
// that edits never change what is printed).
#define CHECK(expr, nLine)                                                     \
  do {                                                                         \
    if (!(expr)) {                                                             \
      throw ::kelvaron::CheckFailure(#expr, pchModuleName(__FILE__), (nLine)); \
    }                                                                          \
  } while (0)

// The same, for a check whose printed text differs from the code that tests
// it (the text names fields through a different variable than the code has).
#define CHECK_AS(expr, pchText, nLine)                                   \
  do {                                                                   \
    if (!(expr)) {                                                       \
      throw ::kelvaron::CheckFailure((pchText), pchModuleName(__FILE__), \
                                     (nLine));                           \
    }                                                                    \
  } while (0)

// Ends the run because a precondition does not hold: writes
// "Assertion failed:  <expression> <module file> <line>" and a line end to
// the standard error (after the console text so far) and exits with status
// 1. pchFile may carry a folder; only its last component is printed.
[[noreturn]] void FatalCheckFailed(const char *pchExpression,
                                   const char *pchFile, int nLine);

// A test harness can take over a failed check of a stage function: the
// handler is called with the same expression text, module file name and
// line instead of the line being written, and must not return (it may throw
// or jump back to the harness). If it does return, the run ends as without
// a handler. The program itself never installs one. nullptr removes it.
using FatalCheckHandler = void (*)(const char *pchExpression,
                                   const char *pchFile, int nLine);
void SetFatalCheckHandler(FatalCheckHandler pfnHandler);

// Runs a model call for a stage function: a failed check ends the run as a
// fatal check does.
template <class Call>
auto FatalOnCheck(Call oCall) -> decltype(oCall()) {
  try {
    return oCall();
  } catch (const kelvaron::CheckFailure &oFailure) {
    FatalCheckFailed(oFailure.pchExpression, oFailure.pchModule,
                     oFailure.nLine);
  }
}

#endif  // KELVARON_CHECK_H_
