// The hull's lines for a drawing: its cuts by the centre plane (profile),
// the waterplane and the stations (body plan), at the computed waterline.
#include <cmath>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace {

// The segments where the plane "coordinate nAxis = dPlane" cuts the
// surface, each once, shifted by adShift.
std::vector<double> Slice(const hull::Surface &oSurface, int nAxis,
                          double dPlane, const double *pdShift) {
  std::vector<double> adSegment;
  hull::Point aoTri[3], aoOut[4];
  bool abOn[4];
  for (std::size_t i = 0; i < oSurface.anTri.size(); i += 3) {
    double dLow = 1e300, dHigh = -1e300;
    for (std::size_t k = 0; k < 3; ++k) {
      const double *pd =
          &oSurface.adXyz[3 * std::size_t{oSurface.anTri[i + k]}];
      aoTri[k] = hull::Point{{pd[0], pd[1], pd[2]}};
      dLow = std::fmin(dLow, pd[nAxis]);
      dHigh = std::fmax(dHigh, pd[nAxis]);
    }
    // Only triangles that reach the plane go on. One lying flat in it (dLow == dHigh) is left out,
    // as it has no single cutting line.
    if (dLow > dPlane || dHigh < dPlane || dLow == dHigh) continue;
    const int n = hull::nClipBelow(aoTri, 3, nAxis, dPlane, aoOut, abOn);
    if (n < 3) continue;
    for (int k = 0; k < n; ++k) {
      const int j = (k + 1) % n;
      // Of the clipped polygon's edges, only one with both ends on the plane is a cut; the others
      // run along the triangle's own sides.
      if (!abOn[k] || !abOn[j]) continue;
      for (const hull::Point *p : {&aoOut[k], &aoOut[j]}) {
        // Six numbers a segment, x y z of each end, so the list steps by 3 a point.
        for (int m = 0; m < 3; ++m) adSegment.push_back(p->ad[m] - pdShift[m]);
      }
    }
  }
  return adSegment;
}

}  // namespace

HullLines ComputeHullLines(const HullMesh &oMesh, const HullFrame &oFrame,
                           const Hydrostatics &oHull, int nStations) {
  HullLines oLines;
  hull::FrameMap oMap;
  hull::Surface oSurface;
  std::string sMessage;
  // The order matters: MapFrame fills oMap before nPrepareSurface reads it, and the sizes are
  // checked before they are divided by 3. Any failure returns empty lines.
  if (oHull.nFault != HullFault::kNone || !hull::MapFrame(oFrame, &oMap) ||
      oMesh.adVertex.size() % 3 != 0 || oMesh.anTriangle.size() % 3 != 0 ||
      hull::nPrepareSurface(oMesh.adVertex.data(), oMesh.adVertex.size() / 3,
                            oMesh.anTriangle.data(),
                            oMesh.anTriangle.size() / 3, oMap, oHull.bMirrored,
                            &oSurface, &sMessage) != HullFault::kNone) {
    return oLines;
  }
  // From the model's height to the surface's local one: a waterline of 2 with sign -1, scale 1 and
  // origin -5 gives 3.
  const double dZ =
      oHull.dWaterline * oMap.adSign[2] * oMap.dScale - oSurface.adOrigin[2];
  // The waterline first: its middle is the drawing's x origin.
  const double adNone[3] = {0.0, 0.0, dZ};
  std::vector<double> adWater = Slice(oSurface, 2, dZ, adNone);
  double dLow = 1e300, dHigh = -1e300;
  for (std::size_t i = 0; i < adWater.size(); i += 3) {
    dLow = std::fmin(dLow, adWater[i]);
    dHigh = std::fmax(dHigh, adWater[i]);
  }
  // Without points dLow and dHigh are still ±1e300, which would spread the stations over nonsense.
  if (adWater.empty()) return oLines;
  const double dMid = 0.5 * (dLow + dHigh);
  const double dCentre = -oSurface.adOrigin[1];
  const double adShift[3] = {dMid, dCentre, dZ};
  // Slice has already taken dZ off, so only x and y are shifted here.
  for (std::size_t i = 0; i < adWater.size(); i += 3) {
    adWater[i] -= dMid;
    adWater[i + 1] -= dCentre;
  }
  oLines.adWaterline = adWater;
  oLines.adProfile = Slice(oSurface, 1, dCentre, adShift);
  for (int k = 1; k <= nStations; ++k) {
    // The ends get no station: from -10 to 10 with nStations 3 the cuts are at -5, 0 and 5.
    const double dX = dLow + (dHigh - dLow) * k / (nStations + 1);
    oLines.adStation.push_back(dX - dMid);
    // Pushed even when empty, so that aadSection[i] stays the cut at adStation[i].
    oLines.aadSection.push_back(Slice(oSurface, 0, dX, adShift));
  }
  for (int k = 0; k < 3; ++k) {
    oLines.adLow[k] = oSurface.adLow[k] - adShift[k];
    oLines.adHigh[k] = oSurface.adHigh[k] - adShift[k];
  }
  return oLines;
}

}  // namespace kelvaron
