// Frictional resistance of canoe body, keel and rudder after the ITTC-1957
// correlation line.
#include "stages/r-frict.h"

#include "model/friction.h"
#include "model/wetted-area.h"
#include "stages/fatal.h"

// Each function hands the record's water density and one sub-record to the model's friction
// formula inside FatalOnCheck. Only the hull one writes to the record: a wetted area of 0 is
// replaced by the form's, which the heel stage later reads.
double dCalcHullFriction(PD *pPD, double dV) {
  return FatalOnCheck([&] {
    HD *pHD = pPD->pHD;
    if (pHD->dWettedArea == 0.0) {
      pHD->dWettedArea = kelvaron::dFormWettedArea(*pHD);
    }
    return kelvaron::dHullFriction(pPD->dWaterDensity, *pHD, dV);
  });
}

double dCalcKeelFriction(const PD *pPD, double dV) {
  return FatalOnCheck([&] {
    return kelvaron::dKeelFriction(pPD->dWaterDensity, *pPD->pKD, dV);
  });
}

double dCalcRudderFriction(const PD *pPD, double dV) {
  return FatalOnCheck([&] {
    return kelvaron::dRudderFriction(pPD->dWaterDensity, *pPD->pRuD, dV);
  });
}
