// One batch run of Kelvaron, stage after stage.
#include "run.h"

#include <kelvaron/kelvaron.h>

#include <cstdio>

namespace {

const char *const pfnDefaultProject = "Kelvaron.kvp";
const char *const pfnBackup = "Kelvaron.bak";

}  // namespace

void StdConsole::Out(std::string_view sText) {
  std::fwrite(sText.data(), 1, sText.size(), stdout);
}

void StdConsole::Err(std::string_view sText) {
  // Console text written so far must reach the user before the check line.
  std::fflush(stdout);
  std::fwrite(sText.data(), 1, sText.size(), stderr);
  std::fflush(stderr);
}

void PrintBanner(Console *pConsole) {
  pConsole->Out(
      "\n     ================================================================"
      "\n"
      "     Kelvaron 0.9 (test release): resistance of sailing yachts\n"
      "     Friction after ITTC-1957, residuary resistance after the Delft "
      "series\n"
      "     ----------------------------------------------------------------"
      "\n"
      "     NOTICE: since this release has test/Beta status, it contains\n"
      "     debugging code that slows down execution speed somewhat.\n"
      "     Please report bugs or comments to <kelvaron@example.org>.\n"
      "     ================================================================"
      "\n\n");
}

int RunKelvaron(const std::vector<std::string> &asArgs, FileSystem *pFiles,
                Console *pConsole, std::string (*pfnDate)()) {
  PrintBanner(pConsole);

  std::string sFile = pfnDefaultProject;
  if (asArgs.empty()) {
    pConsole->Out(
        "     - no project file name supplied, using 'Kelvaron.kvp' "
        "instead.\n");
  } else {
    sFile = asArgs[0];
    pConsole->Out("     - Opening project data file '" + sFile + "'.\n");
  }

  std::string sText;
  if (!pFiles->ReadFile(sFile, &sText)) {
    pConsole->Out("\n     - Could not open project data file '" + sFile +
                  "'.\n");
    return 255;
  }
  kelvaron::Project oRead = kelvaron::ParseProject(sText);
  kelvaron::Project oWorking = kelvaron::ToMetric(oRead);

  try {
    // Warnings end the run as errors do: the regression is not to be trusted
    // outside its range.
    kelvaron::HullCheck oCheck = kelvaron::CheckHull(oWorking);
    pConsole->Out(oCheck.sMessage);
    if (oCheck.nCode != 0) return 255;
    oWorking = oCheck.oCompleted;

    kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oWorking);
    if (!pFiles->WriteFile("drag.prn", kelvaron::FormatDrag(oTable))) {
      pConsole->Out("Could not open file for ASCII export of resistance data");
    }

    // The saved file carries the values as read, under the fixed default
    // name, whichever file was read; its previous content goes to the
    // backup. Without a previous file there is nothing to back up; a
    // previous file that could not be backed up (one that cannot be read, or
    // a backup that cannot be written) is not overwritten, or it would be
    // lost. A folder of that name cannot be overwritten anyway, and the
    // writer reports it.
    oRead.nChanged = 1;
    long nCopied = pFiles->CopyFile(pfnDefaultProject, pfnBackup);
    FileSystem::Kind nPrevious = pFiles->Stat(pfnDefaultProject);
    bool bPrevious = nPrevious != FileSystem::Kind::kMissing &&
                     nPrevious != FileSystem::Kind::kDirectory;
    if (nCopied == -2 || nCopied == -3 || (nCopied == -1 && bPrevious)) {
      pConsole->Out(
          "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
          "project data file is left as it was.\n");
    } else if (!pFiles->WriteFile(pfnDefaultProject,
                                  kelvaron::FormatProject(oRead, pfnDate()))) {
      pConsole->Out("Could not open project data file Kelvaron.kvp");
    }

    kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(oWorking);
    pFiles->WriteFile("optimum.prn", kelvaron::FormatOptimum(oGrid));
    pConsole->Out(kelvaron::FormatReport(oGrid));
  } catch (const kelvaron::CheckFailure &oFailure) {
    pConsole->Err(std::string(oFailure.what()) + "\n");
    return 1;
  }
  return 0;
}
