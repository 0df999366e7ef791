// The speed polar's pieces against closed forms and hand-worked numbers:
// the sail plan's reader, the wind, the sails, the side force, the righting
// moment, the equilibrium and `kelvaron --polar`.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <string>

#include "model/sail-forces.h"
#include "model/side-force.h"
#include "test_util.h"

namespace {

using kelvaron::SailKey;

constexpr double dG = 9.80665;

kelvaron::Project Sloop() {
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(kelvaron::ToMetric(
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")))));
  EXPECT_EQ(oCheck.nCode, 0);
  return oCheck.oCompleted;
}

kelvaron::Rig SloopRig(const std::string &sExtra = "") {
  const kelvaron::SailPlanCheck oCheck = kelvaron::ReadSailPlan(
      ReadFile(Example("sloop.sails")) + sExtra, Sloop());
  EXPECT_TRUE(oCheck.bUsable);
  return oCheck.oRig;
}

TEST(SailPlanTest, KeysThatHoldAnothersNameAreReadAsThemselves) {
  // HBI holds I, SpinnakerCE holds E, CrewMass holds Mass: whichever line
  // comes first, each value reaches its own key.
  const kelvaron::SailPlan oPlan = kelvaron::ParseSailPlan(
      "[SYSTEM]\nInputUnits=Metric\n[RIG]\nI=16.2\nHBI=1.8\nSpinnakerCE=9.55\n"
      "E=5.6\n;P=99\nP=16.6\n[WEIGHTS]\nMass=6500\nCrewMass=400\n");
  EXPECT_TRUE(oPlan.bMetric);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kI), 16.2);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kHbi), 1.8);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kSpinnakerCe), 9.55);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kE), 5.6);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kP), 16.6);  // the comment ignored
  EXPECT_EQ(oPlan.anLine[static_cast<int>(SailKey::kP)],
            9);  // its line, counted
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kMass), 6500.0);
  EXPECT_DOUBLE_EQ(oPlan.dValue(SailKey::kCrewMass), 400.0);
}

TEST(SailPlanTest, AFileThatIsNotMetricIsConvertedAsTheProjectIs) {
  // 100 in = 2.54 m, 1000 ft2 = 92.90304 m2, the masses in kg either way,
  // the GZ arms in inches.
  const std::string sPlan =
      "[RIG]\nP=100\nE=100\nBAD=10\nI=100\nJ=50\nSpinnakerArea=1000\n"
      "[WEIGHTS]\nMass=5000\nFreeboardFwd=40\nFreeboardAft=40\n"
      "[STABILITY]\nGZ=0:0,10:10\n";
  const kelvaron::SailPlanCheck oCheck = kelvaron::ReadSailPlan(sPlan, Sloop());
  ASSERT_TRUE(oCheck.bUsable);
  EXPECT_NEAR(oCheck.oRig.dValue(SailKey::kP), 2.54, 1e-12);
  EXPECT_NEAR(oCheck.oRig.dValue(SailKey::kSpinnakerArea), 92.90304, 1e-9);
  EXPECT_DOUBLE_EQ(oCheck.oRig.dValue(SailKey::kMass), 5000.0);
  ASSERT_EQ(oCheck.oRig.aoGz.size(), 2u);
  EXPECT_NEAR(oCheck.oRig.aoGz[1].dArm, 0.254, 1e-12);
}

TEST(SailPlanTest, KeysLeftOutTakeTheirEstimatesAndSaySo) {
  // The sloop: J 3.9, freeboards 1.2 and 0.9, T - Tc = 1.3, rudder 0.9 m2
  // over a chord of 0.4 (span 1.125), displacement 6 x 1025 = 6150 kg.
  const kelvaron::SailPlanCheck oCheck = kelvaron::ReadSailPlan(
      "[SYSTEM]\nInputUnits=Metric\n[RIG]\nP=11.5\nE=3.9\nBAD=0.9\nI=12.6\n"
      "J=3.9\n[WEIGHTS]\nFreeboardFwd=1.2\nFreeboardAft=0.9\nVCG=-0.3\n",
      Sloop());
  ASSERT_TRUE(oCheck.bUsable);
  const kelvaron::Rig &oRig = oCheck.oRig;
  EXPECT_DOUBLE_EQ(oRig.dValue(SailKey::kLpg), 5.85);
  EXPECT_DOUBLE_EQ(oRig.dValue(SailKey::kHbi), 1.05);
  EXPECT_DOUBLE_EQ(oRig.dValue(SailKey::kKeelSpan), 1.3);
  EXPECT_DOUBLE_EQ(oRig.dValue(SailKey::kRudderSpan), 1.125);
  EXPECT_DOUBLE_EQ(oRig.dValue(SailKey::kMass), 6150.0);
  EXPECT_TRUE(oRig.abAssumed[static_cast<int>(SailKey::kLpg)]);
  EXPECT_FALSE(oRig.abAssumed[static_cast<int>(SailKey::kJ)]);
  bool bNamed = false;
  for (const std::string &s : oCheck.asAssumptions) {
    bNamed = bNamed || s.rfind("LPG = 5.850 m assumed: 1.5 J", 0) == 0;
  }
  EXPECT_TRUE(bNamed);
}

TEST(SailPlanTest, ProblemsNameTheirLineKeyAndWhatToWrite) {
  const struct {
    const char *pchText;
    int nLine;
    const char *pchKey;
    const char *pchWords;
  } aoCases[] = {
      {"[RIG]\nJib=4\n", 2, "", "names no key of [RIG]"},
      {"[RIG]\nP=tall\n", 2, "P", "no number"},
      {"[RIG]\nP=-3\n", 2, "P", "above 0"},
      {"[STABILITY]\nGZ=0:0,20:0.7,10:0.4\n", 2, "GZ", "must rise"},
      {"[STABILITY]\nGZ=10:0.4,20:0.7\n", 2, "GZ", "starts upright"},
      {"\n[WEIGHTS]\nHeelLimit=95\n", 3, "", "names no key"},
      {"[STABILITY]\nHeelLimit=95\n", 2, "HeelLimit", "below 90"},
      {"[RIG]\n", 0, "E", "no published estimate"},
  };
  for (const auto &oCase : aoCases) {
    const kelvaron::SailPlanCheck oCheck =
        kelvaron::ReadSailPlan(oCase.pchText, Sloop());
    EXPECT_FALSE(oCheck.bUsable) << oCase.pchText;
    bool bFound = false;
    for (const kelvaron::SailProblem &o : oCheck.aoProblems) {
      bFound = bFound || (o.nLine == oCase.nLine && o.sKey == oCase.pchKey &&
                          o.sWords.find(oCase.pchWords) != std::string::npos);
    }
    EXPECT_TRUE(bFound) << oCase.pchText << "\n"
                        << kelvaron::FormatSailPlanCheck(oCheck, "f.sails");
  }
}

TEST(WindTest, TheGradientAndTheApparentWind) {
  // (z / 10)^(1/7): the wind at 10 m itself, twice it at 10 x 2^7 m, and
  // at 1 m (held there below) 5 x 0.1^(1/7) = 3.59843.
  EXPECT_DOUBLE_EQ(kelvaron::dWindAtHeight(5.0, 10.0), 5.0);
  EXPECT_NEAR(kelvaron::dWindAtHeight(5.0, 1280.0), 10.0, 1e-12);
  EXPECT_NEAR(kelvaron::dWindAtHeight(5.0, 0.5), 3.59843, 1e-5);
  // Beam reach at the wind's own speed: 45 degrees, sqrt(2) times the wind.
  kelvaron::ApparentWind o = kelvaron::ApparentWindOf(5.0, 90.0, 5.0, 0, 0);
  EXPECT_NEAR(o.dAngle, 45.0, 1e-12);
  EXPECT_NEAR(o.dSpeed, 5.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(o.dEffectiveAngle, 45.0, 1e-12);
  // Leeway turns the bow 5 degrees nearer the wind.
  o = kelvaron::ApparentWindOf(5.0, 90.0, 5.0, 5.0, 0.0);
  EXPECT_NEAR(o.dEffectiveAngle, 40.0, 1e-12);
  // Heeled 60 degrees: the cross component halved, 5 along and 2.5 across,
  // atan(0.5) = 26.5651 degrees at sqrt(31.25) = 5.59017 m/s.
  o = kelvaron::ApparentWindOf(5.0, 90.0, 5.0, 0.0, 60.0);
  EXPECT_NEAR(o.dEffectiveAngle, 26.5651, 1e-4);
  EXPECT_NEAR(o.dEffectiveSpeed, 5.59017, 1e-5);
}

TEST(SailsTest, CoefficientsBetweenHazensAngles) {
  // The jib's 1.000 / 0.032 at 15 and 1.375 / 0.031 at 20 degrees: halfway
  // 1.1875 and 0.0315; a jib below 7 degrees does not draw.
  kelvaron::SailCoefficients o =
      kelvaron::HazenCoefficients(kelvaron::SailKind::kJib, 17.5);
  EXPECT_NEAR(o.dLift, 1.1875, 1e-12);
  EXPECT_NEAR(o.dDrag, 0.0315, 1e-12);
  EXPECT_EQ(kelvaron::HazenCoefficients(kelvaron::SailKind::kJib, 5.0).dLift,
            0.0);
  // Geometry: the sloop's main 0.5 x 11.5 x 3.9 x 1.1 = 24.6675 m2, its
  // centre 0.39 x 11.5 + 0.9 + 1.05 = 6.435 m up; reefed to 0.8 the area
  // x 0.64 and the centre 0.39 x 9.2 + 1.95 = 5.538 m.
  const kelvaron::Rig oRig = SloopRig();
  const kelvaron::SailGeometry oFull = kelvaron::SailGeometryOf(oRig, 1.0);
  const kelvaron::SailGeometry oReef = kelvaron::SailGeometryOf(oRig, 0.8);
  EXPECT_NEAR(oFull.dMainArea, 24.6675, 1e-9);
  EXPECT_NEAR(oFull.dMainCe, 6.435, 1e-12);
  EXPECT_NEAR(oReef.dMainArea, 24.6675 * 0.64, 1e-9);
  EXPECT_NEAR(oReef.dMainCe, 5.538, 1e-12);
}

// The YD-41's keel (chords 1.00 and 0.78, span 1.90) under the sloop's
// canoe body (Lwl 10, Bwl 3, T 1.8) with Tc 0.40, no rudder.
kelvaron::Project KeelTestHull() {
  kelvaron::Project oHull = Sloop();
  oHull.oHD.dTc = 0.40;
  return oHull;
}
kelvaron::Rig KeelTestRig() {
  kelvaron::Rig oRig = SloopRig();
  oRig.adValue[static_cast<int>(SailKey::kKeelRootChord)] = 1.00;
  oRig.adValue[static_cast<int>(SailKey::kKeelTipChord)] = 0.78;
  oRig.adValue[static_cast<int>(SailKey::kKeelSpan)] = 1.90;
  oRig.adValue[static_cast<int>(SailKey::kRudderSpan)] = 0.0;
  return oRig;
}

TEST(SideForceTest, KeelAndCanoeBodyAsLiftingSurfaces) {
  // 3 m/s, 2 degrees of leeway, upright: q = 0.5 x 1025 x 9 = 4612.5;
  // A = 1.691, AR = 2 x 1.9^2 / 1.691 = 4.26966, slope 5.7 AR / (1.8 +
  // sqrt(AR^2 + 4)) = 3.73562; keel 4612.5 x 1.691 x 3.73562 x 0.0349066 =
  // 1017.07 N; canoe body 4612.5 x pi x 0.16 x 0.0349066 = 80.93 N;
  // together 1098.00 N. Heeled 30 degrees, the force x cos^2 30 = 823.50 N.
  const kelvaron::Project oHull = KeelTestHull();
  const kelvaron::Rig oRig = KeelTestRig();
  const kelvaron::SideForce oUp =
      kelvaron::SideForceOf(oHull, oRig, 3.0, 2.0, 0.0);
  EXPECT_NEAR(oUp.dForce, 1098.00, 0.01);
  EXPECT_NEAR(kelvaron::SideForceOf(oHull, oRig, 3.0, 2.0, 30.0).dForce, 823.50,
              0.01);
}

TEST(SideForceTest, TheInducedResistanceFromTheDelftEffectiveSpan) {
  // Keuning and Sonnenberg's Te / T = (A1 Tc/T + A2 (Tc/T)^2 + A3 Bwl/Tc +
  // A4 TR)(B0 + B1 Fn) for the same keel at 3 m/s: Tc/T = 0.222222,
  // Bwl/Tc = 7.5, TR = 0.78, Fn = 3 / sqrt(9.80665 x 10) = 0.302943.
  //   0 deg: (3.7455 x 0.222222 - 3.6246 x 0.0493827 + 0.0589 x 7.5 -
  //          0.0296 x 0.78 = 1.072003)(1.2306 - 0.7256 Fn = 1.010785),
  //          Te = 1.8 x 1.083564 = 1.950415 m;
  //   15 deg, halfway between the 10 and 20 degree columns (4.2242,
  //          -4.4129, 0.02885, -0.01255, 1.48405, -1.42965):
  //          (0.927376)(1.050947), Te = 1.754323 m, to port as to starboard;
  //   30 deg: (3.4891, -2.9577, 0.0250, -0.0272, 1.4744, -1.3499):
  //          Te = 1.525782 m, and 40 degrees as 30, where the series ends.
  // Induced, upright: 1098.00^2 / (pi 1.950415^2 x 4612.5) = 21.8708 N;
  // heeled 30: (823.50 / cos 30)^2 / (pi 1.525782^2 x 4612.5) = 26.8037 N.
  const kelvaron::Project oHull = KeelTestHull();
  const kelvaron::Rig oRig = KeelTestRig();
  const struct {
    double dHeel, dSpan, dInduced;  // dInduced 0: not worked by hand
  } aoCases[] = {{0.0, 1.950415, 21.8708},
                 {-15.0, 1.754323, 0.0},
                 {15.0, 1.754323, 0.0},
                 {30.0, 1.525782, 26.8037},
                 {40.0, 1.525782, 0.0}};
  for (const auto &o : aoCases) {
    const kelvaron::SideForce oForce =
        kelvaron::SideForceOf(oHull, oRig, 3.0, 2.0, o.dHeel);
    EXPECT_NEAR(oForce.dSpan, o.dSpan, 1e-6) << o.dHeel;
    if (o.dInduced > 0.0) {
      EXPECT_NEAR(oForce.dInduced, o.dInduced, 2e-3) << o.dHeel;
    }
  }
  // Faster, the span shortens (B1 < 0) and the same force costs more:
  // at 5 m/s, Fn 0.504905, upright (1.2306 - 0.7256 x 0.504905 = 0.864241)
  // Te = 1.8 x 1.072003 x 0.864241 = 1.667644 m.
  EXPECT_NEAR(kelvaron::SideForceOf(oHull, oRig, 5.0, 2.0, 0.0).dSpan, 1.667644,
              1e-6);
  // A record the regression gives no span for (a total draft of 0.1 m
  // under a canoe body of 0.4: Tc/T = 4, (14.982 - 57.994 + 0.442 - 0.023)
  // < 0) takes the fins' lifting line: 1017.07^2 / (4612.5 pi 1.691 x
  // 4.26966) + 80.93 x 0.0349066 / 2 = 11.2998 N, never a negative or
  // infinite resistance.
  kelvaron::Project oShallow = oHull;
  oShallow.oHD.dT = 0.1;
  const kelvaron::SideForce oLine =
      kelvaron::SideForceOf(oShallow, oRig, 3.0, 2.0, 0.0);
  EXPECT_EQ(oLine.dSpan, 0.0);
  EXPECT_NEAR(oLine.dInduced, 11.2998, 1e-4);
  // So does a speed astern, which has no Froude number: the same
  // resistance, not a refusal thrown from inside the solver.
  const kelvaron::SideForce oAstern =
      kelvaron::SideForceOf(oHull, oRig, -3.0, 2.0, 0.0);
  EXPECT_EQ(oAstern.dSpan, 0.0);
  EXPECT_NEAR(oAstern.dInduced, 11.2998, 1e-4);
}

TEST(PreparedForcesTest, OnePreparationServesEveryStateOfASolve) {
  // The solver prepares the sails once for a wind, course and setting and
  // the fins once for the hull, then asks at many speeds, leeways and
  // heels: each answer must be the one worked out from the state alone, to
  // the last bit, upwind and downwind, reefed and flattened, under a jib
  // and a spinnaker, heeled past the Delft series' 30 degrees.
  const kelvaron::Project oHull = Sloop();
  const kelvaron::Rig oRig = SloopRig();
  struct Setting {
    double dTws, dTwa, dFlat, dReef;
    bool bSpinnaker;
  };
  const Setting aoSettings[] = {{6.0, 40.0, 1.0, 1.0, false},
                                {12.0, 52.0, 0.7, 0.8, false},
                                {8.0, 150.0, 1.0, 1.0, true},
                                {3.0, 90.0, 0.9, 1.0, true}};
  const double aadStates[][3] = {
      // speed m/s, leeway and heel degrees
      {2.0, 0.0, 0.0},  {3.1, 4.5, 12.0}, {3.1, -1.0, 7.5}, {4.2, 2.25, 25.0},
      {1.5, 6.0, 33.0}, {0.0, 0.0, 0.0},  {5.0, 3.0, 18.0}};
  const kelvaron::PreparedFins oFins = kelvaron::PrepareFins(oHull, oRig);
  for (const Setting &oSet : aoSettings) {
    const kelvaron::PreparedSails oSails =
        kelvaron::PrepareSails(oRig, {oSet.dTws, oSet.dTwa, 0.0, 0.0, 0.0,
                                      oSet.dFlat, oSet.dReef, oSet.bSpinnaker});
    for (const auto &adState : aadStates) {
      const double dSpeed = adState[0], dLeeway = adState[1];
      const double dHeel = adState[2];
      SCOPED_TRACE(testing::Message()
                   << oSet.dTwa << " deg, " << dSpeed << " m/s, " << dLeeway
                   << " and " << dHeel << " deg");
      const kelvaron::HeelTerms oHeel = kelvaron::HeelTermsOf(oFins, dHeel);
      const kelvaron::SideForce oDirect =
          kelvaron::SideForceOf(oHull, oRig, dSpeed, dLeeway, dHeel);
      const kelvaron::SideForce oSide =
          kelvaron::SideForceAt(oFins, dSpeed, dLeeway, oHeel);
      EXPECT_EQ(oSide.dForce, oDirect.dForce);
      EXPECT_EQ(oSide.dInduced, oDirect.dInduced);
      EXPECT_EQ(oSide.dDepth, oDirect.dDepth);
      EXPECT_EQ(oSide.dSpan, oDirect.dSpan);
      const kelvaron::SideForce oLift =
          kelvaron::SideLiftAt(oFins, dSpeed, 1.0, oHeel);
      const kelvaron::SideForce oPerDegree =
          kelvaron::SideForceOf(oHull, oRig, dSpeed, 1.0, dHeel);
      EXPECT_EQ(oLift.dForce, oPerDegree.dForce);
      EXPECT_EQ(oLift.dDepth, oPerDegree.dDepth);
      const kelvaron::SailForces oDirectSails =
          kelvaron::SailForcesOf(oRig,
                                 {oSet.dTws, oSet.dTwa, dSpeed, dLeeway, dHeel,
                                  oSet.dFlat, oSet.dReef, oSet.bSpinnaker},
                                 oLift.dDepth);
      const kelvaron::SailForces oAt = kelvaron::SailForcesAt(
          oSails, dSpeed, dLeeway, oHeel.dCosHeel, oLift.dDepth);
      EXPECT_EQ(oAt.dDrive, oDirectSails.dDrive);
      EXPECT_EQ(oAt.dSide, oDirectSails.dSide);
      EXPECT_EQ(oAt.dHeelingMoment, oDirectSails.dHeelingMoment);
      EXPECT_EQ(oAt.dCeHeight, oDirectSails.dCeHeight);
    }
  }
}

TEST(StabilityTest, TheCurveOrTheInitialStabilityAndTheCrew) {
  // GZ 0.40 at 10 and 0.73 at 20 degrees: 0.565 at 15; 6500 kg and 100 kg
  // of crew 2 m out: g (6500 x 0.565 + 100 x 2 x cos 15) = 37909.42 N m.
  const kelvaron::Project oHull = Sloop();
  kelvaron::Rig oRig = kelvaron::ReadSailPlan(
                           "[SYSTEM]\nInputUnits=Metric\n[RIG]\nP=11.5\nE=3.9\n"
                           "BAD=0.9\nI=12.6\nJ=3.9\n[WEIGHTS]\nMass=6500\n"
                           "CrewMass=100\nCrewArm=2\nFreeboardFwd=1.2\n"
                           "FreeboardAft=0.9\n[STABILITY]\n"
                           "GZ=0:0,10:0.40,20:0.73\n",
                           oHull)
                           .oRig;
  EXPECT_NEAR(kelvaron::dRightingMoment(oHull, oRig, 15.0), 37909.42, 0.01);
  EXPECT_DOUBLE_EQ(kelvaron::dLargestKnownHeel(oRig), 20.0);
  // Without a curve, the sloop (Lwl 10, Bwl 3, Tc 0.5, Aw 22, 6 m3) at
  // VCG -0.3: KB = 0.5 (5/6 - 6 / (3 x 22 x 0.5)) = 0.325758, I = (22/30)^2
  // x 10 x 27 / 11.7 = 12.41026, GM = 0.325758 - 0.5 + 12.41026 / 6 + 0.3 =
  // 2.194134; at 10 degrees g 6150 x 2.194134 x sin 10 = 22978.89 N m.
  oRig = kelvaron::ReadSailPlan(
             "[SYSTEM]\nInputUnits=Metric\n[RIG]\nP=11.5\nE=3.9\nBAD=0.9\n"
             "I=12.6\nJ=3.9\n[WEIGHTS]\nVCG=-0.3\nFreeboardFwd=1.2\n"
             "FreeboardAft=0.9\n",
             oHull)
             .oRig;
  EXPECT_NEAR(kelvaron::dRightingMoment(oHull, oRig, 10.0), 22978.89, 0.01);
  (void)dG;
}

// The table of points a polar is made of: each one balances, its
// resistance is Kelvaron's at the point's own heel with the induced
// resistance of its side force, and its band holds it.
TEST(EquilibriumTest, EveryPointBalancesWithTheResistanceAtItsOwnHeel) {
  const kelvaron::Project oHull = Sloop();  // HeelAngle 20 in the project
  const kelvaron::Rig oRig = SloopRig();
  const struct {
    double dTwsKnots, dTwa;
    bool bSpinnaker;
  } aoCases[] = {{6, 52, false},
                 {12, 52, false},
                 {16, 90, true},
                 {10, 150, true},
                 {20, 60, false}};
  for (const auto &oCase : aoCases) {
    const kelvaron::PolarPoint o = kelvaron::SolvePolarPoint(
        oHull, oRig, kelvaron::dKnotsToMetresPerSecond(oCase.dTwsKnots),
        oCase.dTwa, kelvaron::PolarOptions{});
    ASSERT_TRUE(o.bSolved) << oCase.dTwsKnots << " " << oCase.dTwa << o.sWhy;
    EXPECT_EQ(o.bSpinnaker, oCase.bSpinnaker);
    EXPECT_LE(std::fabs(o.dDrive - o.dResistance), 1e-6 * o.dResistance);
    EXPECT_LE(std::fabs(o.dSideAero - o.dSideHydro), 1e-6 * o.dSideHydro);
    EXPECT_LE(std::fabs(o.dHeelingMoment - o.dRightingMoment),
              1e-6 * o.dHeelingMoment);
    kelvaron::Project oHeeled = oHull;
    oHeeled.dHeelAngle = o.dHeel;
    const double dSpeed = kelvaron::dKnotsToMetresPerSecond(o.dSpeedKnots);
    const double dExpected =
        kelvaron::ResistanceAtSpeed(oHeeled, dSpeed).oRow.dTotal +
        kelvaron::SideForceOf(oHull, oRig, dSpeed, o.dLeeway, o.dHeel).dInduced;
    EXPECT_NEAR(o.dResistance, dExpected, 1e-6 * dExpected);
    if (o.bBand) {
      EXPECT_LT(o.dLowKnots, o.dSpeedKnots);
      EXPECT_GT(o.dHighKnots, o.dSpeedKnots);
    }
  }
}

TEST(EquilibriumTest, AHeelLimitDepowersAndLightAirHasNoEquilibrium) {
  const kelvaron::Project oHull = Sloop();
  const kelvaron::Rig oRig = SloopRig("HeelLimit=12\n");
  const kelvaron::PolarPoint o = kelvaron::SolvePolarPoint(
      oHull, oRig, kelvaron::dKnotsToMetresPerSecond(20.0), 52.0,
      kelvaron::PolarOptions{});
  ASSERT_TRUE(o.bSolved) << o.sWhy;
  EXPECT_LE(o.dHeel, 12.0 + 1e-9);
  EXPECT_LT(o.dFlat * o.dReef, 1.0);
  // One knot of wind drives her slower than Fn 0.125: said, not computed.
  const kelvaron::PolarPoint oLight = kelvaron::SolvePolarPoint(
      oHull, oRig, kelvaron::dKnotsToMetresPerSecond(1.0), 90.0,
      kelvaron::PolarOptions{});
  EXPECT_FALSE(oLight.bSolved);
  EXPECT_NE(oLight.sWhy.find("below the resistance"), std::string::npos);
  // Forty knots from the quarter drive her beyond Fn 0.750 (14.44 kn on
  // Lwl 10 m): no speed is given, not even a depowered one just below it.
  const kelvaron::PolarPoint oFast = kelvaron::SolvePolarPoint(
      oHull, SloopRig(), kelvaron::dKnotsToMetresPerSecond(40.0), 150.0,
      kelvaron::PolarOptions{});
  EXPECT_FALSE(oFast.bSolved);
  EXPECT_TRUE(oFast.bBeyond);
  EXPECT_NE(oFast.sWhy.find("14.44 kn"), std::string::npos) << oFast.sWhy;
}

class PolarRunTest : public TempDirTest {};

TEST_F(PolarRunTest, ThePolarAndItsRefusals) {
  WriteFile("sloop.kvp", ReadFile(Example("sloop.kvp")));
  WriteFile("sloop.sails", ReadFile(Example("sloop.sails")));
  RunResult o = RunKelvaron("--polar sloop.sails --tws 10 --twa 90 sloop.kvp");
  EXPECT_EQ(o.nStatus, 0) << o.sErr;
  const std::vector<std::string> asLines = Lines(o.sOut);
  ASSERT_EQ(asLines.size(), 4u);  // header, the point, beat, run
  EXPECT_EQ(asLines[0].rfind("kind,tws [kn],twa [deg],boat_speed [kn],", 0),
            0u);
  EXPECT_EQ(asLines[1].rfind("point,10.000,90.00,", 0), 0u);
  EXPECT_EQ(asLines[2].rfind("beat,10.000,", 0), 0u);
  EXPECT_EQ(asLines[3].rfind("run,10.000,", 0), 0u);
  // Outside the regression's range (Cp 0.48): refused, or computed with
  // --extrapolate and the quantity named.
  std::string sProject = ReadFile(Example("sloop.kvp"));
  sProject.replace(sProject.find("Cp=0.55"), 7, "Cp=0.48");
  WriteFile("wide.kvp", sProject);
  o = RunKelvaron("--polar sloop.sails --tws 10 --twa 90 wide.kvp");
  EXPECT_EQ(o.nStatus, 255);
  EXPECT_EQ(o.sOut, "");
  EXPECT_NE(o.sErr.find("--extrapolate"), std::string::npos);
  o = RunKelvaron(
      "--polar sloop.sails --tws 10 --twa 90 --extrapolate wide.kvp");
  EXPECT_EQ(o.nStatus, 1);  // the project has a problem
  EXPECT_NE(o.sErr.find("Cp 0.480 (range 0.520 to 0.600)"), std::string::npos);
  EXPECT_EQ(Lines(o.sOut).size(), 4u);
  o = RunKelvaron("--polar sloop.sails --tws 1e300 sloop.kvp");
  EXPECT_EQ(o.nStatus, 255);
  EXPECT_NE(o.sErr.find("up to 200 knots"), std::string::npos);
  o = RunKelvaron("--polar sloop.sails --twa 200 sloop.kvp");
  EXPECT_EQ(o.nStatus, 255);
  EXPECT_NE(o.sErr.find("--twa"), std::string::npos);
  WriteFile("bad.sails", "[RIG]\nE=3\nJ=4\nI=12\n");
  o = RunKelvaron("--polar bad.sails sloop.kvp");
  EXPECT_EQ(o.nStatus, 255);
  EXPECT_NE(o.sErr.find("bad.sails:0: [RIG] P: not given"), std::string::npos);
  o = RunKelvaron("--check sloop.kvp --sails bad.sails");
  EXPECT_EQ(o.nStatus, 1);
  EXPECT_NE(o.sOut.find("bad.sails:0: [RIG] BAD: not given"),
            std::string::npos);
  o = RunKelvaron("--check sloop.kvp --sails");
  EXPECT_EQ(o.nStatus, 255);
  EXPECT_NE(o.sErr.find("needs one SAILPLAN"), std::string::npos);
  // Nothing is written by either.
  EXPECT_FALSE(FileExists("drag.prn"));
  EXPECT_FALSE(FileExists("Kelvaron.kvp"));
}

}  // namespace

#include "model/equilibrium.h"

namespace {

TEST(EquilibriumTest, NewtonFromANearbySolutionFindsTheNestedSearchsOne) {
  // The same balance solved from nothing (the nested search) and from the
  // solution of another angle and flat (Newton's method): one answer.
  const kelvaron::Project oHull = Sloop();
  kelvaron::Project oUpright = oHull;
  oUpright.dHeelAngle = 0.0;
  const kelvaron::Rig oRig = SloopRig();
  const double dTws = kelvaron::dKnotsToMetresPerSecond(14.0);
  kelvaron::SailSetting oFlat;
  oFlat.dFlat = 0.8;
  const kelvaron::Equilibrium oNear = kelvaron::SolveEquilibrium(
      oHull, oUpright, oRig, dTws, 60.0, kelvaron::SailSetting{}, 0.0);
  ASSERT_TRUE(oNear.bSolved);
  const kelvaron::Equilibrium oNested =
      kelvaron::SolveEquilibrium(oHull, oUpright, oRig, dTws, 52.0, oFlat, 0.0);
  const kelvaron::Equilibrium oNewton = kelvaron::SolveEquilibrium(
      oHull, oUpright, oRig, dTws, 52.0, oFlat, 0.0, &oNear);
  ASSERT_TRUE(oNested.bSolved && oNewton.bSolved);
  EXPECT_NEAR(oNewton.dSpeed, oNested.dSpeed, 1e-7 * oNested.dSpeed);
  EXPECT_NEAR(oNewton.dHeel, oNested.dHeel, 1e-6);
  EXPECT_NEAR(oNewton.dLeeway, oNested.dLeeway, 1e-6);
  EXPECT_LT(kelvaron::dRelativeResidual(oNewton), 1e-6);
}

}  // namespace

namespace {

TEST(EquilibriumTest, EveryPointOfTheDefaultPolarIsTheNestedSearchsBalance) {
  // The polar reuses what it has found (nearby solutions and their
  // Jacobians, the searches' answers, the nearest angle's start): each
  // point, and each end of its band, must still be the balance that the
  // nested search finds from nothing for the point's own sails.
  const kelvaron::Project oHull = Sloop();
  kelvaron::Project oUpright = oHull;
  oUpright.dHeelAngle = 0.0;
  const kelvaron::Rig oRig = SloopRig();
  const kelvaron::Polar oPolar = kelvaron::ComputePolar(
      oHull, oRig, kelvaron::DefaultWindSpeeds(), kelvaron::DefaultWindAngles(),
      kelvaron::PolarOptions{});
  ASSERT_EQ(oPolar.aoPoints.size(), 70u);
  int nSolved = 0, nBands = 0, nUnreferenced = 0;
  for (const kelvaron::PolarPoint &o : oPolar.aoPoints) {
    if (!o.bSolved) continue;
    ++nSolved;
    const double dTws = kelvaron::dKnotsToMetresPerSecond(o.dTwsKnots);
    kelvaron::SailSetting oSails;
    oSails.dFlat = o.dFlat;
    oSails.dReef = o.dReef;
    oSails.bSpinnaker = o.bSpinnaker;
    // The nested search's speed, or 0 where it finds no balance from
    // nothing: in a strong wind close-hauled its speed search meets a
    // leeway beyond the fins' lift first (two points of this polar), and
    // the balances below are the check.
    auto Nested = [&](double dShift) {
      const kelvaron::Equilibrium oState = kelvaron::SolveEquilibrium(
          oHull, oUpright, oRig, dTws, o.dTwa, oSails, dShift);
      if (!oState.bSolved) ++nUnreferenced;
      return oState.bSolved ? kelvaron::dMetresPerSecondToKnots(oState.dSpeed)
                            : 0.0;
    };
    auto ExpectSame = [&](double dPolar, double dNested) {
      if (dNested > 0.0) {
        EXPECT_NEAR(dPolar, dNested, 1e-8 * dNested)
            << o.dTwsKnots << " kn " << o.dTwa;
      }
    };
    ExpectSame(o.dSpeedKnots, Nested(0.0));
    // The balances to the solver's own tolerance, each against the forces.
    const double dForces = std::fmax(o.dResistance, o.dSideHydro);
    EXPECT_LE(std::fabs(o.dDrive - o.dResistance), 1e-9 * dForces);
    EXPECT_LE(std::fabs(o.dSideAero - o.dSideHydro), 1e-9 * dForces);
    // The moment's against the larger of the moment and the forces at the
    // rig's lever arm, as the solver weighs it (the sloop's centres of
    // effort and of the side force lie more than 5 m apart): off the wind
    // the heeling moment is small beside the forces.
    EXPECT_LE(std::fabs(o.dHeelingMoment - o.dRightingMoment),
              1e-9 * std::fmax(o.dHeelingMoment, dForces * 5.0))
        << o.dTwsKnots << " kn " << o.dTwa;
    if (o.bBand) {
      ++nBands;
      ExpectSame(o.dLowKnots, Nested(1.0));
      ExpectSame(o.dHighKnots, Nested(-1.0));
    }
  }
  EXPECT_LE(nUnreferenced, 6);  // the two points and their bands
  // The sloop's polar: every grid point and optimum but the beats in the
  // lightest airs, most with a band.
  EXPECT_GE(nSolved, 60);
  EXPECT_GE(nBands, 40);
}

}  // namespace

namespace {

TEST(EquilibriumTest,
     CloseHauledInAStrongWindIsSolvedWhereTheNestedSearchIsNot) {
  // Sixteen knots at 30 degrees: from nothing the nested search meets, at
  // the resistance model's lowest speed, a side force that would need 61
  // degrees of leeway and gives up; from the balance at 13 knots Newton's
  // method, carrying that balance's Jacobian, finds one at a few degrees
  // of heel. It must be a balance to the solver's tolerance.
  const kelvaron::Project oHull = Sloop();
  kelvaron::Project oUpright = oHull;
  oUpright.dHeelAngle = 0.0;
  const kelvaron::Rig oRig = SloopRig();
  const double dTws = kelvaron::dKnotsToMetresPerSecond(16.0);
  const kelvaron::Polar oPolar = kelvaron::ComputePolar(
      oHull, oRig, {13.0, 16.0}, {30.0}, kelvaron::PolarOptions{});
  ASSERT_EQ(oPolar.aoPoints.size(), 6u);  // each speed: the point, two optima
  const kelvaron::PolarPoint &o = oPolar.aoPoints[3];
  EXPECT_EQ(o.dTwsKnots, 16.0);
  ASSERT_TRUE(o.bSolved) << o.sWhy;
  const double dForces = std::fmax(o.dResistance, o.dSideHydro);
  EXPECT_LE(std::fabs(o.dDrive - o.dResistance), 1e-9 * dForces);
  EXPECT_LE(std::fabs(o.dSideAero - o.dSideHydro), 1e-9 * dForces);
  EXPECT_LE(std::fabs(o.dHeelingMoment - o.dRightingMoment),
            1e-9 * o.dHeelingMoment);
  EXPECT_LT(std::fabs(o.dLeeway), 20.0);
  kelvaron::SailSetting oSails;
  oSails.dFlat = o.dFlat;
  oSails.dReef = o.dReef;
  const kelvaron::Equilibrium oNested = kelvaron::SolveEquilibrium(
      oHull, oUpright, oRig, dTws, 30.0, oSails, 0.0);
  EXPECT_FALSE(oNested.bSolved);
  EXPECT_NE(oNested.sWhy.find("leeway"), std::string::npos) << oNested.sWhy;
}

}  // namespace

#include "model/root-search.h"

namespace {

TEST(RootSearchTest, TheMaximumFromABracketIsFoundWithinTheTolerance) {
  // Smooth, kinked and lopsided maxima, each from three points whose values
  // the search is given: it finds the maximum to its tolerance, never asks
  // for f outside the bracket and never asks again for the three points.
  struct Case {
    const char *sName;
    double (*f)(double);
    double dA, dX, dB, dMaximum;
  };
  const Case aoCases[] = {
      {"parabola", [](double x) { return -(x - 0.3) * (x - 0.3); }, 0.0, 0.25,
       1.0, 0.3},
      {"kink", [](double x) { return -std::fabs(x - 0.61); }, 0.0, 0.5, 1.0,
       0.61},
      {"cosine", [](double x) { return std::cos(x); }, -1.0, 0.2, 2.0, 0.0},
      {"sine near an end", [](double x) { return std::sin(x); }, 0.5, 1.6, 1.65,
       1.5707963267948966},
      {"quartic", [](double x) { return -std::pow(x - 44.0, 4); }, 25.0, 38.0,
       51.0, 44.0},
  };
  for (const Case &o : aoCases) {
    for (double dTolerance : {1e-1, 1e-3}) {
      int nCalls = 0;
      bool bOutside = false, bAgain = false;
      auto f = [&](double x) {
        ++nCalls;
        bOutside = bOutside || x < o.dA || x > o.dB;
        bAgain = bAgain || x == o.dA || x == o.dX || x == o.dB;
        return o.f(x);
      };
      const double dFound = kelvaron::dBrentMaximum(
          f,
          kelvaron::Bracket{o.dA, o.f(o.dA), o.dX, o.f(o.dX), o.dB, o.f(o.dB)},
          dTolerance);
      EXPECT_NEAR(dFound, o.dMaximum, dTolerance) << o.sName;
      EXPECT_FALSE(bOutside) << o.sName;
      EXPECT_FALSE(bAgain) << o.sName;
      EXPECT_LT(nCalls, 60) << o.sName;
    }
  }
}

TEST(PolarTest, EachOptimumIsTheBestVmgOfItsSide) {
  // The beat is the best VMG from 25 to 90 degrees, the run from 90 to 180:
  // no grid angle of its side and no angle half a degree either side of it
  // does better; a run at 180 degrees beats the angles just inside.
  const kelvaron::Project oHull = Sloop();
  const kelvaron::Rig oRig = SloopRig();
  kelvaron::PolarOptions oOptions;
  oOptions.bBand = false;
  const kelvaron::Polar oPolar =
      kelvaron::ComputePolar(oHull, oRig, kelvaron::DefaultWindSpeeds(),
                             kelvaron::DefaultWindAngles(), oOptions);
  int nOptima = 0, nDeadRuns = 0;
  for (const kelvaron::PolarPoint &oBest : oPolar.aoPoints) {
    if (oBest.nKind == kelvaron::PolarKind::kPoint || !oBest.bSolved) continue;
    ++nOptima;
    const double dSign = oBest.nKind == kelvaron::PolarKind::kBeat ? 1.0 : -1.0;
    // The search's tolerance of 0.1 degrees costs the VMG next to nothing
    // at a maximum; a thousandth of a knot allows for it.
    const double dSlack = 1e-3;
    for (const kelvaron::PolarPoint &o : oPolar.aoPoints) {
      if (o.nKind != kelvaron::PolarKind::kPoint || !o.bSolved ||
          o.dTwsKnots != oBest.dTwsKnots || (o.dTwa - 90.0) * dSign > 0.0) {
        continue;
      }
      EXPECT_LE(dSign * o.dVmgKnots, dSign * oBest.dVmgKnots + dSlack)
          << oBest.dTwsKnots << " kn, " << o.dTwa << " against " << oBest.dTwa;
    }
    if (oBest.dTwa == 180.0) ++nDeadRuns;
    for (double dOff : {-0.5, 0.5}) {
      const double dTwa = oBest.dTwa + dOff;
      if (dTwa > 180.0) continue;
      const kelvaron::PolarPoint o = kelvaron::SolvePolarPoint(
          oHull, oRig, kelvaron::dKnotsToMetresPerSecond(oBest.dTwsKnots), dTwa,
          oOptions);
      ASSERT_TRUE(o.bSolved) << oBest.dTwsKnots << " kn, " << dTwa;
      EXPECT_LE(dSign * o.dVmgKnots, dSign * oBest.dVmgKnots + dSlack * 1e-2)
          << oBest.dTwsKnots << " kn, " << dTwa << " against " << oBest.dTwa;
    }
  }
  EXPECT_GE(nOptima, 12);
  EXPECT_GE(nDeadRuns, 1);  // the sloop runs dead downwind in a breeze
}

}  // namespace
