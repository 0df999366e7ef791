// Project file writer: the reader's format in a fixed layout, sections in the
// order SYSTEM, HULL_DATA, KEEL_DATA, RUDDER_DATA, ENVIRONMENT, each preceded
// by an empty line, after a comment block with the creation date and name:
//   ; Kelvaron project file: edit with care
//   ;       <web address>
//   ; Kelvaron data file, created <date>
//   ;
//   ; Project: <name>
//
//   [SYSTEM]
//   ProjectName=<name>
//   Duruzidu_VevazirUdevIdad?=Yes|No      whether the program changed it
//   InputUnits=Metric|Imperial
//   ...                                   then every key, "%hd" or "%g"
#include "stages/save-prj.h"

#include <kelvaron/clock.h>
#include <kelvaron/kelvaron.h>

#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

void SaveProject(const PD *pPD, const char *pchFile) {
  FatalOnCheck([&] { CHECK(pchFile != NULL, oCheckSaveFile); });
  std::string sText =
      kelvaron::FormatProject(ProjectOf(*pPD), kelvaron::CurrentDateText());
  if (!kelvaron::ReplaceFile(StageFiles(), pchFile, sText)) {
    StageConsole()->Out(std::string("Could not open project data file ") +
                        pchFile);
  }
}
