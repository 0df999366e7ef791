// The residuary regression's measured error as the model carries it: the
// same figures as the validation report, and the nearest series hull.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The example sloop as the run computes it: 6150 kg displacement.
kelvaron::Project Sloop() {
  kelvaron::Project oSloop;
  oSloop.nInputMetric = 1;
  oSloop.dWaterDensity = 1025;
  oSloop.oHD =
      kelvaron::HD{1, 10, 11, 3, 3.2, 0.5, 1.8, 0, 22, 0.55, -2.5, 6, 6150};
  return oSloop;
}

// The rows of a CSV file of the report, split at the commas.
std::vector<std::vector<std::string>> Csv(const std::string &sName) {
  std::ifstream oFile(std::string(KELVARON_VALIDATION) + "/" + sName);
  std::vector<std::vector<std::string>> aasRows;
  std::string sLine;
  std::getline(oFile, sLine);  // the column names
  while (std::getline(oFile, sLine)) {
    std::vector<std::string> asCells;
    std::stringstream oLine(sLine);
    std::string sCell;
    while (std::getline(oLine, sCell, ',')) asCells.push_back(sCell);
    aasRows.push_back(asCells);
  }
  return aasRows;
}

// By hand: the report's RMS of S (validation/REPORT.md, four decimals) x
// 9.80665 m/s2 x 6150 kg / 1000 = RMS x 60.3109 N; within the report's
// rounding, 0.00005 x 60.3109 = 0.003 N.
TEST(MeasuredErrorTest, BandOfTheSloopInNewtons) {
  const struct {
    double dFn;
    double dNewtons;
  } aoCases[] = {
      {0.125, 3.2709},        // 0.0542
      {0.025 * 12, 13.1538},  // 0.2181, 0.3 as the optimizer builds it
      {0.35, 17.0378},        // 0.2825
      {0.45, 94.3021},        // 1.5636
  };
  for (const auto &oCase : aoCases) {
    kelvaron::ResiduaryError oError =
        kelvaron::MeasuredResiduaryError(Sloop(), oCase.dFn);
    EXPECT_TRUE(oError.bMeasured) << oCase.dFn;
    EXPECT_NEAR(oError.dRmsNewtons, oCase.dNewtons, 0.004) << oCase.dFn;
    EXPECT_NEAR(oError.dFroude, oCase.dFn, 1e-12) << oCase.dFn;
  }
  // Above the tank's fastest runs there is nothing to show.
  for (double dFn : {0.475, 0.5, 0.75, 0.1}) {
    EXPECT_FALSE(kelvaron::MeasuredResiduaryError(Sloop(), dFn).bMeasured)
        << dFn;
  }
  // On the table's own grid, built by addition, every row up to 0.450 has it.
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(kelvaron::CheckHull(Sloop()).oCompleted);
  int nMeasured = 0;
  for (const kelvaron::ResistanceRow &oRow : oTable.aoRows) {
    nMeasured +=
        kelvaron::MeasuredResiduaryError(Sloop(), oRow.dFroude).bMeasured;
  }
  EXPECT_EQ(nMeasured, 14);
}

// The model's figures are the report's: froude.csv and hulls.csv.
TEST(MeasuredErrorTest, TableAgreesWithTheReport) {
  const auto aasFroude = Csv("froude.csv");
  ASSERT_EQ(aasFroude.size(), 14u);
  kelvaron::Project oUnit = Sloop();
  oUnit.oHD.dDisplMass = 1000.0 / 9.80665;  // weight 1000 N: newtons = S
  for (const auto &asRow : aasFroude) {
    const double dFn = std::stod(asRow[0]);
    kelvaron::ResiduaryError oError =
        kelvaron::MeasuredResiduaryError(oUnit, dFn);
    char szRms[32];
    std::snprintf(szRms, sizeof szRms, "%.4f", oError.dRmsS);
    EXPECT_EQ(szRms, asRow[4]) << "Fn " << asRow[0];
    EXPECT_NEAR(oError.dRmsNewtons, oError.dRmsS, 1e-12);
  }
  const auto aasHulls = Csv("hulls.csv");
  int nCount = 0;
  const kelvaron::SeriesHull *pHulls = kelvaron::SeriesHulls(&nCount);
  ASSERT_EQ(static_cast<std::size_t>(nCount), aasHulls.size());
  for (int n = 0; n < nCount; ++n) {
    const auto &asRow = aasHulls[static_cast<std::size_t>(n)];
    char szLine[128];
    std::snprintf(szLine, sizeof szLine, "%d,%.4f,%.4f,%.3f", pHulls[n].nHull,
                  pHulls[n].dRmsS, pHulls[n].dLargestS,
                  pHulls[n].dLargestFroude);
    EXPECT_EQ(szLine,
              asRow[0] + "," + asRow[7] + "," + asRow[8] + "," + asRow[9]);
    EXPECT_EQ(pHulls[n].dCp, std::stod(asRow[2])) << asRow[0];
  }
}

// A design with a series hull's form is that hull.
TEST(MeasuredErrorTest, NearestHullOfASeriesForm) {
  int nCount = 0;
  const kelvaron::SeriesHull *pHulls = kelvaron::SeriesHulls(&nCount);
  for (int n = 0; n < nCount; ++n) {
    const kelvaron::SeriesHull &oHull = pHulls[n];
    kelvaron::Project oDesign;
    oDesign.oHD.dDisplV = 8.0;  // any size: only the ratios count
    oDesign.oHD.dLwl = oHull.dLengthDispl * 2.0;
    oDesign.oHD.dBwl = oDesign.oHD.dLwl / oHull.dLengthBeam;
    oDesign.oHD.dTc = oDesign.oHD.dBwl / oHull.dBeamDraft;
    oDesign.oHD.dCp = oHull.dCp;
    oDesign.oHD.dLcb = oHull.dLcb;
    EXPECT_EQ(kelvaron::NearestSeriesHull(oDesign).nHull, oHull.nHull);
  }
}

}  // namespace
