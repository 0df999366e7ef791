// Whether the hull's surface is closed: every edge used by exactly two
// triangles that run along it in opposite directions. And the cut of a
// triangle by a plane, made the same way from either side of an edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace hull {

EdgeFaults FindEdgeFaults(const Surface &oSurface) {
  // Each edge under its lower vertex as the higher one and a bit for the
  // direction the triangle runs along it; each vertex's few edges sorted,
  // equal edges meet, and the edges come out ordered by both vertices.
  const std::vector<std::uint32_t> &anTri = oSurface.anTri;
  const std::size_t nVertices = oSurface.adXyz.size() / 3;
  std::vector<std::uint32_t> anStart(nVertices + 1, 0);
  for (std::size_t i = 0; i < anTri.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      ++anStart[std::min(anTri[i + k], anTri[i + (k + 1) % 3]) + 1];
    }
  }
  for (std::size_t n = 0; n < nVertices; ++n) anStart[n + 1] += anStart[n];
  std::vector<std::uint32_t> anEdge(anTri.size());  // higher << 1 | turn
  {
    std::vector<std::uint32_t> anNext(anStart.begin(), anStart.end() - 1);
    for (std::size_t i = 0; i < anTri.size(); i += 3) {
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t a = anTri[i + k], b = anTri[i + (k + 1) % 3];
        anEdge[anNext[std::min(a, b)]++] = a < b ? b << 1 : (a << 1) | 1;
      }
    }
  }
  EdgeFaults oFaults;
  for (std::size_t nLow = 0; nLow < nVertices; ++nLow) {
    std::uint32_t *pnFirst = anEdge.data() + anStart[nLow];
    std::uint32_t *pnEnd = anEdge.data() + anStart[nLow + 1];
    std::sort(pnFirst, pnEnd);
    for (std::uint32_t *pn = pnFirst; pn < pnEnd;) {
      std::uint32_t *pnSame = pn + 1;
      while (pnSame < pnEnd && *pnSame >> 1 == *pn >> 1) ++pnSame;
      std::vector<std::uint32_t> *pan = nullptr;
      if (pnSame - pn == 1) {
        pan = &oFaults.anOpen;
      } else if (pnSame - pn > 2) {
        pan = &oFaults.anShared;
      } else if ((pn[0] & 1) == (pn[1] & 1)) {
        pan = &oFaults.anFlipped;
      }
      if (pan != nullptr) {
        pan->push_back(static_cast<std::uint32_t>(nLow));
        pan->push_back(*pn >> 1);
      }
      pn = pnSame;
    }
  }
  return oFaults;
}

void DropDoubleFaces(Surface *pSurface) {
  std::vector<std::uint32_t> &an = pSurface->anTri;
  const std::size_t nTri = an.size() / 3;
  // Each triangle's vertices sorted, and whether they turn as given.
  std::vector<std::array<std::uint32_t, 4>> aoKey(nTri);
  for (std::size_t i = 0; i < nTri; ++i) {
    std::uint32_t a = an[3 * i], b = an[3 * i + 1], c = an[3 * i + 2];
    // Turned so that the lowest comes first; then b < c is one sense.
    while (a > b || a > c) {
      const std::uint32_t t = a;
      a = b, b = c, c = t;
    }
    aoKey[i] = {a, std::min(b, c), std::max(b, c),
                static_cast<std::uint32_t>(b < c)};
  }
  std::vector<std::uint32_t> anOrder(nTri);
  for (std::size_t i = 0; i < nTri; ++i) {
    anOrder[i] = static_cast<std::uint32_t>(i);
  }
  std::sort(
      anOrder.begin(), anOrder.end(),
      [&](std::uint32_t x, std::uint32_t y) { return aoKey[x] < aoKey[y]; });
  std::vector<bool> abKeep(nTri, true);
  for (std::size_t i = 0; i < nTri;) {
    std::size_t j = i, nForward = 0;
    while (j < nTri &&
           std::equal(aoKey[anOrder[j]].begin(), aoKey[anOrder[j]].begin() + 3,
                      aoKey[anOrder[i]].begin())) {
      nForward += aoKey[anOrder[j]][3];
      ++j;
    }
    const std::size_t nBackward = (j - i) - nForward;
    // Opposite pairs cancel; of what is left, one of each sense stays.
    const std::size_t nPairs = std::min(nForward, nBackward);
    pSurface->nCancelled += static_cast<std::int64_t>(nPairs);
    bool bForwardKept = nForward == nPairs, bBackwardKept = nBackward == nPairs;
    for (std::size_t k = i; k < j; ++k) {
      const bool bForward = aoKey[anOrder[k]][3] != 0;
      bool &bKept = bForward ? bForwardKept : bBackwardKept;
      if (!bKept) {
        bKept = true;
      } else {
        abKeep[anOrder[k]] = false;
      }
    }
    pSurface->nDuplicates += static_cast<std::int64_t>(
        (j - i) - 2 * nPairs - (nForward != nBackward ? 1 : 0));
    i = j;
  }
  std::size_t nOut = 0;
  for (std::size_t i = 0; i < nTri; ++i) {
    if (!abKeep[i]) continue;
    for (std::size_t k = 0; k < 3; ++k) an[3 * nOut + k] = an[3 * i + k];
    ++nOut;
  }
  an.resize(3 * nOut);
}

EdgeExtent ExtentBelow(const Surface &oSurface,
                       const std::vector<std::uint32_t> &anEdges, double dZ) {
  EdgeExtent oExtent;
  for (int k = 0; k < 3; ++k) {
    oExtent.adLow[k] = std::numeric_limits<double>::infinity();
    oExtent.adHigh[k] = -oExtent.adLow[k];
  }
  for (std::size_t i = 0; i < anEdges.size(); i += 2) {
    const double *pdA = &oSurface.adXyz[3 * std::size_t{anEdges[i]}];
    const double *pdB = &oSurface.adXyz[3 * std::size_t{anEdges[i + 1]}];
    if (pdA[2] >= dZ && pdB[2] >= dZ) continue;
    ++oExtent.nCount;
    for (int k = 0; k < 3; ++k) {
      oExtent.adLow[k] = std::fmin(oExtent.adLow[k], std::fmin(pdA[k], pdB[k]));
      oExtent.adHigh[k] =
          std::fmax(oExtent.adHigh[k], std::fmax(pdA[k], pdB[k]));
    }
  }
  return oExtent;
}

bool bPlainlyOneSide(const Surface &oSurface, const EdgeFaults &oEdges) {
  if (oEdges.anOpen.empty() || !oEdges.anFlipped.empty() ||
      !oEdges.anShared.empty()) {
    return false;
  }
  // y of the file's centre plane in the local frame.
  const double dCentre = -oSurface.adOrigin[1];
  const double dNear = 1e-9 * std::fmax(oSurface.adHigh[0] - oSurface.adLow[0],
                                        oSurface.adHigh[2] - oSurface.adLow[2]);
  const bool bPort = oSurface.adLow[1] >= dCentre - dNear &&
                     oSurface.adLow[1] <= dCentre + dNear;
  const bool bStarboard = oSurface.adHigh[1] >= dCentre - dNear &&
                          oSurface.adHigh[1] <= dCentre + dNear;
  if (bPort == bStarboard) return false;  // both sides, or neither touches
  for (std::uint32_t n : oEdges.anOpen) {
    if (std::fabs(oSurface.adXyz[3 * std::size_t{n} + 1] - dCentre) > dNear) {
      return false;
    }
  }
  return true;
}

}  // namespace hull
}  // namespace kelvaron
