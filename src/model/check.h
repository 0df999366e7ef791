// Checks on the preconditions of the formulas, active in every build: a
// failed check throws kelvaron::CheckFailure, which the run and the stage
// functions turn into the fatal-check line.
#ifndef KELVARON_CHECK_H_
#define KELVARON_CHECK_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>  // NULL, as the check texts name it

// Tests expr and throws kelvaron::CheckFailure naming oSite, one of the
// named checks, when it is false. What the console prints is the site's
// text, module and fixed number, never the source's own line.
#define CHECK(expr, oSite)                                \
  do {                                                    \
    if (!(expr)) throw ::kelvaron::CheckFailure((oSite)); \
  } while (0)

#endif  // KELVARON_CHECK_H_
