// Checks on the preconditions of the formulas, active in every build: a
// failed check throws kelvaron::CheckFailure, which the run and the stage
// functions turn into the fatal-check line.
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

#endif  // KELVARON_CHECK_H_
