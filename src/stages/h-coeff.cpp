// Heel coefficient of the canoe body, from its draft and beam ratios.
#include "stages/h-coeff.h"

#include "model/heel-coefficient.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"

double dCalcHeelCoeff(const HD *pHD) {
  return FatalOnCheck([&] {
    CHECK(pHD != NULL, oCheckHeelCoeffHull);
    return kelvaron::dHeelCoeff(*pHD);
  });
}
