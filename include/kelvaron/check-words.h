// A failed check of the model in the designer's words, for whoever explains
// it (the run's line for a terminal, Python's exception).
#ifndef KELVARON_CHECK_WORDS_H_
#define KELVARON_CHECK_WORDS_H_

#include <kelvaron/kelvaron.h>

#include <string>

namespace kelvaron {

// What in the project makes the check fail and where to mend it, in one
// line without its end, e.g. "BoatSpeed is missing or 0 in [ENVIRONMENT]:
// it is the Froude number to optimize at, from 0.125 to 0.750"; the check
// is told by its name (kelvaron/checks.h). Empty for a failure that is no
// named check.
std::string CheckFailureWords(const CheckFailure &oFailure);

}  // namespace kelvaron

#endif  // KELVARON_CHECK_WORDS_H_
