// The closed shells of a surface: its triangles grouped by the vertices
// they share, each group's volume and box, and whether one group holds a
// vertex of another inside it (a ray from the vertex crossing the group an
// odd number of times).
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace hull {
namespace {

std::uint32_t nRoot(std::vector<std::uint32_t> *pan, std::uint32_t n) {
  std::vector<std::uint32_t> &an = *pan;
  while (an[n] != n) {
    an[n] = an[an[n]];
    n = an[n];
  }
  return n;
}

const double *pdAt(const Surface &oSurface, std::uint32_t n) {
  return &oSurface.adXyz[3 * std::size_t{n}];
}

// Whether the ray from pdFrom along pdDir crosses the triangle (Moeller and
// Trumbore's test); a ray through an edge or a corner counts on one side
// only as long as its direction is no plane's.
bool bCrosses(const double *pdFrom, const double *pdDir, const double *pdA,
              const double *pdB, const double *pdC) {
  double adE1[3], adE2[3], adP[3], adT[3], adQ[3];
  for (int k = 0; k < 3; ++k) {
    adE1[k] = pdB[k] - pdA[k];
    adE2[k] = pdC[k] - pdA[k];
    adT[k] = pdFrom[k] - pdA[k];
  }
  auto fnCross = [](const double *a, const double *b, double *c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
  };
  auto fnDot = [](const double *a, const double *b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  fnCross(pdDir, adE2, adP);
  const double dDet = fnDot(adE1, adP);
  if (dDet == 0.0) return false;
  const double dU = fnDot(adT, adP) / dDet;
  if (!(dU >= 0.0 && dU <= 1.0)) return false;
  fnCross(adT, adE1, adQ);
  const double dV = fnDot(pdDir, adQ) / dDet;
  if (!(dV >= 0.0 && dU + dV <= 1.0)) return false;
  return fnDot(adE2, adQ) / dDet > 0.0;
}

}  // namespace

std::vector<Shell> FindShells(const Surface &oSurface) {
  const std::size_t nVertices = oSurface.adXyz.size() / 3;
  std::vector<std::uint32_t> anParent(nVertices);
  std::iota(anParent.begin(), anParent.end(), 0u);
  const std::vector<std::uint32_t> &anTri = oSurface.anTri;
  for (std::size_t i = 0; i < anTri.size(); i += 3) {
    const std::uint32_t a = nRoot(&anParent, anTri[i]);
    for (std::size_t k = 1; k < 3; ++k) {
      const std::uint32_t b = nRoot(&anParent, anTri[i + k]);
      if (a != b) anParent[b] = a;
    }
  }
  std::vector<std::uint32_t> anShell(nVertices, 0xffffffffu);
  std::vector<Shell> aoShell;
  for (std::size_t i = 0; i < anTri.size(); i += 3) {
    std::uint32_t &nShell = anShell[nRoot(&anParent, anTri[i])];
    if (nShell == 0xffffffffu) {
      nShell = static_cast<std::uint32_t>(aoShell.size());
      aoShell.emplace_back();
      for (int k = 0; k < 3; ++k) {
        aoShell.back().adLow[k] = std::numeric_limits<double>::infinity();
        aoShell.back().adHigh[k] = -std::numeric_limits<double>::infinity();
      }
    }
    Shell &o = aoShell[nShell];
    o.anTriangle.push_back(static_cast<std::uint32_t>(i / 3));
    const double *pdA = pdAt(oSurface, anTri[i]);
    const double *pdB = pdAt(oSurface, anTri[i + 1]);
    const double *pdC = pdAt(oSurface, anTri[i + 2]);
    // The divergence theorem: a sixth of a . (b x c) a triangle.
    o.dVolume += (pdA[0] * (pdB[1] * pdC[2] - pdB[2] * pdC[1]) +
                  pdA[1] * (pdB[2] * pdC[0] - pdB[0] * pdC[2]) +
                  pdA[2] * (pdB[0] * pdC[1] - pdB[1] * pdC[0])) /
                 6.0;
    for (const double *pd : {pdA, pdB, pdC}) {
      for (int k = 0; k < 3; ++k) {
        o.adLow[k] = dMinOf(o.adLow[k], pd[k]);
        o.adHigh[k] = dMaxOf(o.adHigh[k], pd[k]);
      }
    }
  }
  return aoShell;
}

std::size_t nInside(const Surface &oSurface, const Shell &oOuter,
                    const Shell &oInner, std::size_t nMostTests,
                    std::size_t *pnTested) {
  *pnTested = 0;
  for (int k = 0; k < 3; ++k) {
    if (oInner.adHigh[k] < oOuter.adLow[k] ||
        oInner.adLow[k] > oOuter.adHigh[k]) {
      return 0;
    }
  }
  std::size_t nFound = 0;
  // A direction along no coordinate plane, so that a ray meets edges and
  // corners of an axis-aligned surface only by accident.
  const double adDir[3] = {0.8366600265340756, 0.4472135954999579,
                           0.3162277660168379};
  const std::size_t nCorners = 3 * oInner.anTriangle.size();
  const std::size_t nStep = std::max<std::size_t>(1, nCorners / nMostTests);
  for (std::size_t n = 0; n < nCorners; n += nStep) {
    ++*pnTested;
    const double *pdP =
        pdAt(oSurface,
             oSurface.anTri[3 * std::size_t{oInner.anTriangle[n / 3]} + n % 3]);
    bool bInBox = true;
    for (int k = 0; k < 3; ++k) {
      bInBox =
          bInBox && pdP[k] >= oOuter.adLow[k] && pdP[k] <= oOuter.adHigh[k];
    }
    if (!bInBox) continue;
    bool bInside = false;
    for (const std::uint32_t t : oOuter.anTriangle) {
      const std::uint32_t *pn = &oSurface.anTri[3 * std::size_t{t}];
      if (bCrosses(pdP, adDir, pdAt(oSurface, pn[0]), pdAt(oSurface, pn[1]),
                   pdAt(oSurface, pn[2]))) {
        bInside = !bInside;
      }
    }
    nFound += bInside;
  }
  return nFound;
}

}  // namespace hull
}  // namespace kelvaron
