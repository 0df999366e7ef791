// Heel coefficient of the canoe body, from its draft and beam ratios.
#include "stages/h-coeff.h"

#include "model/h-coeff.h"
#include "stages/fatal.h"

double dCalcHeelCoeff(const HD *pHD) {
  return FatalOnCheck([&] {
    CHECK(pHD != NULL, 27);
    return kelvaron::dHeelCoeff(*pHD);
  });
}
