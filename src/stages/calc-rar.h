// The resistance table: six components at every Froude number of the grid.
#ifndef KELVARON_STAGES_CALC_RAR_H_
#define KELVARON_STAGES_CALC_RAR_H_

#include "stages/project.h"

// Sets every component of the nResistanceRows rows of pRD to 0.
void ClearResistance(RD *pRD);

// Fills the nResistanceRows rows of pRD for the working record pPD at the
// Froude numbers 0.125, 0.150, ... 0.750. A hull that fails the data check
// is reported with "Data error <code> detected before resistance
// calculations" and leaves the table untouched.
void CalcResistance(RD *pRD, PD *pPD);

#endif  // KELVARON_STAGES_CALC_RAR_H_
