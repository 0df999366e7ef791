// Heel coefficient of the canoe body.
#ifndef KELVARON_STAGES_H_COEFF_H_
#define KELVARON_STAGES_H_COEFF_H_

#include "stages/project.h"

// kelvaron::dHeelCoeff of the hull; fatal check: "pHD != NULL".
double dCalcHeelCoeff(const HD *pHD);

#endif  // KELVARON_STAGES_H_COEFF_H_
