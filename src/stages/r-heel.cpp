// Added resistance due to heel.
#include "stages/r-heel.h"

#include "model/r-heel.h"
#include "stages/fatal.h"

double dCalcHeelResistance(PD *pPD, double dSpeed) {
  return FatalOnCheck([&] {
    CHECK(pPD != NULL, 29);
    CHECK(dSpeed >= 0.0, 30);
    pPD->dHeelAngle = kelvaron::dHeelMagnitude(pPD->dHeelAngle);
    return kelvaron::dHeelResistance(pPD->dHeelAngle, pPD->dWaterDensity,
                                     *pPD->pHD, dSpeed);
  });
}
