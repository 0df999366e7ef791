// Conversion of the project record as read to the metric working record.
#include "stages/2-metric.h"

#include <kelvaron/kelvaron.h>

#include "stages/fatal.h"
#include "stages/stage-checks.h"

void ConvertToMetric(const PD *pPDe, PD *pPDw) {
  FatalOnCheck([&] {
    CHECK(pPDe != NULL, oCheckStageRead);
    CHECK(pPDw != NULL, oCheckStageWorking);
  });
  StoreProject(kelvaron::ToMetric(ProjectOf(*pPDe)), pPDw);
}
