// Project file writer.
#ifndef KELVARON_STAGES_SAVE_PRJ_H_
#define KELVARON_STAGES_SAVE_PRJ_H_

#include <string>

#include "stages/project.h"

// Writes pPD to the project file pchFile in the fixed layout, replacing its
// content, with the values in the record's own units and unit labels that say
// which units they are, dated with the local time. A file that cannot be
// created is reported with "Could not open project data file" and skipped.
// Fatal check: "pchFile != NULL".
void SaveProject(const PD *pPD, const char *pchFile);

#endif  // KELVARON_STAGES_SAVE_PRJ_H_
