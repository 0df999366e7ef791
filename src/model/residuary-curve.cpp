// The residuary resistance between the rows of the regression, and the
// curves through points it is chosen from. Every curve is a cubic between
// two neighbouring points, given by the values and slopes at its ends; the
// kinds differ only in the slopes.
#include "model/residuary-curve.h"

#include <algorithm>
#include <cmath>

#include "model/froude-number.h"

namespace kelvaron {
namespace {

constexpr double dNan = NAN;

// Grid steps of 0.025 of the first and the last row of each table.
constexpr int nLowFirstStep = 5;    // Fn 0.125
constexpr int nLowLastStep = 18;    // Fn 0.450
constexpr int nHighFirstStep = 19;  // Fn 0.475
constexpr int nHighLastStep = 30;   // Fn 0.750
constexpr int nLowRows = nLowLastStep - nLowFirstStep + 1;
constexpr int nHighRows = nHighLastStep - nHighFirstStep + 1;
// The rows' band in grid steps.
constexpr double dStepTolerance = dRowTolerance / dFroudeStep;

double dSecant(const double *pdX, const double *pdY, int n) {
  return (pdY[n + 1] - pdY[n]) / (pdX[n + 1] - pdX[n]);
}

double dWidth(const double *pdX, int n) { return pdX[n + 1] - pdX[n]; }

// The value at t (0..1) of the cubic from (y0, slope m0) to (y1, slope m1)
// over an interval of width dH.
double dHermite(double dY0, double dY1, double dM0, double dM1, double dH,
                double dT) {
  if (dT == 0.0) return dY0;
  if (dT == 1.0) return dY1;
  const double dT2 = dT * dT, dT3 = dT2 * dT;
  return (2.0 * dT3 - 3.0 * dT2 + 1.0) * dY0 +
         (dT3 - 2.0 * dT2 + dT) * dH * dM0 + (-2.0 * dT3 + 3.0 * dT2) * dY1 +
         (dT3 - dT2) * dH * dM1;
}

// The slope at an end point from the parabola through the first three
// points, kept to the sign of the end secant and, where the secants turn,
// within three times it: no overshoot at the ends. dH0, dS0 belong to the
// end interval, dH1, dS1 to its neighbour.
double dEndSlope(double dH0, double dH1, double dS0, double dS1) {
  double dM = ((2.0 * dH0 + dH1) * dS0 - dH0 * dS1) / (dH0 + dH1);
  if (dM * dS0 <= 0.0) return 0.0;
  if (dS0 * dS1 < 0.0 && std::fabs(dM) > 3.0 * std::fabs(dS0)) {
    return 3.0 * dS0;
  }
  return dM;
}

// The secants of intervals nFrom .. nTo (those that exist) into pdS at
// their indices: each computed once for all the slopes that read it.
void Secants(const double *pdX, const double *pdY, int nPoints, int nFrom,
             int nTo, double *pdS) {
  for (int n = std::max(nFrom, 0); n <= std::min(nTo, nPoints - 2); ++n) {
    pdS[n] = dSecant(pdX, pdY, n);
  }
}

// The end slopes of the monotone kinds; nAt is 0 or nPoints - 1. pdS holds
// the secants of the two intervals at that end.
double dMonotoneEndSlope(const double *pdX, const double *pdS, int nPoints,
                         int nAt) {
  if (nAt == 0) {
    return dEndSlope(dWidth(pdX, 0), dWidth(pdX, 1), pdS[0], pdS[1]);
  }
  return dEndSlope(dWidth(pdX, nPoints - 2), dWidth(pdX, nPoints - 3),
                   pdS[nPoints - 2], pdS[nPoints - 3]);
}

// Fritsch and Carlson's first step: the slope of the parabola through the
// point and its neighbours, zero where the secants change sign. pdS holds
// the secants of intervals nAt - 1 and nAt (at an end, the end's two).
double dThreePointSlope(const double *pdX, const double *pdS, int nPoints,
                        int nAt) {
  if (nAt == 0 || nAt == nPoints - 1) {
    return dMonotoneEndSlope(pdX, pdS, nPoints, nAt);
  }
  const double dS0 = pdS[nAt - 1], dS1 = pdS[nAt];
  if (dS0 * dS1 <= 0.0) return 0.0;
  const double dH0 = dWidth(pdX, nAt - 1), dH1 = dWidth(pdX, nAt);
  return (dH1 * dS0 + dH0 * dS1) / (dH0 + dH1);
}

// Their second step: on each interval beside the point, both end slopes
// over the secant (alpha, beta) brought inside the circle of radius 3,
// where the cubic is monotone; a flat interval takes flat ends. Taking the
// smaller factor of the two intervals keeps both inside their circles.
// pdS holds the secants of intervals nAt - 1 and nAt, pdM the first step's
// slopes of points nAt - 1 .. nAt + 1.
double dLimitedSlope(const double *pdS, const double *pdM, int nPoints,
                     int nAt) {
  double dFactor = 1.0;
  for (int nLeft = std::max(nAt - 1, 0); nLeft <= std::min(nAt, nPoints - 2);
       ++nLeft) {
    const double dS = pdS[nLeft];
    if (dS == 0.0) return 0.0;
    const double dAlpha = pdM[nLeft] / dS;
    const double dBeta = pdM[nLeft + 1] / dS;
    const double dRadius2 = dAlpha * dAlpha + dBeta * dBeta;
    if (dRadius2 > 9.0) dFactor = std::min(dFactor, 3.0 / std::sqrt(dRadius2));
  }
  return pdM[nAt] * dFactor;
}

// The first step's slopes of points nFrom .. nTo (those that exist) into
// pdM at their indices; pdS holds the secants of intervals nFrom - 1 ..
// nTo, which include the two at an end.
void ThreePointSlopes(const double *pdX, const double *pdS, int nPoints,
                      int nFrom, int nTo, double *pdM) {
  for (int n = std::max(nFrom, 0); n <= std::min(nTo, nPoints - 1); ++n) {
    pdM[n] = dThreePointSlope(pdX, pdS, nPoints, n);
  }
}

double dFritschCarlsonSlope(const double *pdX, const double *pdY, int nPoints,
                            int nAt) {
  double adS[nCurveMaxPoints], adM[nCurveMaxPoints];
  Secants(pdX, pdY, nPoints, nAt - 2, nAt + 1, adS);
  ThreePointSlopes(pdX, adS, nPoints, nAt - 1, nAt + 1, adM);
  return dLimitedSlope(adS, adM, nPoints, nAt);
}

// The harmonic mean of the two secants, each weighted by the other
// interval's width: monotone without a second step.
double dFritschButlandSlope(const double *pdX, const double *pdY, int nPoints,
                            int nAt) {
  double adS[nCurveMaxPoints];
  Secants(pdX, pdY, nPoints, nAt - 2, nAt + 1, adS);
  if (nAt == 0 || nAt == nPoints - 1) {
    return dMonotoneEndSlope(pdX, adS, nPoints, nAt);
  }
  const double dS0 = adS[nAt - 1], dS1 = adS[nAt];
  if (dS0 * dS1 <= 0.0) return 0.0;
  const double dH0 = dWidth(pdX, nAt - 1), dH1 = dWidth(pdX, nAt);
  const double dW0 = 2.0 * dH1 + dH0, dW1 = dH1 + 2.0 * dH0;
  return (dW0 + dW1) / (dW0 / dS0 + dW1 / dS1);
}

// The natural spline's slope from its second derivatives, which solve the
// tridiagonal system of equal slopes and curvatures at the inner points.
double dNaturalSplineSlope(const double *pdX, const double *pdY, int nPoints,
                           int nAt) {
  double adCurvature[nCurveMaxPoints] = {};
  double adDiagonal[nCurveMaxPoints] = {}, adRight[nCurveMaxPoints] = {};
  for (int n = 1; n < nPoints - 1; ++n) {
    adDiagonal[n] = 2.0 * (dWidth(pdX, n - 1) + dWidth(pdX, n));
    adRight[n] = 6.0 * (dSecant(pdX, pdY, n) - dSecant(pdX, pdY, n - 1));
    if (n > 1) {
      // Eliminate the point's left neighbour (Thomas's algorithm).
      const double dRatio = dWidth(pdX, n - 1) / adDiagonal[n - 1];
      adDiagonal[n] -= dRatio * dWidth(pdX, n - 1);
      adRight[n] -= dRatio * adRight[n - 1];
    }
  }
  for (int n = nPoints - 2; n >= 1; --n) {
    adCurvature[n] =
        (adRight[n] - dWidth(pdX, n) * adCurvature[n + 1]) / adDiagonal[n];
  }
  if (nAt == nPoints - 1) {
    const double dH = dWidth(pdX, nAt - 1);
    return dSecant(pdX, pdY, nAt - 1) +
           dH * (adCurvature[nAt - 1] + 2.0 * adCurvature[nAt]) / 6.0;
  }
  const double dH = dWidth(pdX, nAt);
  return dSecant(pdX, pdY, nAt) -
         dH * (2.0 * adCurvature[nAt] + adCurvature[nAt + 1]) / 6.0;
}

// Akima's slope: the secants on either side weighted by how much the
// secants change on the other side; past the ends the secants continue
// straight on.
double dAkimaSlope(const double *pdX, const double *pdY, int nPoints, int nAt) {
  auto Secant = [&](int n) -> double {
    if (n < 0)
      return (1 - n) * dSecant(pdX, pdY, 0) - (-n) * dSecant(pdX, pdY, 1);
    if (n > nPoints - 2) {
      const int nOver = n - (nPoints - 2);
      return (1 + nOver) * dSecant(pdX, pdY, nPoints - 2) -
             nOver * dSecant(pdX, pdY, nPoints - 3);
    }
    return dSecant(pdX, pdY, n);
  };
  const double dW0 = std::fabs(Secant(nAt + 1) - Secant(nAt));
  const double dW1 = std::fabs(Secant(nAt - 1) - Secant(nAt - 2));
  if (dW0 + dW1 == 0.0) return 0.5 * (Secant(nAt - 1) + Secant(nAt));
  return (dW0 * Secant(nAt - 1) + dW1 * Secant(nAt)) / (dW0 + dW1);
}

// The Froude numbers (as grid steps) of one table's rows, and the residuary
// resistance of rows nFrom .. nTo: the rows a curve's slopes read between
// two rows (two either side of them), rather than all 14. The others are
// "nan", so that a slope that read one would show it.
void TableRows(const ResiduaryForm &oForm, int nFirstStep, int nRows, int nFrom,
               int nTo, double *pdX, double *pdY) {
  const int nFirstRow = nFirstStep == nLowFirstStep ? 0 : nLowRows;
  for (int n = 0; n < nRows; ++n) {
    pdX[n] = nFirstStep + n;
    pdY[n] = dNan;
  }
  const int nFirst = std::max(nFrom, 0), nLast = std::min(nTo, nRows - 1);
  if (nFirst <= nLast) {
    ResiduaryRows(oForm, nFirstRow + nFirst, nFirstRow + nLast, pdY + nFirst);
  }
}

// The natural spline's slopes depend on every point; the other kinds' on
// the neighbours within two of the interval (ends: the three end points).
bool bReadsEveryPoint(CurveKind eKind) {
  return eKind == CurveKind::kNaturalSpline;
}

// The ends of the bridge from the lower table's last row to the upper
// table's first, one grid step apart: their values and slopes.
struct BridgeEnds {
  double dY0, dY1, dM0, dM1;
};

BridgeEnds BridgeEndsOf(const ResiduaryForm &oForm, CurveKind eKind) {
  double adXLow[nLowRows], adYLow[nLowRows];
  double adXHigh[nHighRows], adYHigh[nHighRows];
  // The slopes at the lower table's last row and the upper one's first.
  const bool bEvery = bReadsEveryPoint(eKind);
  TableRows(oForm, nLowFirstStep, nLowRows, bEvery ? 0 : nLowRows - 3,
            nLowRows - 1, adXLow, adYLow);
  TableRows(oForm, nHighFirstStep, nHighRows, 0, bEvery ? nHighRows - 1 : 2,
            adXHigh, adYHigh);
  BridgeEnds o{adYLow[nLowRows - 1], adYHigh[0], 0.0, 0.0};
  if (eKind == CurveKind::kStraight) return o;
  const double dJump = o.dY1 - o.dY0;
  o.dM0 = dCurveSlope(eKind, adXLow, adYLow, nLowRows, nLowRows - 1);
  o.dM1 = dCurveSlope(eKind, adXHigh, adYHigh, nHighRows, 0);
  // A slope against the jump would overshoot it: flat instead; slopes too
  // steep for the jump are brought inside the circle of radius 3.
  if (!(o.dM0 * dJump > 0.0)) o.dM0 = 0.0;
  if (!(o.dM1 * dJump > 0.0)) o.dM1 = 0.0;
  if (dJump != 0.0) {
    const double dAlpha = o.dM0 / dJump, dBeta = o.dM1 / dJump;
    const double dRadius2 = dAlpha * dAlpha + dBeta * dBeta;
    if (dRadius2 > 9.0) {
      o.dM0 *= 3.0 / std::sqrt(dRadius2);
      o.dM1 *= 3.0 / std::sqrt(dRadius2);
    }
  }
  return o;
}

// The bridge at dT (0..1) of the way.
double dBridgeAt(const BridgeEnds &o, CurveKind eKind, double dT) {
  if (eKind == CurveKind::kStraight) return o.dY0 + dT * (o.dY1 - o.dY0);
  return dHermite(o.dY0, o.dY1, o.dM0, o.dM1, 1.0, dT);
}

// The curve at dX through points pdX, pdY, the slopes at the ends of the
// interval that holds dX from fnSlopes(n, &dM0, &dM1) for interval n.
template <typename Slopes>
double dCurveWith(CurveKind eKind, const double *pdX, const double *pdY,
                  int nPoints, double dX, const Slopes &fnSlopes) {
  if (nPoints < 2 || nPoints > nCurveMaxPoints || std::isnan(dX)) return dNan;
  if (dX <= pdX[0]) return pdY[0];
  if (dX >= pdX[nPoints - 1]) return pdY[nPoints - 1];
  // The interval [n, n + 1] that holds dX.
  const int n =
      static_cast<int>(std::upper_bound(pdX, pdX + nPoints, dX) - pdX) - 1;
  const double dH = dWidth(pdX, n);
  const double dT = (dX - pdX[n]) / dH;
  if (eKind == CurveKind::kStraight) {
    return dT == 0.0 ? pdY[n] : pdY[n] + dT * (pdY[n + 1] - pdY[n]);
  }
  double dM0, dM1;
  fnSlopes(n, &dM0, &dM1);
  return dHermite(pdY[n], pdY[n + 1], dM0, dM1, dH, dT);
}

// The residuary curve at dFn from a source of its rows (dRow), its bridge
// (dBridge) and its curve within one table (dBetween).
template <typename Source>
double dResiduaryFrom(const Source &oSource, double dFn) {
  // The table's checks and, at a row, its value.
  const int nTableRow = nResiduaryRow(dFn);
  const int nRow = nResiduaryRowAt(dFn);
  if (nRow >= 0) return oSource.dRow(nRow);
  const double dSteps = dFn / dFroudeStep;
  const double dLeft = std::floor(dSteps);
  if (dLeft >= nHighLastStep) return oSource.dRow(nTableRow);
  // The grid steps with the rows' bands taken out: 0 at the edge of the
  // left row's band, 1 at the edge of the right one's.
  const double dT =
      (dSteps - dLeft - dStepTolerance) / (1.0 - 2.0 * dStepTolerance);
  const int nLeft = static_cast<int>(dLeft);
  if (nLeft == nLowLastStep) return oSource.dBridge(dT);
  const bool bLow = nLeft < nLowLastStep;
  return oSource.dBetween(bLow, nLeft - (bLow ? nLowFirstStep : nHighFirstStep),
                          nLeft + dT);
}

// The rows a Froude number reads, computed for it alone.
struct RowsOnDemand {
  const ResiduaryForm &oForm;
  CurveKind eKind;
  double dRow(int nRow) const { return dResiduaryAt(oForm, nRow); }
  double dBridge(double dT) const {
    return dBridgeAt(BridgeEndsOf(oForm, eKind), eKind, dT);
  }
  double dBetween(bool bLow, int nInterval, double dX) const {
    const int nFirstStep = bLow ? nLowFirstStep : nHighFirstStep;
    const int nRows = bLow ? nLowRows : nHighRows;
    double adX[nLowRows], adY[nLowRows];
    // One row more either side: a Froude number on the edge of a row's
    // band can fall, by its last bit, into the interval before, whose
    // slopes read a row further.
    const bool bEvery = bReadsEveryPoint(eKind);
    TableRows(oForm, nFirstStep, nRows, bEvery ? 0 : nInterval - 3,
              bEvery ? nRows - 1 : nInterval + 4, adX, adY);
    return dCurveAt(eKind, adX, adY, nRows, dX);
  }
};

// The rows and slopes of a prepared curve.
struct RowsPrepared {
  const ResiduaryCurve &oCurve;
  double dRow(int nRow) const {
    return nRow < nLowRows ? oCurve.adLow[nRow]
                           : oCurve.adHigh[nRow - nLowRows];
  }
  double dBridge(double dT) const {
    const BridgeEnds oEnds{oCurve.dBridgeY0, oCurve.dBridgeY1, oCurve.dBridgeM0,
                           oCurve.dBridgeM1};
    return dBridgeAt(oEnds, oCurve.eKind, dT);
  }
  double dBetween(bool bLow, int, double dX) const {
    const double *pdY = bLow ? oCurve.adLow : oCurve.adHigh;
    const double *pdM = bLow ? oCurve.adLowSlope : oCurve.adHighSlope;
    return dCurveWith(oCurve.eKind, bLow ? oCurve.adLowX : oCurve.adHighX, pdY,
                      bLow ? nLowRows : nHighRows, dX,
                      [pdM](int n, double *pdM0, double *pdM1) {
                        *pdM0 = pdM[n];
                        *pdM1 = pdM[n + 1];
                      });
  }
};

}  // namespace

const char *pchCurveName(CurveKind eKind) {
  switch (eKind) {
    case CurveKind::kStraight:
      return "straight lines";
    case CurveKind::kFritschCarlson:
      return "Fritsch-Carlson";
    case CurveKind::kFritschButland:
      return "Fritsch-Butland";
    case CurveKind::kNaturalSpline:
      return "natural spline";
    case CurveKind::kAkima:
      return "Akima";
  }
  return "";
}

double dCurveSlope(CurveKind eKind, const double *pdX, const double *pdY,
                   int nPoints, int nAt) {
  if (nPoints < 2 || nPoints > nCurveMaxPoints || nAt < 0 || nAt >= nPoints) {
    return dNan;
  }
  if (nPoints == 2) return dSecant(pdX, pdY, 0);
  switch (eKind) {
    case CurveKind::kStraight:
      // A straight line has no slope at a point between two lines; this is
      // the left one's, the right one's at the first point.
      return dSecant(pdX, pdY, nAt == 0 ? 0 : nAt - 1);
    case CurveKind::kFritschCarlson:
      return dFritschCarlsonSlope(pdX, pdY, nPoints, nAt);
    case CurveKind::kFritschButland:
      return dFritschButlandSlope(pdX, pdY, nPoints, nAt);
    case CurveKind::kNaturalSpline:
      return dNaturalSplineSlope(pdX, pdY, nPoints, nAt);
    case CurveKind::kAkima:
      return dAkimaSlope(pdX, pdY, nPoints, nAt);
  }
  return dNan;
}

double dCurveAt(CurveKind eKind, const double *pdX, const double *pdY,
                int nPoints, double dX) {
  return dCurveWith(eKind, pdX, pdY, nPoints, dX,
                    [&](int n, double *pdM0, double *pdM1) {
                      if (eKind == CurveKind::kFritschCarlson && nPoints > 2) {
                        // The two end slopes share the first step's slopes of n
                        // and n + 1.
                        double adS[nCurveMaxPoints], adM[nCurveMaxPoints];
                        Secants(pdX, pdY, nPoints, n - 2, n + 2, adS);
                        ThreePointSlopes(pdX, adS, nPoints, n - 1, n + 2, adM);
                        *pdM0 = dLimitedSlope(adS, adM, nPoints, n);
                        *pdM1 = dLimitedSlope(adS, adM, nPoints, n + 1);
                        return;
                      }
                      *pdM0 = dCurveSlope(eKind, pdX, pdY, nPoints, n);
                      *pdM1 = dCurveSlope(eKind, pdX, pdY, nPoints, n + 1);
                    });
}

int nResiduaryRowAt(double dFn) {
  const double dSteps = std::floor(dFn / dFroudeStep + 0.5);
  if (!(dSteps >= nLowFirstStep && dSteps <= nHighLastStep)) return -1;
  if (!(std::fabs(dFn - dSteps * dFroudeStep) <= dRowTolerance)) return -1;
  return static_cast<int>(dSteps) - nLowFirstStep;
}

bool bResiduaryCurveReadsUpper(double dFn) {
  const int nRow = nResiduaryRowAt(dFn);
  if (nRow >= 0) return nRow >= nLowRows;
  return !(std::floor(dFn / dFroudeStep) < nLowLastStep);
}

double dResiduaryCurve(const ResiduaryForm &oForm, double dFn,
                       CurveKind eKind) {
  return dResiduaryFrom(RowsOnDemand{oForm, eKind}, dFn);
}

ResiduaryCurve PrepareResiduaryCurve(const ResiduaryForm &oForm,
                                     CurveKind eKind) {
  ResiduaryCurve o{};
  o.eKind = eKind;
  TableRows(oForm, nLowFirstStep, nLowRows, 0, nLowRows - 1, o.adLowX, o.adLow);
  TableRows(oForm, nHighFirstStep, nHighRows, 0, nHighRows - 1, o.adHighX,
            o.adHigh);
  if (eKind != CurveKind::kStraight) {
    for (int n = 0; n < nLowRows; ++n) {
      o.adLowSlope[n] = dCurveSlope(eKind, o.adLowX, o.adLow, nLowRows, n);
    }
    for (int n = 0; n < nHighRows; ++n) {
      o.adHighSlope[n] = dCurveSlope(eKind, o.adHighX, o.adHigh, nHighRows, n);
    }
  }
  const BridgeEnds oEnds = BridgeEndsOf(oForm, eKind);
  o.dBridgeY0 = oEnds.dY0;
  o.dBridgeY1 = oEnds.dY1;
  o.dBridgeM0 = oEnds.dM0;
  o.dBridgeM1 = oEnds.dM1;
  return o;
}

double dResiduaryCurve(const ResiduaryCurve &oCurve, double dFn) {
  return dResiduaryFrom(RowsPrepared{oCurve}, dFn);
}

}  // namespace kelvaron
