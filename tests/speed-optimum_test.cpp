// The optimizer's grid and one design's total at the designer's exact speed:
// at a row of the table the optimizer's own, bit for bit; between the rows
// each grid point the continuous resistance of that point's design.
#include <gtest/gtest.h>
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

kelvaron::Project CheckedSloop() {
  return kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(
                                 ReadFile(Example("sloop.kvp")))))
      .oCompleted;
}

// The sloop and hulls drawn inside the regression's ranges from a fixed
// seed, each completed by the hull check; the last ones with their wetted
// area computed from the form, so that the optimizer's area correction is 1.
std::vector<kelvaron::Project> Hulls(int nRandom) {
  std::vector<kelvaron::Project> aoHulls{CheckedSloop()};
  std::mt19937 oRandom(23);
  auto Draw = [&](double dLow, double dHigh) {
    return std::uniform_real_distribution<double>(dLow, dHigh)(oRandom);
  };
  while (static_cast<int>(aoHulls.size()) < nRandom + 1) {
    kelvaron::Project oHull = CheckedSloop();
    DrawHullForm(&oRandom, &oHull);
    kelvaron::HD &oHD = oHull.oHD;
    oHD.dWettedArea = aoHulls.size() % 2 == 0
                          ? 0.0
                          : Draw(0.9, 1.1) * 3.0 * oHD.dLwl * oHD.dTc;
    oHull.dHeelAngle = Draw(0.0, 25.0);
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oHull);
    if (oCheck.nCode == 0) aoHulls.push_back(oCheck.oCompleted);
  }
  return aoHulls;
}

// Every total of the two grids is the same double, and so are the axes and
// the best point.
void ExpectSameGrid(const kelvaron::OptimumGrid &oA,
                    const kelvaron::OptimumGrid &oB) {
  EXPECT_EQ(oA.dFroude, oB.dFroude);
  EXPECT_EQ(oA.dSpeed, oB.dSpeed);
  EXPECT_EQ(oA.adCp, oB.adCp);
  EXPECT_EQ(oA.adLcb, oB.adLcb);
  int nDiffer = 0;
  for (int nI = 0; nI < kelvaron::nCpSteps; ++nI) {
    for (int nJ = 0; nJ < kelvaron::nLcbSteps; ++nJ) {
      const double dA = oA.aadTotal[nI][nJ], dB = oB.aadTotal[nI][nJ];
      if (!(dA == dB || (std::isnan(dA) && std::isnan(dB)))) ++nDiffer;
    }
  }
  EXPECT_EQ(nDiffer, 0);
  EXPECT_EQ(oA.oBest.nRow, oB.oBest.nRow);
  EXPECT_EQ(oA.oBest.nColumn, oB.oBest.nColumn);
  EXPECT_EQ(oA.dCpBest, oB.dCpBest);
  EXPECT_EQ(oA.dLcbBest, oB.dLcbBest);
}

TEST(SpeedOptimumTest, AtEveryRowTheOptimizersGridBitForBit) {
  // BoatSpeed on each row, and a little above it (the optimizer takes the
  // row at or below); the row's Froude number as the optimizer builds it.
  for (const kelvaron::Project &oHull : Hulls(12)) {
    for (int nRow = 0; nRow < kelvaron::nResistanceRows; ++nRow) {
      for (double dAbove : {0.0, 0.01}) {
        kelvaron::Project oAt = oHull;
        oAt.dBoatSpeed = 0.125 + 0.025 * nRow + dAbove;
        const double dFn = kelvaron::dOptimizerFroude(oAt.dBoatSpeed);
        SCOPED_TRACE(std::to_string(oHull.oHD.dLwl) + " m, Fn " +
                     std::to_string(dFn));
        ExpectSameGrid(kelvaron::SearchOptimumAtFroude(oHull, dFn),
                       kelvaron::SearchOptimum(oAt));
      }
    }
  }
}

TEST(SpeedOptimumTest, BetweenRowsEachPointIsItsDesignsContinuousTotal) {
  // With the wetted area computed from the form the optimizer's area
  // correction is 1, so grid point (Cp, LCB) is the hull with that Cp and
  // LCB and its area computed again: ResistanceAt of that design, summed in
  // another order (1e-12).
  const std::vector<kelvaron::Project> aoHulls = Hulls(6);
  for (const kelvaron::Project &oHull : aoHulls) {
    kelvaron::Project oFormArea = oHull;
    oFormArea.oHD.dWettedArea = 0.0;
    oFormArea = kelvaron::CheckHull(oFormArea).oCompleted;
    for (double dFn : {0.1312, 0.2871, 0.3467, 0.4499, 0.4612, 0.6033}) {
      const kelvaron::OptimumGrid oGrid =
          kelvaron::SearchOptimumAtFroude(oFormArea, dFn);
      EXPECT_EQ(oGrid.dFroude, dFn);
      for (int nI = 0; nI < kelvaron::nCpSteps; nI += 5) {
        for (int nJ = 0; nJ < kelvaron::nLcbSteps; nJ += 4) {
          kelvaron::Project oPoint = oFormArea;
          oPoint.oHD.dCp = oGrid.adCp[nI];
          oPoint.oHD.dLcb = oGrid.adLcb[nJ];
          oPoint.oHD.dWettedArea = 0.0;
          const double dTotal = kelvaron::ResistanceAt(oPoint, dFn).dTotal;
          EXPECT_NEAR(oGrid.aadTotal[nI][nJ], dTotal, 1e-12 * dTotal)
              << "Fn " << dFn << ", Cp " << oGrid.adCp[nI] << ", LCB "
              << oGrid.adLcb[nJ];
        }
      }
    }
  }
}

TEST(SpeedOptimumTest, GridRunsIntoTheRowsWithoutAStep) {
  // Just beside a row the grid is the row's to within what 1e-7 of Froude
  // number changes the friction (the staircase jumped by 20 % there).
  const kelvaron::Project oSloop = CheckedSloop();
  for (double dRowFn : {0.200, 0.350, 0.450, 0.475, 0.700}) {
    const kelvaron::OptimumGrid oRow =
        kelvaron::SearchOptimumAtFroude(oSloop, dRowFn);
    for (double dBeside : {-1e-5, 1e-5}) {
      const kelvaron::OptimumGrid oNear =
          kelvaron::SearchOptimumAtFroude(oSloop, dRowFn + dBeside);
      for (int nI = 0; nI < kelvaron::nCpSteps; ++nI) {
        for (int nJ = 0; nJ < kelvaron::nLcbSteps; ++nJ) {
          EXPECT_NEAR(oNear.aadTotal[nI][nJ], oRow.aadTotal[nI][nJ],
                      2e-4 * oRow.aadTotal[nI][nJ])
              << dRowFn << " " << dBeside;
        }
      }
    }
  }
}

TEST(SpeedOptimumTest, OutsideTheTableTheChecksOfTheOptimizer) {
  const kelvaron::Project oSloop = CheckedSloop();
  for (double dFn : {0.1, 0.7511, -0.3}) {
    try {
      kelvaron::SearchOptimumAtFroude(oSloop, dFn);
      ADD_FAILURE() << dFn << " computed";
    } catch (const kelvaron::CheckFailure &oFailure) {
      EXPECT_TRUE(oFailure.Is(kelvaron::oCheckResiduaryHigh) ||
                  oFailure.Is(kelvaron::oCheckResiduaryLow) ||
                  oFailure.Is(kelvaron::oCheckSpeedFroude))
          << dFn << ": " << oFailure.what();
    }
  }
}

TEST(SpeedOptimumTest, DesignAtASpeedIsResistanceAtSpeed) {
  // The sloop, Lwl 10 m: 7 kn = 3.6011 m/s is Fn 3.6011 / sqrt(9.80665 x
  // 10) = 0.3636, between rows; its range is 2.41 to 14.44 kn.
  const kelvaron::Project oAsRead =
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")));
  const kelvaron::Project oCompleted = CheckedSloop();
  for (double dKnots : {2.5, 5.0, 7.0, 7.3, 14.4}) {
    const double dSpeed = kelvaron::dKnotsToMetresPerSecond(dKnots);
    const kelvaron::DesignTotal oTotal =
        kelvaron::ComputeDesignTotalAtSpeed(oAsRead, dSpeed);
    const kelvaron::SpeedPoint oAt =
        kelvaron::ResistanceAtSpeed(oCompleted, dSpeed);
    EXPECT_TRUE(oTotal.bSpeedInRange) << dKnots;
    EXPECT_EQ(oTotal.nCode, 0);
    EXPECT_EQ(oTotal.dFroude, oAt.oRow.dFroude) << dKnots;
    EXPECT_EQ(oTotal.dTotal, oAt.oRow.dTotal) << dKnots;
  }
  // 1 kn is Fn 0.052, 20 kn Fn 1.039: outside, as ResistanceAtSpeed
  // refuses them.
  for (double dKnots : {1.0, 20.0, -3.0}) {
    const double dSpeed = kelvaron::dKnotsToMetresPerSecond(dKnots);
    const kelvaron::DesignTotal oTotal =
        kelvaron::ComputeDesignTotalAtSpeed(oAsRead, dSpeed);
    EXPECT_FALSE(oTotal.bSpeedInRange) << dKnots;
    EXPECT_TRUE(std::isnan(oTotal.dTotal));
    EXPECT_NEAR(oTotal.dFroude,
                dSpeed / std::sqrt(9.80665 * oCompleted.oHD.dLwl), 1e-3);
    EXPECT_THROW(kelvaron::ResistanceAtSpeed(oCompleted, dSpeed),
                 kelvaron::SpeedOutOfRange);
    EXPECT_THROW(kelvaron::dFroudeAtSpeed(oCompleted, dSpeed),
                 kelvaron::SpeedOutOfRange);
  }
  // A longer hull at the same speed sails at a lower Froude number.
  kelvaron::Project oLonger = oAsRead;
  oLonger.oHD.dLwl *= 1.1;
  const double dSpeed = kelvaron::dKnotsToMetresPerSecond(7.0);
  EXPECT_NEAR(kelvaron::ComputeDesignTotalAtSpeed(oLonger, dSpeed).dFroude,
              kelvaron::ComputeDesignTotalAtSpeed(oAsRead, dSpeed).dFroude /
                  std::sqrt(1.1),
              1e-12);
}

// The sweeps' totals take a shorter path (the hull checked in place, only
// the residuary table that the Froude number reads prepared): over random
// hulls and speeds across the whole range, the rows, the gap between the
// two tables and the upper table included, each total is the full
// computation's bit for bit, and so is each refusal's code.
TEST(SpeedOptimumTest, DesignTotalsAreTheFullComputationsOverRandomDesigns) {
  const kelvaron::Project oSloop =
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")));
  std::mt19937 oRandom(21);
  auto Draw = [&](double dLow, double dHigh) {
    return std::uniform_real_distribution<double>(dLow, dHigh)(oRandom);
  };
  int nComputed = 0;
  for (int nDesign = 0; nDesign < 4000; ++nDesign) {
    kelvaron::Project oAsRead = oSloop;
    kelvaron::HD &oHD = oAsRead.oHD;
    oHD.dLwl *= Draw(0.8, 1.2);
    oHD.dBwl *= Draw(0.8, 1.2);
    oHD.dTc *= Draw(0.8, 1.2);
    oHD.dCp = Draw(0.51, 0.61);
    oHD.dLcb = Draw(-6.5, 0.5);
    oHD.dDisplV *= Draw(0.7, 1.3);
    oHD.dAw *= Draw(0.8, 1.2);
    // Every fourth hull has its area from the form, every fifth no keel.
    if (nDesign % 4 == 0) oHD.dWettedArea = 0.0;
    if (nDesign % 5 == 0) oAsRead.oKD.dWettedArea = 0.0;
    oAsRead.dHeelAngle = Draw(0.0, 30.0);
    // Half at a row of the table, half anywhere from 0.12 to 0.76.
    const double dFn = nDesign % 2 == 0
                           ? 0.025 * static_cast<int>(Draw(5.0, 31.0))
                           : Draw(0.12, 0.76);
    oAsRead.dBoatSpeed = dFn;
    const kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(oAsRead));
    const double dSpeed = dFn * std::sqrt(9.80665 * oHD.dLwl);

    const kelvaron::DesignTotal oAtSpeed =
        kelvaron::ComputeDesignTotalAtSpeed(oAsRead, dSpeed);
    ASSERT_EQ(oAtSpeed.nCode, oCheck.nCode) << nDesign;
    double dFroude = 0.0;
    ASSERT_EQ(oAtSpeed.bSpeedInRange,
              kelvaron::bFroudeAtSpeed(oCheck.oCompleted, dSpeed, &dFroude));
    if (oCheck.nCode == 0 && oAtSpeed.bSpeedInRange) {
      const kelvaron::SpeedPoint oFull =
          kelvaron::ResistanceAtSpeed(oCheck.oCompleted, dSpeed);
      ASSERT_EQ(oAtSpeed.dFroude, oFull.oRow.dFroude) << nDesign;
      // EXPECT_EQ on doubles: a "nan" from a table not prepared fails.
      ASSERT_EQ(oAtSpeed.dTotal, oFull.oRow.dTotal) << nDesign << " Fn " << dFn;
      ++nComputed;
    }

    // The optimizer's Froude number: the step at or below BoatSpeed.
    if (dFn < 0.125) continue;
    const kelvaron::DesignTotal oAtRow = kelvaron::ComputeDesignTotal(oAsRead);
    ASSERT_EQ(oAtRow.nCode, oCheck.nCode) << nDesign;
    if (oCheck.nCode == 0) {
      ASSERT_EQ(
          oAtRow.dTotal,
          kelvaron::ResistanceAt(oCheck.oCompleted, oAtRow.dFroude).dTotal)
          << nDesign << " Fn " << oAtRow.dFroude;
    }
  }
  // Enough hulls pass the check for the comparison to cover the range.
  EXPECT_GT(nComputed, 1000);
}

// The two knots: the exact one, 1852 m an hour, and the table's, 3600 /
// 1852 = 1.9438444924406... knots per m/s to nine decimals, which drag.prn's
// speeds carry in their last digits. The table's column takes the table's
// knot, a speed asked for in knots the exact one.
TEST(SpeedOptimumTest, TheTablesKnotAndTheExactKnot) {
  EXPECT_EQ(kelvaron::dMetresPerSecondPerKnot, 1852.0 / 3600.0);
  EXPECT_EQ(kelvaron::dTableKnotsPerMetrePerSecond,
            std::round(3600.0 / 1852.0 * 1e9) / 1e9);
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(CheckedSloop());
  for (const kelvaron::ResistanceRow &oRow : oTable.aoRows) {
    EXPECT_EQ(oRow.dSpeedKnots,
              oRow.dSpeed * kelvaron::dTableKnotsPerMetrePerSecond);
  }
  const kelvaron::SpeedPoint oAt = kelvaron::ResistanceAtSpeed(
      CheckedSloop(), kelvaron::dKnotsToMetresPerSecond(7.0));
  EXPECT_NEAR(oAt.oRow.dSpeed, 7.0 * 1852.0 / 3600.0, 1e-14);
  // The table's knot is 2.3e-10 of itself short of the exact one: 7 knots
  // read back as 6.9999999984.
  EXPECT_NEAR(oAt.oRow.dSpeedKnots, 6.9999999984, 1e-10);
  EXPECT_NE(oAt.oRow.dSpeedKnots, 7.0);
}

}  // namespace
