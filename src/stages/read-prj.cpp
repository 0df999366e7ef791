// Project file reader.
//
// The file is a sequence of lines:
//   ;comment                  ignored whole
//   ...[HULL_DATA]...         a section name anywhere opens that section
//   ...Key=value...           a key of the current section, found as a
//                             substring; its value is the text after the first
//                             run of "=" up to the next "=" or the line end.
// Lines are read in pieces of at most 126 characters; a longer line arrives in
// several pieces, each handled as a line of its own, except that every piece
// of a comment line is comment.
#include "stages/read-prj.h"

#include "model/project-reader.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

void ReadProject(PD *pPD, const char *pchFile) {
  FatalOnCheck([&] {
    CHECK(pchFile != NULL, oCheckReadFile);
    CHECK(pPD != NULL, oCheckReadProject);
  });
  std::string sText;
  if (StageFiles()->ReadFile(pchFile, &sText, false) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
    StageConsole()->Out(
        std::string("\n     - Could not open project data file '") + pchFile +
        "'.\n");
    std::exit(-1);
  }
  // Keys that are missing leave the record as it was given.
  kelvaron::Project oProject = ProjectOf(*pPD);
  kelvaron::ParseProjectInto(sText, &oProject, nullptr);
  StoreProject(oProject, pPD);
}
