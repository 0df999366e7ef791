// Residuary resistance after the Delft series regression, and the
// five-digit rounding that picks its table row.
#include "stages/r-residu.h"

#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>

#include <cmath>
#include <limits>

#include "model/residuary.h"
#include "sloop-worked.h"
#include "test_util.h"

namespace {

TEST(RResiduTest, RoundToShortRoundsToFiveDigitsFirst) {
  const struct {
    double dValue;
    int nExpected;
  } aoCases[] = {
      {5.999999999999999, 6},    // 0.15 / 0.025
      {11.999999999999998, 12},  // 0.3 / 0.025
      {18.000000000000004, 18},  // 0.4500000000000001 / 0.025
      {30.00000000000001, 30},   // 0.7500000000000003 / 0.025
      {12.9996, 13},             // 0.32499 / 0.025, 1.3000e+01
      {12.5, 12},                // integer part, not rounding to the nearest
      {12.4, 12},                // 0.31 / 0.025
      {0.8, 0},                  // 8.0000e-01: below one
      {0.999996, 1},             // 1.0000e+00
      {-12.0, 12},               // the sign plays no part
      {0.0, 0},
      {32767.0, 32767},
      {32767.6, 32767},  // 3.2768e+04, kept in range
      {40000.0, 32767},
      {1e300, 32767},
      {std::numeric_limits<double>::infinity(), 32767},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto &oCase : aoCases) {
    EXPECT_EQ(nRoundToShort(oCase.dValue), oCase.nExpected) << oCase.dValue;
  }
}

// The sloop: lambda = 10 / 6^(1/3) = 5.503212, beta = 10/3, alpha = 22 /
// 6^(2/3) = 6.662776, Bwl/Tc = 6, 6150 kg. S from each table row by hand,
// R = 9.80665 x S x 6150 / 1000; the rows of the resistance table worked in
// sloop-worked.txt.
TEST(RResiduTest, WorkedNumbersAndRowChoice) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  const HD *pHD = oSloop.oPD.pHD;
  const struct {
    double dFn;
    double dExpected;
    const char *pchRow;
  } aoCases[] = {
      {0.125, dWorked("fn0125.residuary"), "low 0"},
      {0.3, dWorked("fn0300.residuary"), "low 7"},
      {0.30000000000000004, dWorked("fn0300.residuary"), "low 7"},
      {0.31, dWorked("fn0300.residuary"), "low 7, quotient 12.4"},
      {0.32499, 323.49113, "low 8, S = 5.363726"},
      {0.425, 1948.34291, "low 12, S = 32.304989"},
      {0.45, 2782.70652, "low 13, S = 46.139365"},
      {0.4500000000000001, 2782.70652, "low 13"},
      {0.47500000000000014, 4290.49605, "high 0, S = 71.139649"},
      {0.46, 4290.49605, "between the tables: high 0"},
      {0.5, dWorked("fn0500.residuary"), "high 1"},
      {0.725, 8493.34659, "high 10, S = 140.826069"},
      {0.7500000000000003, 9291.15666, "high 11, S = 154.054359"},
  };
  for (const auto &oCase : aoCases) {
    EXPECT_NEAR(dCalcResiduary(pHD, oCase.dFn), oCase.dExpected, 1e-4)
        << oCase.dFn << " " << oCase.pchRow;
  }
}

TEST(RResiduDeathTest, FatalChecks) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  const auto Exit1 = ::testing::ExitedWithCode(1);
  EXPECT_EXIT(dCalcResiduary(nullptr, 0.3), Exit1,
              CheckFailure("pHD != NULL", "r-residu.cpp", 76));
  EXPECT_EXIT(dCalcResiduary(oSloop.oPD.pHD, 0.76), Exit1,
              CheckFailure("dFn <= 0.751", "r-residu.cpp", 77));
  EXPECT_EXIT(dCalcResiduary(oSloop.oPD.pHD, 0.1), Exit1,
              CheckFailure("dFn >= 0.125", "r-residu.cpp", 78));
}

// The table's Froude numbers are 0.125 with the step added row by row, the
// sum's rounding in them (0.125 + 25 x 0.025 would be 0.75 exactly, the sum
// is 0.7500000000000003); each
// still picks its own row of the regression, and the table the model
// computes has them bit for bit.
TEST(RResiduTest, TableFroudeNumbersAreTheStepAddedRowByRow) {
  volatile double dSum = 0.125;  // added at run time, not by the compiler
  for (std::size_t n = 0; n < kelvaron::adRowFroude.size(); ++n) {
    EXPECT_EQ(kelvaron::adRowFroude[n], dSum) << n;
    EXPECT_EQ(nRoundToShort(kelvaron::adRowFroude[n] / kelvaron::dFroudeStep),
              static_cast<int>(5 + n))
        << n;
    dSum = dSum + 0.025;
  }
  EXPECT_EQ(kelvaron::adRowFroude.back(), 0.7500000000000003);
  EXPECT_NE(kelvaron::adRowFroude.back(), 0.125 + 25 * 0.025);

  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(ProjectOf(oSloop.oPD));
  for (std::size_t n = 0; n < oTable.aoRows.size(); ++n) {
    EXPECT_EQ(oTable.aoRows[n].dFroude, kelvaron::adRowFroude[n]) << n;
  }
}

}  // namespace
