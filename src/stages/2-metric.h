// Conversion of the project record as read to the metric working record.
#ifndef KELVARON_STAGES_2_METRIC_H_
#define KELVARON_STAGES_2_METRIC_H_

#include "stages/project.h"

// Fills the working record pPDw from the record as read pPDe, both
// initialised. Metric input is copied unchanged; otherwise lengths are taken
// as inches, areas as square feet and volumes as cubic feet. The working
// displacement mass is the density times the metric volume.
// Fatal checks: "pPDe != NULL", "pPDw != NULL".
void ConvertToMetric(const PD *pPDe, PD *pPDw);

#endif  // KELVARON_STAGES_2_METRIC_H_
