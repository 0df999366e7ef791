// The resistance at a speed: the Froude number of the speed on the hull,
// the components there with the continuous residuary resistance, the
// effective power and the measured error band.
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/froude-number.h"
#include "model/residuary-curve.h"
#include "model/resistance-table.h"

namespace kelvaron {
namespace {

double dSqrtGL(double dLwl) { return std::sqrt(dGravity * dLwl); }

// d with nDecimals; beyond any yacht's figures (1e308 knots, say) in six
// significant digits, so that the message stays one short line.
std::string sFigure(double d, int nDecimals) {
  char szText[48];
  if (std::fabs(d) < 1e9) {
    std::snprintf(szText, sizeof szText, "%.*f", nDecimals, d);
  } else {
    std::snprintf(szText, sizeof szText, "%g", d);
  }
  return szText;
}

std::string sOutOfRange(double dSpeed, double dFroude, double dLwl) {
  return sFigure(dMetresPerSecondToKnots(dSpeed), 2) + " kn (" +
         sFigure(dSpeed, 3) + " m/s) is Fn " + sFigure(dFroude, 4) +
         " on Lwl " + sFigure(dLwl, 2) + " m: outside the model's range, " +
         sFigure(dMetresPerSecondToKnots(dLowestFroude * dSqrtGL(dLwl)), 2) +
         " to " +
         sFigure(dMetresPerSecondToKnots(dHighestFroude * dSqrtGL(dLwl)), 2) +
         " kn (Fn " + sFigure(dLowestFroude, 3) + " to " +
         sFigure(dHighestFroude, 3) + ")";
}

// The model's one range of Froude numbers: 0.125 to 0.750, each limit with
// the rows' band (a speed computed back from a row keeps that row), a
// number in a band taken as its limit, so nothing is computed beyond
// either; false outside and for a number that is not one.
bool bCoveredFroude(double dFn, double *pdTaken) {
  if (!(dFn >= dLowestFroude - dRowTolerance &&
        dFn <= dHighestFroude + dRowTolerance)) {
    return false;
  }
  *pdTaken = std::fmin(std::fmax(dFn, dLowestFroude), dHighestFroude);
  return true;
}

// The tank's RMS error at dFn: a row's own, between two measured rows the
// straight line between theirs. fnAtStep(n) is MeasuredResiduaryError at
// the grid's Froude number n x 0.025.
template <typename AtStep>
ResiduaryError ErrorFrom(const AtStep &fnAtStep, double dFn) {
  const int nRow = nResiduaryRowAt(dFn);
  if (nRow >= 0) return fnAtStep(nRow + 5);
  const double dLeft = std::floor(dFn / dFroudeStep);
  // No tank row lies outside Fn 0 to 1 (nor is a step beyond an int's).
  if (!(dLeft >= 0.0 && dLeft < 40.0)) return ResiduaryError{};
  const ResiduaryError oLeft = fnAtStep(static_cast<int>(dLeft));
  const ResiduaryError oRight = fnAtStep(static_cast<int>(dLeft) + 1);
  if (!oLeft.bMeasured || !oRight.bMeasured) return ResiduaryError{};
  const double dT = dFn / dFroudeStep - dLeft;
  ResiduaryError oError;
  oError.bMeasured = true;
  oError.dFroude = dFn;
  oError.dRmsS = oLeft.dRmsS + dT * (oRight.dRmsS - oLeft.dRmsS);
  oError.dRmsNewtons =
      oLeft.dRmsNewtons + dT * (oRight.dRmsNewtons - oLeft.dRmsNewtons);
  return oError;
}

ResiduaryError ErrorAt(const Project &oMetric, double dFn) {
  return ErrorFrom(
      [&](int nStep) {
        return MeasuredResiduaryError(oMetric, dFroudeStep * nStep);
      },
      dFn);
}

}  // namespace

SpeedOutOfRange::SpeedOutOfRange(double dSpeedAsked, double dFroudeOfSpeed,
                                 double dLwl)
    : std::out_of_range(sOutOfRange(dSpeedAsked, dFroudeOfSpeed, dLwl)),
      dSpeed(dSpeedAsked),
      dFroude(dFroudeOfSpeed),
      dLowKnots(dMetresPerSecondToKnots(dLowestFroude * dSqrtGL(dLwl))),
      dHighKnots(dMetresPerSecondToKnots(dHighestFroude * dSqrtGL(dLwl))) {}

SpeedPoint SpeedPointOf(const Project &oMetric, const PreparedRows &oRows,
                        double dFn) {
  SpeedPoint oPoint;
  oPoint.oRow = RowOf(oMetric, oRows, dFn);
  if (!oRows.bCurve) {
    oPoint.oError = ErrorAt(oMetric, dFn);
    return oPoint;
  }
  oPoint.oError = ErrorFrom(
      [&](int nStep) {
        return nStep >= 0 && nStep < nPreparedSteps
                   ? oRows.aoError[static_cast<std::size_t>(nStep)]
                   : MeasuredResiduaryError(oMetric, dFroudeStep * nStep);
      },
      dFn);
  return oPoint;
}

SpeedPoint SpeedPointAtFroude(const Project &oMetric, double dFn) {
  SpeedPoint oPoint;
  oPoint.oRow = ResistanceAt(oMetric, dFn);
  oPoint.oError = ErrorAt(oMetric, dFn);
  return oPoint;
}

bool bFroudeAtSpeed(const Project &oMetric, double dSpeed, double *pdFroude) {
  const double dLwl = oMetric.oHD.dLwl;
  if (!(dLwl > 0.0)) {
    *pdFroude = dLowestFroude;
    return true;
  }
  const double dFn = dSpeed / dSqrtGL(dLwl);
  *pdFroude = dFn;
  return bCoveredFroude(dFn, pdFroude);
}

double dFroudeInRange(const Project &oMetric, double dFn) {
  double dTaken = dFn;
  if (!bCoveredFroude(dFn, &dTaken)) {
    const double dLwl = oMetric.oHD.dLwl;
    throw SpeedOutOfRange(dLwl > 0.0 ? dFn * dSqrtGL(dLwl) : 0.0, dFn, dLwl);
  }
  return dTaken;
}

double dFroudeAtSpeed(const Project &oMetric, double dSpeed) {
  double dFn = 0.0;
  if (!bFroudeAtSpeed(oMetric, dSpeed, &dFn)) {
    throw SpeedOutOfRange(dSpeed, dFn, oMetric.oHD.dLwl);
  }
  return dFn;
}

SpeedPoint ResistanceAtSpeed(const Project &oMetric, double dSpeed) {
  // For a Lwl that is not positive, its checks name the length.
  return SpeedPointAtFroude(oMetric, dFroudeAtSpeed(oMetric, dSpeed));
}

}  // namespace kelvaron
