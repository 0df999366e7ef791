// Froude number of a speed on a waterline length.
#ifndef KELVARON_STAGES_FROUDE_H_
#define KELVARON_STAGES_FROUDE_H_

#include "stages/project.h"

// The same; a failed check ends the run.
double dCalcFroudeNumber(double dV, double dLwl);

#endif  // KELVARON_STAGES_FROUDE_H_
