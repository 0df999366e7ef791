// The hull's surface read into the model's frame: axes and units mapped,
// one side mirrored when asked, equal positions welded into one vertex.
#include "hydrostatics/surface.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kelvaron {
namespace hull {
namespace {

constexpr std::uint32_t nEmpty = 0xffffffffu;
// Beyond this many vertices or triangles the vertex numbers would not fit.
constexpr std::size_t nMaxCount = std::size_t{1} << 31;

void AxisOf(HullAxis nAxis, int *pnIndex, double *pdSign) {
  const int n = static_cast<int>(nAxis);
  *pnIndex = n / 2;
  *pdSign = n % 2 == 0 ? 1.0 : -1.0;
}

std::uint64_t nBits(double d) {
  d += 0.0;  // -0 and +0 are one position
  std::uint64_t n;
  std::memcpy(&n, &d, sizeof n);
  return n;
}

std::size_t nHash(const double *pd) {
  std::uint64_t n = nBits(pd[0]) * 0x9e3779b97f4a7c15ull;
  n ^= nBits(pd[1]) * 0xc2b2ae3d27d4eb4full;
  n ^= nBits(pd[2]) * 0x165667b19e3779f9ull;
  return static_cast<std::size_t>(n ^ (n >> 29));
}

bool bSame(const double *pdA, const double *pdB) {
  return pdA[0] == pdB[0] && pdA[1] == pdB[1] && pdA[2] == pdB[2];
}

// One vertex per position: (*panIndex)[i] becomes the welded number of
// the point pnCorner[i] of adPoint (model frame), numbered as the corners
// first come, and the welded points are appended to *padXyz. Each point is
// looked up once, however many corners share it.
void Weld(const std::vector<double> &adPoint, const std::uint32_t *pnCorner,
          std::size_t nCorners, std::vector<std::uint32_t> *panIndex,
          std::vector<double> *padXyz) {
  const std::size_t nPoints = adPoint.size() / 3;
  std::size_t nSize = 16;
  while (nSize < 2 * nPoints) nSize *= 2;
  std::vector<std::uint32_t> anTable(nSize, nEmpty);
  std::vector<std::uint32_t> anOfPoint(nPoints, nEmpty);
  panIndex->resize(nCorners);
  padXyz->clear();
  // Points shared by corners, as a welded mesh's are, mostly stay apart:
  // room for them all at once. Points one for each corner weld to far
  // fewer, and the array grows as they come.
  if (2 * nPoints <= nCorners) padXyz->reserve(3 * nPoints);
  for (std::size_t i = 0; i < nCorners; ++i) {
    const std::uint32_t nPoint = pnCorner[i];
    if (anOfPoint[nPoint] == nEmpty) {
      const double *pd = &adPoint[3 * std::size_t{nPoint}];
      std::size_t nSlot = nHash(pd) & (nSize - 1);
      while (anTable[nSlot] != nEmpty &&
             !bSame(&(*padXyz)[3 * std::size_t{anTable[nSlot]}], pd)) {
        nSlot = (nSlot + 1) & (nSize - 1);
      }
      if (anTable[nSlot] == nEmpty) {
        anTable[nSlot] = static_cast<std::uint32_t>(padXyz->size() / 3);
        padXyz->insert(padXyz->end(), pd, pd + 3);
      }
      anOfPoint[nPoint] = anTable[nSlot];
    }
    (*panIndex)[i] = anOfPoint[nPoint];
  }
}

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%g", d);
  return ach;
}

// A vertex far off the rest of the surface (a coordinate of 1e38 in a
// 10 m hull) would make the box, and the waterline found from it,
// meaningless: beyond this many times the rest's extent it is named.
constexpr double dStrayFactor = 1000.0;

// The extremes along one axis: the highest and lowest values with the
// corner each is at, and the next distinct values inside them.
struct Extremes {
  double dHigh = -std::numeric_limits<double>::infinity(), dNextHigh = dHigh;
  double dLow = std::numeric_limits<double>::infinity(), dNextLow = dLow;
  std::size_t nHigh = 0, nLow = 0;
  void Add(double d, std::size_t n) {
    if (d > dHigh) {
      dNextHigh = dHigh;
      dHigh = d;
      nHigh = n;
    } else if (d < dHigh && d > dNextHigh) {
      dNextHigh = d;
    }
    if (d < dLow) {
      dNextLow = dLow;
      dLow = d;
      nLow = n;
    } else if (d > dLow && d < dNextLow) {
      dNextLow = d;
    }
  }
};

// A message naming the corner of a stray vertex, or false.
bool bStrayVertex(const Extremes *aoAxis, const double *pdVertex,
                  const std::uint32_t *pnTriangle, const FrameMap &oMap,
                  std::string *psMessage) {
  static const char achAxis[] = "xyz";
  for (int k = 0; k < 3; ++k) {
    const Extremes &o = aoAxis[k];
    const double dUp = o.dHigh - o.dNextHigh, dRestUp = o.dNextHigh - o.dLow;
    const double dDown = o.dNextLow - o.dLow, dRestDown = o.dHigh - o.dNextLow;
    std::size_t nCorner;
    double dGap, dFrom, dTo;
    if (std::isfinite(o.dNextHigh) && dRestUp > 0.0 &&
        dUp > dStrayFactor * dRestUp) {
      nCorner = o.nHigh, dGap = dUp, dFrom = o.dLow, dTo = o.dNextHigh;
    } else if (std::isfinite(o.dNextLow) && dRestDown > 0.0 &&
               dDown > dStrayFactor * dRestDown) {
      nCorner = o.nLow, dGap = dDown, dFrom = o.dNextLow, dTo = o.dHigh;
    } else {
      continue;
    }
    const std::size_t nVertex = pnTriangle[nCorner];
    const double *pd = pdVertex + 3 * nVertex;
    const double dPer = oMap.dScale;
    *psMessage = "a stray vertex: the corner at " + sNumber(pd[0]) + ", " +
                 sNumber(pd[1]) + ", " + sNumber(pd[2]) +
                 " (the file's x, y, z)" + " lies " + sNumber(dGap / dPer) +
                 " off the rest of the surface along the file's " +
                 achAxis[oMap.anIndex[k]] + ", whose extent there is " +
                 sNumber((dTo - dFrom) / dPer) +
                 " (the file's units): remove it or its triangles";
    return true;
  }
  return false;
}

// The triangles' vertices in the model's frame, from the bounding box's
// centre, one point per vertex of the arrays (those no triangle names left
// at 0); false for a coordinate that is no number, or a vertex far off all
// the others. Each vertex is taken where a corner first names it.
bool bCorners(const double *pdVertex, std::size_t nVertices,
              const std::uint32_t *pnTriangle, std::size_t nTriangles,
              const FrameMap &oMap, std::vector<double> *padPoint,
              double *padOrigin, std::string *psMessage) {
  padPoint->assign(3 * nVertices, 0.0);
  std::vector<std::uint8_t> abSeen(nVertices, 0);
  Extremes aoAxis[3];
  for (std::size_t i = 0; i < 3 * nTriangles; ++i) {
    const std::size_t nVertex = pnTriangle[i];
    if (abSeen[nVertex] != 0) continue;  // its values are in the extremes
    abSeen[nVertex] = 1;
    const double *pd = pdVertex + 3 * nVertex;
    for (std::size_t k = 0; k < 3; ++k) {
      const double d = pd[oMap.anIndex[k]] * oMap.adSign[k] * oMap.dScale;
      if (!std::isfinite(d)) {
        *psMessage = "vertex " + std::to_string(pnTriangle[i]) +
                     " has a coordinate that is not a finite number";
        return false;
      }
      (*padPoint)[3 * nVertex + k] = d;
      aoAxis[k].Add(d, i);
    }
  }
  if (bStrayVertex(aoAxis, pdVertex, pnTriangle, oMap, psMessage)) {
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    padOrigin[k] =
        nTriangles == 0 ? 0.0 : 0.5 * (aoAxis[k].dLow + aoAxis[k].dHigh);
  }
  for (std::size_t n = 0; n < nVertices; ++n) {
    if (abSeen[n] == 0) continue;
    for (std::size_t k = 0; k < 3; ++k) (*padPoint)[3 * n + k] -= padOrigin[k];
  }
  return true;
}

// Whether the triangle a, b, c has no area: its corners in a line.
bool bNoArea(const double *pdA, const double *pdB, const double *pdC) {
  double adE1[3], adE2[3];
  for (int k = 0; k < 3; ++k) {
    adE1[k] = pdB[k] - pdA[k];
    adE2[k] = pdC[k] - pdA[k];
  }
  const double dX = adE1[1] * adE2[2] - adE1[2] * adE2[1];
  const double dY = adE1[2] * adE2[0] - adE1[0] * adE2[2];
  const double dZ = adE1[0] * adE2[1] - adE1[1] * adE2[0];
  const double dE1 = adE1[0] * adE1[0] + adE1[1] * adE1[1] + adE1[2] * adE1[2];
  const double dE2 = adE2[0] * adE2[0] + adE2[1] * adE2[1] + adE2[2] * adE2[2];
  return dX * dX + dY * dY + dZ * dZ <= 1e-24 * dE1 * dE2;
}

// Triangles of no area with a corner no triangle of area has: stray
// pieces (a line drawn far ahead of the hull), which bound nothing and
// must not set the hull's extent. Those of the surface itself (a sliver
// closing a seam) stay for its edges.
std::int64_t nDropStray(const std::vector<double> &adXyz,
                        std::vector<std::uint32_t> *panTri) {
  std::vector<std::uint32_t> &an = *panTri;
  std::vector<std::uint8_t> abNoArea(an.size() / 3);
  std::vector<std::uint8_t> abHeld(adXyz.size() / 3, 0);
  for (std::size_t i = 0; i < an.size(); i += 3) {
    const bool b = bNoArea(&adXyz[3 * std::size_t{an[i]}],
                           &adXyz[3 * std::size_t{an[i + 1]}],
                           &adXyz[3 * std::size_t{an[i + 2]}]);
    abNoArea[i / 3] = b ? 1 : 0;
    if (!b) {
      for (std::size_t k = 0; k < 3; ++k) abHeld[an[i + k]] = 1;
    }
  }
  std::size_t nOut = 0;
  std::int64_t nStray = 0;
  for (std::size_t i = 0; i < an.size(); i += 3) {
    if (abNoArea[i / 3] != 0 &&
        !(abHeld[an[i]] != 0 && abHeld[an[i + 1]] != 0 &&
          abHeld[an[i + 2]] != 0)) {
      ++nStray;
      continue;
    }
    for (std::size_t k = 0; k < 3; ++k) an[nOut++] = an[i + k];
  }
  an.resize(nOut);
  return nStray;
}

// One side made whole: triangles in the centre plane dropped, points near
// it put on it, and every triangle given again mirrored, turning the other
// way so that it still faces out.
void Mirror(std::vector<double> *padPoint, double dNear) {
  const double dCentre = 0.0;
  std::vector<double> adKept;
  adKept.reserve(2 * padPoint->size());
  for (std::size_t i = 0; i < padPoint->size(); i += 9) {
    double *pd = &(*padPoint)[i];
    bool bInPlane = true;
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(pd[3 * k + 1] - dCentre) <= dNear) {
        pd[3 * k + 1] = dCentre;
      } else {
        bInPlane = false;
      }
    }
    if (!bInPlane) adKept.insert(adKept.end(), pd, pd + 9);
  }
  const std::size_t nKept = adKept.size();
  for (std::size_t i = 0; i < nKept; i += 9) {
    const double adTri[9] = {adKept[i],     -adKept[i + 1], adKept[i + 2],
                             adKept[i + 6], -adKept[i + 7], adKept[i + 8],
                             adKept[i + 3], -adKept[i + 4], adKept[i + 5]};
    adKept.insert(adKept.end(), adTri, adTri + 9);
  }
  padPoint->swap(adKept);
}

}  // namespace

bool MapFrame(const HullFrame &oFrame, FrameMap *pMap) {
  int nF, nU;
  double dF, dU;
  AxisOf(oFrame.nForward, &nF, &dF);
  AxisOf(oFrame.nUp, &nU, &dU);
  if (nF == nU) return false;
  const int nL = 3 - nF - nU;
  // Athwartships is up x forward, so that the map turns and never mirrors
  // and an outward-facing surface stays outward.
  const bool bCyclic = (nU + 1) % 3 == nF;
  pMap->anIndex[0] = nF;
  pMap->anIndex[1] = nL;
  pMap->anIndex[2] = nU;
  pMap->adSign[0] = dF;
  pMap->adSign[1] = dU * dF * (bCyclic ? 1.0 : -1.0);
  pMap->adSign[2] = dU;
  pMap->dScale = dMetresPer(oFrame.nUnits);
  return true;
}

HullFault nPrepareSurface(const double *pdVertex, std::size_t nVertices,
                          const std::uint32_t *pnTriangle,
                          std::size_t nTriangles, const FrameMap &oMap,
                          bool bMirror, Surface *pSurface,
                          std::string *psMessage) {
  if (nVertices >= nMaxCount || nTriangles >= nMaxCount / 2) {
    *psMessage = "more vertices or triangles than the model can number";
    return HullFault::kBadIndex;
  }
  for (std::size_t i = 0; i < 3 * nTriangles; ++i) {
    if (pnTriangle[i] >= nVertices) {
      *psMessage = "triangle " + std::to_string(i / 3) + " names vertex " +
                   std::to_string(pnTriangle[i]) + " of " +
                   std::to_string(nVertices);
      return HullFault::kBadIndex;
    }
  }
  pSurface->oMap = oMap;
  pSurface->bMirrored = bMirror;
  std::vector<double> adPoint;
  if (!bCorners(pdVertex, nVertices, pnTriangle, nTriangles, oMap, &adPoint,
                pSurface->adOrigin, psMessage)) {
    return HullFault::kBadNumbers;
  }
  std::vector<std::uint32_t> anCorner;
  if (bMirror) {
    // One point per corner, as the side mirrored is made of them.
    std::vector<double> adCorner(9 * nTriangles);
    for (std::size_t i = 0; i < 3 * nTriangles; ++i) {
      for (std::size_t k = 0; k < 3; ++k) {
        adCorner[3 * i + k] = adPoint[3 * std::size_t{pnTriangle[i]} + k];
      }
    }
    adPoint.swap(adCorner);
    // The centre plane is y = 0 of the file, not of the box's centre.
    const double dCentre = -pSurface->adOrigin[1];
    for (std::size_t i = 1; i < adPoint.size(); i += 3) adPoint[i] -= dCentre;
    pSurface->adOrigin[1] = 0.0;
    double dSize = 0.0;
    for (double d : adPoint) dSize = std::fmax(dSize, std::fabs(d));
    Mirror(&adPoint, 1e-9 * dSize);
    std::vector<std::uint32_t> anPoint(adPoint.size() / 3);
    for (std::size_t i = 0; i < anPoint.size(); ++i) {
      anPoint[i] = static_cast<std::uint32_t>(i);
    }
    Weld(adPoint, anPoint.data(), anPoint.size(), &anCorner, &pSurface->adXyz);
  } else {
    Weld(adPoint, pnTriangle, 3 * nTriangles, &anCorner, &pSurface->adXyz);
  }
  adPoint = std::vector<double>();
  pSurface->anTri.clear();
  pSurface->anTri.reserve(anCorner.size());
  for (std::size_t i = 0; i < anCorner.size(); i += 3) {
    const std::uint32_t a = anCorner[i], b = anCorner[i + 1],
                        c = anCorner[i + 2];
    if (a == b || b == c || c == a) continue;  // no area, no edges
    pSurface->anTri.push_back(a);
    pSurface->anTri.push_back(b);
    pSurface->anTri.push_back(c);
  }
  pSurface->nStray = nDropStray(pSurface->adXyz, &pSurface->anTri);
  if (pSurface->anTri.empty()) {
    *psMessage = "the surface has no triangle with three distinct corners";
    return HullFault::kNoTriangles;
  }
  Bound(pSurface);
  return HullFault::kNone;
}

void Bound(Surface *pSurface) {
  for (int k = 0; k < 3; ++k) {
    pSurface->adLow[k] = std::numeric_limits<double>::infinity();
    pSurface->adHigh[k] = -pSurface->adLow[k];
  }
  for (std::uint32_t n : pSurface->anTri) {
    for (std::size_t k = 0; k < 3; ++k) {
      const double d = pSurface->adXyz[3 * std::size_t{n} + k];
      pSurface->adLow[k] = dMinOf(pSurface->adLow[k], d);
      pSurface->adHigh[k] = dMaxOf(pSurface->adHigh[k], d);
    }
  }
}

}  // namespace hull

const char *pchUnitsName(HullUnits nUnits) {
  static const char *const apch[] = {"m", "mm", "cm", "in", "ft"};
  return apch[static_cast<int>(nUnits)];
}

const char *pchAxisName(HullAxis nAxis) {
  static const char *const apch[] = {"+x", "-x", "+y", "-y", "+z", "-z"};
  return apch[static_cast<int>(nAxis)];
}

bool ParseHullUnits(const std::string &sText, HullUnits *pnUnits) {
  for (int i = 0; i < 5; ++i) {
    if (sText == pchUnitsName(static_cast<HullUnits>(i))) {
      *pnUnits = static_cast<HullUnits>(i);
      return true;
    }
  }
  return false;
}

bool ParseHullAxis(const std::string &sText, HullAxis *pnAxis) {
  for (int i = 0; i < 6; ++i) {
    const HullAxis nAxis = static_cast<HullAxis>(i);
    // "x" alone is "+x".
    if (sText == pchAxisName(nAxis) || "+" + sText == pchAxisName(nAxis)) {
      *pnAxis = nAxis;
      return true;
    }
  }
  return false;
}

double dMetresPer(HullUnits nUnits) {
  static const double ad[] = {1.0, 0.001, 0.01, 0.0254, 0.3048};
  return ad[static_cast<int>(nUnits)];
}

}  // namespace kelvaron
