// Speed of a hull at a given Froude number.
#include "stages/fn-2-ms.h"

#include "model/speed-at-froude.h"
#include "stages/fatal.h"

double dFroudeToSpeed(const HD *pHD, double dFN) {
  return FatalOnCheck([&] { return kelvaron::dSpeedAtFroude(*pHD, dFN); });
}
