// Frictional resistance of hull, keel and rudder, and the added resistance
// due to heel.
#include "stages/r-frict.h"

#include <gtest/gtest.h>

#include "model/friction.h"
#include "model/heel-coefficient.h"
#include "model/heel-resistance.h"
#include "model/wetted-area.h"
#include "sloop-worked.h"
#include "stages/h-coeff.h"
#include "stages/r-heel.h"
#include "stages/wetted.h"
#include "test_util.h"

namespace {

// The sloop at Fn 0.300: V = 0.3 x sqrt(98.0665) = 2.970856 m/s.
constexpr double dSpeed300 = 2.970855937267911;

TEST(RFrictTest, WorkedNumbers) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  PD *pPD = &oSloop.oPD;

  // 1025 kg/m3, 3 m/s, 7 m flow length, 22.35 m2 (sloop-worked.txt).
  pPD->pHD->dWettedArea = 22.35;
  EXPECT_NEAR(dCalcHullFriction(pPD, 3.0), dWorked("friction.hull_3ms"), 1e-3);

  // Keel and rudder of the Fn 0.300 row, worked in sloop-worked.txt.
  EXPECT_NEAR(dCalcKeelFriction(pPD, dSpeed300), dWorked("fn0300.keel"), 1e-4);
  EXPECT_NEAR(dCalcRudderFriction(pPD, dSpeed300), dWorked("fn0300.rudder"),
              1e-4);
}

TEST(RFrictTest, NoKeelOrRudderMeansNoFriction) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  oSloop.oPD.pKD->dWettedArea = 0.0;
  oSloop.oPD.pKD->dMeanChord = 0.0;  // no coefficient is computed
  oSloop.oPD.pRuD->dWettedArea = 0.0;
  EXPECT_EQ(dCalcKeelFriction(&oSloop.oPD, 3.0), 0.0);
  EXPECT_EQ(dCalcRudderFriction(&oSloop.oPD, 3.0), 0.0);
}

TEST(RFrictTest, ZeroHullAreaIsFilledOnce) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  double dFirst = dCalcHullFriction(&oSloop.oPD, 3.0);
  EXPECT_EQ(oSloop.oPD.pHD->dWettedArea, dCalcWettedArea(oSloop.oPD.pHD));
  // Once stored, the area stays when the form changes.
  oSloop.oPD.pHD->dCp = 0.58;
  EXPECT_EQ(dCalcHullFriction(&oSloop.oPD, 3.0), dFirst);
}

TEST(RHeelTest, HeelCoefficientAndResistance) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  PD *pPD = &oSloop.oPD;
  // Tc/T = 0.277778, Bwl/Tc = 6:
  // 0.001 x (1.874167 + 15.102 + 6.183333) = 0.0231595.
  EXPECT_NEAR(dCalcHeelCoeff(pPD->pHD), 0.0231595, 1e-10);

  // The heel term of the Fn 0.300 row, heel 20 degrees (sloop-worked.txt).
  pPD->pHD->dWettedArea = 22.354044912464186;
  EXPECT_NEAR(dCalcHeelResistance(pPD, dSpeed300), dWorked("fn0300.heel"),
              1e-4);

  pPD->dHeelAngle = -20.0;
  EXPECT_NEAR(dCalcHeelResistance(pPD, dSpeed300), dWorked("fn0300.heel"),
              1e-4);
  EXPECT_EQ(pPD->dHeelAngle, 20.0);

  pPD->dHeelAngle = 0.0;
  EXPECT_EQ(dCalcHeelResistance(pPD, dSpeed300), 0.0);
}

TEST(RFrictDeathTest, FatalChecks) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  const auto Exit1 = ::testing::ExitedWithCode(1);
  EXPECT_EXIT(dCalcHeelCoeff(nullptr), Exit1,
              CheckFailure("pHD != NULL", "h-coeff.cpp", 27));
  EXPECT_EXIT(dCalcHeelResistance(nullptr, 1.0), Exit1,
              CheckFailure("pPD != NULL", "r-heel.cpp", 29));
  EXPECT_EXIT(dCalcHeelResistance(&oSloop.oPD, -1.0), Exit1,
              CheckFailure("dSpeed >= 0.0", "r-heel.cpp", 30));
  // A keel with an area but no chord has no Reynolds number.
  oSloop.oPD.pKD->dMeanChord = 0.0;
  EXPECT_EXIT(dCalcKeelFriction(&oSloop.oPD, 3.0), Exit1,
              CheckFailure("dCalcReynoldsNumber(dV, dChord) != 0.0",
                           "f-coeff.cpp", 33));
}

}  // namespace
