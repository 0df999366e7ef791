// Speed of a hull at a given Froude number.
#ifndef KELVARON_STAGES_FN_2_MS_H_
#define KELVARON_STAGES_FN_2_MS_H_

#include "stages/project.h"

// kelvaron::dSpeedAtFroude: dFN sqrt(g Lwl) in m/s; a failed check
// ("pHD->dLwl > 0.0", "dFN > 0.0") ends the run.
double dFroudeToSpeed(const HD *pHD, double dFN);

#endif  // KELVARON_STAGES_FN_2_MS_H_
