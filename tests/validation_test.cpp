// The residuary regression against measured towing-tank runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tank-check.h"
#include "test_util.h"

namespace {

const std::string sValidation = KELVARON_VALIDATION;

class ValidationTest : public TempDirTest {
 protected:
  void SetUp() override {
    std::string sError;
    ASSERT_TRUE(bLoadTankRuns(sValidation + "/yacht_hydrodynamics.data",
                              &aoRuns, &sError))
        << sError;
  }
  std::vector<TankRun> aoRuns;
};

TEST_F(ValidationTest, TwentyOneHullsWithoutTheRepeatedFifth) {
  // 22 hulls x 14 Froude numbers, less the fifth hull's 14 runs.
  EXPECT_EQ(aoRuns.size(), 294u);
  std::vector<Agreement> aoHulls = AgreementByHull(aoRuns);
  ASSERT_EQ(aoHulls.size(), 21u);
  for (const Agreement &oHull : aoHulls) {
    EXPECT_NE(oHull.dKey, 5.0);
    EXPECT_EQ(oHull.nRuns, 14);
  }
}

TEST_F(ValidationTest, HullIsBuiltFromItsRatios) {
  // The example sloop's ratios: 10 / 6^(1/3) = 5.503212, Bwl/Tc 6,
  // Lwl/Bwl 10/3; its worked S at Fn 0.300 is 3.887804.
  EXPECT_NEAR(dPredictS(-2.5, 0.55, 5.503212081491045, 6.0, 10.0 / 3.0, 0.3),
              3.887804, 1e-6);
}

// The root-mean-square difference at each Froude number may not grow: the
// limits are the figures of validation/REPORT.md when the comparison was
// first made, plus 0.01.
TEST_F(ValidationTest, AgreementDoesNotWorsen) {
  const double adLimit[][2] = {{0.125, 0.064}, {0.150, 0.076}, {0.175, 0.089},
                               {0.200, 0.121}, {0.225, 0.118}, {0.250, 0.136},
                               {0.275, 0.167}, {0.300, 0.228}, {0.325, 0.225},
                               {0.350, 0.293}, {0.375, 0.359}, {0.400, 0.501},
                               {0.425, 0.953}, {0.450, 1.574}};
  std::vector<Agreement> aoFroude = AgreementByFroude(aoRuns);
  ASSERT_EQ(aoFroude.size(), 14u);
  for (std::size_t n = 0; n < aoFroude.size(); ++n) {
    EXPECT_DOUBLE_EQ(aoFroude[n].dKey, adLimit[n][0]);
    EXPECT_EQ(aoFroude[n].nRuns, 21);
    EXPECT_LE(aoFroude[n].dRms, adLimit[n][1]) << "Fn " << adLimit[n][0];
  }
}

TEST_F(ValidationTest, CommittedReportIsCurrent) {
  std::string sError;
  ASSERT_TRUE(bWriteReport(aoRuns, ".", &sError)) << sError;
  for (const char *pchFile :
       {"REPORT.md", "froude.csv", "hulls.csv", "between-rows.csv", "runs.csv",
        "measured-vs-predicted.svg"}) {
    EXPECT_EQ(ReadFile(pchFile), ReadFile(sValidation + "/" + pchFile))
        << pchFile << " is stale: regenerate it as REPORT.md says";
  }
}

TEST_F(ValidationTest, PictureHasEveryRunAndTheLineOfEquality) {
  std::string sError;
  ASSERT_TRUE(bWriteReport(aoRuns, ".", &sError)) << sError;
  std::string sSvg = ReadFile("measured-vs-predicted.svg");
  std::size_t nRuns = 0;
  for (std::size_t nAt = sSvg.find("class=\"run\""); nAt != std::string::npos;
       nAt = sSvg.find("class=\"run\"", nAt + 1)) {
    ++nRuns;
  }
  EXPECT_EQ(nRuns, 294u);
  EXPECT_NE(sSvg.find("id=\"equality\""), std::string::npos);
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system("xmllint --noout measured-vs-predicted.svg"), 0);
  }
}

TEST_F(ValidationTest, BrokenDataFileIsRefusedWithItsLine) {
  WriteFile("broken.data",
            "header\n-2.3\t0.568\t4.78\t3.99\t3.17\t0.125\t0.11\n"
            "-2.3\t0.568\tx\n");
  std::vector<TankRun> aoBroken;
  std::string sError;
  EXPECT_FALSE(bLoadTankRuns("broken.data", &aoBroken, &sError));
  EXPECT_EQ(sError, "broken.data:3: not 7 numbers");
  EXPECT_FALSE(bLoadTankRuns("missing.data", &aoBroken, &sError));
}

// Leaving a row out: a straight line through the other rows gives the mean
// of the two rows beside it (equal steps), here for the first hull at 0.300
// from the regression's 0.275 and 0.325.
TEST_F(ValidationTest, RowLeftOutIsPredictedFromItsNeighbours) {
  std::vector<TankRun> aoHull;
  for (const TankRun &oRun : aoRuns) {
    if (oRun.nHull == 1) aoHull.push_back(oRun);
  }
  ASSERT_EQ(aoHull.size(), 14u);
  ASSERT_EQ(aoHull[7].dFn, 0.3);
  EXPECT_DOUBLE_EQ(dLeftOutS(aoHull, 0.3, kelvaron::CurveKind::kStraight),
                   0.5 * (aoHull[6].dPredicted + aoHull[8].dPredicted));
  // Every curve passes between the neighbours where they rise.
  for (kelvaron::CurveKind eKind :
       {kelvaron::CurveKind::kFritschCarlson, kelvaron::CurveKind::kAkima}) {
    const double dS = dLeftOutS(aoHull, 0.3, eKind);
    EXPECT_GT(dS, aoHull[6].dPredicted);
    EXPECT_LT(dS, aoHull[8].dPredicted);
  }
}

// The model's curve is the one the tank prefers: of the candidates, the
// lowest RMS difference over all runs left out, and well below straight
// lines; no curve reaches below the regression's own floor by much.
TEST_F(ValidationTest, ModelCurveIsTheBestBetweenRows) {
  const std::vector<RowLeftOut> aoRows = LeaveRowsOut(aoRuns);
  ASSERT_EQ(aoRows.size(), 13u);  // Fn 0.150 .. 0.425, then all
  EXPECT_DOUBLE_EQ(aoRows.front().dFn, 0.150);
  EXPECT_DOUBLE_EQ(aoRows[11].dFn, 0.425);
  EXPECT_EQ(aoRows.back().nRuns, 12 * 21);
  const RowLeftOut &oAll = aoRows.back();
  const int nModel = static_cast<int>(kelvaron::eResiduaryCurve);
  for (int n = 0; n < kelvaron::nCurveKinds; ++n) {
    EXPECT_LE(oAll.adRms[nModel], oAll.adRms[n])
        << kelvaron::pchCurveName(static_cast<kelvaron::CurveKind>(n));
    EXPECT_GT(oAll.adRms[n], 0.9 * oAll.dRegressionRms);
  }
  EXPECT_LT(oAll.adRms[nModel], 0.5 * oAll.adRms[0]);
}

}  // namespace
