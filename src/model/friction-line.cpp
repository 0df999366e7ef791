// Frictional resistance coefficient after the ITTC-1957 correlation line.
#include "model/friction-line.h"

#include <cmath>
#include <limits>

#include "model/check.h"

namespace kelvaron {
namespace {
constexpr double dKinematicViscosity = 1.0e-6;  // water, m2/s

// The logarithm of a negative Reynolds number (a negative chord) is not a
// number; which sign its "nan" carries differs between builds of the C
// library (a static one gives "-nan"), so it is given here, the same
// everywhere: the "nan" that the result files show.
double dLog10(double dValue) {
  if (dValue < 0.0) return std::numeric_limits<double>::quiet_NaN();
  return std::log10(dValue);
}

// The last few coefficients by their Reynolds number, for each thread: a
// sweep at one speed meets the same keel and rudder Reynolds numbers in
// design after design, and the logarithm and the power are the costliest
// part of a design. A hit is the very value the line gives for that
// number; "nan" never matches, so it is always computed.
struct RecentCoefficients {
  double adRn[4];
  double adCf[4];
  unsigned nNext;
};
constexpr double dNoRn = std::numeric_limits<double>::quiet_NaN();
thread_local RecentCoefficients oRecent = {
    {dNoRn, dNoRn, dNoRn, dNoRn}, {0.0, 0.0, 0.0, 0.0}, 0u};
}  // namespace

double dReynoldsNumber(double dV, double dChord) {
  return dV * dChord / dKinematicViscosity;
}

double dFrictionCoeff(double dV, double dChord) {
  const double dRn = dReynoldsNumber(dV, dChord);
  CHECK(dRn != 0.0, oCheckReynolds);
  for (unsigned n = 0; n < 4; ++n) {
    if (oRecent.adRn[n] == dRn) return oRecent.adCf[n];
  }
  double dLogRN = dLog10(dRn);
  CHECK(dLogRN != 2.0, oCheckFrictionPole);
  const double dCf = 0.075 / std::pow(dLogRN - 2.0, 2.0);
  oRecent.adRn[oRecent.nNext] = dRn;
  oRecent.adCf[oRecent.nNext] = dCf;
  oRecent.nNext = (oRecent.nNext + 1u) % 4u;
  return dCf;
}
}  // namespace kelvaron
