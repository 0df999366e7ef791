// Residuary resistance of the canoe body after the regression of the Delft
// Systematic Yacht Hull Series.
#ifndef KELVARON_STAGES_R_RESIDU_H_
#define KELVARON_STAGES_R_RESIDU_H_

#include "stages/project.h"

// kelvaron::nRoundToShort.
std::int16_t nRoundToShort(double dValue);

// kelvaron::dResiduary; fatal checks "pHD != NULL" and the model's.
double dCalcResiduary(const HD *pHD, double dFn);

#endif  // KELVARON_STAGES_R_RESIDU_H_
