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
  for (const char *pchFile : {"REPORT.md", "froude.csv", "hulls.csv",
                              "runs.csv", "measured-vs-predicted.svg"}) {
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

}  // namespace
