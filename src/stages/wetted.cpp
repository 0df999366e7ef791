// Wetted area of the canoe body from its main dimensions.
#include "stages/wetted.h"

#include "model/wetted-area.h"
#include "stages/fatal.h"

double dCalcWettedArea(const HD *pHD) {
  return FatalOnCheck([&] { return kelvaron::dFormWettedArea(*pHD); });
}
