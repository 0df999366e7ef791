// The righting arm at each heel angle, with free sinkage and free trim, and
// the curve's figures.
//
// For each heel the hull is floated (heeled.cpp) so that it displaces its
// upright volume with the centre of buoyancy on the vertical through G fore
// and aft; the righting arm is then the horizontal distance of B from G
// athwartships, positive when B lies to the side the hull heels to.
#include <kelvaron/physics.h>
#include <kelvaron/stability.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

#include "hydrostatics/exact-pose.h"
#include "hydrostatics/heeled.h"
#include "hydrostatics/surface.h"

namespace kelvaron {
namespace {

using hull::Heeled;
using hull::Measure;
using hull::Pose;

constexpr double dPi = 3.14159265358979323846;
constexpr double dRadiansPerDegree = dPi / 180.0;
// The curve's figures are taken from angles this far apart, 0 to 180.
constexpr double dFigureStep = 5.0;
// The slope of GZ at 0 from two angles this close to it, in radians.
// Small, as GZ of a hull whose flare changes at the waterline is not
// smooth there (a term in phi |phi|); the lever stays exact to about
// 1e-15 m all the same.
constexpr double dSlopeAngle = 1e-5;
constexpr double dExactSlopeAngle = 1e-2;
// A face looking up (down) within this angle of the vertical is deck
// (bottom).
constexpr double dFaceCosine = 0.7071067811865476;
// The largest GZ's angle is found to this many degrees.
constexpr double dPeakTolerance = 1e-4;

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d);
  return ach;
}

// One angle solved: its point, the mesh's pose, and the exact surface's
// body there when it has one.
struct Solved {
  HeelPoint o;
  Pose oPose;
  PoseBody oExact;
};

// The hull about G, and what the points need besides.
struct Curve {
  Heeled oHull;
  double adG[3] = {0.0, 0.0, 0.0};  // G in the upright model frame
  double dRhoG = 0.0;               // N/m3
  double dUprightH = 0.0;           // the upright waterplane above G
  // The exact surface, and G in the model's frame as it takes it.
  const ExactSurface *pExact = nullptr;
  double adGModel[3] = {0.0, 0.0, 0.0};
  // How far the exact surface's last equilibrium lay from the mesh's, in
  // height and trim: the tessellation's error changes slowly with the heel,
  // so that it starts the next angle's steps closer.
  double dRise = 0.0, dTurn = 0.0;
  std::map<double, Solved> aoSolved;
};

HeelPoint Fault(double dDegrees, HeelFault nFault, const Curve &c) {
  HeelPoint o;
  o.dHeel = dDegrees;
  o.nFault = nFault;
  const std::string sAt = sNumber(dDegrees) + " degrees of heel";
  switch (nFault) {
    case HeelFault::kNoFloat:
      o.sMessage = "no waterplane at " + sAt + " displaces " +
                   sNumber(c.oHull.dVolume) + " m3: she would sink";
      break;
    case HeelFault::kNoTrim:
      o.sMessage =
          "no trim within 80 degrees puts the centre of buoyancy under the "
          "centre of gravity at " +
          sAt;
      break;
    case HeelFault::kFlooded:
      o.sMessage =
          "the surface is open above the waterline (no deck?), and at " + sAt +
          " the opening reaches the water: an open body has no righting arm "
          "there";
      break;
    case HeelFault::kBadAngle:
      o.sMessage = "a heel of " + sNumber(dDegrees) +
                   " degrees is outside 0 to 180 degrees";
      break;
    case HeelFault::kSurface:
      o.sMessage = "the exact surface closes no body at " + sAt;
      break;
    case HeelFault::kNone:
      break;
  }
  return o;
}

// The point at dDegrees (dHeel radians) of a hull trimmed dTrim radians
// with the waterplane dH above G, displacing dVolume with its centre of
// buoyancy at adB (the earth's axes about G).
HeelPoint PointOf(const Curve &c, double dDegrees, double dHeel, double dTrim,
                  double dH, double dVolume, const double adB[3]) {
  HeelPoint o;
  o.dHeel = dDegrees;
  // Below the search's tolerance GZ is rounding's: the upright hull's, the
  // inverted one's.
  const double dZero = (c.pExact ? 1e-10 : 1e-11) * c.oHull.dLength;
  o.dGz = std::fabs(adB[1]) <= dZero ? 0.0 : -adB[1];
  o.dRightingMoment = c.dRhoG * dVolume * o.dGz;
  o.dTrim = dTrim / dRadiansPerDegree;
  o.dWaterplaneAtG = dH;
  // Back to the hull's axes, the inverse turn, trim first; then from G to
  // the upright frame.
  const double dCt = std::cos(dTrim), dSt = std::sin(dTrim);
  const double dCh = std::cos(dHeel), dSh = std::sin(dHeel);
  const double dX1 = adB[0] * dCt - adB[2] * dSt;
  const double dZ1 = adB[0] * dSt + adB[2] * dCt;
  o.adBuoyancy[0] = dX1 + c.adG[0];
  o.adBuoyancy[1] = adB[1] * dCh + dZ1 * dSh + c.adG[1];
  o.adBuoyancy[2] = -adB[1] * dSh + dZ1 * dCh + c.adG[2];
  return o;
}

// The hull in equilibrium at dDegrees of heel (to port when negative), from
// the guess in *pPose, which becomes the equilibrium (the mesh's).
HeelPoint Solve(Curve *pCurve, double dDegrees, Pose *pPose) {
  const auto it = pCurve->aoSolved.find(dDegrees);
  if (it != pCurve->aoSolved.end()) {
    if (it->second.o.nFault == HeelFault::kNone) *pPose = it->second.oPose;
    return it->second.o;
  }
  Heeled &oHull = pCurve->oHull;
  const double dHeel = dDegrees * dRadiansPerDegree;
  const Pose oGuess = *pPose;
  HeelFault nFault = hull::nEquilibrium(&oHull, dHeel, pPose);
  PoseBody oExact;
  double dTrim = pPose->dTrim, dH = pPose->dH;
  std::string sWhy;
  if (nFault == HeelFault::kNone && pCurve->pExact != nullptr) {
    dTrim += pCurve->dTurn;
    dH += pCurve->dRise;
    if (hull::bExactEquilibrium(*pCurve->pExact, pCurve->adGModel,
                                oHull.dVolume, oHull.dLength, dHeel, &dTrim,
                                &dH, &oExact, &sWhy)) {
      pCurve->dTurn = dTrim - pPose->dTrim;
      pCurve->dRise = dH - pPose->dH;
    } else {
      nFault = HeelFault::kSurface;
    }
  }
  if (nFault != HeelFault::kNone) {
    // The next angle starts from the last equilibrium, not from this one's
    // failed search.
    *pPose = oGuess;
    HeelPoint o = Fault(dDegrees, nFault, *pCurve);
    if (!sWhy.empty()) o.sMessage += ": " + sWhy;
    pCurve->aoSolved[dDegrees] = {o, oGuess, oExact};
    return o;
  }
  const Measure &m = pPose->oMeasure;
  const double adMesh[3] = {m.adMoment[0] / m.dVolume,
                            m.adMoment[1] / m.dVolume,
                            pPose->dH + m.adMoment[2] / m.dVolume};
  HeelPoint o =
      pCurve->pExact == nullptr
          ? PointOf(*pCurve, dDegrees, dHeel, dTrim, dH, m.dVolume, adMesh)
          : PointOf(*pCurve, dDegrees, dHeel, dTrim, dH, oExact.dVolume,
                    oExact.adCentroid);
  o.dAw = pCurve->pExact == nullptr ? -m.dProjected : oExact.dAw;
  o.dWettedArea = pCurve->pExact == nullptr ? m.dWetted : oExact.dWetted;
  // Where the deck and the bottom are is the tessellation's.
  o.bDeckInWater = hull::bAnyBelow(oHull, oHull.anDeck, pPose->dH, true);
  o.bBilgeOut = hull::bAnyBelow(oHull, oHull.anBottom, pPose->dH, false);
  pCurve->aoSolved[dDegrees] = {o, *pPose, oExact};
  return o;
}

// The vertices of the faces looking up above the waterline dZ (deck) and
// down below it (bottom), sorted and each once.
void FindDeckAndBottom(const hull::Surface &oSurface, double dZ,
                       Heeled *pHull) {
  const std::vector<double> &ad = oSurface.adXyz;
  for (std::size_t i = 0; i < oSurface.anTri.size(); i += 3) {
    const double *pa = &ad[3 * std::size_t{oSurface.anTri[i]}];
    const double *pb = &ad[3 * std::size_t{oSurface.anTri[i + 1]}];
    const double *pc = &ad[3 * std::size_t{oSurface.anTri[i + 2]}];
    const double adU[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const double adV[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    const double dNx = adU[1] * adV[2] - adU[2] * adV[1];
    const double dNy = adU[2] * adV[0] - adU[0] * adV[2];
    const double dNz = adU[0] * adV[1] - adU[1] * adV[0];
    const double dN = std::sqrt(dNx * dNx + dNy * dNy + dNz * dNz);
    const double dLow = std::fmin(pa[2], std::fmin(pb[2], pc[2]));
    const double dHigh = std::fmax(pa[2], std::fmax(pb[2], pc[2]));
    std::vector<std::uint32_t> *pan = nullptr;
    if (dNz >= dFaceCosine * dN && dLow >= dZ) pan = &pHull->anDeck;
    if (dNz <= -dFaceCosine * dN && dHigh <= dZ) pan = &pHull->anBottom;
    if (pan != nullptr) {
      pan->insert(pan->end(), &oSurface.anTri[i], &oSurface.anTri[i] + 3);
    }
  }
  for (std::vector<std::uint32_t> *pan :
       {&pHull->anDeck, &pHull->anBottom, &pHull->anOpen}) {
    std::sort(pan->begin(), pan->end());
    pan->erase(std::unique(pan->begin(), pan->end()), pan->end());
  }
}

// The hull about G, with its openings, deck and bottom; false with a
// message for a centre of gravity that is no number.
bool bPrepare(const HullMesh &oMesh, const HullFrame &oFrame,
              const StabilityOptions &oOptions, StabilityCurve *pOut,
              Curve *pCurve) {
  const Hydrostatics &oUp = pOut->oUpright;
  if (!(std::isfinite(oOptions.dVcg) &&
        (!oOptions.bLcgGiven || std::isfinite(oOptions.dLcg)))) {
    pOut->nFault = HullFault::kBadNumbers;
    pOut->sMessage = "the centre of gravity is not a finite number";
    return false;
  }
  hull::FrameMap oMap;
  hull::MapFrame(oFrame, &oMap);
  hull::Surface oSurface;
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
  // The upright waterline and the centre of buoyancy there, local frame.
  const double dWaterline =
      oUp.dWaterline * oMap.adSign[2] * oMap.dScale - oSurface.adOrigin[2];
  Measure oUpright;
  Heeled &oHull = pCurve->oHull;
  oHull.adBody = oSurface.adXyz;
  oHull.oEarth = oSurface;
  oUpright = hull::MeasureAt(oHull, dWaterline);
  double dXb = oUpright.adMoment[0] / oUpright.dVolume;
  if (pCurve->pExact != nullptr) {
    // The exact surface's LCB: the one printed, and G's by default.
    const double adOrigin[3] = {0.0, 0.0, 0.0};
    PoseBody oBody;
    if (!pCurve->pExact->bBodyBelow(adOrigin, 0.0, 0.0,
                                    dWaterline + oSurface.adOrigin[2], &oBody,
                                    &sMessage)) {
      pOut->nFault = HullFault::kOpenBelowWater;
      pOut->sMessage = "the exact surface closes no upright body: " + sMessage;
      return false;
    }
    dXb = oBody.adCentroid[0] - oSurface.adOrigin[0];
  }
  const double dMid = dXb - oUp.dLcb / 100.0 * oUp.dLwl;
  const double adG[3] = {
      oOptions.bLcgGiven
          ? oOptions.dLcg * oMap.adSign[0] * oMap.dScale - oSurface.adOrigin[0]
          : dXb,
      -oSurface.adOrigin[1],
      oOptions.dVcg * oMap.adSign[2] * oMap.dScale - oSurface.adOrigin[2]};
  for (int k = 0; k < 3; ++k)
    pCurve->adGModel[k] = adG[k] + oSurface.adOrigin[k];
  pCurve->adG[0] = adG[0] - dMid;
  pCurve->adG[1] = 0.0;
  pCurve->adG[2] = adG[2] - dWaterline;
  pCurve->dUprightH = dWaterline - adG[2];
  pOut->dVcgAboveWaterline = pCurve->adG[2];
  pOut->dLcg = pCurve->adG[0];
  for (std::size_t i = 0; i < oHull.adBody.size(); ++i) {
    oHull.adBody[i] -= adG[i % 3];
  }
  // Every edge that keeps the surface from being closed lets water in once
  // it is under water, as an open sheer does.
  for (const std::vector<std::uint32_t> *pan :
       {&oEdges.anOpen, &oEdges.anFlipped, &oEdges.anShared}) {
    oHull.anOpen.insert(oHull.anOpen.end(), pan->begin(), pan->end());
  }
  FindDeckAndBottom(oSurface, dWaterline, &oHull);
  oHull.dVolume = oUp.dDisplV;
  oHull.dLength = oSurface.adHigh[0] - oSurface.adLow[0];
  return true;
}

// The angle between dA and dB (degrees, GZ dGa > 0 >= dGb) where GZ is 0.
double dVanishing(Curve *pCurve, double dA, double dGa, double dB, double dGb,
                  Pose oPose) {
  int nSide = 0;
  double dC = dB;
  const double dTolerance = 1e-11 * pCurve->oHull.dLength;
  for (int i = 0; i < 60; ++i) {
    dC = (dA * dGb - dB * dGa) / (dGb - dGa);
    const HeelPoint o = Solve(pCurve, dC, &oPose);
    if (o.nFault != HeelFault::kNone) return dC;
    if (std::fabs(o.dGz) <= dTolerance || dB - dA <= 1e-9) return dC;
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
bool bArea(const std::vector<HeelPoint> &aoGrid, std::size_t nIntervals,
           double *pdArea) {
  double dSum = 0.0;
  for (std::size_t i = 0; i <= nIntervals; ++i) {
    if (aoGrid[i].nFault != HeelFault::kNone) return false;
    const double dW = i == 0 || i == nIntervals ? 1.0 : (i % 2 ? 4.0 : 2.0);
    dSum += dW * aoGrid[i].dGz;
  }
  *pdArea = dSum * dFigureStep * dRadiansPerDegree / 3.0;
  return true;
}

// The largest GZ between the grid's neighbours of its largest, by golden
// section (GZ has one peak there, if with a kink where the deck edge goes
// under).
void FindPeak(Curve *pCurve, double dA, double dB, Pose oPose,
              StabilityCurve *pOut) {
  const double dRatio = 0.5 * (std::sqrt(5.0) - 1.0);
  double dC = dB - dRatio * (dB - dA), dD = dA + dRatio * (dB - dA);
  HeelPoint oC = Solve(pCurve, dC, &oPose), oD = Solve(pCurve, dD, &oPose);
  while (dB - dA > dPeakTolerance && oC.nFault == HeelFault::kNone &&
         oD.nFault == HeelFault::kNone) {
    if (oC.dGz > oD.dGz) {
      dB = dD;
      dD = dC;
      oD = oC;
      dC = dB - dRatio * (dB - dA);
      oC = Solve(pCurve, dC, &oPose);
    } else {
      dA = dC;
      dC = dD;
      oC = oD;
      dD = dA + dRatio * (dB - dA);
      oD = Solve(pCurve, dD, &oPose);
    }
  }
  for (const HeelPoint *p : {&oC, &oD}) {
    if (p->nFault == HeelFault::kNone && p->dGz > pOut->dMaxGz) {
      pOut->dMaxGz = p->dGz;
      pOut->dMaxGzHeel = p->dHeel;
    }
  }
}

// GM from the upright waterplane and from the curve's slope at 0.
void FillMetacentre(Curve *pCurve, const Pose &oUpright, StabilityCurve *pOut) {
  const Measure &m = oUpright.oMeasure;
  if (pCurve->pExact == nullptr) {
    const double dAw = -m.dProjected;
    const double dY = -m.dProjectedY / dAw;
    const double dInertia = -m.dProjectedYY - dAw * dY * dY;
    pOut->dGm = oUpright.dH + m.adMoment[2] / m.dVolume + dInertia / m.dVolume;
  } else {
    const PoseBody &b = pCurve->aoSolved[0.0].oExact;
    const double dY = b.adAwCentroid[1];
    const double dInertia = b.dAwYY - b.dAw * dY * dY;
    pOut->dGm = b.adCentroid[2] + dInertia / b.dVolume;
  }
  // The slope from angles either side: the mesh's GZ is exact to about
  // 1e-15 m, so that they can be close; the exact surface's integrals hold
  // about 1e-11 m, so that its angles are wider and the slope's error in
  // their square is taken out by two of them (Richardson's step).
  const auto fnSlope = [&](double dAngle) {
    Pose oPlus = oUpright, oMinus = oUpright;
    const double dDegrees = dAngle / dRadiansPerDegree;
    const HeelPoint oA = Solve(pCurve, dDegrees, &oPlus);
    const HeelPoint oB = Solve(pCurve, -dDegrees, &oMinus);
    return (oA.dGz - oB.dGz) / (2.0 * dAngle);
  };
  pOut->dGmFromSlope =
      pCurve->pExact == nullptr
          ? fnSlope(dSlopeAngle)
          : (4.0 * fnSlope(dExactSlopeAngle) - fnSlope(2 * dExactSlopeAngle)) /
                3.0;
}

void FillFigures(Curve *pCurve, StabilityCurve *pOut) {
  StabilityCurve &c = *pOut;
  const auto nSteps = static_cast<std::size_t>(180.0 / dFigureStep);
  std::vector<HeelPoint> aoGrid;
  std::vector<Pose> aoPose;
  Pose oWalk;
  oWalk.dH = pCurve->dUprightH;
  for (std::size_t i = 0; i <= nSteps; ++i) {
    aoGrid.push_back(
        Solve(pCurve, static_cast<double>(i) * dFigureStep, &oWalk));
    aoPose.push_back(oWalk);
    if (i == 0 && aoGrid[0].nFault == HeelFault::kNone) {
      FillMetacentre(pCurve, oWalk, pOut);
    }
  }
  c.bAreasKnown = bArea(aoGrid, 6, &c.dArea30) && bArea(aoGrid, 8, &c.dArea40);
  std::size_t nBest = 0;
  for (std::size_t i = 0; i <= nSteps; ++i) {
    if (aoGrid[i].nFault != HeelFault::kNone) break;
    if (aoGrid[i].dGz > aoGrid[nBest].dGz) nBest = i;
  }
  c.dMaxGz = aoGrid[nBest].nFault == HeelFault::kNone ? aoGrid[nBest].dGz : 0.0;
  c.dMaxGzHeel = aoGrid[nBest].dHeel;
  if (nBest > 0 && nBest < nSteps &&
      aoGrid[nBest + 1].nFault == HeelFault::kNone) {
    FindPeak(pCurve, aoGrid[nBest - 1].dHeel, aoGrid[nBest + 1].dHeel,
             aoPose[nBest], pOut);
  }
  // Where GZ first falls to 0 beyond the upright; at 180 degrees a hull
  // symmetric athwartships has GZ 0 again, to rounding.
  const double dZero = 1e-9 * pCurve->oHull.dLength;
  for (std::size_t i = 1; i < nSteps; ++i) {
    const HeelPoint &oA = aoGrid[i], &oB = aoGrid[i + 1];
    if (oA.nFault != HeelFault::kNone || oB.nFault != HeelFault::kNone) break;
    if (!(oA.dGz > 0.0)) break;
    if (i + 1 == nSteps && std::fabs(oB.dGz) <= dZero) {
      c.bVanishes = true;
      c.dVanishingHeel = oB.dHeel;
    } else if (!(oB.dGz > 0.0)) {
      c.bVanishes = true;
      c.dVanishingHeel =
          dVanishing(pCurve, oA.dHeel, oA.dGz, oB.dHeel, oB.dGz, aoPose[i]);
    }
    if (c.bVanishes) break;
  }
}

}  // namespace

namespace {

StabilityCurve Compute(const HullMesh &oMesh, const HullFrame &oFrame,
                       const StabilityOptions &oOptions,
                       const Hydrostatics &oUpright,
                       const ExactSurface *pExact) {
  StabilityCurve c;
  c.oUpright = oUpright;
  if (c.oUpright.nFault != HullFault::kNone) {
    c.nFault = c.oUpright.nFault;
    c.sMessage = c.oUpright.sMessage;
    return c;
  }
  if (!(oOptions.dWaterDensity > 0.0 &&
        std::isfinite(oOptions.dWaterDensity))) {
    c.nFault = HullFault::kBadNumbers;
    c.sMessage = "the water's density is not a number above 0";
    return c;
  }
  Curve oCurve;
  oCurve.pExact = pExact;
  if (!bPrepare(oMesh, oFrame, oOptions, &c, &oCurve)) return c;
  c.dDisplV = oCurve.oHull.dVolume;
  c.dMass = oOptions.dWaterDensity * oCurve.oHull.dVolume;
  oCurve.dRhoG = oOptions.dWaterDensity * dGravity;
  FillFigures(&oCurve, &c);
  // The angles asked for, each from the equilibrium of the nearest one
  // solved before it.
  for (double dHeel : oOptions.adHeel) {
    if (!(dHeel >= 0.0 && dHeel <= 180.0)) {
      c.aoPoints.push_back(Fault(dHeel, HeelFault::kBadAngle, oCurve));
      continue;
    }
    Pose oPose;
    oPose.dH = oCurve.dUprightH;
    auto it = oCurve.aoSolved.lower_bound(dHeel);
    if (it == oCurve.aoSolved.begin() && it == oCurve.aoSolved.end()) {
      c.aoPoints.push_back(Solve(&oCurve, dHeel, &oPose));
      continue;
    }
    if (it == oCurve.aoSolved.end() ||
        (it != oCurve.aoSolved.begin() &&
         dHeel - std::prev(it)->first < it->first - dHeel)) {
      --it;
    }
    if (it->second.o.nFault == HeelFault::kNone) oPose = it->second.oPose;
    c.aoPoints.push_back(Solve(&oCurve, dHeel, &oPose));
  }
  return c;
}

}  // namespace

StabilityCurve ComputeStability(const HullMesh &oMesh, const HullFrame &oFrame,
                                const HullFloat &oFloat,
                                const StabilityOptions &oOptions) {
  return Compute(oMesh, oFrame, oOptions,
                 ComputeHydrostatics(oMesh, oFrame, oFloat), nullptr);
}

StabilityCurve ComputeStability(const HullMesh &oMesh, const HullFrame &oFrame,
                                const HullFloat &,
                                const StabilityOptions &oOptions,
                                const Hydrostatics &oUpright,
                                const ExactSurface &oExact) {
  return Compute(oMesh, oFrame, oOptions, oUpright, &oExact);
}

}  // namespace kelvaron
