// Frictional resistance of canoe body, keel and rudder.
#ifndef KELVARON_STAGES_R_FRICT_H_
#define KELVARON_STAGES_R_FRICT_H_

#include "stages/project.h"

// kelvaron::dHullFriction, dKeelFriction and dRudderFriction for a
// record, in N at the speed dV in m/s; a failed check ends the run.

// Canoe body. A zero hull wetted area is first computed from the form and
// stored in the record.
double dCalcHullFriction(PD *pPD, double dV);
double dCalcKeelFriction(const PD *pPD, double dV);
double dCalcRudderFriction(const PD *pPD, double dV);

#endif  // KELVARON_STAGES_R_FRICT_H_
