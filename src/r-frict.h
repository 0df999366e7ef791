// Frictional resistance of canoe body, keel and rudder.
#ifndef KELVARON_R_FRICT_H_
#define KELVARON_R_FRICT_H_

#include "project.h"

// Each returns 0.5 Cf rho V^2 S in newtons at the speed dV (m/s), with Cf
// from the ITTC-1957 line (fatal checks of dCalcFrictionCoeff).

// Canoe body, with 70 % of Lwl as reference length. A zero hull wetted area
// is first computed from the form and stored in the record.
double dCalcHullFriction(PD *pPD, double dV);

// Keel over its mean chord; 0 when the keel's wetted area is 0 (no keel).
double dCalcKeelFriction(const PD *pPD, double dV);

// Rudder over its mean chord; 0 when the rudder's wetted area is 0.
double dCalcRudderFriction(const PD *pPD, double dV);

#endif  // KELVARON_R_FRICT_H_
