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

namespace {

// Brent's localmin on -f from the best point dX of [dA, dB] found so far
// and the two next best dW and dV (any of them the same point), their
// values known; dE is the step before last, which bounds the first
// parabolic step.
double dBrentFrom(const std::function<double(double)> &f, double dA, double dB,
                  double dX, double dFx, double dW, double dFw, double dV,
                  double dFv, double dE, double dTolerance) {
  const double dGolden = 0.5 * (3.0 - std::sqrt(5.0));
  double dD = 0.0;
  for (int nIteration = 0; nIteration < 100; ++nIteration) {
    const double dM = 0.5 * (dA + dB);
    const double dTol = 1e-10 * std::fabs(dX) + dTolerance / 3.0;
    if (std::fabs(dX - dM) <= 2.0 * dTol - 0.5 * (dB - dA)) break;
    bool bGolden = true;
    if (std::fabs(dE) > dTol) {
      double dR = (dX - dW) * (dFx - dFv);
      double dQ = (dX - dV) * (dFx - dFw);
      double dP = (dX - dV) * dQ - (dX - dW) * dR;
      dQ = 2.0 * (dQ - dR);
      if (dQ > 0.0)
        dP = -dP;
      else
        dQ = -dQ;
      if (std::fabs(dP) < std::fabs(0.5 * dQ * dE) && dP > dQ * (dA - dX) &&
          dP < dQ * (dB - dX)) {
        dE = dD;
        dD = dP / dQ;
        const double dU = dX + dD;
        if (dU - dA < 2.0 * dTol || dB - dU < 2.0 * dTol) {
          dD = dX < dM ? dTol : -dTol;
        }
        bGolden = false;
      }
    }
    if (bGolden) {
      dE = (dX < dM ? dB : dA) - dX;
      dD = dGolden * dE;
    }
    const double dU =
        dX + (std::fabs(dD) >= dTol ? dD : (dD > 0.0 ? dTol : -dTol));
    const double dFu = -f(dU);
    if (dFu <= dFx) {
      (dU < dX ? dB : dA) = dX;
      dV = dW, dFv = dFw, dW = dX, dFw = dFx, dX = dU, dFx = dFu;
    } else {
      (dU < dX ? dA : dB) = dU;
      if (dFu <= dFw || dW == dX) {
        dV = dW, dFv = dFw, dW = dU, dFw = dFu;
      } else if (dFu <= dFv || dV == dX || dV == dW) {
        dV = dU, dFv = dFu;
      }
    }
  }
  return dX;
}

}  // namespace

double dBrentMaximum(const std::function<double(double)> &f, double dA,
                     double dB, double dTolerance) {
  // Brent's localmin on -f: golden-section steps where a parabola through
  // the best three points would not help.
  const double dX = dA + 0.5 * (3.0 - std::sqrt(5.0)) * (dB - dA);
  const double dFx = -f(dX);
  return dBrentFrom(f, dA, dB, dX, dFx, dX, dFx, dX, dFx, 0.0, dTolerance);
}

double dBrentMaximum(const std::function<double(double)> &f, const Bracket &o,
                     double dTolerance) {
  // The ends are points already evaluated: with the middle they give the
  // first parabola at once, where a search from nothing spends its first
  // steps on golden sections.
  const bool bAWorse = o.dFa < o.dFb;
  return dBrentFrom(f, o.dA, o.dB, o.dX, -o.dFx, bAWorse ? o.dB : o.dA,
                    -(bAWorse ? o.dFb : o.dFa), bAWorse ? o.dA : o.dB,
                    -(bAWorse ? o.dFa : o.dFb), o.dB - o.dA, dTolerance);
}

}  // namespace kelvaron
