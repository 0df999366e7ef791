// Curves through points (x, y), for those who choose how the residuary
// resistance runs between the rows of its tables: the validation measures
// each kind against the towing tank by leaving tank rows out, and the model
// draws its residuary curve with the kind chosen that way.
#ifndef KELVARON_CURVES_H_
#define KELVARON_CURVES_H_

namespace kelvaron {

// Curves through points (x, y), x strictly increasing: the candidates for
// the residuary resistance between its rows. Every kind passes through
// every point exactly and is a cubic (or straight line) between two
// neighbouring points, made of the values and slopes at its ends.
enum class CurveKind {
  kStraight,        // straight lines between the points
  kFritschCarlson,  // monotone cubic: three-point slopes, limited to the
                    // circle of radius 3 (Fritsch and Carlson, 1980)
  kFritschButland,  // monotone cubic: weighted harmonic mean of the secants
                    // (Fritsch and Butland, 1984)
  kNaturalSpline,   // cubic spline, no curvature at the end points
  kAkima,           // Akima's local slopes (1970)
};
inline constexpr int nCurveKinds = 5;
// "straight lines", "Fritsch-Carlson", ...
const char *pchCurveName(CurveKind eKind);

// The most points a curve takes.
inline constexpr int nCurveMaxPoints = 32;

// The curve's slope at point nAt (0 <= nAt < nPoints).
// Precondition: 2 <= nPoints <= nCurveMaxPoints; otherwise "nan".
double dCurveSlope(CurveKind eKind, const double *pdX, const double *pdY,
                   int nPoints, int nAt);

// The curve's value at dX; outside the points it holds the end value.
// Precondition: 2 <= nPoints <= nCurveMaxPoints; otherwise "nan".
double dCurveAt(CurveKind eKind, const double *pdX, const double *pdY,
                int nPoints, double dX);

// The model's residuary curve, chosen by leaving each tank row out in turn
// (validation/REPORT.md).
inline constexpr CurveKind eResiduaryCurve = CurveKind::kFritschCarlson;

}  // namespace kelvaron

#endif  // KELVARON_CURVES_H_
