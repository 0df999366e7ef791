// Speed of a hull at a given Froude number.
#ifndef KELVARON_STAGES_FN_2_MS_H_
#define KELVARON_STAGES_FN_2_MS_H_

#include "stages/project.h"

// The same; a failed check ends the run.
double dFroudeToSpeed(const HD *pHD, double dFN);

#endif  // KELVARON_STAGES_FN_2_MS_H_
