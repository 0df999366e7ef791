// Sinkage and trim on the exact surface by Newton's steps on the volume and
// the centre of buoyancy's moment about G, with the exact waterplane's own
// derivatives, as on the mesh (heeled.cpp): dV/dh = Aw, dV/dtrim = dM/dh =
// the waterplane's first moment about G, dM/dtrim = its second moment plus
// V zB. The tessellation's equilibrium lies within a thousandth of the
// beam, so that the steps converge at once, quadratically; they settle
// where the residuals fall to the surface integrals' own accuracy.
#include "hydrostatics/exact-pose.h"

#include <algorithm>
#include <cmath>

namespace kelvaron {
namespace hull {
namespace {

// The residuals sought: the volume to this fraction of itself, the centre
// of buoyancy under G to this fraction of the hull's length. The surface's
// integrals hold about 1e-12 of the body.
constexpr double dExactTolerance = 1e-10;
constexpr int nExactSteps = 12;
// A step turns her no more than this (radians) and lifts her no more than
// this fraction of the hull's length: the guess is close.
constexpr double dLargestTrimStep = 0.05;
constexpr double dLargestRise = 0.05;

}  // namespace

bool bExactEquilibrium(const ExactSurface &oSurface, const double adG[3],
                       double dVolume, double dLength, double dHeel,
                       double *pdTrim, double *pdH, PoseBody *pBody,
                       std::string *psWhy) {
  double dH = *pdH, dTrim = *pdTrim;
  for (int i = 0; i < nExactSteps; ++i) {
    if (!oSurface.bBodyBelow(adG, dHeel, dTrim, dH, pBody, psWhy)) {
      return false;
    }
    const PoseBody &b = *pBody;
    const double dEv = b.dVolume - dVolume, dEm = b.dVolume * b.adCentroid[0];
    if (std::fabs(dEv) <= dExactTolerance * dVolume &&
        std::fabs(dEm) <= dExactTolerance * dLength * dVolume) {
      *pdH = dH;
      *pdTrim = dTrim;
      return true;
    }
    const double dA = b.dAw, dB = b.dAw * b.adAwCentroid[0];
    const double dD = b.dAwXX + b.dVolume * b.adCentroid[2];
    const double dDet = dA * dD - dB * dB;
    if (!(dA > 0.0) || !(dDet > 0.0)) break;
    const double dStepH = -(dD * dEv - dB * dEm) / dDet;
    const double dStepTrim = -(dA * dEm - dB * dEv) / dDet;
    if (!std::isfinite(dStepH) || !std::isfinite(dStepTrim)) break;
    const double dRise = dLargestRise * dLength;
    dH += std::clamp(dStepH, -dRise, dRise);
    dTrim += std::clamp(dStepTrim, -dLargestTrimStep, dLargestTrimStep);
  }
  *psWhy = "the exact surface's equilibrium did not settle";
  return false;
}

}  // namespace hull
}  // namespace kelvaron
