// Added resistance due to heel.
#include "stages/r-heel.h"

#include "model/heel-resistance.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"

// Checks the record before reading through it, then stores the heel angle as its magnitude, so -20
// is 20 in the formula and stays 20 afterwards.
double dCalcHeelResistance(PD *pPD, double dSpeed) {
  return FatalOnCheck([&] {
    CHECK(pPD != NULL, oCheckHeelProject);
    CHECK(dSpeed >= 0.0, kelvaron::oCheckHeelSpeed);
    pPD->dHeelAngle = kelvaron::dHeelMagnitude(pPD->dHeelAngle);
    return kelvaron::dHeelResistance(pPD->dHeelAngle, pPD->dWaterDensity,
                                     *pPD->pHD, dSpeed);
  });
}
