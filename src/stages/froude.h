// Froude number of a speed on a waterline length.
#ifndef KELVARON_STAGES_FROUDE_H_
#define KELVARON_STAGES_FROUDE_H_

#include "stages/project.h"

// kelvaron::dFroudeNumber: dV / sqrt(g dLwl); a failed check ("dV >= 0.0",
// "dLwl > 0.0") ends the run.
double dCalcFroudeNumber(double dV, double dLwl);

#endif  // KELVARON_STAGES_FROUDE_H_
