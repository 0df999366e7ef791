// Frictional resistance coefficient after the ITTC-1957 correlation line.
#include "f-coeff.h"

#include <cmath>

#include "check.h"

namespace {
constexpr double dKinematicViscosity = 1.0e-6;  // water, m2/s
}  // namespace

double dCalcReynoldsNumber(double dV, double dChord) {
  return dV * dChord / dKinematicViscosity;
}

namespace kelvaron {
double dFrictionCoeff(double dV, double dChord) {
  // Zero speed or zero chord leaves no logarithm to take.
  CHECK(dCalcReynoldsNumber(dV, dChord) != 0.0, 33);
  double dLogRN = std::log10(dCalcReynoldsNumber(dV, dChord));
  // A Reynolds number of 100 would make the divisor below zero.
  CHECK(dLogRN != 2.0, 38);
  // At 5 m/s and 2 m the Reynolds number is 1e7, giving 0.075 / 25 = 0.003.
  return 0.075 / std::pow(dLogRN - 2.0, 2.0);
}
}  // namespace kelvaron

double dCalcFrictionCoeff(double dV, double dChord) {
  return FatalOnCheck([&] { return kelvaron::dFrictionCoeff(dV, dChord); });
}
