// Added resistance due to heel.
#ifndef KELVARON_R_HEEL_H_
#define KELVARON_R_HEEL_H_

#include "project.h"

// Returns 0.5 rho V^2 S Ch Fn^2 phi in newtons at dSpeed (m/s), with the
// hull wetted area held in the record (callers compute the hull friction
// first, which fills a zero area) and phi the heel angle in radians. A
// negative heel angle is replaced by its magnitude in the record.
// Fatal checks: "pPD != NULL", "dSpeed >= 0.0", and those of the Froude
// number.
double dCalcHeelResistance(PD *pPD, double dSpeed);

#endif  // KELVARON_R_HEEL_H_
