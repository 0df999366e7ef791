// The residuary resistance between the rows of the regression: a curve
// through the 26 table rows, the table's own value at each row.
#ifndef KELVARON_RESIDUARY_CURVE_H_
#define KELVARON_RESIDUARY_CURVE_H_

#include <kelvaron/curves.h>
#include <kelvaron/speed.h>

#include "model/residuary.h"

namespace kelvaron {

// Half the width, in Froude number, of the band around a row in which a
// Froude number counts as the row's own: those that agree with the row to
// five decimals (five significant digits from 0.125 to 0.750), such as
// 0.15000000000000002 built by addition or 0.150 read as a decimal.
inline constexpr double dRowTolerance = 5e-6;

// The table row whose band holds dFn, or -1 for a Froude number between
// two bands.
int nResiduaryRowAt(double dFn);

// The residuary resistance in newtons at any Froude number dFn from 0.125
// to 0.751 with the curve eKind: at a row (nResiduaryRowAt) the table's
// value bit for bit; between two rows of one table the curve through that
// table's rows; between 0.450 and 0.475, where the lower table ends and the
// upper one begins without joining it, a cubic from the end value and end
// slope of one table's curve to those of the other's, its end slopes held
// to the Fritsch-Carlson limits of the jump between them so that it does
// not overshoot. Near a row the curve runs on the Froude number with the
// band taken out, so it is flat across the band and continuous at its
// edges; beyond 0.750 it holds the last row.
// Checks: "dFn <= 0.751", "dFn >= 0.125".
double dResiduaryCurve(const ResiduaryForm &oForm, double dFn,
                       CurveKind eKind = eResiduaryCurve);

// The same curve of one hull prepared for many Froude numbers: both
// tables' rows, the curve's slopes at them and the bridge's ends computed
// once, so that a Froude number between two rows costs one cubic.
// dResiduaryCurve(PrepareResiduaryCurve(oForm, eKind), dFn) is
// dResiduaryCurve(oForm, dFn, eKind) bit for bit, with the same checks.
struct ResiduaryCurve {
  CurveKind eKind;
  double adLowX[14], adLow[14], adLowSlope[14];  // grid steps, N, N a step
  double adHighX[12], adHigh[12], adHighSlope[12];
  double dBridgeY0, dBridgeY1, dBridgeM0, dBridgeM1;
};
ResiduaryCurve PrepareResiduaryCurve(const ResiduaryForm &oForm,
                                     CurveKind eKind = eResiduaryCurve);
double dResiduaryCurve(const ResiduaryCurve &oCurve, double dFn);

// Whether dResiduaryCurve at dFn reads a row of the upper table (from
// 0.450 on, the bridge included); otherwise a form of
// PrepareLowerResiduary serves.
bool bResiduaryCurveReadsUpper(double dFn);

}  // namespace kelvaron

#endif  // KELVARON_RESIDUARY_CURVE_H_
