// Added resistance due to heel.
#ifndef KELVARON_STAGES_R_HEEL_H_
#define KELVARON_STAGES_R_HEEL_H_

#include "stages/project.h"

// kelvaron::dHeelResistance for a record, in N at the speed dSpeed in m/s, with
// the hull wetted area held in it (callers compute the hull friction first,
// which fills a zero area). A negative heel angle is replaced by its magnitude
// in the record. Fatal checks: "pPD != NULL", "dSpeed >= 0.0", and those of the
// Froude number.
double dCalcHeelResistance(PD *pPD, double dSpeed);

#endif  // KELVARON_STAGES_R_HEEL_H_
