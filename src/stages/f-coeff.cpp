// Frictional resistance coefficient after the ITTC-1957 correlation line.
#include "stages/f-coeff.h"

#include "model/friction-line.h"
#include "stages/fatal.h"

double dCalcReynoldsNumber(double dV, double dChord) {
  return kelvaron::dReynoldsNumber(dV, dChord);
}

double dCalcFrictionCoeff(double dV, double dChord) {
  return FatalOnCheck([&] { return kelvaron::dFrictionCoeff(dV, dChord); });
}
