// Kelvaron: calm-water resistance of a sailing yacht from one project file.
// One batch run: read, convert to metric, check the hull, compute and export
// the resistance table, back up and save the project, optimise Cp and LCB.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "2-metric.h"
#include "calc-rar.h"
#include "chk-data.h"
#include "filecopy.h"
#include "optimize.h"
#include "outp-rar.h"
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

const char *const pchUsage =
    "Usage: kelvaron [PROJECT-FILE]\n"
    "       kelvaron -h | --help | --version\n"
    "\n"
    "Predicts the calm-water resistance of a sailing yacht described in\n"
    "PROJECT-FILE (default: Kelvaron.kvp) and searches the prismatic\n"
    "coefficient and LCB position of least resistance. Writes to the\n"
    "working directory:\n"
    "  drag.prn      resistance components at Froude 0.125 to 0.750\n"
    "  optimum.prn   total resistance over Cp 0.52-0.60 and LCB 0 to -6 %\n"
    "  Kelvaron.kvp  the project as read; the previous one goes to\n"
    "                Kelvaron.bak\n"
    "\n"
    "Exit status: 0 the run completed; 255 the project file cannot be read\n"
    "or the hull lies outside the regression's range; 1 a fatal check\n"
    "failed (no BoatSpeed, for one).\n";

}  // namespace

int main(int argc, char *argv[]) {
  // Help and version touch no file and print no banner.
  if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 ||
                   std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(pchUsage, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kelvaron %s\n", KELVARON_VERSION);
    return 0;
  }

  // Both records live for the whole run; nothing releases them before exit.
  static Project oRead;
  static Project oWorking;
  static RD aoResistance[nResistanceRows];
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

  // Warnings end the run as errors do: the regression is not to be trusted
  // outside its range.
  std::int16_t nCode = nCheckHullData(&oWorking.oPD);
  if (nCode != 0) {
    std::fflush(stdout);
    std::exit(-1);
  }

  ClearResistance(aoResistance);
  CalcResistance(aoResistance, &oWorking.oPD);
  WriteResistance(aoResistance, &oWorking.oPD);

  // The saved file carries the values as read, under the fixed default
  // name, whichever file was read; its previous content goes to the backup.
  // Without a previous file there is nothing to back up; a previous file
  // that could not be backed up (one that cannot be read, or a backup that
  // cannot be written) is not overwritten, or it would be lost. A folder of
  // that name cannot be overwritten anyway, and the writer reports it.
  oRead.oPD.nChanged = 1;
  long nCopied = nFileCopy(pfnDefaultProject, pfnBackup);
  std::error_code oError;
  bool bPrevious = std::filesystem::exists(pfnDefaultProject, oError) &&
                   !std::filesystem::is_directory(pfnDefaultProject, oError);
  if (nCopied == -2 || nCopied == -3 || (nCopied == -1 && bPrevious)) {
    std::printf(
        "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
        "project data file is left as it was.\n");
  } else {
    SaveProject(&oRead.oPD, pfnDefaultProject);
  }

  Optimize(&oWorking.oPD);
  return 0;
}
