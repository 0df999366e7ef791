// One-dimensional root and maximum searches.
#include "model/root-search.h"

#include <cmath>
#include <utility>

namespace kelvaron {

double dBrentRoot(const std::function<double(double)> &f, double dA, double dB,
                  double dFa, double dFb, double dTolerance) {
  if (dFa == 0.0) return dA;
  if (dFb == 0.0) return dB;
  double dC = dA, dFc = dFa, dD = dB - dA, dE = dD;
  for (int nIteration = 0; nIteration < 200; ++nIteration) {
    if ((dFb > 0.0) == (dFc > 0.0)) {
      dC = dA, dFc = dFa, dD = dB - dA, dE = dD;
    }
    if (std::fabs(dFc) < std::fabs(dFb)) {
      dA = dB, dB = dC, dC = dA;
      dFa = dFb, dFb = dFc, dFc = dFa;
    }
    const double dTol = 2.0 * 1e-16 * std::fabs(dB) + 0.5 * dTolerance;
    const double dM = 0.5 * (dC - dB);
    if (std::fabs(dM) <= dTol || dFb == 0.0) return dB;
    if (std::fabs(dE) >= dTol && std::fabs(dFa) > std::fabs(dFb)) {
      // Inverse quadratic interpolation, or the secant with two points.
      double dP, dQ;
      const double dS = dFb / dFa;
      if (dA == dC) {
        dP = 2.0 * dM * dS;
        dQ = 1.0 - dS;
      } else {
        const double dQa = dFa / dFc, dR = dFb / dFc;
        dP = dS * (2.0 * dM * dQa * (dQa - dR) - (dB - dA) * (dR - 1.0));
        dQ = (dQa - 1.0) * (dR - 1.0) * (dS - 1.0);
      }
      if (dP > 0.0)
        dQ = -dQ;
      else
        dP = -dP;
      if (2.0 * dP <
          std::fmin(3.0 * dM * dQ - std::fabs(dTol * dQ), std::fabs(dE * dQ))) {
        dE = dD;
        dD = dP / dQ;
      } else {
        dD = dM, dE = dM;
      }
    } else {
      dD = dM, dE = dM;
    }
    dA = dB, dFa = dFb;
    dB += std::fabs(dD) > dTol ? dD : (dM > 0.0 ? dTol : -dTol);
    dFb = f(dB);
  }
  return dB;
}

double dGoldenMaximum(const std::function<double(double)> &f, double dA,
                      double dB, double dTolerance) {
  const double dRatio = 0.5 * (std::sqrt(5.0) - 1.0);
  double dX1 = dB - dRatio * (dB - dA), dX2 = dA + dRatio * (dB - dA);
  double dF1 = f(dX1), dF2 = f(dX2);
  while (dB - dA > dTolerance) {
    if (dF1 < dF2) {
      dA = dX1, dX1 = dX2, dF1 = dF2;
      dX2 = dA + dRatio * (dB - dA);
      dF2 = f(dX2);
    } else {
      dB = dX2, dX2 = dX1, dF2 = dF1;
      dX1 = dB - dRatio * (dB - dA);
      dF1 = f(dX1);
    }
  }
  return dF1 > dF2 ? dX1 : dX2;
}

}  // namespace kelvaron
