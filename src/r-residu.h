// Residuary resistance of the canoe body after the regression of the Delft
// Systematic Yacht Hull Series.
#ifndef KELVARON_R_RESIDU_H_
#define KELVARON_R_RESIDU_H_

#include <cstdint>

#include "project.h"

namespace kelvaron {
// Returns the integer part of |dValue| after rounding it to five significant
// digits, so that a Froude number built up by repeated addition picks its
// own table row: 5.999999999999999 gives 6, 12.5 gives 12, 0.8 gives 0.
// Magnitudes that round to 32768 or more give 32767; "nan" gives 0.
std::int16_t nRoundToShort(double dValue);

// Returns the residuary resistance in newtons of the hull at the Froude
// number dFn, from the row of dFn on the 0.025 grid: the lower table up to
// 0.451, the upper one above. Uses the hull's dDisplMass.
// Checks: "dFn <= 0.751", "dFn >= 0.125".
double dResiduary(const HD &oHD, double dFn);
}  // namespace kelvaron

// kelvaron::nRoundToShort.
std::int16_t nRoundToShort(double dValue);

// kelvaron::dResiduary; fatal checks "pHD != NULL" and the model's.
double dCalcResiduary(const HD *pHD, double dFn);

#endif  // KELVARON_R_RESIDU_H_
