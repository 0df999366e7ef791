// Residuary resistance of the canoe body after the regression of the Delft
// Systematic Yacht Hull Series.
#ifndef KELVARON_R_RESIDU_H_
#define KELVARON_R_RESIDU_H_

#include <kelvaron/design.h>  // dOptimizerFroude, defined here
#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>  // dResiduary, defined here

#include <cstdint>

namespace kelvaron {
// Returns the integer part of |dValue| after rounding it to five significant
// digits, so that a Froude number built up by repeated addition picks its
// own table row: 5.999999999999999 gives 6, 12.5 gives 12, 0.8 gives 0.
// Magnitudes that round to 32768 or more give 32767; "nan" gives 0.
std::int16_t nRoundToShort(double dValue);

// dResiduary (<kelvaron/residuary.h>) of a hull at a table row.

// The same in steps, for callers that vary Cp and LCB over one hull: the
// hull's powers computed once, then one table row after another.
struct ResiduaryForm {
  double dB, dTc, dMass;
  double dCp, dCp2, dLcb, dLcb2;
  double dLambda, dLambda2, dLambda3;  // Lwl / DisplV^(1/3), its powers
  double dBeta, dBeta2;                // Lwl / Bwl
  double dAlpha, dAlpha3;              // Aw / DisplV^(2/3)
};
ResiduaryForm PrepareResiduary(const HD &oHD);
// The lower table's part alone, with Lwl / DisplV^(1/3) already computed
// (the hull check's value): for a Froude number whose residuary resistance
// reads no row of the upper table. SetUpperResiduary adds the rest.
ResiduaryForm PrepareLowerResiduary(const HD &oHD, double dLambda);
void SetUpperResiduary(ResiduaryForm *pForm, const HD &oHD);
void SetResiduaryCp(ResiduaryForm *pForm, double dCp);
void SetResiduaryLcb(ResiduaryForm *pForm, double dLcb);
// The row of dFn: 0..13 the lower table, 14..25 the upper one.
// Checks: "dFn <= 0.751", "dFn >= 0.125".
int nResiduaryRow(double dFn);
// The residuary resistance in newtons from a row of nResiduaryRow.
double dResiduaryAt(const ResiduaryForm &oForm, int nRow);
// dResiduaryAt of rows nFrom .. nTo into pdRows[0 .. nTo - nFrom].
void ResiduaryRows(const ResiduaryForm &oForm, int nFrom, int nTo,
                   double *pdRows);
}  // namespace kelvaron

#endif  // KELVARON_R_RESIDU_H_
