// Ratio of the formula's wetted area to the hull's given one.
#include "stages/d-corr.h"

#include "model/area-correction.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"

double dCalcAreaCorrection(const PD *pPD) {
  return FatalOnCheck([&] {
    CHECK(pPD != NULL, oCheckAreaProject);
    return kelvaron::dAreaCorrection(*pPD->pHD);
  });
}
