// Wetted area of the canoe body from its main dimensions.
#ifndef KELVARON_WETTED_H_
#define KELVARON_WETTED_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// Returns the wetted area in m2,
//   (1.97 + 0.171 Bwl/Tc) (0.65/Cm)^(1/3) sqrt(DisplV Lwl),
// with the midship-section coefficient Cm = DisplV / (Lwl Bwl Tc Cp).
// Checks: "(HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0",
// "dTempCm > 0.0" (no displaced volume).
double dFormWettedArea(const HD &oHD);
}  // namespace kelvaron

#endif  // KELVARON_WETTED_H_
