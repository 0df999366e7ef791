// Export of the resistance table to "drag.prn".
#ifndef KELVARON_STAGES_OUTP_RAR_H_
#define KELVARON_STAGES_OUTP_RAR_H_

#include "stages/project.h"

// Writes the nResistanceRows rows of pRD, computed for pPD, to "drag.prn" in
// the working directory, replacing any earlier file. A file that cannot be
// created is reported with "Could not open file for ASCII export of
// resistance data" and skipped.
// Fatal checks: "pRD != NULL", "pPD != NULL".
void WriteResistance(const RD *pRD, const PD *pPD);

#endif  // KELVARON_STAGES_OUTP_RAR_H_
