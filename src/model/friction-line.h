// Reynolds number and the frictional resistance coefficient after the
// ITTC-1957 correlation line.
#ifndef KELVARON_F_COEFF_H_
#define KELVARON_F_COEFF_H_

namespace kelvaron {
// Returns the Reynolds number of a speed dV (m/s) over a reference length
// dChord (m) in water of kinematic viscosity 1.0e-6 m2/s.
double dReynoldsNumber(double dV, double dChord);

// Returns Cf = 0.075 / (log10 Rn - 2)^2.
// Checks: "dCalcReynoldsNumber(dV, dChord) != 0.0" (no speed or no length),
// "dLogRN != 2.0" (Rn = 100, where the line has its pole).
double dFrictionCoeff(double dV, double dChord);
}  // namespace kelvaron

#endif  // KELVARON_F_COEFF_H_
