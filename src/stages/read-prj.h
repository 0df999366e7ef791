// Project file reader.
#ifndef KELVARON_STAGES_READ_PRJ_H_
#define KELVARON_STAGES_READ_PRJ_H_

#include "stages/project.h"

// Fills the initialised record pPD from the project file pchFile, in the
// file's own units; keys that are missing leave their fields as they are.
// A file that cannot be opened or read ends the program with status -1 after
// the message "Could not open project data file".
// Fatal checks: "pchFile != NULL", "pPD != NULL".
void ReadProject(PD *pPD, const char *pchFile);

#endif  // KELVARON_STAGES_READ_PRJ_H_
