// The hull at one heel in equilibrium, with free sinkage and free trim.
//
// The hull is turned, not the water: its vertices are taken to the earth's
// frame with the centre of gravity at the origin, and the water fills
// everything below the height h. The submerged body's volume and moments
// come from the divergence theorem on the triangles cut at the waterplane,
// with heights taken from it, so that the waterplane itself (the lid) adds
// nothing to them, as for the upright hull (afloat.cpp); the waterplane's
// area and moments come from the same pieces seen from above.
//
// Sinkage and trim are found together by Newton's steps on the volume and
// the centre of buoyancy's moment about G, whose derivatives are the
// waterplane's: dV/dh = Aw, dV/dtrim = dM/dh = Sx (the waterplane's first
// moment about G) and dM/dtrim = Ixx + V zB (its second moment plus the
// volume's own turn), which is V GM_L, the longitudinal metacentric height.
// Where they do not converge (a first guess far off, a hull unstable in
// trim) the two are found nested: the height by a safeguarded Newton on
// the volume at each trim, the trim by regula falsi on the moment.
#include "hydrostatics/heeled.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvaron {
namespace hull {
namespace {

// The volume is matched to this fraction of itself, the centre of
// buoyancy put under G to this fraction of the hull's length.
constexpr double dVolumeTolerance = 1e-12;
constexpr double dLengthTolerance = 1e-11;
constexpr int nSearchSteps = 100;
constexpr int nNewtonSteps = 16;
// No yacht floats trimmed beyond this; and no Newton step turns her more.
constexpr double dLargestTrim = 80.0 * 3.14159265358979323846 / 180.0;
constexpr double dLargestTrimStep = 0.15;

void Accumulate(const Point *ap, int n, Measure *pOut) {
  Measure &o = *pOut;
  for (int i = 1; i + 1 < n; ++i) {
    const Point &a = ap[0], &b = ap[i], &c = ap[i + 1];
    const double adU[3] = {b.ad[0] - a.ad[0], b.ad[1] - a.ad[1],
                           b.ad[2] - a.ad[2]};
    const double adV[3] = {c.ad[0] - a.ad[0], c.ad[1] - a.ad[1],
                           c.ad[2] - a.ad[2]};
    const double adN[3] = {adU[1] * adV[2] - adU[2] * adV[1],
                           adU[2] * adV[0] - adU[0] * adV[2],
                           adU[0] * adV[1] - adU[1] * adV[0]};
    const double dS = 0.5 * adN[2];  // signed area seen from above
    const double dSx = a.ad[0] + b.ad[0] + c.ad[0];
    const double dSy = a.ad[1] + b.ad[1] + c.ad[1];
    const double dSz = a.ad[2] + b.ad[2] + c.ad[2];
    // The fields (0, 0, z), (0, 0, x z), (0, 0, y z) and (0, 0, z^2 / 2)
    // have divergences 1, x, y and z: a product of two linear functions
    // over a triangle is A / 12 (Su Sv + sum of ui vi), exactly.
    o.dVolume += dS * dSz / 3.0;
    o.adMoment[0] +=
        dS / 12.0 *
        (dSx * dSz + a.ad[0] * a.ad[2] + b.ad[0] * b.ad[2] + c.ad[0] * c.ad[2]);
    o.adMoment[1] +=
        dS / 12.0 *
        (dSy * dSz + a.ad[1] * a.ad[2] + b.ad[1] * b.ad[2] + c.ad[1] * c.ad[2]);
    o.adMoment[2] +=
        dS / 24.0 *
        (dSz * dSz + a.ad[2] * a.ad[2] + b.ad[2] * b.ad[2] + c.ad[2] * c.ad[2]);
    o.dWetted +=
        0.5 * std::sqrt(adN[0] * adN[0] + adN[1] * adN[1] + adN[2] * adN[2]);
    o.dProjected += dS;
    o.dProjectedX += dS * dSx / 3.0;
    o.dProjectedXX +=
        dS / 12.0 *
        (dSx * dSx + a.ad[0] * a.ad[0] + b.ad[0] * b.ad[0] + c.ad[0] * c.ad[0]);
    o.dProjectedY += dS * dSy / 3.0;
    o.dProjectedYY +=
        dS / 12.0 *
        (dSy * dSy + a.ad[1] * a.ad[1] + b.ad[1] * b.ad[1] + c.ad[1] * c.ad[1]);
  }
}

// The height below which an opening lets the water in, in the pose.
double dOpeningHeight(const Heeled &oHull) {
  double dLow = std::numeric_limits<double>::infinity();
  const double *pd = oHull.oEarth.adXyz.data();
  for (std::uint32_t n : oHull.anOpen) {
    dLow = std::fmin(dLow, pd[3 * std::size_t{n} + 2]);
  }
  return dLow;
}

bool bConverged(const Heeled &oHull, const Measure &o) {
  return std::fabs(o.dVolume - oHull.dVolume) <=
             dVolumeTolerance * oHull.dVolume &&
         std::fabs(o.adMoment[0]) <=
             dLengthTolerance * oHull.dLength * oHull.dVolume;
}

// Sinkage and trim together from the guess in *pPose; false when they do
// not converge or leave the hull.
bool bNewton(Heeled *pHull, double dHeel, Pose *pPose) {
  double dH = pPose->dH, dTrim = pPose->dTrim;
  for (int i = 0; i < nNewtonSteps; ++i) {
    Turn(pHull, dHeel, dTrim);
    if (!(dH > pHull->oEarth.adLow[2] && dH < pHull->oEarth.adHigh[2])) {
      return false;
    }
    const Measure m = MeasureAt(*pHull, dH);
    if (bConverged(*pHull, m)) {
      *pPose = Pose{dTrim, dH, m};
      return true;
    }
    const double dA = -m.dProjected, dB = -m.dProjectedX;
    const double dD = -m.dProjectedXX + m.dVolume * dH + m.adMoment[2];
    const double dDet = dA * dD - dB * dB;
    if (!(dA > 0.0) || !(dDet > 0.0)) return false;
    const double dEv = m.dVolume - pHull->dVolume, dEm = m.adMoment[0];
    const double dStepH = -(dD * dEv - dB * dEm) / dDet;
    const double dStepTrim = -(dA * dEm - dB * dEv) / dDet;
    dH += dStepH;
    dTrim += std::clamp(dStepTrim, -dLargestTrimStep, dLargestTrimStep);
    if (!(std::fabs(dTrim) <= dLargestTrim)) return false;
  }
  return false;
}

// The height at which the turned hull displaces its volume below any
// opening, by Newton's steps on the volume (its slope the waterplane's
// area) inside a bracket that halves when a step would leave it; *pdH
// holds the first guess.
HeelFault nFloat(const Heeled &oHull, double *pdH, Measure *pMeasure) {
  double dLow = oHull.oEarth.adLow[2], dHigh = oHull.oEarth.adHigh[2];
  const double dOpening = dOpeningHeight(oHull);
  const bool bOpen = dOpening < dHigh;
  if (bOpen) dHigh = dOpening;
  const Measure oFull = MeasureAt(oHull, dHigh);
  if (!(oFull.dVolume > oHull.dVolume)) {
    return bOpen ? HeelFault::kFlooded : HeelFault::kNoFloat;
  }
  double dH = *pdH;
  if (!(dH > dLow && dH < dHigh)) dH = 0.5 * (dLow + dHigh);
  for (int i = 0; i < nSearchSteps; ++i) {
    const Measure o = MeasureAt(oHull, dH);
    *pMeasure = o;
    *pdH = dH;
    const double dError = o.dVolume - oHull.dVolume;
    if (std::fabs(dError) <= dVolumeTolerance * oHull.dVolume) break;
    (dError < 0.0 ? dLow : dHigh) = dH;
    const double dAw = -o.dProjected;
    double dNext = dAw > 0.0 ? dH - dError / dAw : 0.5 * (dLow + dHigh);
    if (!(dNext > dLow && dNext < dHigh)) dNext = 0.5 * (dLow + dHigh);
    if (dHigh - dLow <= 1e-15 * (1.0 + std::fabs(dHigh))) break;
    dH = dNext;
  }
  return HeelFault::kNone;
}

// Floats the hull at heel dHeel and trim dTrim; the centre of buoyancy's
// distance forward of G into *pdAhead.
HeelFault nFloatAt(Heeled *pHull, double dHeel, double dTrim, Pose *pPose,
                   double *pdAhead) {
  Turn(pHull, dHeel, dTrim);
  pPose->dTrim = dTrim;
  const HeelFault n = nFloat(*pHull, &pPose->dH, &pPose->oMeasure);
  if (n == HeelFault::kNone) {
    *pdAhead = pPose->oMeasure.adMoment[0] / pPose->oMeasure.dVolume;
  }
  return n;
}

// The first trim beyond dA, stepping from it, where the centre of buoyancy
// passes G: [*pdA, *pdB] with their distances, or a fault.
HeelFault nBracket(Heeled *pHull, double dHeel, double *pdA, double *pdFa,
                   double *pdB, double *pdFb, Pose *pPose) {
  const double dTolerance = dLengthTolerance * pHull->dLength;
  // Bow down moves the submerged volume forward: step towards the root
  // and widen the step until the sign changes.
  double dStep = *pdFa > 0.0 ? -0.01 : 0.01;
  Pose oPose = *pPose;
  for (int i = 0; i < 40; ++i) {
    *pdB = std::clamp(*pdA + dStep, -dLargestTrim, dLargestTrim);
    const HeelFault n = nFloatAt(pHull, dHeel, *pdB, &oPose, pdFb);
    if (n != HeelFault::kNone) return n;
    if (std::fabs(*pdFb) <= dTolerance || (*pdFb > 0.0) != (*pdFa > 0.0)) {
      if (std::fabs(*pdFb) <= dTolerance) *pPose = oPose;
      return HeelFault::kNone;
    }
    if (std::fabs(*pdB) >= dLargestTrim) return HeelFault::kNoTrim;
    *pdA = *pdB;
    *pdFa = *pdFb;
    *pPose = oPose;
    dStep *= 2.0;
  }
  return HeelFault::kNoTrim;
}

// Trims the hull at heel dHeel until B lies under G fore and aft: steps
// from the guess until the sign changes, then regula falsi (Illinois)
// inside that bracket. pPose holds the guess of trim and height.
HeelFault nBalance(Heeled *pHull, double dHeel, Pose *pPose) {
  const double dTolerance = dLengthTolerance * pHull->dLength;
  double dA = pPose->dTrim, dFa = 0.0, dB = dA, dFb = 0.0;
  HeelFault n = nFloatAt(pHull, dHeel, dA, pPose, &dFa);
  if (n != HeelFault::kNone || std::fabs(dFa) <= dTolerance) return n;
  n = nBracket(pHull, dHeel, &dA, &dFa, &dB, &dFb, pPose);
  if (n != HeelFault::kNone || std::fabs(dFb) <= dTolerance) return n;
  int nSide = 0;
  Pose oPose = *pPose;
  for (int i = 0; i < nSearchSteps; ++i) {
    const double dC = (dA * dFb - dB * dFa) / (dFb - dFa);
    double dFc = 0.0;
    n = nFloatAt(pHull, dHeel, dC, &oPose, &dFc);
    if (n != HeelFault::kNone) return n;
    *pPose = oPose;
    if (std::fabs(dFc) <= dTolerance || std::fabs(dB - dA) <= 1e-15) break;
    if ((dFc > 0.0) == (dFb > 0.0)) {
      dB = dC;
      dFb = dFc;
      if (nSide == -1) dFa *= 0.5;
      nSide = -1;
    } else {
      dA = dC;
      dFa = dFc;
      if (nSide == 1) dFb *= 0.5;
      nSide = 1;
    }
  }
  return HeelFault::kNone;
}

}  // namespace

void Turn(Heeled *pHull, double dHeel, double dTrim) {
  const double dCh = std::cos(dHeel), dSh = std::sin(dHeel);
  const double dCt = std::cos(dTrim), dSt = std::sin(dTrim);
  const std::size_t n = pHull->adBody.size();
  std::vector<double> &adE = pHull->oEarth.adXyz;
  adE.resize(n);
  const double *pd = pHull->adBody.data();
  double *pe = adE.data();
  double dLow = std::numeric_limits<double>::infinity(), dHigh = -dLow;
  for (std::size_t i = 0; i < n; i += 3) {
    const double dX = pd[i], dY = pd[i + 1], dZ = pd[i + 2];
    // Heel about x, starboard (-y) down, then trim about y, bow down.
    const double dY1 = dY * dCh - dZ * dSh;
    const double dZ1 = dY * dSh + dZ * dCh;
    const double dZe = -dX * dSt + dZ1 * dCt;
    pe[i] = dX * dCt + dZ1 * dSt;
    pe[i + 1] = dY1;
    pe[i + 2] = dZe;
    dLow = std::fmin(dLow, dZe);
    dHigh = std::fmax(dHigh, dZe);
  }
  pHull->oEarth.adLow[2] = dLow;
  pHull->oEarth.adHigh[2] = dHigh;
}

Measure MeasureAt(const Heeled &oHull, double dH) {
  Measure o;
  ForEachSubmerged(oHull.oEarth, dH, [&](const Point *ap, const bool *, int n) {
    Accumulate(ap, n, &o);
  });
  return o;
}

HeelFault nEquilibrium(Heeled *pHull, double dHeel, Pose *pPose) {
  Pose oPose = *pPose;
  HeelFault n = HeelFault::kNone;
  if (!bNewton(pHull, dHeel, &oPose)) {
    oPose = *pPose;
    n = nBalance(pHull, dHeel, &oPose);
    // The pose solved last may be a neighbour of the one kept.
    Turn(pHull, dHeel, oPose.dTrim);
  }
  if (n == HeelFault::kNone && oPose.dH > dOpeningHeight(*pHull)) {
    n = HeelFault::kFlooded;
  }
  *pPose = oPose;
  return n;
}

bool bAnyBelow(const Heeled &oHull, const std::vector<std::uint32_t> &anVertex,
               double dH, bool bBelow) {
  const double *pd = oHull.oEarth.adXyz.data();
  for (std::uint32_t n : anVertex) {
    const double dZ = pd[3 * std::size_t{n} + 2];
    if (bBelow ? dZ < dH : dZ > dH) return true;
  }
  return false;
}

}  // namespace hull
}  // namespace kelvaron
