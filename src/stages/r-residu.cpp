// Residuary resistance of the canoe body after the polynomial regression of
// the Delft Systematic Yacht Hull Series: one row of coefficients per Froude
// number on the 0.025 grid. The regression gives S, the residuary resistance
// per unit displacement weight times 1000.
//
//   Fn 0.125 .. 0.450, adResiduLow, with lambda = Lwl / DisplV^(1/3):
//     S = a0 + a1 Cp + a2 LCB + a3 Bwl/Tc + a4 lambda + a5 Cp^2
//         + a6 Cp lambda + a7 LCB^2 + a8 lambda^2 + a9 lambda^3
//   Fn 0.475 .. 0.750, adResiduHigh, with beta = Lwl/Bwl and
//   alpha = Aw / DisplV^(2/3):
//     S = c0 + c1 beta + c2 alpha + c3 LCB + c4 beta^2 + c5 beta^2 alpha^3
#include "stages/r-residu.h"

#include "model/residuary.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"

std::int16_t nRoundToShort(double dValue) {
  return kelvaron::nRoundToShort(dValue);
}

double dCalcResiduary(const HD *pHD, double dFn) {
  return FatalOnCheck([&] {
    CHECK(pHD != NULL, oCheckResiduaryHull);
    return kelvaron::dResiduary(*pHD, dFn);
  });
}
