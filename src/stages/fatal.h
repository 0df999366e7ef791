// The end of a stage function whose precondition does not hold: the
// fatal-check line on the standard error and exit status 1.
#ifndef KELVARON_STAGES_FATAL_H_
#define KELVARON_STAGES_FATAL_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>  // NULL, as the check texts name it

#include "model/check.h"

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
void SetFatalCheckHandler(FatalCheckHandler fnHandler);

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

#endif  // KELVARON_STAGES_FATAL_H_
