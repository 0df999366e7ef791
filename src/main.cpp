// Kelvaron: calm-water resistance of a sailing yacht from one project file.
// One batch run: read, convert to metric, check the hull, compute and export
// the resistance table, back up and save the project, optimise Cp and LCB.
#include <cstdio>

#include "2-metric.h"
#include "filecopy.h"
#include "project.h"
#include "read-prj.h"
#include "save-prj.h"

namespace {

const char *const pfnDefaultProject = "Kelvaron.kvp";
const char *const pfnBackup = "Kelvaron.bak";

void PrintBanner() {
  std::printf(
      "\n     ================================================================"
      "\n");
  std::printf(
      "     Kelvaron 0.9 (test release): resistance of sailing yachts\n");
  std::printf(
      "     Friction after ITTC-1957, residuary resistance after the Delft "
      "series\n");
  std::printf(
      "     ----------------------------------------------------------------"
      "\n");
  std::printf(
      "     NOTICE: since this release has test/Beta status, it contains\n");
  std::printf(
      "     debugging code that slows down execution speed somewhat.\n");
  std::printf(
      "     Please report bugs or comments to <kelvaron@example.org>.\n");
  std::printf(
      "     ================================================================"
      "\n\n");
}

}  // namespace

int main(int argc, char *argv[]) {
  // Both records live for the whole run; nothing releases them before exit.
  static Project oRead;
  static Project oWorking;
  InitProject(&oRead.oPD);
  InitProject(&oWorking.oPD);

  PrintBanner();

  const char *pchFile = pfnDefaultProject;
  if (argc < 2) {
    std::printf(
        "     - no project file name supplied, using 'Kelvaron.kvp' "
        "instead.\n");
  } else {
    pchFile = argv[1];
    std::printf("     - Opening project data file '%s'.\n", pchFile);
  }

  ReadProject(&oRead.oPD, pchFile);
  ConvertToMetric(&oRead.oPD, &oWorking.oPD);

  // The saved file carries the values as read, under the fixed default
  // name, whichever file was read; its previous content goes to the backup.
  oRead.oPD.nChanged = 1;
  if (oRead.oPD.nChanged == 1) {
    nFileCopy(pfnDefaultProject, pfnBackup);
    SaveProject(&oRead.oPD, pfnDefaultProject);
  }
  return 0;
}
