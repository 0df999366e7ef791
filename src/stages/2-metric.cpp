// Conversion of the project record as read to the metric working record.
#include "stages/2-metric.h"

#include <kelvaron/kelvaron.h>

#include "stages/fatal.h"

void ConvertToMetric(const PD *pPDe, PD *pPDw) {
  FatalOnCheck([&] {
    CHECK(pPDe != NULL, 30);
    CHECK(pPDw != NULL, 31);
  });
  StoreProject(kelvaron::ToMetric(ProjectOf(*pPDe)), pPDw);
}
