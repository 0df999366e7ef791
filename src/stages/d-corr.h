// Ratio of the formula's wetted area to the hull's given one.
#ifndef KELVARON_D_CORR_H_
#define KELVARON_D_CORR_H_

#include "stages/project.h"

// Returns dCalcWettedArea(pHD) / the hull's dWettedArea: the factor that
// brings formula areas of other hull forms into line with a measured area.
// Precondition: the hull's wetted area is given (non-zero).
// Fatal check: "pPD != NULL", and those of the wetted area.
double dCalcAreaCorrection(const PD *pPD);

#endif  // KELVARON_D_CORR_H_
