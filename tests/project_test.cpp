// Start values of a project record.
#include "stages/project.h"

#include <gtest/gtest.h>

#include <cstring>

// InitProject gets just the PD, so clearing the hull, keel and rudder means reaching them through
// its pointers; the test fills the record's own parts and reads them back by way of pHD, pKD and
// pRuD.
TEST(ProjectTest, InitProjectClearsEveryValueAndNamesTheProjectUnnamed) {
  ProjectRecord oProject;
  // Fill every byte first, so that a field InitProject forgets shows up.
  std::memset(static_cast<void *>(&oProject.oHD), 0x55, sizeof oProject.oHD);
  std::memset(static_cast<void *>(&oProject.oKD), 0x55, sizeof oProject.oKD);
  std::memset(static_cast<void *>(&oProject.oRuD), 0x55, sizeof oProject.oRuD);
  // The PD is not filled byte by byte like the parts: that would overwrite pHD, pKD and pRuD,
  // through which the parts are read below.
  oProject.oPD.dBoatSpeed = 1.0;
  oProject.oPD.nChanged = 1;
  oProject.oPD.nInputMetric = 1;
  InitProject(&oProject.oPD);

  const PD &oPD = oProject.oPD;
  EXPECT_STREQ(oPD.szProjectName, "Unnamed");
  EXPECT_EQ(oPD.dHeelAngle, 0.0);
  EXPECT_EQ(oPD.dWaterDensity, 0.0);
  EXPECT_EQ(oPD.dBoatSpeed, 0.0);
  EXPECT_EQ(oPD.nChanged, 0);
  EXPECT_EQ(oPD.nInputMetric, 0);
  EXPECT_EQ(oPD.nOutputMetric, 0);
  const HD &oHD = *oPD.pHD;
  // A double missed by InitProject would still hold eight 0x55 bytes, about 1.19e103, and fail
  // here.
  for (double dValue : {oHD.dLwl, oHD.dLoa, oHD.dBwl, oHD.dBoa, oHD.dTc, oHD.dT,
                        oHD.dWettedArea, oHD.dAw, oHD.dCp, oHD.dLcb,
                        oHD.dDisplV, oHD.dDisplMass}) {
    EXPECT_EQ(dValue, 0.0);
  }
  EXPECT_EQ(oHD.nHullId, 0);
  const KD &oKD = *oPD.pKD;
  EXPECT_EQ(oKD.nKeelId, 0);
  for (double dValue :
       {oKD.dMeanChord, oKD.dWettedArea, oKD.dVolume, oKD.dWeight}) {
    EXPECT_EQ(dValue, 0.0);
  }
  const RuD &oRuD = *oPD.pRuD;
  EXPECT_EQ(oRuD.nRudderId, 0);
  for (double dValue : {oRuD.dMeanChord, oRuD.dWettedArea, oRuD.dVolume}) {
    EXPECT_EQ(dValue, 0.0);
  }
}
