// The run's plain words for a person at a terminal.
#ifndef KELVARON_RUN_HINT_H_
#define KELVARON_RUN_HINT_H_

#include <kelvaron/kelvaron.h>

#include <string>

namespace kelvaron {
// The hint for a run of sProjectFile that the hull check refused with
// nCheckCode (0: passed or not reached) or that pFailure ended (nullptr:
// none), ending in a line end; empty where the run said enough itself.
std::string sRunHint(int nCheckCode, const CheckFailure *pFailure,
                     const std::string &sProjectFile);
}  // namespace kelvaron

#endif  // KELVARON_RUN_HINT_H_
