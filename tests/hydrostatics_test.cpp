// The canoe body's hydrostatics from meshes of hulls known in closed form.
#include <gtest/gtest.h>
#include <kelvaron/hydrostatics.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "hull-meshes.h"

namespace kelvaron {
namespace {

using testing::BoxMesh;
using testing::CylinderMesh;
using testing::Moved;
using testing::Vec3;
using testing::WigleyHull;
using testing::WigleyMesh;

const double dPi = std::acos(-1.0);

// The values a hull must give, and how close.
struct Expected {
  double dLwl, dLoa, dBwl, dBoa, dTc, dAw, dCp, dLcb, dDisplV, dWettedArea, dCb,
      dCm, dCw, dLcf;
};

void ExpectNear(const Hydrostatics &o, const Expected &e, double dRelative,
                double dLcbPoints, const std::string &sCase) {
  ASSERT_EQ(o.nFault, HullFault::kNone) << sCase << ": " << o.sMessage;
  const struct {
    const char *pchName;
    double dGot, dWant;
  } aoRows[] = {
      {"Lwl", o.dLwl, e.dLwl},
      {"Loa", o.dLoa, e.dLoa},
      {"Bwl", o.dBwl, e.dBwl},
      {"Boa", o.dBoa, e.dBoa},
      {"Tc", o.dTc, e.dTc},
      {"Aw", o.dAw, e.dAw},
      {"Cp", o.dCp, e.dCp},
      {"DisplV", o.dDisplV, e.dDisplV},
      {"WettedArea", o.dWettedArea, e.dWettedArea},
      {"Cb", o.dCb, e.dCb},
      {"Cm", o.dCm, e.dCm},
      {"Cw", o.dCw, e.dCw},
  };
  for (const auto &r : aoRows) {
    EXPECT_NEAR(r.dGot, r.dWant, dRelative * std::fabs(r.dWant))
        << sCase << ": " << r.pchName;
  }
  // LCB and LCF are in % of Lwl: dLcbPoints of those.
  EXPECT_NEAR(o.dLcb, e.dLcb, dLcbPoints) << sCase << ": LCB";
  EXPECT_NEAR(o.dLcf, e.dLcf, dLcbPoints) << sCase << ": LCF";
}

// A box L x B x D floating at draft T: every coefficient 1, LCB 0,
// DisplV = L B T, Aw = L B, wetted area L B + 2 T (L + B). The mesh is
// exact, so the values are to rounding.
TEST(HydrostaticsTest, BoxIsExact) {
  const double dL = 8.0, dB = 2.5, dD = 2.0, dT = 0.7;
  const HullMesh oBox = BoxMesh({-3.0, -1.25, -0.5}, {5.0, 1.25, 1.5});
  const Expected e = {
      dL,      dL,  dB,  dB,           dT,
      dL * dB, 1.0, 0.0, dL * dB * dT, dL * dB + 2.0 * dT * (dL + dB),
      1.0,     1.0, 1.0, 0.0};
  (void)dD;
  ExpectNear(ComputeHydrostatics(oBox, HullFrame(), FloatAtDraft(dT)), e, 1e-12,
             1e-10, "draft");
  ExpectNear(ComputeHydrostatics(oBox, HullFrame(), FloatAtWaterline(0.2)), e,
             1e-12, 1e-10, "waterline");
  ExpectNear(
      ComputeHydrostatics(oBox, HullFrame(), FloatAtDisplacement(dL * dB * dT)),
      e, 1e-12, 1e-10, "displacement");
}

// A cylinder of radius R, length L, floating with its axis in the
// waterplane: DisplV = pi R^2 L / 2, Aw = 2 R L, Ax = pi R^2 / 2 all along
// (Cp = 1), Cm = Cb = pi / 4, wetted area pi R L + pi R^2 (the half shell
// and the two half discs). 512 sides: the polygon's area is short of the
// circle's by (2 pi / 512)^2 / 6 = 2.5e-5 of it.
TEST(HydrostaticsTest, HalfCylinderWithinPolygonError) {
  const double dL = 6.0, dR = 0.8;
  const HullMesh oCylinder = CylinderMesh(dL, dR, 512);
  const Expected e = {dL,
                      dL,
                      2 * dR,
                      2 * dR,
                      dR,
                      2 * dR * dL,
                      1.0,
                      0.0,
                      dPi * dR * dR * dL / 2,
                      dPi * dR * dL + dPi * dR * dR,
                      dPi / 4,
                      dPi / 4,
                      1.0,
                      0.0};
  ExpectNear(ComputeHydrostatics(oCylinder, HullFrame(), FloatAtWaterline(0.0)),
             e, 1e-4, 1e-9, "axis in the waterplane");
}

// The hull y = B/2 (1 - xi^2)(1 + a xi)(1 - zeta^2), xi = 2x/L, zeta = z/T,
// floating at z = 0 (draft T). With f(xi) = (1 - xi^2)(1 + a xi):
//   int f dxi = 4/3 (the odd part a xi (1 - xi^2) vanishes),
//   int xi f dxi = a int xi^2 (1 - xi^2) dxi = a (2/3 - 2/5) = 4a/15,
//   int_{-1}^{0} (1 - zeta^2) dzeta = 2/3;
// so DisplV = B (L/2) T (4/3)(2/3) = 4/9 L B T, Aw = B (L/2)(4/3)
// = 2/3 L B, and the centroids of both at xi = (4a/15)/(4/3) = a/5, i.e.
// LCB = LCF = 100 (L/2)(a/5) / L = 10 a % of Lwl = L. Section area
// A(xi) = 2 (B/2) f(xi) T (2/3), largest where f' = a - 2 xi - 3 a xi^2
// = 0: xi* = (sqrt(1 + 3a^2) - 1) / (3a) (0 for a = 0), fmax = f(xi*).
// Bwl = Boa = B fmax, Tc = T, Loa = Lwl = L. Then Cm = Ax / (Bwl T) = 2/3,
// Cp = DisplV / (Ax L) = (2/3) / fmax, Cb = (4/9) / fmax, Cw = (2/3) / fmax;
// for the Wigley hull (a = 0) Cp = 2/3, Cb = 4/9, Cm = 2/3.
double dFMax(double dA) {
  const double dXi =
      dA == 0.0 ? 0.0 : (std::sqrt(1.0 + 3.0 * dA * dA) - 1.0) / (3.0 * dA);
  return (1.0 - dXi * dXi) * (1.0 + dA * dXi);
}

// The wetted area 2 int int sqrt(1 + y_x^2 + y_z^2) dz dx over the
// submerged half, by Gauss-Legendre quadrature of the exact surface (the
// integrand is smooth: 48 points each way give it to 1e-12).
double dWigleyWetted(const WigleyHull &h) {
  const int n = 48;
  std::vector<double> adX(n), adW(n);
  for (int i = 0; i < n; ++i) {
    double x = std::cos(dPi * (i + 0.75) / (n + 0.5)), dP1 = 0, dDp = 0;
    for (int nIt = 0; nIt < 100; ++nIt) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dP1 = p1;
      dDp = n * (x * p1 - p0) / (x * x - 1.0);
      const double dx = dP1 / dDp;
      x -= dx;
      if (std::fabs(dx) < 1e-16) break;
    }
    adX[i] = x;
    adW[i] = 2.0 / ((1.0 - x * x) * dDp * dDp);
  }
  double dSum = 0.0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double dXi = adX[i], dZeta = 0.5 * (adX[j] - 1.0);  // -1..0
      const double dF = (1 - dXi * dXi) * (1 + h.dA * dXi);
      const double dFx = -2 * dXi * (1 + h.dA * dXi) + h.dA * (1 - dXi * dXi);
      const double dYx = 0.5 * h.dB * dFx * (1 - dZeta * dZeta) * 2.0 / h.dL;
      const double dYz = 0.5 * h.dB * dF * (-2 * dZeta) / h.dT;
      dSum += adW[i] * adW[j] * std::sqrt(1 + dYx * dYx + dYz * dYz);
    }
  }
  return 2.0 * dSum * (0.5 * h.dL) * (0.5 * h.dT);
}

Expected WigleyExpected(const WigleyHull &h) {
  const double dF = dFMax(h.dA);
  return {h.dL,
          h.dL,
          h.dB * dF,
          h.dB * dF,
          h.dT,
          2.0 / 3.0 * h.dL * h.dB,
          2.0 / 3.0 / dF,
          10.0 * h.dA,
          4.0 / 9.0 * h.dL * h.dB * h.dT,
          dWigleyWetted(h),
          4.0 / 9.0 / dF,
          2.0 / 3.0,
          2.0 / 3.0 / dF,
          10.0 * h.dA};
}

// The resolution the tests ship: panels along and up one side.
constexpr int nShippedX = 160, nShippedZ = 64;

TEST(HydrostaticsTest, WigleyHullsWithinATenthOfAPercent) {
  const struct {
    const char *pchCase;
    double dA;
  } aoCases[] = {{"Wigley", 0.0}, {"fuller forward", 0.5}, {"aft", -0.3}};
  for (const auto &c : aoCases) {
    WigleyHull h;
    h.dA = c.dA;
    const HullMesh oMesh = WigleyMesh(h, nShippedX, nShippedZ);
    const Hydrostatics o =
        ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(h.dT));
    // LCB within 0.01 % of Lwl: 0.01 points of the percentage.
    ExpectNear(o, WigleyExpected(h), 1e-3, 0.01, c.pchCase);
    // At the bow the corner panels' second triangles lie in the centre
    // plane, port's and starboard's the same facing opposite ways: dropped.
    EXPECT_EQ(o.nTrianglesUsed, 4 * nShippedX * nShippedZ - 4) << c.pchCase;
  }
}

// The error of each value at n, 2n, 4n, 8n panels: it falls as the mesh
// is refined, by about four for each halving of the panels (second order,
// a flat triangle's error from the curved surface), printed for the record.
TEST(HydrostaticsTest, ErrorFallsWithSecondOrder) {
  WigleyHull h;
  h.dA = 0.5;
  const Expected e = WigleyExpected(h);
  // The integrals converge steadily; Bwl and Ax are the mesh's greatest
  // breadth and section, whose error swings with where the vertices fall
  // about the true greatest, and Cp's errors of Ax and DisplV partly
  // cancel: those only fall.
  const double dAx = 2.0 / 3.0 * h.dB * h.dT * dFMax(h.dA);
  const struct {
    const char *pchName;
    double Hydrostatics::*pdGot;
    double dWant;
    bool bPercent, bSteady;
  } aoValues[] = {
      {"DisplV", &Hydrostatics::dDisplV, e.dDisplV, false, true},
      {"Aw", &Hydrostatics::dAw, e.dAw, false, true},
      {"WettedArea", &Hydrostatics::dWettedArea, e.dWettedArea, false, true},
      {"LCB", &Hydrostatics::dLcb, e.dLcb, true, true},
      {"LCF", &Hydrostatics::dLcf, e.dLcf, true, true},
      {"Ax", &Hydrostatics::dAx, dAx, false, false},
      {"Bwl", &Hydrostatics::dBwl, e.dBwl, false, false},
      {"Cp", &Hydrostatics::dCp, e.dCp, false, false},
  };
  std::vector<Hydrostatics> aoHull;
  for (int nLevel = 0; nLevel < 4; ++nLevel) {
    aoHull.push_back(
        ComputeHydrostatics(WigleyMesh(h, 20 << nLevel, 8 << nLevel),
                            HullFrame(), FloatAtDraft(h.dT)));
  }
  for (const auto &v : aoValues) {
    std::string sRow = v.pchName;
    double dLast = 0.0, dFirst = 0.0;
    for (int nLevel = 0; nLevel < 4; ++nLevel) {
      const double dGot = aoHull[nLevel].*v.pdGot;
      // LCB's error in points of % of Lwl, the others relative.
      const double dError = v.bPercent ? std::fabs(dGot - v.dWant)
                                       : std::fabs(dGot / v.dWant - 1.0);
      char ach[64];
      std::snprintf(ach, sizeof ach, "  %.3e", dError);
      sRow += ach;
      if (nLevel > 0) {
        const double dOrder = std::log2(dLast / dError);
        std::snprintf(ach, sizeof ach, " (order %.2f)", dOrder);
        sRow += ach;
        if (v.bSteady) {
          EXPECT_GT(dOrder, 1.9) << v.pchName << " at level " << nLevel;
        }
      } else {
        dFirst = dError;
      }
      dLast = dError;
    }
    EXPECT_LT(dLast, dFirst / 16.0) << v.pchName;
    std::printf("%s\n", sRow.c_str());
  }
}

// The same hull as a designer's file might give it: moved, turned, in
// millimetres, bow at -x, one side only. Each with the options that say
// so, the same values.
TEST(HydrostaticsTest, FrameOptionsGiveTheSameValues) {
  WigleyHull h;
  h.dA = 0.5;
  const HullMesh oMesh = WigleyMesh(h, 80, 32);
  const Hydrostatics oRef =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(h.dT));
  ASSERT_EQ(oRef.nFault, HullFault::kNone) << oRef.sMessage;
  // The model's x forward, y to port, z up as the file's axes: a point
  // x f + y (u x f) + z u, in the file's units, then moved.
  auto Place = [](const HullFrame &oFrame, Vec3 oShift) {
    auto Axis = [](HullAxis n) {
      Vec3 o = {0, 0, 0};
      o[static_cast<int>(n) / 2] = static_cast<int>(n) % 2 ? -1.0 : 1.0;
      return o;
    };
    const Vec3 f = Axis(oFrame.nForward), u = Axis(oFrame.nUp);
    const Vec3 l = {u[1] * f[2] - u[2] * f[1], u[2] * f[0] - u[0] * f[2],
                    u[0] * f[1] - u[1] * f[0]};
    const double dUnit = dMetresPer(oFrame.nUnits);
    return [=](Vec3 p) {
      Vec3 o;
      for (int k = 0; k < 3; ++k) {
        o[k] = (p[0] * f[k] + p[1] * l[k] + p[2] * u[k]) / dUnit + oShift[k];
      }
      return o;
    };
  };
  const struct {
    const char *pchCase;
    HullFrame oFrame;
    Vec3 oShift;
    bool bOneSide;
  } aoCases[] = {
      {"moved",
       {HullUnits::kMetre, HullAxis::kPlusX, HullAxis::kPlusZ, false},
       {123.25, -7.5, 40.125},
       false},
      {"bow at -x",
       {HullUnits::kMetre, HullAxis::kMinusX, HullAxis::kPlusZ, false},
       {0, 0, 0},
       false},
      {"millimetres",
       {HullUnits::kMillimetre, HullAxis::kPlusX, HullAxis::kPlusZ, false},
       {5000, 0, 625},
       false},
      {"turned: forward +y, up -z",
       {HullUnits::kMetre, HullAxis::kPlusY, HullAxis::kMinusZ, false},
       {1, 2, 3},
       false},
      {"feet, forward -y, up +x",
       {HullUnits::kFoot, HullAxis::kMinusY, HullAxis::kPlusX, false},
       {0, 0, 0},
       false},
      {"inches, up +y",
       {HullUnits::kInch, HullAxis::kPlusX, HullAxis::kPlusY, false},
       {0, 0, 0},
       false},
      {"one side, asked",
       {HullUnits::kMetre, HullAxis::kPlusX, HullAxis::kPlusZ, true},
       {0, 0, 0},
       true},
      {"one side, unasked",
       {HullUnits::kMetre, HullAxis::kPlusX, HullAxis::kPlusZ, false},
       {0, 0, 0},
       true},
      {"one side in cm, forward -x",
       {HullUnits::kCentimetre, HullAxis::kMinusX, HullAxis::kPlusZ, true},
       {3, 0, -2},
       true},
  };
  for (const auto &c : aoCases) {
    const HullMesh oFile =
        Moved(WigleyMesh(h, 80, 32, c.bOneSide), Place(c.oFrame, c.oShift));
    const Hydrostatics o =
        ComputeHydrostatics(oFile, c.oFrame, FloatAtDraft(h.dT));
    const Expected e = {oRef.dLwl,    oRef.dLoa,        oRef.dBwl, oRef.dBoa,
                        oRef.dTc,     oRef.dAw,         oRef.dCp,  oRef.dLcb,
                        oRef.dDisplV, oRef.dWettedArea, oRef.dCb,  oRef.dCm,
                        oRef.dCw,     oRef.dLcf};
    ExpectNear(o, e, 1e-9, 1e-9, c.pchCase);
    EXPECT_EQ(o.bMirrored, c.bOneSide) << c.pchCase;
    EXPECT_EQ(o.bMirroredUnasked, c.bOneSide && !c.oFrame.bHalf) << c.pchCase;
    EXPECT_EQ(o.nTrianglesUsed, oRef.nTrianglesUsed) << c.pchCase;
    // The waterline in the file: the coordinate of its plane on the axis
    // that is up, whichever way up it points.
    const Vec3 oWater = Place(c.oFrame, c.oShift)({0, 0, 0});
    EXPECT_NEAR(o.dWaterline, oWater[static_cast<int>(c.oFrame.nUp) / 2], 1e-9)
        << c.pchCase;
  }
}

// An STL file holds single-precision coordinates: the mesh's vertex
// columns then fall exactly on stations of the search for the largest
// section, which must still see those sections whole.
TEST(HydrostaticsTest, SinglePrecisionCoordinatesGiveTheSameValues) {
  WigleyHull h;
  h.dB = 2.9;
  h.dT = 0.58;
  h.dA = -0.3;
  h.dPower = 1.5;
  HullMesh oMesh = WigleyMesh(h, 80, 32);
  const Hydrostatics oDouble =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(h.dT));
  for (double &d : oMesh.adVertex) d = static_cast<float>(d);
  const Hydrostatics oSingle =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(h.dT));
  ASSERT_EQ(oSingle.nFault, HullFault::kNone) << oSingle.sMessage;
  EXPECT_NEAR(oSingle.dAx, oDouble.dAx, 1e-6 * oDouble.dAx);
  EXPECT_NEAR(oSingle.dCp, oDouble.dCp, 1e-6 * oDouble.dCp);
}

// Where the hull floats, three ways, agree: the waterline found for the
// displacement of a draft is that draft's.
TEST(HydrostaticsTest, DisplacementFindsTheDraftsWaterline) {
  WigleyHull h;
  h.dA = 0.5;
  const HullMesh oMesh = WigleyMesh(h, 80, 32);
  for (double dDraft : {0.1, 0.4, 0.625, 0.9}) {
    const Hydrostatics oAtDraft =
        ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(dDraft));
    ASSERT_EQ(oAtDraft.nFault, HullFault::kNone) << oAtDraft.sMessage;
    const Hydrostatics oAtVolume = ComputeHydrostatics(
        oMesh, HullFrame(), FloatAtDisplacement(oAtDraft.dDisplV));
    ASSERT_EQ(oAtVolume.nFault, HullFault::kNone) << oAtVolume.sMessage;
    EXPECT_NEAR(oAtVolume.dTc, dDraft, 1e-9) << dDraft;
    EXPECT_NEAR(oAtVolume.dAw, oAtDraft.dAw, 1e-9 * oAtDraft.dAw) << dDraft;
    const Hydrostatics oAtZ = ComputeHydrostatics(
        oMesh, HullFrame(), FloatAtWaterline(-h.dT + dDraft));
    EXPECT_NEAR(oAtZ.dDisplV, oAtDraft.dDisplV, 1e-12) << dDraft;
  }
}

// A surface that cannot give a canoe body: the fault, and a message that
// says where.
TEST(HydrostaticsTest, FaultsNameTheCause) {
  const HullMesh oBox = BoxMesh({0, -1, 0}, {10, 1, 2});
  auto Without = [](HullMesh o, std::size_t nTriangle) {
    o.anTriangle.erase(o.anTriangle.begin() + 3 * nTriangle,
                       o.anTriangle.begin() + 3 * nTriangle + 3);
    return o;
  };
  HullMesh oInsideOut = oBox;
  for (std::size_t i = 0; i < oInsideOut.anTriangle.size(); i += 3) {
    std::swap(oInsideOut.anTriangle[i + 1], oInsideOut.anTriangle[i + 2]);
  }
  HullMesh oFlipped = oBox;
  std::swap(oFlipped.anTriangle[1], oFlipped.anTriangle[2]);
  // A second box below and to port, touching the first along one edge:
  // four triangles at that edge.
  HullMesh oTouching = oBox;
  const HullMesh oSecond = BoxMesh({0, 1, -2}, {10, 3, 0});
  const std::uint32_t nFirst =
      static_cast<std::uint32_t>(oBox.adVertex.size() / 3);
  oTouching.adVertex.insert(oTouching.adVertex.end(), oSecond.adVertex.begin(),
                            oSecond.adVertex.end());
  for (std::uint32_t n : oSecond.anTriangle) {
    oTouching.anTriangle.push_back(n + nFirst);
  }
  HullMesh oNan = oBox;
  oNan.adVertex[4] = std::numeric_limits<double>::quiet_NaN();
  HullMesh oBadIndex = oBox;
  oBadIndex.anTriangle[5] = 1000;
  HullMesh oFlat;
  oFlat.adVertex = {0, 0, 0, 1, 0, 0};
  oFlat.anTriangle = {0, 1, 1, 0, 0, 1};
  const HullMesh oInMm = Moved(oBox, [](Vec3 p) {
    return Vec3{p[0] * 1000, p[1] * 1000, p[2] * 1000};
  });
  HullFrame oUpForward;
  oUpForward.nUp = HullAxis::kMinusX;
  HullFrame oReadAsMm;
  oReadAsMm.nUnits = HullUnits::kMillimetre;
  const struct {
    const char *pchCase;
    HullMesh oMesh;
    HullFrame oFrame;
    HullFloat oFloat;
    HullFault nFault;
    const char *pchSays;
  } aoCases[] = {
      {"bottom missing",
       Without(oBox, 0),
       {},
       FloatAtDraft(1),
       HullFault::kOpenBelowWater,
       "x 0 to 10, y -1 to 1, z 0 to 0 m"},
      {"one side open",
       Without(oBox, 5),
       {},
       FloatAtDraft(1),
       HullFault::kOpenBelowWater,
       "open below the waterline: 2 edges"},
      {"inside out",
       oInsideOut,
       {},
       FloatAtDraft(1),
       HullFault::kInsideOut,
       "faces inward"},
      // Floated to its top the inside-out box encloses -40 m3 (10 x 2 x 2):
      // no displacement is reachable, but the cause is the surface's sense.
      {"inside out at a displacement",
       oInsideOut,
       {},
       FloatAtDisplacement(9),
       HullFault::kInsideOut,
       "faces inward: the volume below the hull's top comes out as -40 m3"},
      {"one triangle turned",
       oFlipped,
       {},
       FloatAtDraft(1),
       HullFault::kNotClosed,
       "face opposite ways"},
      {"two boxes touching",
       oTouching,
       {},
       FloatAtDraft(3),
       HullFault::kNotClosed,
       "more than two triangles: 1 edges, at x 0 to 10, y 1 to 1, z 0 to 0"},
      {"waterline above",
       oBox,
       {},
       FloatAtWaterline(2),
       HullFault::kWaterlineAbove,
       "at or above the hull's top, 2"},
      {"draft 0",
       oBox,
       {},
       FloatAtDraft(0),
       HullFault::kWaterlineBelow,
       "at or below the hull's lowest point, 0"},
      {"too heavy",
       oBox,
       {},
       FloatAtDisplacement(41),
       HullFault::kUnreachable,
       "between 0 and 40 m3"},
      {"no triangles",
       HullMesh(),
       {},
       FloatAtDraft(1),
       HullFault::kNoTriangles,
       "no triangles"},
      {"only degenerate",
       oFlat,
       {},
       FloatAtDraft(1),
       HullFault::kNoTriangles,
       "three distinct corners"},
      {"not a number",
       oNan,
       {},
       FloatAtDraft(1),
       HullFault::kBadNumbers,
       "vertex 1"},
      {"index out of range",
       oBadIndex,
       {},
       FloatAtDraft(1),
       HullFault::kBadIndex,
       "names vertex 1000"},
      {"millimetres as metres",
       oInMm,
       {},
       FloatAtDraft(1),
       HullFault::kScale,
       "--units mm"},
      {"metres as millimetres", oBox, oReadAsMm, FloatAtDraft(1),
       HullFault::kScale, "--units m)"},
      {"up along forward", oBox, oUpForward, FloatAtDraft(1),
       HullFault::kBadFrame, "same axis"},
  };
  for (const auto &c : aoCases) {
    const Hydrostatics o = ComputeHydrostatics(c.oMesh, c.oFrame, c.oFloat);
    EXPECT_EQ(o.nFault, c.nFault) << c.pchCase << ": " << o.sMessage;
    EXPECT_NE(o.sMessage.find(c.pchSays), std::string::npos)
        << c.pchCase << ": " << o.sMessage;
    EXPECT_EQ(o.dDisplV, 0.0) << c.pchCase;
  }
}

// The yacht-like Wigley hull of the tool's tests (fuller aft, LCB aft of
// the middle) cut square at xi = -0.6 and closed there by a flat transom
// reaching to the keel, 0.64 of the greatest breadth wide at the
// waterline; the bow comes to a stem.
HullMesh TransomMesh(int nX, int nZ) {
  WigleyHull h;
  h.dL = 10.0;
  h.dB = 2.9;
  h.dT = 0.58;
  h.dA = -0.3;
  h.dPower = 1.0;
  const double dXiAft = -0.6;
  auto p = [&](int i, int j, double dSide) {
    const double dXi = dXiAft + (1.0 - dXiAft) * i / nX;
    const double dZeta = -1.0 + 2.0 * j / nZ;
    return Vec3{0.5 * h.dL * dXi, dSide * h.dHalfBreadth(dXi, dZeta),
                h.dT * dZeta};
  };
  HullMesh o;
  const Vec3 oCentre{0.5 * h.dL * dXiAft, 0.0, 0.0};
  for (int j = 0; j < nZ; ++j) {
    for (int i = 0; i < nX; ++i) {
      testing::AddQuad(&o, p(i, j, 1), p(i, j + 1, 1), p(i + 1, j + 1, 1),
                       p(i + 1, j, 1));
      testing::AddQuad(&o, p(i, j, -1), p(i + 1, j, -1), p(i + 1, j + 1, -1),
                       p(i, j + 1, -1));
    }
    // The transom faces aft.
    testing::AddTriangle(&o, oCentre, p(0, j + 1, 1), p(0, j, 1));
    testing::AddTriangle(&o, oCentre, p(0, j, -1), p(0, j + 1, -1));
  }
  return o;
}

// A hull whose sections put the bow at the end taken as the stern gets a
// note naming the option that turns it; hulls of equal ends, and yachts
// read the right way round, get none.
TEST(HydrostaticsTest, BowAtTheWrongEndIsNoted) {
  WigleyHull oYacht;
  oYacht.dL = 10.0;
  oYacht.dB = 2.9;
  oYacht.dT = 0.58;
  oYacht.dA = -0.3;
  oYacht.dPower = 1.5;
  WigleyHull oEven;  // the Wigley hull: its ends alike
  WigleyHull oFine = oEven;
  oFine.dPower = 2.0;
  const HullMesh oYachtMesh = WigleyMesh(oYacht, 80, 32);
  const HullMesh oTransom = TransomMesh(64, 16);
  // The transom hull turned a quarter about z: the bow at +y.
  const HullMesh oAlongY = Moved(oTransom, [](Vec3 p) {
    return Vec3{-p[1], p[0], p[2]};
  });
  HullFrame oBackwards;
  oBackwards.nForward = HullAxis::kMinusX;
  HullFrame oAlongYBackwards;
  oAlongYBackwards.nForward = HullAxis::kMinusY;
  HullFrame oAlongYRight;
  oAlongYRight.nForward = HullAxis::kPlusY;
  const struct {
    const char *pchCase;
    HullMesh oMesh;
    HullFrame oFrame;
    double dDraft;
    const char *pchSays;  // nullptr: no note
  } aoCases[] = {
      {"yacht", oYachtMesh, {}, 0.58, nullptr},
      {"yacht backwards", oYachtMesh, oBackwards, 0.58,
       "the +x end looks like the bow: the section 10 % of Lwl from the -x "
       "end is "},
      {"transom", oTransom, {}, 0.58, nullptr},
      {"transom backwards", oTransom, oBackwards, 0.58,
       "the hull ends at -x in a transom "},
      {"transom along y", oAlongY, oAlongYRight, 0.58, nullptr},
      {"transom along y backwards", oAlongY, oAlongYBackwards, 0.58,
       "in a stem; if the bow is at +y, give --forward +y"},
      {"box", BoxMesh({0, -1, 0}, {10, 1, 2}), {}, 1.0, nullptr},
      {"box backwards", BoxMesh({0, -1, 0}, {10, 1, 2}), oBackwards, 1.0,
       nullptr},
      {"cylinder", CylinderMesh(10.0, 1.0, 48), {}, 1.0, nullptr},
      {"Wigley", WigleyMesh(oEven, 80, 32), {}, 0.625, nullptr},
      {"Wigley backwards", WigleyMesh(oEven, 80, 32), oBackwards, 0.625,
       nullptr},
      // Coarse panels cut by the waterline halfway up a row: the quads'
      // diagonals, all one way, shift LCB forward by some tenths of a
      // percent.
      {"fine Wigley coarse", WigleyMesh(oFine, 24, 8), oBackwards, 0.3,
       nullptr},
      {"fine Wigley coarse", WigleyMesh(oFine, 24, 8), {}, 0.3, nullptr},
  };
  for (const auto &c : aoCases) {
    const Hydrostatics o =
        ComputeHydrostatics(c.oMesh, c.oFrame, FloatAtDraft(c.dDraft));
    ASSERT_EQ(o.nFault, HullFault::kNone) << c.pchCase << ": " << o.sMessage;
    std::string sNote;
    for (const SurfaceCheck &oCheck : o.aoChecks) {
      if (oCheck.sName == "bow end") sNote = oCheck.sResult;
      EXPECT_EQ(oCheck.bPassed, oCheck.sName != "bow end") << c.pchCase;
    }
    if (c.pchSays == nullptr) {
      EXPECT_EQ(sNote, "") << c.pchCase;
    } else {
      EXPECT_NE(sNote.find(c.pchSays), std::string::npos)
          << c.pchCase << ": " << sNote;
    }
  }
}

// A triangle given twice counts once; a wall of no thickness given from
// both sides bounds nothing and goes: the box's values, to rounding.
TEST(HydrostaticsTest, TrianglesGivenTwiceAreDropped) {
  const HullMesh oBox = BoxMesh({0, -1, 0}, {10, 1, 2});
  HullMesh oDoubled = oBox;
  const std::uint32_t nFin =
      static_cast<std::uint32_t>(oBox.adVertex.size() / 3);
  oDoubled.adVertex.insert(oDoubled.adVertex.end(), {5, 0, 1});
  const std::uint32_t a = oBox.anTriangle[0], c = oBox.anTriangle[2];
  oDoubled.anTriangle.insert(oDoubled.anTriangle.end(),
                             {oBox.anTriangle[3], oBox.anTriangle[4],
                              oBox.anTriangle[5], a, c, nFin, c, a, nFin});
  const Hydrostatics o =
      ComputeHydrostatics(oDoubled, HullFrame(), FloatAtDraft(0.5));
  ASSERT_EQ(o.nFault, HullFault::kNone) << o.sMessage;
  EXPECT_NEAR(o.dDisplV, 10.0, 1e-12);
  EXPECT_NEAR(o.dWettedArea, 20.0 + 2 * 0.5 * 12.0, 1e-12);
  EXPECT_EQ(o.nTrianglesUsed, 12);
  bool bNoted = false;
  for (const SurfaceCheck &oCheck : o.aoChecks) {
    bNoted |= oCheck.sResult ==
              "1 duplicates dropped, 1 pairs facing "
              "opposite ways (no thickness) dropped";
  }
  EXPECT_TRUE(bNoted);
}

// An open deck does not matter: the waterplane closes the body below it.
TEST(HydrostaticsTest, OpenAboveTheWaterlineIsANote) {
  HullMesh oBox = BoxMesh({0, -1, 0}, {10, 1, 2});
  oBox.anTriangle.erase(oBox.anTriangle.begin() + 6,
                        oBox.anTriangle.begin() + 12);  // the deck
  const Hydrostatics o =
      ComputeHydrostatics(oBox, HullFrame(), FloatAtDraft(0.5));
  ASSERT_EQ(o.nFault, HullFault::kNone) << o.sMessage;
  EXPECT_NEAR(o.dDisplV, 10.0, 1e-12);
  bool bNoted = false;
  for (const SurfaceCheck &oCheck : o.aoChecks) {
    bNoted |= oCheck.sResult.find("open (4 edges") != std::string::npos;
  }
  EXPECT_TRUE(bNoted);
}

// The drawing's lines at the waterline: the waterplane's outline spans
// Lwl about its middle, the profile reaches the keel, each station's
// section lies at its x.
TEST(HydrostaticsTest, LinesAreCutsAtTheWaterline) {
  WigleyHull h;
  const HullMesh oMesh = WigleyMesh(h, 40, 16);
  const Hydrostatics o =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(h.dT));
  const HullLines oLines = ComputeHullLines(oMesh, HullFrame(), o, 9);
  ASSERT_FALSE(oLines.adWaterline.empty());
  double dLow = 0, dHigh = 0, dKeel = 0;
  for (std::size_t i = 0; i < oLines.adWaterline.size(); i += 3) {
    dLow = std::fmin(dLow, oLines.adWaterline[i]);
    dHigh = std::fmax(dHigh, oLines.adWaterline[i]);
    EXPECT_EQ(oLines.adWaterline[i + 2], 0.0);
  }
  EXPECT_NEAR(dLow, -5.0, 1e-12);
  EXPECT_NEAR(dHigh, 5.0, 1e-12);
  for (std::size_t i = 0; i < oLines.adProfile.size(); i += 3) {
    dKeel = std::fmin(dKeel, oLines.adProfile[i + 2]);
  }
  EXPECT_NEAR(dKeel, -h.dT, 1e-12);
  ASSERT_EQ(oLines.aadSection.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    ASSERT_FALSE(oLines.aadSection[k].empty());
    EXPECT_NEAR(oLines.aadSection[k][0], oLines.adStation[k], 1e-12);
  }
}

// The meshes as one surface, each keeping its own vertices.
HullMesh Joined(HullMesh oA, const HullMesh &oB) {
  const std::uint32_t nFirst =
      static_cast<std::uint32_t>(oA.adVertex.size() / 3);
  oA.adVertex.insert(oA.adVertex.end(), oB.adVertex.begin(), oB.adVertex.end());
  for (std::uint32_t n : oB.anTriangle) oA.anTriangle.push_back(n + nFirst);
  return oA;
}

HullMesh InsideOut(HullMesh o) {
  for (std::size_t i = 0; i < o.anTriangle.size(); i += 3) {
    std::swap(o.anTriangle[i + 1], o.anTriangle[i + 2]);
  }
  return o;
}

std::string CheckSays(const Hydrostatics &o, const std::string &sName) {
  for (const SurfaceCheck &c : o.aoChecks) {
    if (c.sName == sName) return c.sResult;
  }
  return "";
}

// Surfaces whose extent or shells would have given a wrong number with
// every check passed, or a refusal pointing elsewhere. The box 10 x 3 x 2
// m at a draft of 1 m displaces 10 * 3 * 1 = 30 m3; two such apart 60.
TEST(HydrostaticsTest, ShellsStrayPiecesAndLengthsAreTold) {
  const HullMesh oBox = BoxMesh({0, -1.5, 0}, {10, 1.5, 2});
  const HullMesh oInner = BoxMesh({0.1, -1.4, 0.1}, {9.9, 1.4, 1.9});
  HullMesh oStrayTriangle = oBox;
  testing::AddTriangle(&oStrayTriangle, {35, 0, 0}, {36, 0, 0}, {37, 0, 0});
  HullMesh oSpike = oBox;
  for (std::size_t i = 0; i < oSpike.adVertex.size(); i += 3) {
    // Every copy of the deck's corner at (10, 1.5, 2), as a file would
    // give one vertex.
    if (oSpike.adVertex[i] == 10 && oSpike.adVertex[i + 1] == 1.5 &&
        oSpike.adVertex[i + 2] == 2) {
      oSpike.adVertex[i + 2] = 1e38;
    }
  }
  HullMesh oPlate;
  testing::AddQuad(&oPlate, {3, 0, 0}, {3, 1, 0}, {3, 1, 1}, {3, 0, 1});
  testing::AddQuad(&oPlate, {3, 1, 0}, {3, 2, 0}, {3, 2, 1}, {3, 1, 1});
  const HullMesh oInInches = Moved(oBox, [](Vec3 p) {
    return Vec3{p[0] / 0.0254, p[1] / 0.0254, p[2] / 0.0254};
  });
  const struct {
    const char *pchCase;
    HullMesh oMesh;
    HullFault nFault;
    const char *pchSays;  // in the message, or the check named below
    const char *pchCheck;
  } aoCase[] = {
      {"plating: an inner skin facing in", Joined(oBox, InsideOut(oInner)),
       HullFault::kNotClosed, "lies inside another", ""},
      {"an inner body facing out", Joined(oBox, oInner), HullFault::kNotClosed,
       "lies inside another", ""},
      {"a keel as its own body through the bottom",
       Joined(oBox, BoxMesh({4, -0.2, -1}, {6, 0.2, 0.5})),
       HullFault::kNotClosed, "overlap", ""},
      {"two hulls apart", Joined(oBox, BoxMesh({0, 4, 0}, {10, 7, 2})),
       HullFault::kNone, "2 closed bodies apart", "bodies"},
      {"a line 25 m ahead", oStrayTriangle, HullFault::kNone,
       "1 of no area, apart from the surface, dropped", "stray triangles"},
      {"a corner at z = 1e38", oSpike, HullFault::kBadNumbers,
       "a stray vertex: the corner at 10, 1.5, 1e+38", ""},
      {"a flat plate", oPlate, HullFault::kNoTriangles, "the surface is flat",
       ""},
      {"10 m in inches read as metres", oInInches, HullFault::kNone,
       "read in in it is 10 m: if the file is in in, give --units in", "units"},
      {"10 m in metres", oBox, HullFault::kNone,
       "Loa 10 m, within a yacht's lengths", "units"},
  };
  for (const auto &c : aoCase) {
    const Hydrostatics o =
        ComputeHydrostatics(c.oMesh, HullFrame(), FloatAtDraft(1.0));
    EXPECT_EQ(o.nFault, c.nFault) << c.pchCase << ": " << o.sMessage;
    const std::string sSaid =
        *c.pchCheck != '\0' ? CheckSays(o, c.pchCheck) : o.sMessage;
    EXPECT_NE(sSaid.find(c.pchSays), std::string::npos)
        << c.pchCase << ": " << sSaid;
  }
  const Hydrostatics oTwo =
      ComputeHydrostatics(Joined(oBox, BoxMesh({0, 4, 0}, {10, 7, 2})),
                          HullFrame(), FloatAtDraft(1.0));
  EXPECT_NEAR(oTwo.dDisplV, 60.0, 1e-9);
  const Hydrostatics oAhead =
      ComputeHydrostatics(oStrayTriangle, HullFrame(), FloatAtDraft(1.0));
  EXPECT_EQ(oAhead.dLoa, 10.0);
  EXPECT_NEAR(oAhead.dDisplV, 30.0, 1e-9);
}

}  // namespace
}  // namespace kelvaron
