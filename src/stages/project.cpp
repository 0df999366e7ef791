// Start values of a project record, and its exchange with the model.
#include "stages/project.h"

#include <cstring>

// Copies a project between the stage record, which reaches hull, keel and rudder through pointers,
// and the model's Project, which holds them by value. InitProject stores a default-built Project
// and allocates nothing, so the three pointers must already be set.
void InitProject(PD *pPD) { StoreProject(kelvaron::Project{}, pPD); }

kelvaron::Project ProjectOf(const PD &oPD) {
  kelvaron::Project oProject;
  oProject.oHD = *oPD.pHD;
  oProject.oKD = *oPD.pKD;
  oProject.oRuD = *oPD.pRuD;
  oProject.dHeelAngle = oPD.dHeelAngle;
  oProject.dWaterDensity = oPD.dWaterDensity;
  oProject.dBoatSpeed = oPD.dBoatSpeed;
  // Both directions copy the size of their target, so the two name arrays must be equally long.
  std::memcpy(oProject.szProjectName, oPD.szProjectName,
              sizeof oProject.szProjectName);
  oProject.nChanged = oPD.nChanged;
  oProject.nInputMetric = oPD.nInputMetric;
  oProject.nOutputMetric = oPD.nOutputMetric;
  return oProject;
}

// Overwrites the pointed-to parts but keeps the pointers themselves.
void StoreProject(const kelvaron::Project &oProject, PD *pPD) {
  *pPD->pHD = oProject.oHD;
  *pPD->pKD = oProject.oKD;
  *pPD->pRuD = oProject.oRuD;
  pPD->dHeelAngle = oProject.dHeelAngle;
  pPD->dWaterDensity = oProject.dWaterDensity;
  pPD->dBoatSpeed = oProject.dBoatSpeed;
  std::memcpy(pPD->szProjectName, oProject.szProjectName,
              sizeof pPD->szProjectName);
  pPD->nChanged = oProject.nChanged;
  pPD->nInputMetric = oProject.nInputMetric;
  pPD->nOutputMetric = oProject.nOutputMetric;
}
