// Fatal checks: the guards on a stage's preconditions, active in every build.
#ifndef KELVARON_CHECK_H_
#define KELVARON_CHECK_H_

#include <cstddef>  // NULL, as the check texts name it

// Ends the run because a precondition does not hold: writes
// "Assertion failed:  <expression> <module file> <line>" and a line end to the
// standard error and exits with status 1. pchFile may carry a folder; only its
// last component is printed. nLine is the check's fixed number in its module,
// not the line of the source text, so that edits never change what is printed.
[[noreturn]] void FatalCheckFailed(const char *pchExpression,
                                   const char *pchFile, int nLine);

// A test harness can take over a failed check: the handler is called with
// the same expression text, module file name and line instead of the line
// being written, and must not return (it may throw or jump back to the
// harness). If it does return, the run ends as without a handler. The
// program itself never installs one. nullptr removes the handler.
using FatalCheckHandler = void (*)(const char *pchExpression,
                                   const char *pchFile, int nLine);
void SetFatalCheckHandler(FatalCheckHandler pfnHandler);

// Tests expr and ends the run when it is false; the printed text is expr as
// written in the source.
#define CHECK(expr, nLine)                        \
  do {                                            \
    if (!(expr)) {                                \
      FatalCheckFailed(#expr, __FILE__, (nLine)); \
    }                                             \
  } while (0)

// The same, for a check whose printed text differs from the code that tests it
// (the text names fields through a different variable than the code has).
#define CHECK_AS(expr, pchText, nLine)                \
  do {                                                \
    if (!(expr)) {                                    \
      FatalCheckFailed((pchText), __FILE__, (nLine)); \
    }                                                 \
  } while (0)

#endif  // KELVARON_CHECK_H_
