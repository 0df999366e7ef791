// Start values of a project record.
#include "project.h"

#include <cstring>

// Overwrites a record in place, reaching the sub-records through their pointers; clearing the
// whole name buffer leaves no old bytes after "Unnamed".
void InitProject(PD *pPD) {
  pPD->dHeelAngle = 0.0;
  pPD->dWaterDensity = 0.0;
  pPD->dBoatSpeed = 0.0;
  pPD->nChanged = 0;
  pPD->nInputMetric = 0;
  pPD->nOutputMetric = 0;
  std::memset(pPD->szProjectName, 0, sizeof pPD->szProjectName);
  std::strcpy(pPD->szProjectName, "Unnamed");
  *pPD->pHD = HD{};
  *pPD->pKD = KD{};
  *pPD->pRuD = RuD{};
}
