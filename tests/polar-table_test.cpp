// The polar's columns as the CSV writes them: each cell from the one column
// list, empty where a point has no value, the words quoted only where they
// hold a space, a comma or a quote.
#include <gtest/gtest.h>
#include <kelvaron/polar-table.h>
#include <kelvaron/polar.h>

#include <set>
#include <string>

namespace {

kelvaron::PolarPoint Solved() {
  kelvaron::PolarPoint o;
  o.nKind = kelvaron::PolarKind::kBeat;
  o.dTwsKnots = 12.0;
  o.dTwa = 41.255;
  o.bSolved = true;
  o.dSpeedKnots = 6.12345;
  o.dVmgKnots = 4.6;
  o.dHeel = 18.0;
  o.dLeeway = 4.5;
  o.dFlat = 0.75;
  o.dReef = 1.0;
  o.bSpinnaker = false;
  o.dDrive = 1234.56;
  o.dResistance = 1234.54;
  o.dHeelingMoment = 30000.0;
  o.dRightingMoment = 30000.04;
  o.bBand = true;
  o.dLowKnots = 6.0;
  o.dHighKnots = 6.25;
  return o;
}

TEST(PolarTableTest, CsvCellsFollowTheColumns) {
  kelvaron::Polar oPolar;
  oPolar.aoPoints.push_back(Solved());
  kelvaron::PolarPoint oNoBand = Solved();
  oNoBand.nKind = kelvaron::PolarKind::kRun;
  oNoBand.bSpinnaker = true;
  oNoBand.bBand = false;
  oPolar.aoPoints.push_back(oNoBand);
  kelvaron::PolarPoint oNone;
  oNone.dTwsKnots = 6.0;
  oNone.dTwa = 52.0;
  oNone.sWhy = "the drive is below the resistance at 2.41 kn, \"slow\"";
  oPolar.aoPoints.push_back(oNone);
  const std::string sCsv = kelvaron::FormatPolar(oPolar);
  // Written out by hand: three digits for speeds and the depowering, two
  // for angles, one for forces and moments (rounded half away as printf
  // rounds these doubles).
  EXPECT_EQ(
      sCsv,
      "kind,tws [kn],twa [deg],boat_speed [kn],vmg [kn],heel [deg],leeway "
      "[deg],flat,reef,sails,drive [N],resistance [N],heeling_moment [N "
      "m],righting_moment [N m],boat_speed_low [kn],boat_speed_high "
      "[kn],status\n"
      "beat,12.000,41.26,6.123,4.600,18.00,4.50,0.750,1.000,main+jib,1234.6,"
      "1234.5,30000.0,30000.0,6.000,6.250,solved\n"
      "run,12.000,41.26,6.123,4.600,18.00,4.50,0.750,1.000,main+spinnaker,"
      "1234.6,1234.5,30000.0,30000.0,,,solved\n"
      "point,6.000,52.00,,,,,,,,,,,,,,\"no equilibrium: the drive is below "
      "the resistance at 2.41 kn, \"\"slow\"\"\"\n");
}

TEST(PolarTableTest, ColumnsAreNamedOnceWithTheirUnits) {
  int nCount = 0;
  const kelvaron::PolarColumn *pColumns = kelvaron::PolarColumns(&nCount);
  std::set<std::string> asNames;
  for (int n = 0; n < nCount; ++n) {
    const kelvaron::PolarColumn &o = pColumns[n];
    EXPECT_TRUE(asNames.insert(o.pchName).second) << o.pchName;
    // The header is the name and its unit in brackets.
    const std::string sUnit = o.pchUnit;
    EXPECT_EQ(o.pchHeader, std::string(o.pchName) +
                               (sUnit.empty() ? "" : " [" + sUnit + "]"));
    // A column is a number or words, never both nor neither.
    EXPECT_NE(o.pdValue == nullptr, o.fnText == nullptr) << o.pchName;
  }
}

TEST(PolarTableTest, WindAndRefusalLimits) {
  EXPECT_FALSE(kelvaron::bUsableWindSpeed(0.0));
  EXPECT_TRUE(kelvaron::bUsableWindSpeed(200.0));
  EXPECT_FALSE(kelvaron::bUsableWindSpeed(200.5));
  EXPECT_FALSE(kelvaron::bUsableWindAngle(0.0));
  EXPECT_TRUE(kelvaron::bUsableWindAngle(180.0));
  EXPECT_FALSE(kelvaron::bUsableWindAngle(180.01));
  // 201 (Cp past its range) is extrapolated, 1 (no Lwl) and 300 are not.
  EXPECT_TRUE(kelvaron::bExtrapolableRefusal(201));
  EXPECT_FALSE(kelvaron::bExtrapolableRefusal(1));
  EXPECT_FALSE(kelvaron::bExtrapolableRefusal(300));
}

}  // namespace
