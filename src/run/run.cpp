// One batch run of Kelvaron, stage after stage.
#include "run/run.h"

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

void PrintBanner(kelvaron::Console *pConsole) {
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

int RunKelvaron(const std::vector<std::string> &asArgs,
                kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole,
                std::string (*pfnDate)(), RunOutcome *pOutcome) {
  RunOutcome oIgnored;
  if (pOutcome == nullptr) pOutcome = &oIgnored;
  // One run at a time in a folder, or two would tear each other's files.
  pFiles->LockWorkingFolder();
  pFiles->RemoveStaleTemps(
      {"drag.prn", "optimum.prn", pfnDefaultProject, pfnBackup});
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
  pOutcome->sProjectFile = sFile;

  std::string sText;
  if (pFiles->ReadFile(sFile, &sText, false) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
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
    pOutcome->nCheckCode = oCheck.nCode;
    if (oCheck.nCode != 0) return nStatusRefused;
    oWorking = oCheck.oCompleted;

    kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oWorking);
    if (!kelvaron::ReplaceFile(pFiles, "drag.prn",
                               kelvaron::FormatDrag(oTable))) {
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
    const kelvaron::FileSystem::ReadStatus nPrevious =
        pFiles->ReadFile(pfnDefaultProject, &sPrevious, true);
    bool bKept = nPrevious == kelvaron::FileSystem::ReadStatus::kMissing ||
                 nPrevious == kelvaron::FileSystem::ReadStatus::kDirectory;
    if (nPrevious == kelvaron::FileSystem::ReadStatus::kOk) {
      bKept = kelvaron::ReplaceFile(pFiles, pfnBackup, sPrevious,
                                    pfnDefaultProject);
    }
    if (!bKept) {
      pConsole->Out(
          "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
          "project data file is left as it was.\n");
      bComplete = false;
    } else if (!kelvaron::ReplaceFile(
                   pFiles, pfnDefaultProject,
                   kelvaron::FormatProject(oRead, pfnDate()))) {
      pConsole->Out("Could not open project data file Kelvaron.kvp");
      bComplete = false;
    }

    kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(oWorking);
    // Skipped without a message, as ever; the exit status tells.
    if (!kelvaron::ReplaceFile(pFiles, "optimum.prn",
                               kelvaron::FormatOptimum(oGrid))) {
      bComplete = false;
    }
    pConsole->Out(kelvaron::FormatReport(oGrid));
    if (pFiles->FolderNotFlushed()) {
      pConsole->Out(
          "\n     - The folder's entries could not be flushed to the disk; the "
          "files were replaced but may not survive a power failure.\n");
    }
  } catch (const kelvaron::CheckFailure &oFailure) {
    pConsole->Err(std::string(oFailure.what()) + "\n");
    pOutcome->pchFailedExpression = oFailure.pchExpression;
    pOutcome->pchFailedModule = oFailure.pchModule;
    pOutcome->nFailedLine = oFailure.nLine;
    return nStatusFatalCheck;
  }
  return bComplete ? nStatusComplete : nStatusIncomplete;
}

std::string HintFor(const RunOutcome &oOutcome) {
  static const struct {
    int nCode;
    const char *pchKey;
    const char *pchWhat;
  } aoMissing[] = {
      {1, "Lwl", "the waterline length"},
      {2, "Loa", "the length over all"},
      {3, "Bwl", "the waterline beam"},
      {4, "Boa", "the beam over all"},
      {5, "Tc", "the canoe-body draft"},
      {6, "T", "the total draft"},
      {8, "Aw", "the waterplane area"},
      {11, "DisplV", "the displaced volume"},
  };
  std::string sCause;
  for (const auto &oMissing : aoMissing) {
    if (oOutcome.nCheckCode == oMissing.nCode) {
      sCause = std::string(oMissing.pchWhat) + " is not given: write " +
               oMissing.pchKey + "=<value> in [HULL_DATA]";
      if (oMissing.nCode == 6) sCause += " (\"T=\" with no blank before \"=\")";
    }
  }
  if (oOutcome.nCheckCode == 302) {
    sCause =
        "the total draft T is not below the canoe-body draft Tc, so there is "
        "no keel below the hull";
  }
  const std::string sModule =
      oOutcome.pchFailedModule != nullptr ? oOutcome.pchFailedModule : "";
  if (sModule == "wetted.cpp" && oOutcome.nFailedLine == 34) {
    sCause =
        "the wetted area cannot be computed from the form: Lwl, Bwl, Tc or Cp "
        "is missing or 0 in [HULL_DATA]";
  } else if (sModule == "wetted.cpp" && oOutcome.nFailedLine == 39) {
    sCause =
        "the wetted area cannot be computed from the form: DisplV is missing "
        "or not positive in [HULL_DATA]";
  } else if (sModule == "fn-2-ms.cpp" && oOutcome.nFailedLine == 30) {
    sCause =
        "BoatSpeed is missing or 0 in [ENVIRONMENT]: it is the Froude number "
        "to optimize at, from 0.125 to 0.750";
  } else if (sModule == "r-residu.cpp" &&
             (oOutcome.nFailedLine == 77 || oOutcome.nFailedLine == 78)) {
    sCause =
        "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
        "0.125 to 0.750, not a speed in knots";
  }
  if (sCause.empty()) return "";
  return "kelvaron: " + sCause + "; 'kelvaron --check " +
         oOutcome.sProjectFile + "' tells more.\n";
}
