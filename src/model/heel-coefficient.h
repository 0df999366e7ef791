// Heel coefficient of the canoe body.
#ifndef KELVARON_H_COEFF_H_
#define KELVARON_H_COEFF_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// Returns 0.001 (6.747 Tc/T + 2.517 Bwl/Tc + 3.71 (Bwl/Tc) (Tc/T)).
double dHeelCoeff(const HD &oHD);
}  // namespace kelvaron

#endif  // KELVARON_H_COEFF_H_
