// Reynolds number and the frictional resistance coefficient after the
// ITTC-1957 correlation line.
#ifndef KELVARON_STAGES_F_COEFF_H_
#define KELVARON_STAGES_F_COEFF_H_

#include "stages/project.h"

// Returns the Reynolds number of a speed dV (m/s) over a reference length
// dChord (m) in water of kinematic viscosity 1.0e-6 m2/s.
double dCalcReynoldsNumber(double dV, double dChord);

// kelvaron::dFrictionCoeff; a failed check ends the run.
double dCalcFrictionCoeff(double dV, double dChord);

#endif  // KELVARON_STAGES_F_COEFF_H_
