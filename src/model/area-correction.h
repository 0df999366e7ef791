// Ratio of the formula's wetted area to the hull's given one.
#ifndef KELVARON_MODEL_D_CORR_H_
#define KELVARON_MODEL_D_CORR_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// Returns dFormWettedArea(oHD) / oHD.dWettedArea: the factor that brings
// the formula's areas of other hull forms into line with a measured area.
// The hull's wetted area should be given (non-zero); a zero one gives an
// infinite factor.
// Checks: those of dFormWettedArea.
double dAreaCorrection(const HD &oHD);
}  // namespace kelvaron

#endif  // KELVARON_MODEL_D_CORR_H_
