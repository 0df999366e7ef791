// The canoe body's form values from its surface: where it floats, whether
// the surface below the waterline is closed, and the project file's values
// from the submerged body.
#include <kelvaron/hydrostatics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hydrostatics/afloat.h"
#include "hydrostatics/bow-end.h"
#include "hydrostatics/surface.h"

namespace kelvaron {
namespace {

using hull::Afloat;
using hull::Surface;

// No yacht, nor a tank model of one, is outside these lengths over all: a
// hull outside them was read in the wrong units.
constexpr double dShortestYacht = 0.2;  // m
constexpr double dLongestYacht = 400.0;
// Stations of the first search for the largest section, and of the second
// between the first's neighbours of the largest.
constexpr int nCoarseStations = 101;
constexpr int nFineStations = 41;
// The search for a displacement's waterline stops at this fraction of the
// volume, or of the hull's height for the waterline.
constexpr double dVolumeTolerance = 1e-13;
constexpr int nSearchSteps = 200;

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d);
  return ach;
}

// A local-frame point in the file's axes, in metres.
std::string sInFile(const Surface &oSurface, const double *pdLow,
                    const double *pdHigh) {
  static const char achAxis[] = "xyz";
  std::string s;
  for (int k = 0; k < 3; ++k) {
    // Model axis k is the file's axis anIndex[k] times adSign[k].
    int nModel = 0;
    while (oSurface.oMap.anIndex[nModel] != k) ++nModel;
    const double dSign = oSurface.oMap.adSign[nModel];
    double dA = dSign * (pdLow[nModel] + oSurface.adOrigin[nModel]);
    double dB = dSign * (pdHigh[nModel] + oSurface.adOrigin[nModel]);
    if (dA > dB) std::swap(dA, dB);
    if (!s.empty()) s += ", ";
    s += achAxis[k];
    s += " " + sNumber(dA) + " to " + sNumber(dB);
  }
  return s + " m along the file's axes";
}

// The model-frame height dLocal as the file's coordinate along its up axis.
double dFileHeight(const Surface &oSurface, double dLocal) {
  return (dLocal + oSurface.adOrigin[2]) /
         (oSurface.oMap.adSign[2] * oSurface.oMap.dScale);
}

Hydrostatics Fault(HullFault nFault, const std::string &sMessage) {
  Hydrostatics o;
  o.nFault = nFault;
  o.sMessage = sMessage;
  return o;
}

// The units that would make a yacht of a hull dLoa long as read in nUnits,
// when it is far outside any yacht's; false when it is not.
bool bWrongUnits(double dLoa, HullUnits nUnits, bool bDeclared,
                 std::string *psMessage) {
  if (dLoa >= dShortestYacht && dLoa <= dLongestYacht) return false;
  double dBestDistance = 1e300;
  HullUnits nBest = HullUnits::kMetre;
  for (int i = 0; i < 5; ++i) {
    const HullUnits n = static_cast<HullUnits>(i);
    const double d = dLoa / dMetresPer(nUnits) * dMetresPer(n);
    const double dDistance = std::fabs(std::log10(d / 10.0));
    if (n != nUnits && dDistance < dBestDistance) {
      dBestDistance = dDistance;
      nBest = n;
    }
  }
  const double dAs = dLoa / dMetresPer(nUnits) * dMetresPer(nBest);
  *psMessage =
      "the hull is " + sNumber(dLoa) + " m long read in " +
      pchUnitsName(nUnits) + ", far outside any yacht's length; " + "read in " +
      pchUnitsName(nBest) + " it is " + sNumber(dAs) + " m: " +
      (bDeclared ? std::string("the file declares its unit as ") +
                       pchUnitsName(nUnits) + ", which is wrong"
                 : std::string("give the units as ") + pchUnitsName(nBest) +
                       " (--units " + pchUnitsName(nBest) + ")");
  return true;
}

// A surface whose triangles all turn the wrong way round encloses a
// negative volume, whatever the waterline: said the same way for a draft
// and for a displacement.
std::string sInsideOut(double dVolume, const char *pchBelow) {
  return "the surface faces inward: the volume below " + std::string(pchBelow) +
         " comes out as " + sNumber(dVolume) +
         " m3 (every triangle turns the wrong way round)";
}

// The lengths over all the resistance model was fitted on: a hull read
// outside them is told which unit would bring it inside.
constexpr double dShortestFitted = 5.0;  // m
constexpr double dLongestFitted = 40.0;

// The "units" check's result: within the fitted lengths, or beyond them
// with the unit that would make a yacht of the hull.
std::string sLengthCheck(double dLoa, HullUnits nUnits, bool bDeclared) {
  const std::string sLoa = "Loa " + sNumber(dLoa) + " m";
  if (dLoa >= dShortestFitted && dLoa <= dLongestFitted) {
    return sLoa + ", within a yacht's lengths";
  }
  std::string s =
      sLoa + ", " + (dLoa < dShortestFitted ? "shorter" : "longer") +
      " than the yachts the resistance model was fitted on (about " +
      sNumber(dShortestFitted) + " to " + sNumber(dLongestFitted) + " m)";
  double dBest = 1e300;
  for (int i = 0; i < 5; ++i) {
    const HullUnits n = static_cast<HullUnits>(i);
    const double d = dLoa / dMetresPer(nUnits) * dMetresPer(n);
    const double dDistance = std::fabs(std::log10(d / 10.0));
    if (n != nUnits && d >= dShortestFitted && d <= dLongestFitted &&
        dDistance < dBest) {
      dBest = dDistance;
      s = sLoa + " read in " + pchUnitsName(nUnits) +
          ", beyond the yachts the resistance model was fitted on (about " +
          sNumber(dShortestFitted) + " to " + sNumber(dLongestFitted) +
          " m); read in " + pchUnitsName(n) + " it is " + sNumber(d) + " m: " +
          (bDeclared ? std::string("the file declares ") +
                           pchUnitsName(nUnits) + "; is that its unit?"
                     : std::string("if the file is in ") + pchUnitsName(n) +
                           ", give --units " + pchUnitsName(n));
    }
  }
  return s;
}

// Whether every vertex of the surface lies in one plane: then it bounds
// nothing, whatever its extent says of the units.
bool bFlat(const Surface &oSurface) {
  const std::vector<double> &ad = oSurface.adXyz;
  const std::vector<std::uint32_t> &an = oSurface.anTri;
  double adNormal[3] = {0, 0, 0}, dSize = 0.0;
  for (int k = 0; k < 3; ++k) {
    dSize = std::fmax(dSize, oSurface.adHigh[k] - oSurface.adLow[k]);
  }
  const double *pd0 = &ad[3 * std::size_t{an[0]}];
  for (std::size_t i = 0; i < an.size(); i += 3) {
    const double *pdA = &ad[3 * std::size_t{an[i]}];
    const double *pdB = &ad[3 * std::size_t{an[i + 1]}];
    const double *pdC = &ad[3 * std::size_t{an[i + 2]}];
    double adE1[3], adE2[3];
    for (int k = 0; k < 3; ++k) {
      adE1[k] = pdB[k] - pdA[k];
      adE2[k] = pdC[k] - pdA[k];
    }
    const double adN[3] = {adE1[1] * adE2[2] - adE1[2] * adE2[1],
                           adE1[2] * adE2[0] - adE1[0] * adE2[2],
                           adE1[0] * adE2[1] - adE1[1] * adE2[0]};
    const double dN =
        std::sqrt(adN[0] * adN[0] + adN[1] * adN[1] + adN[2] * adN[2]);
    if (dN > 0.0) {
      for (int k = 0; k < 3; ++k) adNormal[k] = adN[k] / dN;
      break;
    }
  }
  for (std::uint32_t n : an) {
    const double *pd = &ad[3 * std::size_t{n}];
    const double dOff = (pd[0] - pd0[0]) * adNormal[0] +
                        (pd[1] - pd0[1]) * adNormal[1] +
                        (pd[2] - pd0[2]) * adNormal[2];
    if (std::fabs(dOff) > 1e-9 * dSize) return false;
  }
  return true;
}

// Closed shells that share no vertex: apart, two hulls, whose volumes and
// areas add up; one inside another (an inner skin giving the plating's
// thickness, an inner body counted twice) or two overlapping (a keel as a
// body of its own through the hull) would count volume wrongly, and are
// refused. *pnBodies: how many there are.
constexpr std::size_t nMostShells = 64;
constexpr std::size_t nTestsPerShell = 32;
HullFault nShellFault(const Surface &oSurface, std::size_t *pnBodies,
                      std::string *psMessage) {
  std::vector<hull::Shell> aoShell = hull::FindShells(oSurface);
  *pnBodies = aoShell.size();
  if (aoShell.size() < 2) return HullFault::kNone;
  // Of very many, the largest are the ones that matter.
  std::sort(aoShell.begin(), aoShell.end(),
            [](const hull::Shell &a, const hull::Shell &b) {
              return std::fabs(a.dVolume) > std::fabs(b.dVolume);
            });
  if (aoShell.size() > nMostShells) aoShell.resize(nMostShells);
  for (std::size_t i = 0; i < aoShell.size(); ++i) {
    for (std::size_t j = 0; j < aoShell.size(); ++j) {
      if (i == j) continue;
      std::size_t nTested = 0;
      const std::size_t nIn = hull::nInside(oSurface, aoShell[i], aoShell[j],
                                            nTestsPerShell, &nTested);
      if (nIn == 0) continue;
      const hull::Shell &oOuter = aoShell[i], &oInner = aoShell[j];
      *psMessage =
          nIn == nTested
              ? "not one body: a closed shell at " +
                    sInFile(oSurface, oInner.adLow, oInner.adHigh) +
                    " lies inside another at " +
                    sInFile(oSurface, oOuter.adLow, oOuter.adHigh) +
                    " (an inner skin, a plate's thickness): give the outer "
                    "surface alone"
              : "not one body: the closed shells at " +
                    sInFile(oSurface, oInner.adLow, oInner.adHigh) + " and " +
                    sInFile(oSurface, oOuter.adLow, oOuter.adHigh) +
                    " overlap (a keel or rudder as a body of its own through "
                    "the hull?): join them into one surface";
      return HullFault::kNotClosed;
    }
  }
  return HullFault::kNone;
}

// The waterline height (local frame) at which the hull displaces dTarget,
// by Newton's steps on the volume (its slope is the waterplane area), kept
// inside a bracket that halves when a step would leave it.
HullFault nSolveDisplacement(const Surface &oSurface, double dTarget,
                             double *pdZ, std::string *psMessage) {
  double dLow = oSurface.adLow[2], dHigh = oSurface.adHigh[2];
  double dFull, dAw;
  hull::VolumeAt(oSurface, dHigh, &dFull, &dAw);
  if (!(dFull > 0.0)) {
    *psMessage = sInsideOut(dFull, "the hull's top");
    return HullFault::kInsideOut;
  }
  if (!(dTarget > 0.0) || !(dTarget < dFull)) {
    *psMessage = "a displacement of " + sNumber(dTarget) +
                 " m3 cannot be reached: the hull displaces between 0 and " +
                 sNumber(dFull) + " m3 (floating to its top)";
    return HullFault::kUnreachable;
  }
  double dZ = dLow + (dHigh - dLow) * std::cbrt(dTarget / dFull);
  for (int i = 0; i < nSearchSteps; ++i) {
    double dVolume;
    hull::VolumeAt(oSurface, dZ, &dVolume, &dAw);
    const double dError = dVolume - dTarget;
    if (std::fabs(dError) <= dVolumeTolerance * dFull) break;
    (dError < 0.0 ? dLow : dHigh) = dZ;
    double dNext = dAw > 0.0 ? dZ - dError / dAw : dLow - 1.0;
    if (!(dNext > dLow && dNext < dHigh)) dNext = 0.5 * (dLow + dHigh);
    if (dNext == dZ || dHigh - dLow <= 1e-15 * (1.0 + std::fabs(dHigh))) {
      break;
    }
    dZ = dNext;
  }
  *pdZ = dZ;
  return HullFault::kNone;
}

// The largest submerged section's area and its x: stations over the
// submerged length, then finer between the largest one's neighbours, then
// the peak of the parabola through the finest three.
void LargestSection(const Surface &oSurface, double dZ, const Afloat &oBody,
                    double *pdAx, double *pdX) {
  double dX0 = oBody.dBodyLowX;
  double dStep = (oBody.dBodyHighX - oBody.dBodyLowX) / (nCoarseStations - 1);
  *pdAx = 0.0;
  *pdX = 0.5 * (oBody.dBodyLowX + oBody.dBodyHighX);
  if (!(dStep > 0.0)) return;
  int nStations = nCoarseStations;
  for (int nPass = 0; nPass < 2; ++nPass) {
    const std::vector<double> adArea =
        hull::SectionAreas(oSurface, dZ, dX0, dStep, nStations);
    std::size_t nBest = 0;
    for (std::size_t k = 1; k < adArea.size(); ++k) {
      if (adArea[k] > adArea[nBest]) nBest = k;
    }
    *pdAx = adArea[nBest];
    *pdX = dX0 + static_cast<double>(nBest) * dStep;
    if (nPass == 1 && nBest > 0 && nBest + 1 < adArea.size()) {
      const double dA = adArea[nBest - 1], dB = adArea[nBest],
                   dC = adArea[nBest + 1];
      const double dCurve = dA - 2.0 * dB + dC;
      if (dCurve < 0.0) {
        const double dShift = 0.5 * (dA - dC) / dCurve;
        *pdAx = dB - 0.25 * (dA - dC) * dShift;
        *pdX += dShift * dStep;
      }
    }
    dX0 = *pdX - dStep;
    dStep = 2.0 * dStep / (nFineStations - 1);
    nStations = nFineStations;
  }
}

std::string sEdgeFault(const Surface &oSurface, const char *pchWhat,
                       const hull::EdgeExtent &oExtent) {
  return std::string(pchWhat) + ": " + std::to_string(oExtent.nCount) +
         " edges, at " + sInFile(oSurface, oExtent.adLow, oExtent.adHigh);
}

// The waterline's height in the local frame, checked to cut the hull.
HullFault nFindWaterline(const Surface &oSurface, const HullFloat &oFloat,
                         double *pdZ, std::string *psMessage) {
  const double dLow = oSurface.adLow[2], dHigh = oSurface.adHigh[2];
  switch (oFloat.nBy) {
    case FloatBy::kWaterline:
      *pdZ = oFloat.dValue * oSurface.oMap.adSign[2] * oSurface.oMap.dScale -
             oSurface.adOrigin[2];
      break;
    case FloatBy::kDraft:
      *pdZ = dLow + oFloat.dValue;
      break;
    case FloatBy::kDisplacement: {
      const HullFault nFault =
          nSolveDisplacement(oSurface, oFloat.dValue, pdZ, psMessage);
      if (nFault != HullFault::kNone) return nFault;
      break;
    }
  }
  const std::string sWhere =
      "the waterline at " + sNumber(dFileHeight(oSurface, *pdZ)) +
      " (the file's height, draft " + sNumber(*pdZ - dLow) + " m)";
  if (!(*pdZ > dLow)) {
    *psMessage = sWhere + " is at or below the hull's lowest point, " +
                 sNumber(dFileHeight(oSurface, dLow));
    return HullFault::kWaterlineBelow;
  }
  if (!(*pdZ < dHigh)) {
    *psMessage = sWhere + " is at or above the hull's top, " +
                 sNumber(dFileHeight(oSurface, dHigh));
    return HullFault::kWaterlineAbove;
  }
  return HullFault::kNone;
}

// A fault of the edges that reach below the waterline dZ.
HullFault nEdgesBelow(const Surface &oSurface, const hull::EdgeFaults &oEdges,
                      double dZ, std::string *psMessage) {
  const hull::EdgeExtent oOpen = hull::ExtentBelow(oSurface, oEdges.anOpen, dZ);
  if (oOpen.nCount > 0) {
    *psMessage = sEdgeFault(oSurface, "open below the waterline", oOpen);
    return HullFault::kOpenBelowWater;
  }
  const hull::EdgeExtent oShared =
      hull::ExtentBelow(oSurface, oEdges.anShared, dZ);
  if (oShared.nCount > 0) {
    *psMessage = sEdgeFault(
        oSurface, "not closed: edges of more than two triangles", oShared);
    return HullFault::kNotClosed;
  }
  const hull::EdgeExtent oFlipped =
      hull::ExtentBelow(oSurface, oEdges.anFlipped, dZ);
  if (oFlipped.nCount > 0) {
    *psMessage = sEdgeFault(
        oSurface, "not closed: neighbouring triangles face opposite ways",
        oFlipped);
    return HullFault::kNotClosed;
  }
  return HullFault::kNone;
}

// The project file's values and the coefficients from the submerged body.
void FillValues(const Surface &oSurface, double dZ, const Afloat &oBody,
                Hydrostatics *pHull) {
  Hydrostatics &o = *pHull;
  o.dLwl = oBody.adWaterHigh[0] - oBody.adWaterLow[0];
  o.dBwl = oBody.adWaterHigh[1] - oBody.adWaterLow[1];
  o.dLoa = oSurface.adHigh[0] - oSurface.adLow[0];
  o.dBoa = oSurface.adHigh[1] - oSurface.adLow[1];
  o.dTc = dZ - oSurface.adLow[2];
  o.dAw = oBody.dAw;
  o.dDisplV = oBody.dVolume;
  o.dWettedArea = oBody.dWetted;
  const double dMid = 0.5 * (oBody.adWaterLow[0] + oBody.adWaterHigh[0]);
  o.dLcb = 100.0 * (oBody.dMomentX / oBody.dVolume - dMid) / o.dLwl;
  o.dLcf = 100.0 * (oBody.dAwMomentX / oBody.dAw - dMid) / o.dLwl;
  double dX;
  LargestSection(oSurface, dZ, oBody, &o.dAx, &dX);
  o.dXAx = dX - dMid;
  SetFormCoefficients(&o);
  o.dWaterline = dFileHeight(oSurface, dZ);
  o.dBowInFile = (oSurface.adHigh[0] + oSurface.adOrigin[0]) /
                 (oSurface.oMap.adSign[0] * oSurface.oMap.dScale);
  o.nTrianglesUsed = static_cast<std::int64_t>(oSurface.anTri.size() / 3);
}

// The edges that keep the surface from being closed, after triangles
// given twice are dropped (only where an edge has more than two).
hull::EdgeFaults FindClosure(Surface *pSurface) {
  hull::EdgeFaults oEdges = hull::FindEdgeFaults(*pSurface);
  if (oEdges.anShared.empty()) return oEdges;
  hull::DropDoubleFaces(pSurface);
  hull::Bound(pSurface);
  return hull::FindEdgeFaults(*pSurface);
}

void AddCheck(Hydrostatics *pHull, const std::string &sName, bool bPassed,
              const std::string &sResult) {
  pHull->aoChecks.push_back({sName, bPassed, sResult});
}

}  // namespace

void SetFormCoefficients(Hydrostatics *pHull) {
  Hydrostatics &o = *pHull;
  o.dCp = o.dDisplV / (o.dAx * o.dLwl);
  o.dCb = o.dDisplV / (o.dLwl * o.dBwl * o.dTc);
  o.dCm = o.dAx / (o.dBwl * o.dTc);
  o.dCw = o.dAw / (o.dLwl * o.dBwl);
}

Hydrostatics ComputeHydrostatics(const double *pdVertex, std::size_t nVertices,
                                 const std::uint32_t *pnTriangle,
                                 std::size_t nTriangles,
                                 const HullFrame &oFrame,
                                 const HullFloat &oFloat) {
  hull::FrameMap oMap;
  if (!hull::MapFrame(oFrame, &oMap)) {
    return Fault(HullFault::kBadFrame,
                 std::string("forward (") + pchAxisName(oFrame.nForward) +
                     ") and up (" + pchAxisName(oFrame.nUp) +
                     ") are along the same axis");
  }
  if (nTriangles == 0 || pnTriangle == nullptr || pdVertex == nullptr) {
    return Fault(HullFault::kNoTriangles, "the surface has no triangles");
  }
  Surface oSurface;
  std::string sMessage;
  HullFault nFault =
      hull::nPrepareSurface(pdVertex, nVertices, pnTriangle, nTriangles, oMap,
                            oFrame.bHalf, &oSurface, &sMessage);
  if (nFault != HullFault::kNone) return Fault(nFault, sMessage);
  hull::EdgeFaults oEdges = FindClosure(&oSurface);
  const bool bUnasked =
      !oFrame.bHalf && hull::bPlainlyOneSide(oSurface, oEdges);
  if (bUnasked) {
    hull::nPrepareSurface(pdVertex, nVertices, pnTriangle, nTriangles, oMap,
                          true, &oSurface, &sMessage);
    oEdges = FindClosure(&oSurface);
  }
  if (oSurface.anTri.empty()) {
    return Fault(HullFault::kNoTriangles,
                 "the surface's triangles come in pairs facing opposite ways "
                 "and bound nothing");
  }
  if (bFlat(oSurface)) {
    return Fault(HullFault::kNoTriangles,
                 "the surface is flat, every triangle in one plane (" +
                     sInFile(oSurface, oSurface.adLow, oSurface.adHigh) +
                     "): it bounds no body");
  }
  if (bWrongUnits(oSurface.adHigh[0] - oSurface.adLow[0], oFrame.nUnits,
                  oFrame.bDeclaredUnits, &sMessage)) {
    return Fault(HullFault::kScale, sMessage);
  }
  std::size_t nBodies = 1;
  if (oEdges.anOpen.empty() && oEdges.anShared.empty() &&
      oEdges.anFlipped.empty()) {
    nFault = nShellFault(oSurface, &nBodies, &sMessage);
    if (nFault != HullFault::kNone) return Fault(nFault, sMessage);
  }
  double dZ = 0.0;
  nFault = nFindWaterline(oSurface, oFloat, &dZ, &sMessage);
  // A volume that cannot be reached, or one below zero, may be the open
  // surface's fault.
  if ((nFault == HullFault::kUnreachable || nFault == HullFault::kInsideOut) &&
      nEdgesBelow(oSurface, oEdges, oSurface.adHigh[2], &sMessage) !=
          HullFault::kNone) {
    return Fault(nEdgesBelow(oSurface, oEdges, oSurface.adHigh[2], &sMessage),
                 sMessage);
  }
  if (nFault == HullFault::kNone) {
    nFault = nEdgesBelow(oSurface, oEdges, dZ, &sMessage);
  }
  if (nFault != HullFault::kNone) return Fault(nFault, sMessage);

  const Afloat oBody = hull::MeasureAfloat(oSurface, dZ);
  if (!(oBody.dVolume > 0.0)) {
    return Fault(HullFault::kInsideOut,
                 sInsideOut(oBody.dVolume, "the waterline"));
  }
  const double dGap = std::fabs(oBody.dProjected + oBody.dAw);
  if (!(dGap <= 1e-9 * oBody.dWetted) || oBody.nCutSegments == 0) {
    return Fault(HullFault::kNotClosed,
                 "not closed: the waterline's outline encloses " +
                     sNumber(oBody.dAw) + " m2, the body below it " +
                     sNumber(-oBody.dProjected) + " m2 seen from above");
  }
  Hydrostatics oHull;
  FillValues(oSurface, dZ, oBody, &oHull);
  oHull.bMirrored = oSurface.bMirrored;
  oHull.bMirroredUnasked = bUnasked;
  const double dLoa = oHull.dLoa;
  AddCheck(&oHull, "units", true,
           sLengthCheck(dLoa, oFrame.nUnits, oFrame.bDeclaredUnits));
  if (nBodies > 1) {
    AddCheck(&oHull, "bodies", true,
             std::to_string(nBodies) +
                 " closed bodies apart from each other: their volumes and "
                 "areas summed, their extents taken together");
  }
  if (oSurface.nStray > 0) {
    AddCheck(&oHull, "stray triangles", true,
             std::to_string(oSurface.nStray) +
                 " of no area, apart from the surface, dropped: they set no "
                 "extent");
  }
  if (oSurface.bMirrored) {
    AddCheck(&oHull, "one side", true,
             bUnasked ? "mirrored about the centre plane: the surface is one "
                        "side, open only there"
                      : "mirrored about the centre plane, as asked");
  }
  if (oSurface.nDuplicates + oSurface.nCancelled > 0) {
    AddCheck(&oHull, "triangles given twice", true,
             std::to_string(oSurface.nDuplicates) + " duplicates dropped, " +
                 std::to_string(oSurface.nCancelled) +
                 " pairs facing opposite ways (no thickness) dropped");
  }
  AddCheck(&oHull, "closed below the waterline", true, "yes");
  AddCheck(&oHull, "facing outward", true,
           "yes (volume " + sNumber(oBody.dVolume) + " m3)");
  AddCheck(&oHull, "waterplane outline closed", true,
           "yes (its area and the body's seen from above differ by " +
               sNumber(dGap) + " m2)");
  const hull::EdgeExtent oAbove =
      hull::ExtentBelow(oSurface, oEdges.anOpen, oSurface.adHigh[2] + 1.0);
  AddCheck(&oHull, "above the waterline", true,
           oAbove.nCount == 0
               ? "closed"
               : "open (" + std::to_string(oAbove.nCount) +
                     " edges, no deck?): no effect on these values");
  std::string sBow;
  if (hull::bBowLooksAft(oSurface, dZ, oBody, oHull.dLcb, oFrame.nForward,
                         &sBow)) {
    AddCheck(&oHull, "bow end", false, sBow);
  }
  return oHull;
}

Hydrostatics ComputeHydrostatics(const HullMesh &oMesh, const HullFrame &oFrame,
                                 const HullFloat &oFloat) {
  if (oMesh.adVertex.size() % 3 != 0 || oMesh.anTriangle.size() % 3 != 0) {
    return Fault(HullFault::kBadIndex,
                 "the vertex or triangle arrays are not in threes");
  }
  return ComputeHydrostatics(oMesh.adVertex.data(), oMesh.adVertex.size() / 3,
                             oMesh.anTriangle.data(),
                             oMesh.anTriangle.size() / 3, oFrame, oFloat);
}

}  // namespace kelvaron
