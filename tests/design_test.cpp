// One design's total at the optimizer's Froude number: the run's own steps
// (conversion, hull check, resistance at one Froude number), bit for bit,
// and the optimizer's rule for the Froude number.
#include <gtest/gtest.h>
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <limits>
#include <string>

#include "test_util.h"

namespace {

kelvaron::Project ReadExample(const char *pchName) {
  return kelvaron::ParseProject(ReadFile(Example(pchName)));
}

TEST(DesignTest, OptimizerFroudeIsTheStepAtOrBelow) {
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double dBoatSpeed;
    double dFroude;  // 0.025 x the step
  } aoCases[] = {
      {0.3, 0.025 * 12},     // 0.3 / 0.025 is 11.999999999999998
      {0.31, 0.025 * 12},    // down to the step
      {0.3249, 0.025 * 12},  // still below the next one
      {0.325, 0.025 * 13},   // on a step
      {-0.31, 0.025 * 12},   // the sign plays no part
      {0.0249, 0.0},         // below the first step
      {0.75, 0.025 * 30},   {dNan, 0.0},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.dBoatSpeed);
    EXPECT_EQ(kelvaron::dOptimizerFroude(oCase.dBoatSpeed), oCase.dFroude);
  }
}

// The total is the one the table and ResistanceAt give, to the bit, for a
// metric and an imperial file (the conversion is inside).
TEST(DesignTest, TotalIsTheRunsOwn) {
  for (const char *pchName : {"sloop.kvp", "sloop-imperial.kvp"}) {
    SCOPED_TRACE(pchName);
    const kelvaron::Project oAsRead = ReadExample(pchName);
    const kelvaron::DesignTotal oTotal = kelvaron::ComputeDesignTotal(oAsRead);
    ASSERT_EQ(oTotal.nCode, 0);
    EXPECT_EQ(oTotal.dFroude, kelvaron::dOptimizerFroude(oAsRead.dBoatSpeed));
    const kelvaron::Project oCompleted =
        kelvaron::CheckHull(kelvaron::ToMetric(oAsRead)).oCompleted;
    EXPECT_EQ(oTotal.dTotal,
              kelvaron::ResistanceAt(oCompleted, oTotal.dFroude).dTotal);
    // BoatSpeed 0.3 is row 7 of the table, 0.125 + 7 x 0.025; the table
    // builds its Froude numbers by addition, so only nearly the same.
    ASSERT_EQ(oAsRead.dBoatSpeed, 0.3);
    const double dRow7 =
        kelvaron::ComputeResistance(oCompleted).aoRows[7].dTotal;
    EXPECT_NEAR(oTotal.dTotal, dRow7, 1e-12 * dRow7);
  }
}

TEST(DesignTest, RefusedHullGivesItsCodeAndNoTotal) {
  const kelvaron::Project oSloop = ReadExample("sloop.kvp");
  const struct {
    const char *pchWhat;
    double kelvaron::HD::*pdField;
    double dValue;
    int nCode;
  } aoCases[] = {
      {"no Loa", &kelvaron::HD::dLoa, 0.0, 2},
      {"Cp outside the regression", &kelvaron::HD::dCp, 0.7, 201},
      {"Loa below Lwl, a warning", &kelvaron::HD::dLoa, 9.0, 300},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchWhat);
    kelvaron::Project oDesign = oSloop;
    oDesign.oHD.*oCase.pdField = oCase.dValue;
    const kelvaron::DesignTotal oTotal = kelvaron::ComputeDesignTotal(oDesign);
    EXPECT_EQ(oTotal.nCode, oCase.nCode);
    EXPECT_TRUE(std::isnan(oTotal.dTotal));
  }
}

TEST(DesignTest, BrokenPreconditionsThrowTheNamedCheck) {
  const kelvaron::Project oSloop = ReadExample("sloop.kvp");
  const struct {
    double dBoatSpeed;
    const kelvaron::CheckSite *pSite;
  } aoCases[] = {
      {0.0, &kelvaron::oCheckSpeedFroude},    // no BoatSpeed
      {0.8, &kelvaron::oCheckResiduaryHigh},  // above the tables
      {0.1, &kelvaron::oCheckResiduaryLow},   // step 0.1, below them
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.dBoatSpeed);
    kelvaron::Project oDesign = oSloop;
    oDesign.dBoatSpeed = oCase.dBoatSpeed;
    try {
      kelvaron::ComputeDesignTotal(oDesign);
      ADD_FAILURE() << "no check failed";
    } catch (const kelvaron::CheckFailure &oFailure) {
      EXPECT_TRUE(oFailure.Is(*oCase.pSite)) << oFailure.what();
    }
  }
}

}  // namespace
