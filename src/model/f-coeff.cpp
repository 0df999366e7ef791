// Frictional resistance coefficient after the ITTC-1957 correlation line.
#include "model/f-coeff.h"

#include <cmath>
#include <limits>

#include "model/check.h"

namespace kelvaron {
namespace {
constexpr double dKinematicViscosity = 1.0e-6;  // water, m2/s

// The logarithm of a negative Reynolds number (a negative chord) is not a
// number; which sign its "nan" carries differs between builds of the C
// library (a static one gives "-nan"), so it is given here, the same
// everywhere: the "nan" the result files have always shown.
double dLog10(double dValue) {
  if (dValue < 0.0) return std::numeric_limits<double>::quiet_NaN();
  return std::log10(dValue);
}
}  // namespace

double dReynoldsNumber(double dV, double dChord) {
  return dV * dChord / dKinematicViscosity;
}

double dFrictionCoeff(double dV, double dChord) {
  CHECK(dReynoldsNumber(dV, dChord) != 0.0, oCheckReynolds);
  double dLogRN = dLog10(dReynoldsNumber(dV, dChord));
  CHECK(dLogRN != 2.0, oCheckFrictionPole);
  return 0.075 / std::pow(dLogRN - 2.0, 2.0);
}
}  // namespace kelvaron
