// Heel coefficient of the canoe body.
#ifndef KELVARON_H_COEFF_H_
#define KELVARON_H_COEFF_H_

#include "project.h"

namespace kelvaron {
// Returns 0.001 (6.747 Tc/T + 2.517 Bwl/Tc + 3.71 (Bwl/Tc) (Tc/T)).
double dHeelCoeff(const HD &oHD);
}  // namespace kelvaron

// The same; fatal check: "pHD != NULL".
double dCalcHeelCoeff(const HD *pHD);

#endif  // KELVARON_H_COEFF_H_
