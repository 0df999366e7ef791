// Froude number, speed, Reynolds number, friction coefficient, wetted area
// and area correction.
#include <gtest/gtest.h>

#include "model/friction-line.h"
#include "model/froude-number.h"
#include "model/speed-at-froude.h"
#include "model/wetted-area.h"
#include "sloop-worked.h"
#include "stages/d-corr.h"
#include "stages/f-coeff.h"
#include "stages/fn-2-ms.h"
#include "stages/froude.h"
#include "stages/wetted.h"
#include "test_util.h"

namespace {

TEST(RelationsTest, WorkedNumbers) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  const HD *pHD = oSloop.oPD.pHD;

  // 0.125 x sqrt(9.80665 x 10) = 0.125 x 9.90285 = 1.23786 m/s.
  EXPECT_NEAR(dFroudeToSpeed(pHD, 0.125), 1.23786, 1e-5);
  // The way back from the rounded speed: 1.23786 / 9.90285 is 0.125 to within about 4e-7, hence
  // the tolerance of 1e-6.
  EXPECT_NEAR(dCalcFroudeNumber(1.23786, 10.0), 0.125, 1e-6);
  EXPECT_EQ(dCalcFroudeNumber(0.0, 10.0), 0.0);

  // 3 m/s over 7 m: Rn = 2.1e7; the friction line's coefficient there is
  // worked in sloop-worked.txt.
  EXPECT_NEAR(dCalcReynoldsNumber(3.0, 7.0), 2.1e7, 1e-6);
  EXPECT_NEAR(dCalcFrictionCoeff(3.0, 7.0), dWorked("friction.cf_3ms_7m"),
              1e-7);

  // Cm = 6 / (10 x 3 x 0.5 x 0.55) = 0.727273;
  // (1.97 + 0.171 x 6) x (0.65 / 0.727273)^(1/3) x sqrt(60)
  //   = 2.996 x 0.963249 x 7.745967 = 22.3540 m2 (sloop-worked.txt).
  EXPECT_NEAR(dCalcWettedArea(pHD), dWorked("form.wetted_area"), 1e-4);
}

// The correction is the formula's area over the given one. Equal areas divide to exactly 1, and
// halving the given area doubles the ratio.
TEST(RelationsTest, AreaCorrectionRelatesTheFormulaToTheGivenArea) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  double dFormula = dCalcWettedArea(oSloop.oPD.pHD);
  oSloop.oPD.pHD->dWettedArea = dFormula;
  EXPECT_EQ(dCalcAreaCorrection(&oSloop.oPD), 1.0);
  oSloop.oPD.pHD->dWettedArea = dFormula / 2.0;
  EXPECT_DOUBLE_EQ(dCalcAreaCorrection(&oSloop.oPD), 2.0);
}

// EXPECT_EXIT runs its statement in a child process, so the exit ends only the child and the test
// goes on. The changes to pHD are made in the parent and add up from one check to the next, which
// makes their order matter. The expected text names the condition and its place in the source, so
// moving a check means changing its number here.
TEST(RelationsDeathTest, FatalChecks) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  HD *pHD = oSloop.oPD.pHD;
  const auto Exit1 = ::testing::ExitedWithCode(1);

  EXPECT_EXIT(dCalcFroudeNumber(-1.0, 10.0), Exit1,
              CheckFailure("dV >= 0.0", "froude.cpp", 27));
  EXPECT_EXIT(dCalcFroudeNumber(1.0, 0.0), Exit1,
              CheckFailure("dLwl > 0.0", "froude.cpp", 28));
  // The length is still 10 here, so the length check that comes first passes and the Froude
  // number's is reached.
  EXPECT_EXIT(dFroudeToSpeed(pHD, 0.0), Exit1,
              CheckFailure("dFN > 0.0", "fn-2-ms.cpp", 30));
  // Rn = 0 for no speed; 1.0e-4 m2/s gives Rn = 100, log10 exactly 2.
  EXPECT_EXIT(dCalcFrictionCoeff(0.0, 7.0), Exit1,
              CheckFailure("dCalcReynoldsNumber(dV, dChord) != 0.0",
                           "f-coeff.cpp", 33));
  EXPECT_EXIT(dCalcFrictionCoeff(1.0e-4, 1.0), Exit1,
              CheckFailure("dLogRN != 2.0", "f-coeff.cpp", 38));
  EXPECT_EXIT(dCalcAreaCorrection(nullptr), Exit1,
              CheckFailure("pPD != NULL", "d-corr.cpp", 30));

  // No displacement makes Cm 0 while the product it is divided by stays positive, so the earlier
  // check passes.
  pHD->dDisplV = 0.0;
  EXPECT_EXIT(dCalcWettedArea(pHD), Exit1,
              CheckFailure("dTempCm > 0.0", "wetted.cpp", 39));
  // With Cp 0 the product is 0 and its check stops the run first, though the displacement is still
  // 0 too.
  pHD->dCp = 0.0;
  EXPECT_EXIT(dCalcWettedArea(pHD), Exit1,
              CheckFailure("(HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0",
                           "wetted.cpp", 34));
  // Zeroed last, since a zero length would also make the product above 0.
  pHD->dLwl = 0.0;
  EXPECT_EXIT(dFroudeToSpeed(pHD, 0.3), Exit1,
              CheckFailure("pHD->dLwl > 0.0", "fn-2-ms.cpp", 29));
}

}  // namespace
