// One batch run of Kelvaron, stage after stage.
#include "run.h"

#include <kelvaron/kelvaron.h>

#include <cstdio>

namespace {

const char *const pfnDefaultProject = "Kelvaron.kvp";
const char *const pfnBackup = "Kelvaron.bak";

constexpr int nStatusComplete = 0;
constexpr int nStatusFatalCheck = 1;
constexpr int nStatusIncomplete = 2;
constexpr int nStatusRefused = 255;  // -1 as the process sees it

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
  // One run at a time in a folder, or two would tear each other's files.
  pFiles->LockWorkingFolder();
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
  if (pFiles->ReadFile(sFile, &sText, false) != FileSystem::ReadStatus::kOk) {
    pConsole->Out("\n     - Could not open project data file '" + sFile +
                  "'.\n");
    return nStatusRefused;
  }
  kelvaron::Project oRead = kelvaron::ParseProject(sText);
  kelvaron::Project oWorking = kelvaron::ToMetric(oRead);

  // Whether every output was written in full and the project kept.
  bool bComplete = true;
  try {
    // Warnings end the run as errors do: the regression is not to be trusted
    // outside its range.
    kelvaron::HullCheck oCheck = kelvaron::CheckHull(oWorking);
    pConsole->Out(oCheck.sMessage);
    if (oCheck.nCode != 0) return nStatusRefused;
    oWorking = oCheck.oCompleted;

    kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oWorking);
    if (!ReplaceFile(pFiles, "drag.prn", kelvaron::FormatDrag(oTable))) {
      pConsole->Out("Could not open file for ASCII export of resistance data");
      bComplete = false;
    }

    // The saved file carries the values as read, under the fixed default
    // name, whichever file was read; its previous content goes to the
    // backup first. Without a previous file there is nothing to back up. A
    // previous project that cannot be backed up (it cannot be read, is no
    // regular file, or the backup cannot be written) is not overwritten, or
    // it would be lost. A folder of that name cannot be overwritten anyway,
    // and the writer reports it.
    oRead.nChanged = 1;
    std::string sPrevious;
    const FileSystem::ReadStatus nPrevious =
        pFiles->ReadFile(pfnDefaultProject, &sPrevious, true);
    bool bKept = nPrevious == FileSystem::ReadStatus::kMissing ||
                 nPrevious == FileSystem::ReadStatus::kDirectory;
    if (nPrevious == FileSystem::ReadStatus::kOk) {
      bKept = ReplaceFile(pFiles, pfnBackup, sPrevious);
    }
    if (!bKept) {
      pConsole->Out(
          "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
          "project data file is left as it was.\n");
      bComplete = false;
    } else if (!ReplaceFile(pFiles, pfnDefaultProject,
                            kelvaron::FormatProject(oRead, pfnDate()))) {
      pConsole->Out("Could not open project data file Kelvaron.kvp");
      bComplete = false;
    }

    kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(oWorking);
    // Skipped without a message, as ever; the exit status tells.
    if (!ReplaceFile(pFiles, "optimum.prn", kelvaron::FormatOptimum(oGrid))) {
      bComplete = false;
    }
    pConsole->Out(kelvaron::FormatReport(oGrid));
  } catch (const kelvaron::CheckFailure &oFailure) {
    pConsole->Err(std::string(oFailure.what()) + "\n");
    return nStatusFatalCheck;
  }
  return bComplete ? nStatusComplete : nStatusIncomplete;
}
