// Analytic hulls meshed for the tests and the timings: a box, a floating
// cylinder and Wigley-type hulls, as triangle soups facing outward (every
// triangle with its own three vertices, as an STL file gives them).
#ifndef KELVARON_TESTS_HULL_MESHES_H_
#define KELVARON_TESTS_HULL_MESHES_H_

#include <kelvaron/hydrostatics.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kelvaron {
namespace testing {

using Vec3 = std::array<double, 3>;

inline void AddTriangle(HullMesh *pMesh, const Vec3 &a, const Vec3 &b,
                        const Vec3 &c) {
  for (const Vec3 *p : {&a, &b, &c}) {
    pMesh->anTriangle.push_back(
        static_cast<std::uint32_t>(pMesh->adVertex.size() / 3));
    pMesh->adVertex.insert(pMesh->adVertex.end(), p->begin(), p->end());
  }
}

// Two triangles of the quadrilateral a b c d, counter-clockwise from
// outside.
inline void AddQuad(HullMesh *pMesh, const Vec3 &a, const Vec3 &b,
                    const Vec3 &c, const Vec3 &d) {
  AddTriangle(pMesh, a, b, c);
  AddTriangle(pMesh, a, c, d);
}

// A box from (x0, y0, z0) to (x1, y1, z1).
inline HullMesh BoxMesh(const Vec3 &lo, const Vec3 &hi) {
  HullMesh o;
  auto p = [&](int i, int j, int k) {
    return Vec3{i ? hi[0] : lo[0], j ? hi[1] : lo[1], k ? hi[2] : lo[2]};
  };
  AddQuad(&o, p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0));  // bottom
  AddQuad(&o, p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1));  // deck
  AddQuad(&o, p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1));  // -y
  AddQuad(&o, p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0));  // +y
  AddQuad(&o, p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0));  // -x
  AddQuad(&o, p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1));  // +x
  return o;
}

// A cylinder of radius dR about the x axis from -dL/2 to dL/2, nSides
// sides (a vertex at the top and the bottom when nSides is even), ends
// closed by fans.
inline HullMesh CylinderMesh(double dL, double dR, int nSides) {
  HullMesh o;
  const double dPi = std::acos(-1.0);
  auto p = [&](double dX, int k) {
    // The last side ends on the first vertex, not on one 2 pi round.
    const double dA = 2.0 * dPi * (k % nSides) / nSides;
    return Vec3{dX, dR * std::cos(dA), dR * std::sin(dA)};
  };
  const double dA = -0.5 * dL, dF = 0.5 * dL;
  for (int k = 0; k < nSides; ++k) {
    AddQuad(&o, p(dA, k), p(dA, k + 1), p(dF, k + 1), p(dF, k));
    AddTriangle(&o, Vec3{dF, 0, 0}, p(dF, k), p(dF, k + 1));
    AddTriangle(&o, Vec3{dA, 0, 0}, p(dA, k + 1), p(dA, k));
  }
  return o;
}

// Half-breadth y = B/2 (1 - xi^2)(1 + a xi)(1 - zeta^2), xi = 2x/L from -1
// to 1, zeta = z/T from -1 to 1: for a = 0 the Wigley hull below z = 0 and
// its mirror image above it, closed. nX by nZ panels a side; nZ even puts
// a row of vertices on z = 0.
struct WigleyHull {
  double dL = 10.0, dB = 1.0, dT = 0.625, dA = 0.0;
  // (1 - xi^2) taken to this power: finer ends above 1 (a lower Cp).
  double dPower = 1.0;
  double dHalfBreadth(double dXi, double dZeta) const {
    const double dLength = 1.0 - dXi * dXi;
    return 0.5 * dB * (dPower == 1.0 ? dLength : std::pow(dLength, dPower)) *
           (1.0 + dA * dXi) * (1.0 - dZeta * dZeta);
  }
};

inline HullMesh WigleyMesh(const WigleyHull &oHull, int nX, int nZ,
                           bool bOneSide = false) {
  HullMesh o;
  auto p = [&](int i, int j, double dSide) {
    const double dXi = -1.0 + 2.0 * i / nX, dZeta = -1.0 + 2.0 * j / nZ;
    return Vec3{0.5 * oHull.dL * dXi, dSide * oHull.dHalfBreadth(dXi, dZeta),
                oHull.dT * dZeta};
  };
  for (int i = 0; i < nX; ++i) {
    for (int j = 0; j < nZ; ++j) {
      // Port (+y) runs up then forward; starboard the other way round.
      AddQuad(&o, p(i, j, 1), p(i, j + 1, 1), p(i + 1, j + 1, 1),
              p(i + 1, j, 1));
      if (!bOneSide) {
        AddQuad(&o, p(i, j, -1), p(i + 1, j, -1), p(i + 1, j + 1, -1),
                p(i, j + 1, -1));
      }
    }
  }
  return o;
}

// The mesh with every vertex moved by fnMove.
inline HullMesh Moved(HullMesh oMesh, const std::function<Vec3(Vec3)> &fnMove) {
  for (std::size_t i = 0; i < oMesh.adVertex.size(); i += 3) {
    const Vec3 oTo = fnMove(
        Vec3{oMesh.adVertex[i], oMesh.adVertex[i + 1], oMesh.adVertex[i + 2]});
    for (int k = 0; k < 3; ++k) oMesh.adVertex[i + k] = oTo[k];
  }
  return oMesh;
}

// The mesh as the files a modeller exports: binary STL (single
// precision), ASCII STL and OBJ (nine digits).
inline std::string BinaryStl(const HullMesh &oMesh) {
  std::string s(80, ' ');
  const std::uint32_t nCount =
      static_cast<std::uint32_t>(oMesh.anTriangle.size() / 3);
  for (int k = 0; k < 4; ++k) s += static_cast<char>((nCount >> (8 * k)) & 255);
  for (std::size_t i = 0; i < oMesh.anTriangle.size(); i += 3) {
    float af[12] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      for (int k = 0; k < 3; ++k) {
        af[3 + 3 * c + k] =
            static_cast<float>(oMesh.adVertex[3 * oMesh.anTriangle[i + c] + k]);
      }
    }
    s.append(reinterpret_cast<const char *>(af), sizeof af);
    s.append(2, '\0');
  }
  return s;
}

inline std::string AsciiStl(const HullMesh &oMesh) {
  std::string s = "solid hull\n";
  char ach[128];
  for (std::size_t i = 0; i < oMesh.anTriangle.size(); i += 3) {
    s += " facet normal 0 0 0\n  outer loop\n";
    for (int c = 0; c < 3; ++c) {
      const double *pd = &oMesh.adVertex[3 * oMesh.anTriangle[i + c]];
      std::snprintf(ach, sizeof ach, "   vertex %.9g %.9g %.9g\n", pd[0], pd[1],
                    pd[2]);
      s += ach;
    }
    s += "  endloop\n endfacet\n";
  }
  return s + "endsolid hull\n";
}

inline std::string Obj(const HullMesh &oMesh) {
  std::string s;
  char ach[128];
  for (std::size_t i = 0; i < oMesh.adVertex.size(); i += 3) {
    std::snprintf(ach, sizeof ach, "v %.9g %.9g %.9g\n", oMesh.adVertex[i],
                  oMesh.adVertex[i + 1], oMesh.adVertex[i + 2]);
    s += ach;
  }
  for (std::size_t i = 0; i < oMesh.anTriangle.size(); i += 3) {
    s += "f " + std::to_string(oMesh.anTriangle[i] + 1) + " " +
         std::to_string(oMesh.anTriangle[i + 1] + 1) + " " +
         std::to_string(oMesh.anTriangle[i + 2] + 1) + "\n";
  }
  return s;
}

}  // namespace testing
}  // namespace kelvaron

#endif  // KELVARON_TESTS_HULL_MESHES_H_
