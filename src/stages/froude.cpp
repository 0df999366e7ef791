// Froude number of a speed on a waterline length.
#include "stages/froude.h"

#include "model/froude-number.h"
#include "stages/fatal.h"

double dCalcFroudeNumber(double dV, double dLwl) {
  return FatalOnCheck([&] { return kelvaron::dFroudeNumber(dV, dLwl); });
}
