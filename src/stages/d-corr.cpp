// Ratio of the formula's wetted area to the hull's given one.
#include "stages/d-corr.h"

#include "model/wetted.h"
#include "stages/fatal.h"

double dCalcAreaCorrection(const PD *pPD) {
  return FatalOnCheck([&] {
    CHECK(pPD != NULL, 30);
    return kelvaron::dFormWettedArea(*pPD->pHD) / pPD->pHD->dWettedArea;
  });
}
