// The resistance at a speed: the Froude number of the speed on the hull,
// the components there with the continuous residuary resistance, the
// effective power and the measured error band.
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/froude-number.h"
#include "model/residuary-curve.h"

namespace kelvaron {
namespace {

double dSqrtGL(double dLwl) { return std::sqrt(dGravity * dLwl); }

std::string sOutOfRange(double dSpeed, double dFroude, double dLwl) {
  char szText[320];
  std::snprintf(szText, sizeof szText,
                "%.2f kn (%.3f m/s) is Fn %.4f on Lwl %.2f m: outside the "
                "model's range, %.2f to %.2f kn (Fn %.3f to %.3f)",
                dMetresPerSecondToKnots(dSpeed), dSpeed, dFroude, dLwl,
                dMetresPerSecondToKnots(dLowestFroude * dSqrtGL(dLwl)),
                dMetresPerSecondToKnots(dHighestFroude * dSqrtGL(dLwl)),
                dLowestFroude, dHighestFroude);
  return szText;
}

// The tank's RMS error at dFn: a row's own, between two measured rows the
// straight line between theirs.
ResiduaryError ErrorAt(const Project &oMetric, double dFn) {
  const int nRow = nResiduaryRowAt(dFn);
  if (nRow >= 0) {
    return MeasuredResiduaryError(oMetric, dFroudeStep * (nRow + 5));
  }
  const double dLeft = std::floor(dFn / dFroudeStep);
  const ResiduaryError oLeft =
      MeasuredResiduaryError(oMetric, dFroudeStep * dLeft);
  const ResiduaryError oRight =
      MeasuredResiduaryError(oMetric, dFroudeStep * (dLeft + 1.0));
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

}  // namespace

SpeedOutOfRange::SpeedOutOfRange(double dSpeedAsked, double dFroudeOfSpeed,
                                 double dLwl)
    : std::out_of_range(sOutOfRange(dSpeedAsked, dFroudeOfSpeed, dLwl)),
      dSpeed(dSpeedAsked),
      dFroude(dFroudeOfSpeed),
      dLowKnots(dMetresPerSecondToKnots(dLowestFroude * dSqrtGL(dLwl))),
      dHighKnots(dMetresPerSecondToKnots(dHighestFroude * dSqrtGL(dLwl))) {}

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
  if (!(dFn >= dLowestFroude - dRowTolerance &&
        dFn <= dHighestFroude + dRowTolerance)) {
    return false;
  }
  // Within the first row's band below 0.125 is that row.
  *pdFroude = std::fmax(dFn, dLowestFroude);
  return true;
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
