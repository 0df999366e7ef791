// The hull's surface in the model's own frame (metres, x forward, y to
// port, z up), welded by position, and the cuts of its triangles by planes.
#ifndef KELVARON_HYDROSTATICS_SURFACE_H_
#define KELVARON_HYDROSTATICS_SURFACE_H_

#include <kelvaron/hydrostatics.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvaron {
namespace hull {

struct Point {
  double ad[3];
};

// The file's axes as the model's: file coordinate anIndex[k] times
// adSign[k] times dScale is the model's coordinate k.
struct FrameMap {
  int anIndex[3];
  double adSign[3];
  double dScale;  // metres per file unit
};

struct Surface {
  FrameMap oMap;
  double adOrigin[3];                // model-frame position of the local origin
  std::vector<double> adXyz;         // welded vertices, from adOrigin
  std::vector<std::uint32_t> anTri;  // three distinct vertices each
  double adLow[3], adHigh[3];        // bounding box, from adOrigin
  bool bMirrored = false;
  std::int64_t nDuplicates = 0;  // triangles given twice, one dropped
  std::int64_t nCancelled = 0;   // pairs facing opposite ways, dropped
  std::int64_t nStray = 0;       // triangles of no area apart, dropped
};

// A model-frame axis map for the frame; false when forward and up share
// an axis.
bool MapFrame(const HullFrame &oFrame, FrameMap *pMap);

// The surface of the arrays in the model's frame; with bMirror the side
// given is mirrored about the centre plane (its triangles lying in that
// plane dropped). Fails with kBadIndex, kBadNumbers or kNoTriangles and a
// message.
HullFault nPrepareSurface(const double *pdVertex, std::size_t nVertices,
                          const std::uint32_t *pnTriangle,
                          std::size_t nTriangles, const FrameMap &oMap,
                          bool bMirror, Surface *pSurface,
                          std::string *psMessage);

// std::fmin and std::fmax of two numbers (no NaN) as the C library gives
// them here, the second of two equal ones (so -0 and +0 come out as
// before), without a call: the boxes take one of each per coordinate.
inline double dMinOf(double dA, double dB) { return dA < dB ? dA : dB; }
inline double dMaxOf(double dA, double dB) { return dA > dB ? dA : dB; }

// The bounding box of the triangles' vertices, into adLow and adHigh.
void Bound(Surface *pSurface);

// Triangles on the same three vertices: of two facing opposite ways (a fin
// of no thickness, an inner wall) both go, as they bound nothing; of two
// facing the same way one goes. Counts what went in the surface.
void DropDoubleFaces(Surface *pSurface);

// Edges that keep the surface from being closed: used by one triangle
// (open), by two facing opposite ways (flipped) or by more than two
// (shared). Each as two vertex numbers.
struct EdgeFaults {
  std::vector<std::uint32_t> anOpen, anFlipped, anShared;
};
EdgeFaults FindEdgeFaults(const Surface &oSurface);

// How many of the edges reach below the height dZ (local frame), and the
// box around those.
struct EdgeExtent {
  std::size_t nCount = 0;
  double adLow[3] = {0, 0, 0}, adHigh[3] = {0, 0, 0};
};
EdgeExtent ExtentBelow(const Surface &oSurface,
                       const std::vector<std::uint32_t> &anEdges, double dZ);

// Whether every open edge lies in the centre plane and the surface on one
// side of it: a mesh of one side.
bool bPlainlyOneSide(const Surface &oSurface, const EdgeFaults &oEdges);

// The surface's pieces that share no vertex: their triangles, box and
// volume (positive facing out).
struct Shell {
  std::vector<std::uint32_t> anTriangle;  // numbers into the surface's
  double adLow[3], adHigh[3];
  double dVolume = 0.0;
};
std::vector<Shell> FindShells(const Surface &oSurface);

// How many vertices of oInner lie inside the closed oOuter, of at most
// nMostTests tried (*pnTested), spread over oInner.
std::size_t nInside(const Surface &oSurface, const Shell &oOuter,
                    const Shell &oInner, std::size_t nMostTests,
                    std::size_t *pnTested);

// The polygon apIn (nIn points) clipped to where coordinate nAxis is at
// most dPlane. The points on the plane are flagged in abOn and lie on it
// exactly; a crossing edge is cut the same way from either side, so that
// neighbouring triangles share their cut points bit for bit. Returns the
// number of points, at most nIn + 1.
inline int nClipBelow(const Point *apIn, int nIn, int nAxis, double dPlane,
                      Point *apOut, bool *abOn) {
  int nOut = 0;
  for (int i = 0; i < nIn; ++i) {
    const Point *pA = &apIn[i];
    const Point *pB = &apIn[i + 1 == nIn ? 0 : i + 1];
    double dA = pA->ad[nAxis] - dPlane, dB = pB->ad[nAxis] - dPlane;
    if (dA <= 0.0) {
      apOut[nOut] = *pA;
      abOn[nOut++] = dA == 0.0;
    }
    if ((dA < 0.0 && dB > 0.0) || (dA > 0.0 && dB < 0.0)) {
      // From the lower end of the edge by position, whichever triangle.
      if (std::lexicographical_compare(pB->ad, pB->ad + 3, pA->ad,
                                       pA->ad + 3)) {
        std::swap(pA, pB);
        std::swap(dA, dB);
      }
      const double dT = dA / (dA - dB);
      Point oCut;
      for (int k = 0; k < 3; ++k) {
        oCut.ad[k] = pA->ad[k] + dT * (pB->ad[k] - pA->ad[k]);
      }
      oCut.ad[nAxis] = dPlane;
      apOut[nOut] = oCut;
      abOn[nOut++] = true;
    }
  }
  return nOut;
}

// Calls fnPiece(apPoint, abOn, nPoints) for the part of every triangle at
// or below the height dZ (local frame), as a convex polygon in the
// triangle's turning sense, with z measured from dZ; triangles lying in the
// plane are left out.
// With fnWanted, only the triangles for which fnWanted(aoCorner) holds,
// aoCorner their corners as they are in the surface.
template <class Fn, class Wanted>
void ForEachSubmerged(const Surface &oSurface, double dZ, Fn &&fnPiece,
                      Wanted &&fnWanted) {
  const double *pdXyz = oSurface.adXyz.data();
  const std::size_t nTri = oSurface.anTri.size() / 3;
  Point aoTri[3], aoOut[4];
  bool abOn[4];
  for (std::size_t i = 0; i < nTri; ++i) {
    int nBelow = 0, nAbove = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const double *pd = pdXyz + 3 * std::size_t{oSurface.anTri[3 * i + k]};
      aoTri[k] = Point{{pd[0], pd[1], pd[2]}};
    }
    if (!fnWanted(static_cast<const Point *>(aoTri))) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      aoTri[k].ad[2] -= dZ;
      nBelow += aoTri[k].ad[2] < 0.0;
      nAbove += aoTri[k].ad[2] > 0.0;
    }
    if (nBelow == 0) continue;  // above, on the plane, or touching it
    if (nAbove == 0) {
      for (int k = 0; k < 3; ++k) abOn[k] = aoTri[k].ad[2] == 0.0;
      fnPiece(aoTri, abOn, 3);
      continue;
    }
    const int n = nClipBelow(aoTri, 3, 2, 0.0, aoOut, abOn);
    if (n >= 3) fnPiece(aoOut, abOn, n);
  }
}

template <class Fn>
void ForEachSubmerged(const Surface &oSurface, double dZ, Fn &&fnPiece) {
  ForEachSubmerged(oSurface, dZ, std::forward<Fn>(fnPiece),
                   [](const Point *) { return true; });
}

}  // namespace hull
}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_SURFACE_H_
