// The righting arm of hulls known in closed form: a box at any heel (its
// immersed section a polygon), a floating cylinder and a sphere (GZ =
// (KC - KG) sin phi), a body whose ends differ (free trim), an open body,
// two separate bodies, and the file's frames.
#include <gtest/gtest.h>
#include <kelvaron/stability.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "hull-meshes.h"

namespace kelvaron {
namespace {

using testing::AddQuad;
using testing::BoxMesh;
using testing::CylinderMesh;
using testing::Vec3;
using testing::WigleyHull;
using testing::WigleyMesh;

const double dPi = std::acos(-1.0);
const double dRad = dPi / 180.0;

StabilityCurve Curve(const HullMesh &oMesh, const HullFloat &oFloat,
                     double dVcg, const std::vector<double> &adHeel,
                     const HullFrame &oFrame = HullFrame()) {
  StabilityOptions o;
  o.dVcg = dVcg;
  o.adHeel = adHeel;
  return ComputeStability(oMesh, oFrame, oFloat, o);
}

std::vector<double> Angles(double dFrom, double dTo, double dStep) {
  std::vector<double> ad;
  for (double d = dFrom; d <= dTo + 1e-9; d += dStep) ad.push_back(d);
  return ad;
}

// The box's section, beam dB and depth dD (y from -B/2 to B/2, z from 0 at
// the bottom to D), heeled by phi to starboard: the water lies where
// y sin(phi) + z cos(phi) < c, c the waterline's height above the keel's
// centre line in the earth's frame. The immersed polygon is the rectangle's
// corners below the line and the line's crossings of its sides, in order
// round the rectangle; its area and centroid by the shoelace formulas.
struct Section {
  double dArea = 0.0, dY = 0.0, dZ = 0.0;
};

Section Immersed(double dB, double dD, double dPhi, double dC) {
  const double ad[4][2] = {
      {-dB / 2, 0}, {dB / 2, 0}, {dB / 2, dD}, {-dB / 2, dD}};
  auto fnDepth = [&](const double *p) {
    return p[0] * std::sin(dPhi) + p[1] * std::cos(dPhi) - dC;
  };
  std::vector<std::array<double, 2>> aoPolygon;
  for (int i = 0; i < 4; ++i) {
    const double *p = ad[i], *q = ad[(i + 1) % 4];
    const double dP = fnDepth(p), dQ = fnDepth(q);
    if (dP <= 0) aoPolygon.push_back({p[0], p[1]});
    if ((dP < 0) != (dQ < 0) && dP != dQ) {
      const double t = dP / (dP - dQ);
      aoPolygon.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  Section o;
  for (std::size_t i = 0; i < aoPolygon.size(); ++i) {
    const auto &p = aoPolygon[i], &q = aoPolygon[(i + 1) % aoPolygon.size()];
    const double dCross = p[0] * q[1] - q[0] * p[1];
    o.dArea += dCross / 2;
    o.dY += (p[0] + q[0]) * dCross / 6;
    o.dZ += (p[1] + q[1]) * dCross / 6;
  }
  if (o.dArea > 0) o.dY /= o.dArea, o.dZ /= o.dArea;
  return o;
}

// The box's exact GZ at phi for draft dT and G dKg above the keel: c by
// bisection on the polygon's area (it grows with c), then the centroid's
// distance from G across the earth's vertical.
double dBoxGz(double dB, double dD, double dT, double dKg, double dPhi) {
  double dLow = -dB - dD, dHigh = dB + dD;
  for (int i = 0; i < 200; ++i) {
    const double dMid = 0.5 * (dLow + dHigh);
    (Immersed(dB, dD, dPhi, dMid).dArea < dB * dT ? dLow : dHigh) = dMid;
  }
  const Section o = Immersed(dB, dD, dPhi, 0.5 * (dLow + dHigh));
  return -(o.dY * std::cos(dPhi) - (o.dZ - dKg) * std::sin(dPhi));
}

// The wall-sided formula: GZ = sin(phi) (GM + BM tan^2(phi) / 2), while the
// waterline meets both sides.
double dWallSided(double dGm, double dBm, double dPhi) {
  return std::sin(dPhi) * (dGm + 0.5 * dBm * std::tan(dPhi) * std::tan(dPhi));
}

// A 10 x 3 x 2 m box at draft 1, G 0.8 above its bottom: KB 0.5, BM = B^2 /
// (12 T) = 0.75, GM 0.45; the deck edge reaches the water and the bilge
// leaves it at atan(1 / 1.5) = 33.69 degrees.
constexpr double dBoxB = 3, dBoxD = 2, dBoxT = 1, dBoxKg = 0.8;

HullMesh Box() { return BoxMesh({-5, -1.5, 0}, {5, 1.5, 2}); }

TEST(StabilityTest, BoxIsWallSidedUpToTheDeckEdgeAndThePolygonBeyond) {
  const StabilityCurve c =
      Curve(Box(), FloatAtDraft(dBoxT), dBoxKg, Angles(0, 180, 2.5));
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  const double dDeckEdge = std::atan(1 / 1.5) / dRad;
  for (const HeelPoint &o : c.aoPoints) {
    ASSERT_EQ(o.nFault, HeelFault::kNone) << o.dHeel << ": " << o.sMessage;
    const double dPhi = o.dHeel * dRad;
    const double dExact = dBoxGz(dBoxB, dBoxD, dBoxT, dBoxKg, dPhi);
    // Planar faces: the mesh is the box itself, to rounding.
    EXPECT_NEAR(o.dGz, dExact, 1e-9) << o.dHeel;
    if (o.dHeel < dDeckEdge) {
      EXPECT_NEAR(o.dGz, dWallSided(0.45, 0.75, dPhi), 1e-9) << o.dHeel;
    }
    EXPECT_NEAR(o.dTrim, 0.0, 1e-7) << o.dHeel;
    EXPECT_EQ(o.bDeckInWater, o.dHeel > dDeckEdge) << o.dHeel;
    EXPECT_EQ(o.bBilgeOut, o.dHeel > dDeckEdge) << o.dHeel;
    // rho g V GZ, V = 30 m3.
    EXPECT_NEAR(o.dRightingMoment, 1025 * 9.80665 * 30 * o.dGz, 1e-6);
  }
  // Upright: B at KB 0.5 (0.5 below the waterplane, 0.3 below G), the
  // waterplane 0.2 above G, Aw = L B, wetted area L B + 2 T (L + B).
  const HeelPoint &o0 = c.aoPoints[0];
  EXPECT_NEAR(o0.adBuoyancy[2], -0.5, 1e-12);
  EXPECT_NEAR(o0.dWaterplaneAtG, 0.2, 1e-12);
  EXPECT_NEAR(o0.dAw, 30, 1e-9);
  EXPECT_NEAR(o0.dWettedArea, 30 + 2 * 13, 1e-9);
  // At 20 degrees B is on the starboard (-y) side: the righting side.
  EXPECT_LT(c.aoPoints[8].adBuoyancy[1], -0.1);
  // At 90 degrees the waterplane is D wide: Aw = 10 x 2.
  EXPECT_NEAR(c.aoPoints[36].dAw, 20, 1e-9);
}

TEST(StabilityTest, BoxFiguresAgreeWithTheExactCurve) {
  const StabilityCurve c = Curve(Box(), FloatAtDraft(dBoxT), dBoxKg, {});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  EXPECT_NEAR(c.dGm, 0.45, 1e-9);
  EXPECT_NEAR(c.dGmFromSlope, 0.45, 1e-6);
  EXPECT_NEAR(c.dDisplV, 30, 1e-9);
  EXPECT_NEAR(c.dVcgAboveWaterline, -0.2, 1e-12);
  // The wall-sided curve's integral: GM (1 - cos phi) + BM / 2 (1 / cos phi
  // + cos phi - 2), to 30 degrees (below the deck edge); Simpson's rule on
  // 5 degrees is within 1e-5 of it.
  const double dPhi = 30 * dRad;
  EXPECT_NEAR(c.dArea30,
              0.45 * (1 - std::cos(dPhi)) +
                  0.375 * (1 / std::cos(dPhi) + std::cos(dPhi) - 2),
              1e-5);
  ASSERT_TRUE(c.bAreasKnown);
  // The exact curve's largest value and its zero: a scan, then golden
  // section and bisection of the polygon's GZ.
  auto fnGz = [](double dDegrees) {
    return dBoxGz(dBoxB, dBoxD, dBoxT, dBoxKg, dDegrees * dRad);
  };
  double dBestAt = 0;
  for (double d = 0; d <= 180; d += 0.5) {
    if (fnGz(d) > fnGz(dBestAt)) dBestAt = d;
  }
  double dA = dBestAt - 0.5, dB = dBestAt + 0.5;
  for (int i = 0; i < 80; ++i) {
    const double dC = dB - 0.618 * (dB - dA), dD = dA + 0.618 * (dB - dA);
    (fnGz(dC) > fnGz(dD) ? dB : dA) = fnGz(dC) > fnGz(dD) ? dD : dC;
  }
  dBestAt = 0.5 * (dA + dB);
  const double dBest = fnGz(dBestAt);
  EXPECT_NEAR(c.dMaxGz, dBest, 1e-8);
  EXPECT_NEAR(c.dMaxGzHeel, dBestAt, 0.01);
  double dLow = dBestAt, dHigh = 179;
  for (int i = 0; i < 100; ++i) {
    const double dMid = 0.5 * (dLow + dHigh);
    (fnGz(dMid) > 0 ? dLow : dHigh) = dMid;
  }
  ASSERT_TRUE(c.bVanishes);
  EXPECT_NEAR(c.dVanishingHeel, dLow, 1e-6);
  // The area to 40 degrees crosses the deck edge: Simpson on 5 degrees of
  // the exact curve.
  double dSum = 0;
  for (int i = 0; i <= 8; ++i) {
    const double dW = i == 0 || i == 8 ? 1 : (i % 2 ? 4 : 2);
    dSum += dW * fnGz(5 * i);
  }
  EXPECT_NEAR(c.dArea40, dSum * 5 * dRad / 3, 1e-9);
}

// A UV sphere of radius dR about (0, 0, dR): nRings from pole to pole,
// 2 nRings round, facing outward.
HullMesh SphereMesh(double dR, int nRings) {
  HullMesh o;
  const int nRound = 2 * nRings;
  auto p = [&](int i, int j) {
    const double dTheta = dPi * i / nRings,
                 dLambda = 2 * dPi * (j % nRound) / nRound;
    if (i == 0) return Vec3{0, 0, 2 * dR};
    if (i == nRings) return Vec3{0, 0, 0};
    return Vec3{dR * std::sin(dTheta) * std::cos(dLambda),
                dR * std::sin(dTheta) * std::sin(dLambda),
                dR * (1 + std::cos(dTheta))};
  };
  for (int i = 0; i < nRings; ++i) {
    for (int j = 0; j < nRound; ++j) {
      AddQuad(&o, p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1));
    }
  }
  return o;
}

// The largest error of GZ against (KC - KG) sin(phi) over 0 to 180
// degrees, in metres.
double dRoundError(const HullMesh &oMesh, const HullFloat &oFloat, double dVcg,
                   double dKcMinusKg) {
  const StabilityCurve c = Curve(oMesh, oFloat, dVcg, Angles(0, 180, 7.5));
  EXPECT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  double dError = 0;
  for (const HeelPoint &o : c.aoPoints) {
    EXPECT_EQ(o.nFault, HeelFault::kNone) << o.dHeel << ": " << o.sMessage;
    dError = std::fmax(
        dError, std::fabs(o.dGz - dKcMinusKg * std::sin(o.dHeel * dRad)));
  }
  return dError;
}

// A cylinder of radius 1 along the hull, at draft 0.8 (the axis 0.2 above
// the water), G 0.5 below the axis; a sphere of radius 1 at draft 0.7, G 0.6
// above its bottom. Both within 1e-4 of the beam (2 m) at the finest mesh,
// the error falling as the square of the panel's size.
TEST(StabilityTest, CylinderAndSphereRightAsTheirCentreAboveG) {
  struct Case {
    const char *pchName;
    std::function<HullMesh(int)> fnMesh;
    HullFloat oFloat;
    double dVcg, dKcMinusKg;
    int nFirst;
  } aoCases[] = {
      {"cylinder", [](int n) { return CylinderMesh(10, 1, n); },
       FloatAtDraft(0.8), -0.5, 0.5, 32},
      {"sphere", [](int n) { return SphereMesh(1, n); }, FloatAtDraft(0.7), 0.6,
       0.4, 16},
  };
  for (const Case &oCase : aoCases) {
    std::vector<double> adError;
    for (int n = oCase.nFirst; n <= 8 * oCase.nFirst; n *= 2) {
      adError.push_back(dRoundError(oCase.fnMesh(n), oCase.oFloat, oCase.dVcg,
                                    oCase.dKcMinusKg));
    }
    EXPECT_LT(adError.back(), 1e-4 * 2) << oCase.pchName;
    for (std::size_t i = 1; i < adError.size(); ++i) {
      const double dOrder = std::log2(adError[i - 1] / adError[i]);
      EXPECT_GT(dOrder, 1.7) << oCase.pchName << " " << i;
      ::testing::Test::RecordProperty(
          std::string(oCase.pchName) + "_order_" + std::to_string(i),
          std::to_string(dOrder));
    }
  }
}

TEST(StabilityTest, CylinderStaysPositiveToTheInvertedHull) {
  const StabilityCurve c =
      Curve(CylinderMesh(10, 1, 256), FloatAtDraft(0.8), -0.5, {});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  EXPECT_NEAR(c.dMaxGz, 0.5, 1e-4);
  EXPECT_NEAR(c.dMaxGzHeel, 90, 0.5);
  ASSERT_TRUE(c.bVanishes);
  EXPECT_EQ(c.dVanishingHeel, 180);
  EXPECT_NEAR(c.dGm, 0.5, 1e-4);
  EXPECT_NEAR(c.dGmFromSlope, c.dGm, 1e-6);
}

// A Wigley-type hull fuller forward (a = 0.5) trims as it heels. The
// equilibrium is checked through the upright hydrostatics of the mesh
// turned by the reported heel and trim about G: the same volume, and its
// centre of buoyancy on the vertical through G.
HullMesh Uneven(bool bOneSide = false) {
  WigleyHull h;
  h.dA = 0.5;
  return WigleyMesh(h, 80, 20, bOneSide);
}

TEST(StabilityTest, UnevenEndsTrimWithBUnderG) {
  const double dVcg = -0.15;
  const StabilityCurve c =
      Curve(Uneven(), FloatAtDraft(0.625), dVcg, {0, 15, 30, 60, 90, 120});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  // Upright, the waterline runs the whole length: mid-Lwl is x = 0.
  const double dXg = c.dLcg;
  for (const HeelPoint &o : c.aoPoints) {
    ASSERT_EQ(o.nFault, HeelFault::kNone) << o.dHeel << ": " << o.sMessage;
    if (o.dHeel == 0) {
      EXPECT_NEAR(o.dTrim, 0, 1e-6);
    } else {
      // Small, as the ends of the hull differ little, but far beyond the
      // search's tolerance (1e-10 rad).
      EXPECT_GT(std::fabs(o.dTrim), 5e-5) << o.dHeel;
    }
    const double dPhi = o.dHeel * dRad, dTheta = o.dTrim * dRad;
    const HullMesh oTurned = testing::Moved(Uneven(), [&](Vec3 p) {
      const double dX = p[0] - dXg, dY = p[1], dZ = p[2] - dVcg;
      const double dY1 = dY * std::cos(dPhi) - dZ * std::sin(dPhi);
      const double dZ1 = dY * std::sin(dPhi) + dZ * std::cos(dPhi);
      return Vec3{dX * std::cos(dTheta) + dZ1 * std::sin(dTheta), dY1,
                  -dX * std::sin(dTheta) + dZ1 * std::cos(dTheta)};
    });
    const Hydrostatics oAt = ComputeHydrostatics(
        oTurned, HullFrame(), FloatAtWaterline(o.dWaterplaneAtG));
    ASSERT_EQ(oAt.nFault, HullFault::kNone) << o.dHeel << ": " << oAt.sMessage;
    EXPECT_NEAR(oAt.dDisplV, c.dDisplV, 1e-9 * c.dDisplV) << o.dHeel;
    // The lines give the hull's box in the frame of mid-Lwl; the turned
    // mesh's box in its own is known: mid-Lwl there, then LCB.
    const HullLines oLines = ComputeHullLines(oTurned, HullFrame(), oAt, 0);
    double dLowX = 1e300;
    for (std::size_t i = 0; i < oTurned.adVertex.size(); i += 3) {
      dLowX = std::fmin(dLowX, oTurned.adVertex[i]);
    }
    const double dMid = dLowX - oLines.adLow[0];
    EXPECT_NEAR(dMid + oAt.dLcb / 100 * oAt.dLwl, 0, 1e-7) << o.dHeel;
  }
}

// The same hull in another file frame: forward along -y, up along +x, in
// millimetres (file = 1000 (z, -x, -y)), and as its port side mirrored.
TEST(StabilityTest, FileFramesGiveTheSameCurve) {
  const std::vector<double> adHeel = {0, 10, 35, 70, 110, 160};
  StabilityOptions oOptions;
  oOptions.dVcg = -0.15;
  oOptions.bLcgGiven = true;
  oOptions.dLcg = 0.2;
  oOptions.adHeel = adHeel;
  const StabilityCurve oBase =
      ComputeStability(Uneven(), HullFrame(), FloatAtDraft(0.625), oOptions);
  ASSERT_EQ(oBase.nFault, HullFault::kNone) << oBase.sMessage;
  HullFrame oFrame;
  oFrame.nForward = HullAxis::kMinusY;
  oFrame.nUp = HullAxis::kPlusX;
  oFrame.nUnits = HullUnits::kMillimetre;
  const HullMesh oFile = testing::Moved(Uneven(), [](Vec3 p) {
    return Vec3{1000 * p[2], -1000 * p[0], -1000 * p[1]};
  });
  StabilityOptions oInFile = oOptions;
  oInFile.dVcg = 1000 * oOptions.dVcg;
  oInFile.dLcg = -1000 * oOptions.dLcg;
  HullFrame oHalf;
  oHalf.bHalf = true;
  const StabilityCurve aoOther[] = {
      ComputeStability(oFile, oFrame, FloatAtDraft(0.625), oInFile),
      ComputeStability(Uneven(true), oHalf, FloatAtDraft(0.625), oOptions),
      ComputeStability(oFile, oFrame, FloatAtWaterline(0), oInFile)};
  for (const StabilityCurve &c : aoOther) {
    ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
    EXPECT_NEAR(c.dGm, oBase.dGm, 1e-9);
    EXPECT_NEAR(c.dMaxGz, oBase.dMaxGz, 1e-9);
    EXPECT_NEAR(c.dVanishingHeel, oBase.dVanishingHeel, 1e-6);
    for (std::size_t i = 0; i < adHeel.size(); ++i) {
      const HeelPoint &o = c.aoPoints[i], &b = oBase.aoPoints[i];
      ASSERT_EQ(o.nFault, HeelFault::kNone) << o.sMessage;
      EXPECT_NEAR(o.dGz, b.dGz, 1e-9) << adHeel[i];
      EXPECT_NEAR(o.dTrim, b.dTrim, 1e-7) << adHeel[i];
      EXPECT_NEAR(o.dWaterplaneAtG, b.dWaterplaneAtG, 1e-9) << adHeel[i];
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(o.adBuoyancy[k], b.adBuoyancy[k], 1e-9) << adHeel[i];
      }
    }
  }
  // An LCG aft of the LCB trims her by the stern upright.
  EXPECT_LT(oBase.aoPoints[0].dTrim, -0.01);
}

// The box without its deck: open above the waterline. Up to the heel where
// the sheer reaches the water (33.69 degrees) it rights as the closed box;
// beyond, no number.
TEST(StabilityTest, OpenBodyHasNoArmBeyondTheFloodingAngle) {
  HullMesh o;
  auto p = [](int i, int j, int k) {
    return Vec3{i ? 5.0 : -5.0, j ? 1.5 : -1.5, k ? 2.0 : 0.0};
  };
  AddQuad(&o, p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0));
  AddQuad(&o, p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1));
  AddQuad(&o, p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0));
  AddQuad(&o, p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0));
  AddQuad(&o, p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1));
  const StabilityCurve c =
      Curve(o, FloatAtDraft(dBoxT), dBoxKg, {0, 20, 33, 34, 60, 120, 180});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  for (const HeelPoint &oPoint : c.aoPoints) {
    if (oPoint.dHeel < 33.69) {
      ASSERT_EQ(oPoint.nFault, HeelFault::kNone) << oPoint.sMessage;
      EXPECT_NEAR(oPoint.dGz, dWallSided(0.45, 0.75, oPoint.dHeel * dRad),
                  1e-9);
    } else {
      EXPECT_EQ(oPoint.nFault, HeelFault::kFlooded) << oPoint.dHeel;
      EXPECT_NE(oPoint.sMessage.find("open"), std::string::npos);
      EXPECT_EQ(oPoint.dGz, 0.0);
    }
  }
  // The figures stop where the curve does.
  EXPECT_FALSE(c.bAreasKnown);
  EXPECT_FALSE(c.bVanishes);
  EXPECT_NEAR(c.dMaxGz, dWallSided(0.45, 0.75, 30 * dRad), 1e-3);
}

// Two boxes 1 m wide, their centres 2 m either side of the centre plane,
// as separate closed shells: at draft 0.5 V = 2 L b T = 10 m3, the
// waterplanes' second moment 2 L (b^3 / 12 + b s^2) = 81.667 m4, BM 8.1667,
// KB 0.25. Both hulls are wall-sided until the windward one's bottom
// leaves the water and the lee one's deck meets it, at atan(0.5 / 2.5) =
// 11.3 degrees.
TEST(StabilityTest, SeparateBodiesAreSummed) {
  HullMesh o = BoxMesh({-5, 1.5, 0}, {5, 2.5, 1});
  const HullMesh oOther = BoxMesh({-5, -2.5, 0}, {5, -1.5, 1});
  const auto nOffset = static_cast<std::uint32_t>(o.adVertex.size() / 3);
  o.adVertex.insert(o.adVertex.end(), oOther.adVertex.begin(),
                    oOther.adVertex.end());
  for (std::uint32_t n : oOther.anTriangle) o.anTriangle.push_back(n + nOffset);
  const double dBm = 2 * 10 * (1.0 / 12 + 4) / 10, dGm = 0.25 + dBm - 0.8;
  const StabilityCurve c = Curve(o, FloatAtDraft(0.5), 0.8, {0, 4, 8, 11});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  EXPECT_NEAR(c.dDisplV, 10, 1e-9);
  EXPECT_NEAR(c.dGm, dGm, 1e-9);
  for (const HeelPoint &oPoint : c.aoPoints) {
    ASSERT_EQ(oPoint.nFault, HeelFault::kNone) << oPoint.sMessage;
    EXPECT_NEAR(oPoint.dGz, dWallSided(dGm, dBm, oPoint.dHeel * dRad), 1e-9)
        << oPoint.dHeel;
  }
}

TEST(StabilityTest, AnglesOutside0To180AreRefusedAlone) {
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const StabilityCurve c = Curve(Box(), FloatAtDraft(dBoxT), dBoxKg,
                                 {-1, 30, 180.5, dNan, 1e300, 180});
  ASSERT_EQ(c.nFault, HullFault::kNone) << c.sMessage;
  const bool abBad[] = {true, false, true, true, true, false};
  for (std::size_t i = 0; i < c.aoPoints.size(); ++i) {
    const HeelPoint &o = c.aoPoints[i];
    EXPECT_EQ(o.nFault, abBad[i] ? HeelFault::kBadAngle : HeelFault::kNone)
        << i;
    if (abBad[i]) {
      EXPECT_NE(o.sMessage.find("outside 0 to 180 degrees"), std::string::npos)
          << o.sMessage;
    }
  }
  EXPECT_NEAR(c.aoPoints[1].dGz, dBoxGz(dBoxB, dBoxD, dBoxT, dBoxKg, 30 * dRad),
              1e-9);
  EXPECT_NEAR(c.aoPoints[5].dGz, 0, 1e-9);
}

TEST(StabilityTest, BadCentreOfGravityOrDensityOrHullIsAFault) {
  StabilityOptions o;
  o.adHeel = {10};
  o.dVcg = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ComputeStability(Box(), HullFrame(), FloatAtDraft(1), o).nFault,
            HullFault::kBadNumbers);
  o.dVcg = 0.8;
  o.dWaterDensity = 0;
  EXPECT_EQ(ComputeStability(Box(), HullFrame(), FloatAtDraft(1), o).nFault,
            HullFault::kBadNumbers);
  o.dWaterDensity = 1000;
  EXPECT_EQ(ComputeStability(Box(), HullFrame(), FloatAtDraft(3), o).nFault,
            HullFault::kWaterlineAbove);
  const StabilityCurve c =
      ComputeStability(Box(), HullFrame(), FloatAtDraft(1), o);
  EXPECT_NEAR(c.dMass, 30000, 1e-6);
  EXPECT_NEAR(c.aoPoints[0].dRightingMoment,
              1000 * 9.80665 * 30 * dWallSided(0.45, 0.75, 10 * dRad), 1e-5);
}

}  // namespace
}  // namespace kelvaron
