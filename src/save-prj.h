// Project file writer.
#ifndef KELVARON_SAVE_PRJ_H_
#define KELVARON_SAVE_PRJ_H_

#include <string>

#include "project.h"

// Writes pPD to the project file pchFile in the fixed layout, replacing its
// content, with the values in the record's own units and unit labels that say
// which units they are, dated with the local time. A file that cannot be
// created is reported with "Could not open project data file" and skipped.
// Fatal check: "pchFile != NULL".
void SaveProject(const PD *pPD, const char *pchFile);

// The local date and time as the saved file gives it: "April 07, 2001, 16:26".
std::string CurrentDateText();

#endif  // KELVARON_SAVE_PRJ_H_
