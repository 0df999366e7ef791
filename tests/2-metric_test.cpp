// Conversion of the record as read to the metric working record.
#include "stages/2-metric.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_util.h"

namespace {

// A record with every field set to a distinct non-zero value.
void Fill(PD *pPD, std::int16_t nMetric) {
  // Needs the sub-record references already set, as the ProjectRecord constructor does; the
  // assignments below then replace the start values.
  InitProject(pPD);
  // Negative, so that a conversion taking the magnitude, as the heel stage does, would be noticed.
  pPD->dHeelAngle = -20;
  pPD->dWaterDensity = 1025;
  pPD->dBoatSpeed = 0.3;
  std::strcpy(pPD->szProjectName, "Sloop 28");
  pPD->nChanged = 1;
  pPD->nInputMetric = nMetric;
  // Stays 1 whatever nMetric is: with non-metric input the two unit flags differ, and mixing them
  // up would show.
  pPD->nOutputMetric = 1;
  // Displacement mass as the reader sets it: 1025 x 200 = 205000.
  *pPD->pHD =
      HD{7, 400, 440, 100, 110, 20, 70, 100, 200, 0.55, -2.5, 200, 205000};
  *pPD->pKD = KD{8, 40, 30, 10, 2000};
  *pPD->pRuD = RuD{9, 15, 10, 1};
}

TEST(ToMetricTest, MetricInputIsCopiedFieldForField) {
  ProjectRecord oRead, oWorking;
  Fill(&oRead.oPD, 1);
  InitProject(&oWorking.oPD);
  ConvertToMetric(&oRead.oPD, &oWorking.oPD);
  const PD &oW = oWorking.oPD;
  EXPECT_EQ(oW.dHeelAngle, -20);
  EXPECT_EQ(oW.dWaterDensity, 1025);
  EXPECT_EQ(oW.dBoatSpeed, 0.3);
  EXPECT_STREQ(oW.szProjectName, "Sloop 28");
  EXPECT_EQ(oW.nChanged, 1);
  EXPECT_EQ(oW.nInputMetric, 1);
  EXPECT_EQ(oW.nOutputMetric, 1);
  const HD &oH = *oW.pHD, &oHe = *oRead.oPD.pHD;
  EXPECT_EQ(oH.nHullId, oHe.nHullId);
  // Metric input goes through no factor, so the pairs must be equal to the last bit. The mass is
  // 205000 whether it is copied or formed again from 1025 x 200; the test on the order of the
  // sections tells the two apart.
  const double adHull[][2] = {{oH.dLwl, oHe.dLwl},
                              {oH.dLoa, oHe.dLoa},
                              {oH.dBwl, oHe.dBwl},
                              {oH.dBoa, oHe.dBoa},
                              {oH.dTc, oHe.dTc},
                              {oH.dT, oHe.dT},
                              {oH.dWettedArea, oHe.dWettedArea},
                              {oH.dAw, oHe.dAw},
                              {oH.dCp, oHe.dCp},
                              {oH.dLcb, oHe.dLcb},
                              {oH.dDisplV, oHe.dDisplV},
                              {oH.dDisplMass, oHe.dDisplMass}};
  for (const auto &adPair : adHull) EXPECT_EQ(adPair[0], adPair[1]);
  const KD &oK = *oW.pKD, &oKe = *oRead.oPD.pKD;
  EXPECT_EQ(oK.nKeelId, oKe.nKeelId);
  EXPECT_EQ(oK.dMeanChord, oKe.dMeanChord);
  EXPECT_EQ(oK.dWettedArea, oKe.dWettedArea);
  EXPECT_EQ(oK.dVolume, oKe.dVolume);
  EXPECT_EQ(oK.dWeight, oKe.dWeight);
  const RuD &oR = *oW.pRuD, &oRe = *oRead.oPD.pRuD;
  EXPECT_EQ(oR.nRudderId, oRe.nRudderId);
  EXPECT_EQ(oR.dMeanChord, oRe.dMeanChord);
  EXPECT_EQ(oR.dWettedArea, oRe.dWettedArea);
  EXPECT_EQ(oR.dVolume, oRe.dVolume);
}

TEST(ToMetricTest, OtherInputIsTakenAsInchesSquareFeetAndCubicFeet) {
  ProjectRecord oRead, oWorking;
  Fill(&oRead.oPD, 0);
  InitProject(&oWorking.oPD);
  ConvertToMetric(&oRead.oPD, &oWorking.oPD);
  const PD &oW = oWorking.oPD;
  // Record values stay; name and flags come along.
  EXPECT_EQ(oW.dHeelAngle, -20);
  // The density is taken as kg/m3 for either input: only lengths, areas and volumes have a factor.
  EXPECT_EQ(oW.dWaterDensity, 1025);
  EXPECT_EQ(oW.dBoatSpeed, 0.3);
  EXPECT_STREQ(oW.szProjectName, "Sloop 28");
  EXPECT_EQ(oW.nChanged, 1);
  EXPECT_EQ(oW.nInputMetric, 0);
  EXPECT_EQ(oW.nOutputMetric, 1);
  // 400 in x 0.0254 = 10.16 m; 100 ft2 x 0.09290304 = 9.290304 m2;
  // 200 ft3 x 0.028316847 = 5.6633694 m3; 40 in = 1.016 m; 15 in = 0.381 m.
  const HD &oH = *oW.pHD;
  EXPECT_EQ(oH.nHullId, 7);
  // Compared within a few units in the last place, since the products with the factors are
  // rounded; values that take no factor are compared exactly.
  EXPECT_DOUBLE_EQ(oH.dLwl, 10.16);
  EXPECT_DOUBLE_EQ(oH.dLoa, 11.176);
  EXPECT_DOUBLE_EQ(oH.dBwl, 2.54);
  EXPECT_DOUBLE_EQ(oH.dBoa, 2.794);
  EXPECT_DOUBLE_EQ(oH.dTc, 0.508);
  EXPECT_DOUBLE_EQ(oH.dT, 1.778);
  EXPECT_DOUBLE_EQ(oH.dWettedArea, 9.290304);
  // 200 ft2 here and 200 ft3 in dDisplV start from the same number, so an area factor used for a
  // volume, or the reverse, gives a wrong result.
  EXPECT_DOUBLE_EQ(oH.dAw, 18.580608);
  EXPECT_EQ(oH.dCp, 0.55);
  EXPECT_EQ(oH.dLcb, -2.5);
  EXPECT_DOUBLE_EQ(oH.dDisplV, 5.6633694);
  // The mass follows the metric volume: 1025 x 5.6633694 = 5804.953635 kg,
  // not the reader's product with cubic feet.
  EXPECT_DOUBLE_EQ(oH.dDisplMass, 5804.953635);
  const KD &oK = *oW.pKD;
  EXPECT_EQ(oK.nKeelId, 8);
  EXPECT_DOUBLE_EQ(oK.dMeanChord, 1.016);
  // 30 ft2 x 0.09290304 = 2.7870912 m2, and 10 ft3 x 0.028316847 = 0.28316847 m3 below.
  EXPECT_DOUBLE_EQ(oK.dWettedArea, 2.7870912);
  EXPECT_DOUBLE_EQ(oK.dVolume, 0.28316847);
  // The weight keeps its number even though the area and volume beside it are converted.
  EXPECT_EQ(oK.dWeight, 2000);
  const RuD &oR = *oW.pRuD;
  EXPECT_EQ(oR.nRudderId, 9);
  EXPECT_DOUBLE_EQ(oR.dMeanChord, 0.381);
  EXPECT_DOUBLE_EQ(oR.dWettedArea, 0.9290304);
  EXPECT_DOUBLE_EQ(oR.dVolume, 0.028316847);
}

TEST(ToMetricTest, DisplacementMassDoesNotDependOnTheOrderOfTheSections) {
  // The reader leaves 0 when the density comes before the volume.
  ProjectRecord oRead, oWorking;
  Fill(&oRead.oPD, 1);
  // Replaces the 205000 set by Fill, so the expected mass can only come from the conversion's own
  // product.
  oRead.oPD.pHD->dDisplMass = 0.0;
  InitProject(&oWorking.oPD);
  ConvertToMetric(&oRead.oPD, &oWorking.oPD);
  EXPECT_EQ(oWorking.oPD.pHD->dDisplMass, 205000.0);  // 1025 x 200
}

TEST(ToMetricTest, ZeroStaysZeroInBothUnitSystems) {
  // 0 takes the path with the factors, 1 the plain copy; the streamed value tells which of them
  // failed.
  for (std::int16_t nMetric : {0, 1}) {
    ProjectRecord oRead, oWorking;
    InitProject(&oRead.oPD);
    oRead.oPD.nInputMetric = nMetric;
    InitProject(&oWorking.oPD);
    // InitProject has already left 0 here, so without this value a conversion that skipped zero
    // fields would pass as well.
    oWorking.oPD.pHD->dLwl = 99;  // must be overwritten
    ConvertToMetric(&oRead.oPD, &oWorking.oPD);
    EXPECT_EQ(oWorking.oPD.pHD->dLwl, 0.0) << nMetric;
    EXPECT_EQ(oWorking.oPD.pHD->dWettedArea, 0.0) << nMetric;
    EXPECT_EQ(oWorking.oPD.pKD->dWettedArea, 0.0) << nMetric;
    EXPECT_EQ(oWorking.oPD.pRuD->dVolume, 0.0) << nMetric;
    EXPECT_STREQ(oWorking.oPD.szProjectName, "Unnamed") << nMetric;
  }
}

TEST(ToMetricDeathTest, FatalChecks) {
  ProjectRecord oProject;
  InitProject(&oProject.oPD);
  // The call runs in a child process, so the exit with status 1 ends only that child and the
  // record serves the second case too. Each case passes one null pointer, so the expected
  // condition text shows which check ended the run.
  EXPECT_EXIT(ConvertToMetric(nullptr, &oProject.oPD),
              ::testing::ExitedWithCode(1),
              CheckFailure("pPDe != NULL", "2-metric.cpp", 30));
  EXPECT_EXIT(ConvertToMetric(&oProject.oPD, nullptr),
              ::testing::ExitedWithCode(1),
              CheckFailure("pPDw != NULL", "2-metric.cpp", 31));
}

}  // namespace
