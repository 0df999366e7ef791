// Wetted area of the canoe body from its main dimensions.
#ifndef KELVARON_STAGES_WETTED_H_
#define KELVARON_STAGES_WETTED_H_

#include "stages/project.h"

// kelvaron::dFormWettedArea in m2, not stored in the record; a failed check
// ends the run.
double dCalcWettedArea(const HD *pHD);

#endif  // KELVARON_STAGES_WETTED_H_
