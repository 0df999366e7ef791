// The hull data check in place, for callers that evaluate many designs.
#ifndef KELVARON_CHK_DATA_H_
#define KELVARON_CHK_DATA_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>

namespace kelvaron {
// nFirstFailedRule of <kelvaron/hull-rules.h>, giving also the value of
// Lwl / DisplV^(1/3) it computed (set once the walk reaches that ratio).
std::int16_t nFirstFailedRule(const Project &oMetric, const char **ppchMessage,
                              double *pdLengthDispl);
// CheckHull on *pMetric itself: it becomes the completed record, and the
// code is returned with its console message in *ppchMessage. For code 0,
// *pdLengthDispl is the check's Lwl / DisplV^(1/3), the residuary
// regression's lambda. Throws as CheckHull does.
std::int16_t nCompleteAndCheckHull(Project *pMetric, const char **ppchMessage,
                                   double *pdLengthDispl);
}  // namespace kelvaron

#endif  // KELVARON_CHK_DATA_H_
