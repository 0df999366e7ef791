// The righting arm at each heel angle, with free sinkage and free trim.
//
// The hull is turned, not the water: for a heel phi (about the hull's
// longitudinal axis, starboard down) and a trim theta (about the earth's
// transverse axis, bow down) its vertices are taken to the earth's frame
// with the centre of gravity at the origin, and the water fills everything
// below the height h. For each heel, h and theta are found such that the
// submerged volume is the upright displacement and the centre of buoyancy
// lies on the vertical through G fore and aft; the righting arm is then the
// horizontal distance of B from G athwartships.
//
// The submerged body's volume and moments come from the divergence theorem
// on the triangles cut at the waterplane, with heights taken from it, so
// that the waterplane itself (the lid) adds nothing to them, as for the
// upright hull (afloat.cpp). Its area and second moment come from the same
// pieces seen from above: for a closed body the lid's projection cancels
// theirs.
#include <kelvaron/physics.h>
#include <kelvaron/stability.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace {

using hull::Point;
using hull::Surface;

constexpr double dPi = 3.14159265358979323846;
constexpr double dRadiansPerDegree = dPi / 180.0;
// The volume is matched to this fraction of itself, the centre of
// buoyancy put under G to this fraction of the hull's length.
constexpr double dVolumeTolerance = 1e-12;
constexpr double dLengthTolerance = 1e-11;
constexpr int nSearchSteps = 100;
// No yacht floats trimmed beyond this.
constexpr double dLargestTrim = 80.0 * dRadiansPerDegree;
// The curve's figures are taken from angles this far apart, 0 to 180.
constexpr double dFigureStep = 5.0;
// The slope of GZ at 0 from two angles this close to it, in radians.
constexpr double dSlopeAngle = 1e-3;
// Vertices within this fraction of the hull's height of its top (bottom)
// are the sheer (the bottom), for the deck edge and the bilge.
constexpr double dEdgeBand = 0.005;

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d);
  return ach;
}

// What the water holds of the hull at one pose and waterplane height.
struct Measure {
  double dVolume = 0.0;
  double adMoment[3] = {0.0, 0.0, 0.0};  // volume times centroid, from h
  double dWetted = 0.0;
  double dProjected = 0.0;    // the pieces seen from above: -Aw when closed
  double dProjectedY = 0.0;   // ... their first moment in y
  double dProjectedYY = 0.0;  // ... and second
};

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
    o.dProjectedY += dS * dSy / 3.0;
    o.dProjectedYY +=
        dS / 12.0 *
        (dSy * dSy + a.ad[1] * a.ad[1] + b.ad[1] * b.ad[1] + c.ad[1] * c.ad[1]);
  }
}

// The hull about G in its own axes, and the same turned to a pose.
struct Hull {
  Surface oEarth;                     // anTri the hull's; adXyz turned, about G
  std::vector<double> adBody;         // the vertices about G, the hull's axes
  std::vector<std::uint32_t> anOpen;  // vertices of open edges
  std::vector<std::uint32_t> anTop, anBottom;  // the sheer's, the bottom's
  double dVolume = 0.0;                        // to be displaced
  double dLength = 0.0;                        // of the hull, for tolerances
  double dHeel = 0.0, dTrim = 0.0;             // the pose of oEarth, radians
};

void Turn(Hull *pHull, double dHeel, double dTrim) {
  const double dCh = std::cos(dHeel), dSh = std::sin(dHeel);
  const double dCt = std::cos(dTrim), dSt = std::sin(dTrim);
  const std::size_t n = pHull->adBody.size();
  std::vector<double> &adE = pHull->oEarth.adXyz;
  adE.resize(n);
  const double *pd = pHull->adBody.data();
  for (std::size_t i = 0; i < n; i += 3) {
    const double dX = pd[i], dY = pd[i + 1], dZ = pd[i + 2];
    // Heel about x, starboard (-y) down, then trim about y, bow down.
    const double dY1 = dY * dCh - dZ * dSh;
    const double dZ1 = dY * dSh + dZ * dCh;
    adE[i] = dX * dCt + dZ1 * dSt;
    adE[i + 1] = dY1;
    adE[i + 2] = -dX * dSt + dZ1 * dCt;
  }
  pHull->dHeel = dHeel;
  pHull->dTrim = dTrim;
  double dLow = std::numeric_limits<double>::infinity(), dHigh = -dLow;
  for (std::size_t i = 2; i < n; i += 3) {
    dLow = std::fmin(dLow, adE[i]);
    dHigh = std::fmax(dHigh, adE[i]);
  }
  pHull->oEarth.adLow[2] = dLow;
  pHull->oEarth.adHigh[2] = dHigh;
}

Measure MeasureAt(const Hull &oHull, double dH) {
  Measure o;
  hull::ForEachSubmerged(
      oHull.oEarth, dH,
      [&](const Point *ap, const bool *, int n) { Accumulate(ap, n, &o); });
  return o;
}

// The height at which the turned hull displaces its volume, by Newton's
// steps on the volume (its slope the waterplane's area) inside a bracket
// that halves when a step would leave it; *pdH holds the first guess.
bool bFloat(const Hull &oHull, double *pdH, Measure *pMeasure) {
  double dLow = oHull.oEarth.adLow[2], dHigh = oHull.oEarth.adHigh[2];
  const Measure oFull = MeasureAt(oHull, dHigh);
  if (!(oFull.dVolume > oHull.dVolume)) return false;
  double dH = *pdH;
  if (!(dH > dLow && dH < dHigh)) dH = 0.5 * (dLow + dHigh);
  for (int i = 0; i < nSearchSteps; ++i) {
    const Measure o = MeasureAt(oHull, dH);
    *pMeasure = o;
    *pdH = dH;
    const double dError = o.dVolume - oHull.dVolume;
    if (std::fabs(dError) <= dVolumeTolerance * oHull.dVolume) return true;
    (dError < 0.0 ? dLow : dHigh) = dH;
    const double dAw = -o.dProjected;
    double dNext = dAw > 0.0 ? dH - dError / dAw : 0.5 * (dLow + dHigh);
    if (!(dNext > dLow && dNext < dHigh)) dNext = 0.5 * (dLow + dHigh);
    if (dHigh - dLow <= 1e-15 * (1.0 + std::fabs(dHigh))) return true;
    dH = dNext;
  }
  return true;
}

// The equilibrium at one heel.
struct Pose {
  double dTrim = 0.0;  // radians
  double dH = 0.0;
  Measure oMeasure;
};

// Floats the hull at heel dHeel and trim dTrim; the centre of buoyancy's
// distance forward of G into *pdAhead.
bool bFloatAt(Hull *pHull, double dHeel, double dTrim, Pose *pPose,
              double *pdAhead) {
  Turn(pHull, dHeel, dTrim);
  pPose->dTrim = dTrim;
  if (!bFloat(*pHull, &pPose->dH, &pPose->oMeasure)) return false;
  *pdAhead = pPose->oMeasure.adMoment[0] / pPose->oMeasure.dVolume;
  return true;
}

// Trims the hull at heel dHeel until B lies under G fore and aft: a
// secant step from the guess, then regula falsi (Illinois) inside the
// bracket it finds. pPose holds the guess of trim and height.
HeelFault nBalance(Hull *pHull, double dHeel, Pose *pPose) {
  const double dTolerance = dLengthTolerance * pHull->dLength;
  double dA = pPose->dTrim, dFa;
  if (!bFloatAt(pHull, dHeel, dA, pPose, &dFa)) return HeelFault::kNoFloat;
  if (std::fabs(dFa) <= dTolerance) return HeelFault::kNone;
  // Bow down moves the submerged volume forward: step towards the root
  // and widen the step until the sign changes.
  double dStep = dFa > 0.0 ? -0.01 : 0.01;
  double dB = dA, dFb = dFa;
  Pose oPose = *pPose;
  for (int i = 0; i < 40; ++i) {
    dB = std::clamp(dA + dStep, -dLargestTrim, dLargestTrim);
    if (!bFloatAt(pHull, dHeel, dB, &oPose, &dFb)) return HeelFault::kNoFloat;
    if (std::fabs(dFb) <= dTolerance) {
      *pPose = oPose;
      return HeelFault::kNone;
    }
    if ((dFb > 0.0) != (dFa > 0.0)) break;
    if (std::fabs(dB) >= dLargestTrim) return HeelFault::kNoTrim;
    dA = dB;
    dFa = dFb;
    *pPose = oPose;
    dStep *= 2.0;
  }
  if ((dFb > 0.0) == (dFa > 0.0)) return HeelFault::kNoTrim;
  int nSide = 0;
  for (int i = 0; i < nSearchSteps; ++i) {
    const double dC = (dA * dFb - dB * dFa) / (dFb - dFa);
    double dFc;
    if (!bFloatAt(pHull, dHeel, dC, &oPose, &dFc)) return HeelFault::kNoFloat;
    *pPose = oPose;
    if (std::fabs(dFc) <= dTolerance || std::fabs(dB - dA) <= 1e-15) {
      return HeelFault::kNone;
    }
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

bool bAnyBelow(const Hull &oHull, const std::vector<std::uint32_t> &anVertex,
               double dH, bool bBelow) {
  const double *pd = oHull.oEarth.adXyz.data();
  for (std::uint32_t n : anVertex) {
    const double dZ = pd[3 * std::size_t{n} + 2];
    if (bBelow ? dZ < dH : dZ > dH) return true;
  }
  return false;
}

// The hull in equilibrium at dDegrees of heel, from the guess in *pPose.
HeelPoint Solve(Hull *pHull, double dDegrees, double dRhoG, Pose *pPose) {
  HeelPoint o;
  o.dHeel = dDegrees;
  if (!(dDegrees >= -180.0 && dDegrees <= 180.0)) {
    o.nFault = HeelFault::kBadAngle;
    o.sMessage = "a heel of " + sNumber(dDegrees) +
                 " degrees is outside 0 to 180 degrees";
    return o;
  }
  const double dHeel = dDegrees * dRadiansPerDegree;
  o.nFault = nBalance(pHull, dHeel, pPose);
  if (o.nFault == HeelFault::kNoFloat) {
    o.sMessage = "no waterplane at " + sNumber(dDegrees) +
                 " degrees of heel displaces " + sNumber(pHull->dVolume) +
                 " m3: she would sink";
    return o;
  }
  if (o.nFault == HeelFault::kNoTrim) {
    o.sMessage =
        "no trim within 80 degrees puts the centre of buoyancy "
        "under the centre of gravity at " +
        sNumber(dDegrees) + " degrees of heel";
    return o;
  }
  if (bAnyBelow(*pHull, pHull->anOpen, pPose->dH, true)) {
    o.nFault = HeelFault::kFlooded;
    o.sMessage =
        "the surface is open above the waterline (no deck?), and "
        "at " +
        sNumber(dDegrees) +
        " degrees of heel the opening reaches the water: an open "
        "body has no righting arm there";
    return o;
  }
  const Measure &m = pPose->oMeasure;
  const double adB[3] = {m.adMoment[0] / m.dVolume, m.adMoment[1] / m.dVolume,
                         pPose->dH + m.adMoment[2] / m.dVolume};
  o.dGz = -adB[1];
  o.dRightingMoment = dRhoG * m.dVolume * o.dGz;
  o.dTrim = pPose->dTrim / dRadiansPerDegree;
  o.dWaterplaneAtG = pPose->dH;
  // Back to the hull's axes: the inverse turn, trim first.
  const double dCt = std::cos(pPose->dTrim), dSt = std::sin(pPose->dTrim);
  const double dCh = std::cos(dHeel), dSh = std::sin(dHeel);
  const double dX1 = adB[0] * dCt - adB[2] * dSt;
  const double dZ1 = adB[0] * dSt + adB[2] * dCt;
  o.adBuoyancy[0] = dX1;
  o.adBuoyancy[1] = adB[1] * dCh + dZ1 * dSh;
  o.adBuoyancy[2] = -adB[1] * dSh + dZ1 * dCh;
  o.dAw = -m.dProjected;
  o.dWettedArea = m.dWetted;
  o.bDeckInWater = bAnyBelow(*pHull, pHull->anTop, pPose->dH, true);
  o.bBilgeOut = bAnyBelow(*pHull, pHull->anBottom, pPose->dH, false);
  return o;
}

// The hull about G, with its open edges, sheer and bottom; false with a
// message when the upright hull has none.
bool bPrepare(const HullMesh &oMesh, const HullFrame &oFrame,
              const StabilityOptions &oOptions, StabilityCurve *pCurve,
              Hull *pHull) {
  const Hydrostatics &oUp = pCurve->oUpright;
  hull::FrameMap oMap;
  hull::MapFrame(oFrame, &oMap);
  Surface &oSurface = pHull->oEarth;
  std::string sMessage;
  hull::nPrepareSurface(oMesh.adVertex.data(), oMesh.adVertex.size() / 3,
                        oMesh.anTriangle.data(), oMesh.anTriangle.size() / 3,
                        oMap, oFrame.bHalf || oUp.bMirroredUnasked, &oSurface,
                        &sMessage);
  hull::EdgeFaults oEdges = hull::FindEdgeFaults(oSurface);
  if (!oEdges.anShared.empty()) {
    hull::DropDoubleFaces(&oSurface);
    hull::Bound(&oSurface);
    oEdges = hull::FindEdgeFaults(oSurface);
  }
  if (!(std::isfinite(oOptions.dVcg) &&
        (!oOptions.bLcgGiven || std::isfinite(oOptions.dLcg)))) {
    pCurve->nFault = HullFault::kBadNumbers;
    pCurve->sMessage = "the centre of gravity is not a number";
    return false;
  }
  // The upright waterline and the centre of buoyancy there, local frame.
  const double dWaterline =
      oUp.dWaterline * oMap.adSign[2] * oMap.dScale - oSurface.adOrigin[2];
  Measure oUpright;
  hull::ForEachSubmerged(oSurface, dWaterline,
                         [&](const Point *ap, const bool *, int n) {
                           Accumulate(ap, n, &oUpright);
                         });
  const double dXb = oUpright.adMoment[0] / oUpright.dVolume;
  const double dMid = dXb - oUp.dLcb / 100.0 * oUp.dLwl;
  const double adG[3] = {
      oOptions.bLcgGiven
          ? oOptions.dLcg * oMap.adSign[0] * oMap.dScale - oSurface.adOrigin[0]
          : dXb,
      -oSurface.adOrigin[1],
      oOptions.dVcg * oMap.adSign[2] * oMap.dScale - oSurface.adOrigin[2]};
  pCurve->dVcgAboveWaterline = adG[2] - dWaterline;
  pCurve->dLcg = adG[0] - dMid;
  pHull->adBody = oSurface.adXyz;
  for (std::size_t i = 0; i < pHull->adBody.size(); ++i) {
    pHull->adBody[i] -= adG[i % 3];
  }
  for (std::size_t i = 0; i < oEdges.anOpen.size(); ++i) {
    pHull->anOpen.push_back(oEdges.anOpen[i]);
  }
  std::sort(pHull->anOpen.begin(), pHull->anOpen.end());
  pHull->anOpen.erase(std::unique(pHull->anOpen.begin(), pHull->anOpen.end()),
                      pHull->anOpen.end());
  const double dHeight = oSurface.adHigh[2] - oSurface.adLow[2];
  const std::size_t nVertices = oSurface.adXyz.size() / 3;
  for (std::size_t i = 0; i < nVertices; ++i) {
    const double dZ = oSurface.adXyz[3 * i + 2];
    const auto n = static_cast<std::uint32_t>(i);
    if (dZ >= oSurface.adHigh[2] - dEdgeBand * dHeight)
      pHull->anTop.push_back(n);
    if (dZ <= oSurface.adLow[2] + dEdgeBand * dHeight) {
      pHull->anBottom.push_back(n);
    }
  }
  pHull->dVolume = oUp.dDisplV;
  pHull->dLength = oSurface.adHigh[0] - oSurface.adLow[0];
  return true;
}

// The angle between dA and dB (degrees, GZ dGa > 0 >= dGb) where GZ is 0.
double dVanishing(Hull *pHull, double dA, double dGa, double dB, double dGb,
                  double dRhoG, Pose oPose) {
  int nSide = 0;
  double dC = dB;
  for (int i = 0; i < 60; ++i) {
    dC = (dA * dGb - dB * dGa) / (dGb - dGa);
    const HeelPoint o = Solve(pHull, dC, dRhoG, &oPose);
    if (o.nFault != HeelFault::kNone) return dC;
    if (std::fabs(o.dGz) <= dLengthTolerance * pHull->dLength ||
        dB - dA <= 1e-9) {
      return dC;
    }
    if (o.dGz > 0.0) {
      dA = dC;
      dGa = o.dGz;
      if (nSide == 1) dGb *= 0.5;
      nSide = 1;
    } else {
      dB = dC;
      dGb = o.dGz;
      if (nSide == -1) dGa *= 0.5;
      nSide = -1;
    }
  }
  return dC;
}

// Simpson's rule over the figures' angles from 0 to nIntervals steps, in
// m rad; false when an angle on the way has no GZ.
bool bArea(const std::vector<HeelPoint> &aoGrid, int nIntervals,
           double *pdArea) {
  double dSum = 0.0;
  for (int i = 0; i <= nIntervals; ++i) {
    if (aoGrid[i].nFault != HeelFault::kNone) return false;
    const double dW = i == 0 || i == nIntervals ? 1.0 : (i % 2 ? 4.0 : 2.0);
    dSum += dW * aoGrid[i].dGz;
  }
  *pdArea = dSum * dFigureStep * dRadiansPerDegree / 3.0;
  return true;
}

void FillFigures(Hull *pHull, double dRhoG, StabilityCurve *pCurve) {
  StabilityCurve &c = *pCurve;
  // GM from the upright waterplane's second moment about its centroid.
  Pose oPose;
  oPose.dH = 0.0;
  const HeelPoint oUpright = Solve(pHull, 0.0, dRhoG, &oPose);
  if (oUpright.nFault == HeelFault::kNone) {
    const Measure &m = oPose.oMeasure;
    const double dAw = -m.dProjected;
    const double dY = -m.dProjectedY / dAw;
    const double dInertia = -m.dProjectedYY - dAw * dY * dY;
    c.dGm = oPose.dH + m.adMoment[2] / m.dVolume + dInertia / m.dVolume;
  }
  Pose oPlus = oPose, oMinus = oPose;
  const double dDegrees = dSlopeAngle / dRadiansPerDegree;
  const HeelPoint oA = Solve(pHull, dDegrees, dRhoG, &oPlus);
  const HeelPoint oB = Solve(pHull, -dDegrees, dRhoG, &oMinus);
  c.dGmFromSlope = (oA.dGz - oB.dGz) / (2.0 * dSlopeAngle);

  const int nSteps = static_cast<int>(180.0 / dFigureStep);
  std::vector<HeelPoint> aoGrid;
  Pose oWalk = oPose;
  for (int i = 0; i <= nSteps; ++i) {
    aoGrid.push_back(Solve(pHull, i * dFigureStep, dRhoG, &oWalk));
  }
  c.bAreasKnown = bArea(aoGrid, 6, &c.dArea30) && bArea(aoGrid, 8, &c.dArea40);
  // The largest GZ: the grid's, then the peak of the parabola through it
  // and its neighbours, solved there.
  int nBest = 0;
  for (int i = 0; i <= nSteps; ++i) {
    if (aoGrid[i].nFault != HeelFault::kNone) break;
    if (aoGrid[i].dGz > aoGrid[nBest].dGz) nBest = i;
  }
  c.dMaxGz = aoGrid[nBest].dGz;
  c.dMaxGzHeel = aoGrid[nBest].dHeel;
  if (nBest > 0 && nBest < nSteps &&
      aoGrid[nBest + 1].nFault == HeelFault::kNone) {
    const double dA = aoGrid[nBest - 1].dGz, dB = aoGrid[nBest].dGz,
                 dC = aoGrid[nBest + 1].dGz;
    const double dCurve = dA - 2.0 * dB + dC;
    if (dCurve < 0.0) {
      const double dAt =
          aoGrid[nBest].dHeel + 0.5 * (dA - dC) / dCurve * dFigureStep;
      Pose oPeak = oWalk;
      const HeelPoint o = Solve(pHull, dAt, dRhoG, &oPeak);
      if (o.nFault == HeelFault::kNone && o.dGz > c.dMaxGz) {
        c.dMaxGz = o.dGz;
        c.dMaxGzHeel = dAt;
      }
    }
  }
  // Where GZ first falls to 0 beyond the upright.
  for (int i = 1; i < nSteps; ++i) {
    if (aoGrid[i].nFault != HeelFault::kNone ||
        aoGrid[i + 1].nFault != HeelFault::kNone) {
      break;
    }
    if (aoGrid[i].dGz > 0.0 && !(aoGrid[i + 1].dGz > 0.0)) {
      c.bVanishes = true;
      c.dVanishingHeel =
          dVanishing(pHull, aoGrid[i].dHeel, aoGrid[i].dGz, aoGrid[i + 1].dHeel,
                     aoGrid[i + 1].dGz, dRhoG, oWalk);
      break;
    }
  }
}

}  // namespace

StabilityCurve ComputeStability(const HullMesh &oMesh, const HullFrame &oFrame,
                                const HullFloat &oFloat,
                                const StabilityOptions &oOptions) {
  StabilityCurve c;
  c.oUpright = ComputeHydrostatics(oMesh, oFrame, oFloat);
  if (c.oUpright.nFault != HullFault::kNone) {
    c.nFault = c.oUpright.nFault;
    c.sMessage = c.oUpright.sMessage;
    return c;
  }
  Hull oHull;
  if (!bPrepare(oMesh, oFrame, oOptions, &c, &oHull)) return c;
  c.dDisplV = oHull.dVolume;
  const double dRho =
      oOptions.dWaterDensity > 0.0 ? oOptions.dWaterDensity : 1025.0;
  c.dMass = dRho * oHull.dVolume;
  const double dRhoG = dRho * dGravity;
  FillFigures(&oHull, dRhoG, &c);
  // The angles asked for, each from the guess of the nearest solved one.
  Pose oPose;
  for (double dHeel : oOptions.adHeel) {
    c.aoPoints.push_back(Solve(&oHull, dHeel, dRhoG, &oPose));
    if (c.aoPoints.back().nFault != HeelFault::kNone) oPose = Pose();
  }
  return c;
}

}  // namespace kelvaron
