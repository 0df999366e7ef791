// One batch run as values: read, convert to metric, check the hull, compute
// and export the resistance table, back up and save the project, search the
// optimum and report it, each as a step for whoever carries it out; and
// --check, the diagnosis with its exit status.
#include <kelvaron/console-text.h>
#include <kelvaron/design.h>
#include <kelvaron/run.h>

#include "model/run-hint.h"

namespace kelvaron {
namespace {

const char *const pchBanner =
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
    "\n\n";

const char *const pchCannotBackUp =
    "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the project "
    "data file is left as it was.\n";

const char *const pchNoOptimum =
    "\n     - No total resistance on the grid is a number up to "
    "99999999999.9 N; no optimum was found.\n";

std::string CannotOpen(const std::string &sFile) {
  return "\n     - Could not open project data file '" + ConsoleText(sFile) +
         "'.\n";
}

void Out(RunPlan *pPlan, std::string sText) {
  if (sText.empty()) return;
  RunStep oStep;
  oStep.nKind = RunStep::Kind::kOut;
  oStep.sText = std::move(sText);
  pPlan->aoSteps.push_back(std::move(oStep));
}

RunStep &Replace(RunPlan *pPlan, const char *pchFile, std::string sBytes,
                 const char *pchIfFailed) {
  RunStep oStep;
  oStep.nKind = RunStep::Kind::kReplace;
  oStep.sFile = pchFile;
  oStep.sText = std::move(sBytes);
  oStep.sIfFailed = pchIfFailed;
  pPlan->aoSteps.push_back(std::move(oStep));
  return pPlan->aoSteps.back();
}

// The saved file carries the values as read, under the fixed default name,
// whichever file was read; its previous content goes to the backup first.
// Without a previous file there is nothing to back up. A previous project
// that cannot be backed up (it cannot be read or is no regular file) is not
// overwritten, or it would be lost; neither is one whose backup fails. A
// folder of that name cannot be overwritten anyway, and the save reports it.
void SaveProject(RunPlan *pPlan, const RunInput &oInput) {
  Project oSaved = pPlan->oAsRead;
  oSaved.nChanged = 1;
  switch (oInput.oPrevious.nStatus) {
    case ReadStatus::kOk:
      // A private project keeps a private backup.
      Replace(pPlan, szBackup, oInput.oPrevious.sBytes, pchCannotBackUp)
          .sModeFrom = szSavedProject;
      break;
    case ReadStatus::kMissing:
    case ReadStatus::kDirectory:
      break;
    case ReadStatus::kNotRegular:
    case ReadStatus::kFailed:
      Out(pPlan, pchCannotBackUp);
      pPlan->nStatus = nStatusIncomplete;
      return;
  }
  const bool bAfterBackup = oInput.oPrevious.nStatus == ReadStatus::kOk;
  Replace(pPlan, szSavedProject, FormatProject(oSaved, oInput.sDate),
          "Could not open project data file Kelvaron.kvp")
      .bAfterSuccess = bAfterBackup;
}

// The stages from the hull check on, as far as the design's run came: a
// fatal check ends them where it failed.
void PlanStages(RunPlan *pPlan, const RunInput &oInput) {
  const DesignRun &oRun = pPlan->oDesign;
  pPlan->oCheck = oRun.oCheck;
  if (!oRun.oCheck.has_value()) return;
  Out(pPlan, oRun.oCheck->sMessage);
  if (oRun.oCheck->nCode != 0) {
    pPlan->nStatus = nStatusRefused;
    return;
  }
  if (!oRun.oTable.has_value()) return;
  pPlan->oTable = oRun.oTable;
  Replace(pPlan, "drag.prn", FormatDrag(*pPlan->oTable),
          "Could not open file for ASCII export of resistance data");
  SaveProject(pPlan, oInput);

  if (!oRun.oGrid.has_value()) return;
  pPlan->oGrid = oRun.oGrid;
  // Skipped without a message; the exit status tells.
  Replace(pPlan, "optimum.prn", FormatOptimum(*pPlan->oGrid), "");
  Out(pPlan, FormatReport(*pPlan->oGrid));
  // The report then names the first grid point with the search's start
  // value: no optimum, and the exit status must not say the run succeeded.
  if (!pPlan->oGrid->oBest.bFound) {
    Out(pPlan, pchNoOptimum);
    pPlan->nStatus = nStatusIncomplete;
  }
}

// The fatal check that ended the stages: its line on standard error.
void PlanFailure(RunPlan *pPlan, const CheckFailure &oFailure) {
  pPlan->pFailedCheck = oFailure.pSite;
  pPlan->sFailure = oFailure.what();
  RunStep oStep;
  oStep.nKind = RunStep::Kind::kErr;
  oStep.sText = pPlan->sFailure + "\n";
  pPlan->aoSteps.push_back(std::move(oStep));
  pPlan->nStatus = nStatusFatalCheck;
}

// --strict and a project with problems: nothing written, nothing on
// standard output, the problems on standard error.
void RefuseStrict(RunPlan *pPlan, const Diagnosis &oDiagnosis,
                  const std::string &sFile) {
  pPlan->aoSteps.clear();
  RunStep oStep;
  oStep.nKind = RunStep::Kind::kErr;
  oStep.sText = FormatProblemLines(oDiagnosis, sFile);
  const std::size_t nFound = oDiagnosis.nProblemsFound();
  oStep.sText += "kelvaron: " + std::to_string(nFound) +
                 (nFound == 1 ? " problem" : " problems") +
                 " in the project, so --strict wrote nothing; 'kelvaron "
                 "--check " +
                 ConsoleText(sFile) + "' tells more.\n";
  pPlan->aoSteps.push_back(std::move(oStep));
  pPlan->nStatus = nStatusFatalCheck;
}

}  // namespace

ProjectFile ProjectFileOf(const std::vector<std::string> &asArgs) {
  if (asArgs.empty()) {
    return {szSavedProject,
            "     - no project file name supplied, using 'Kelvaron.kvp' "
            "instead.\n"};
  }
  return {asArgs[0], "     - Opening project data file '" +
                         ConsoleText(asArgs[0]) + "'.\n"};
}

const RunStep *RunPlan::pReplacementOf(std::string_view sFile) const {
  for (const RunStep &oStep : aoSteps) {
    if (oStep.nKind == RunStep::Kind::kReplace && oStep.sFile == sFile) {
      return &oStep;
    }
  }
  return nullptr;
}

RunPlan PlanRun(const RunInput &oInput) {
  RunPlan oPlan;
  const ProjectFile oFile = ProjectFileOf(oInput.asArgs);
  Out(&oPlan, std::string(pchBanner) + oFile.sMessage);
  if (oInput.oProject.nStatus != ReadStatus::kOk) {
    Out(&oPlan, CannotOpen(oFile.sName));
    oPlan.nStatus = nStatusRefused;
    return oPlan;
  }
  // The design is computed once, here or by the diagnosis before: the
  // stages and the diagnosis both take it.
  if (oInput.pRead != nullptr && oInput.pRead->bRead) {
    oPlan.oAsRead = oInput.pRead->oAsRead;
    oPlan.oMetric = ToMetric(oPlan.oAsRead);
    oPlan.oDesign = oInput.pRead->oDesign;
  } else {
    oPlan.oAsRead = ParseProject(oInput.oProject.sBytes);
    oPlan.oMetric = ToMetric(oPlan.oAsRead);
    oPlan.oDesign = RunDesign(oPlan.oMetric);
  }
  if (oInput.bStrict || oInput.bForTerminal) {
    const Diagnosis oDiagnosis =
        Diagnose(oInput.oProject.sBytes, oPlan.oDesign);
    if (oInput.bStrict && oDiagnosis.bFlagged()) {
      RefuseStrict(&oPlan, oDiagnosis, oFile.sName);
      return oPlan;
    }
    if (oInput.bForTerminal) {
      oPlan.sProblems = FormatProblemSummary(oDiagnosis, oFile.sName);
    }
  }
  PlanStages(&oPlan, oInput);
  // A check that failed only for the figures beside the grid is none of
  // the run's: the run has written its report by then.
  const DesignRun &oRun = oPlan.oDesign;
  if (oRun.oFailure.has_value() && !oRun.oGrid.has_value()) {
    PlanFailure(&oPlan, *oRun.oFailure);
    oPlan.sHint = sRunHint(0, &*oRun.oFailure, oFile.sName);
  } else {
    const int nCode = oRun.oCheck.has_value() ? oRun.oCheck->nCode : 0;
    oPlan.sHint = sRunHint(nCode, nullptr, oFile.sName);
  }
  return oPlan;
}

CheckRun PlanCheck(const FileRead &oProject, const std::string &sFile) {
  CheckRun oRun;
  if (oProject.nStatus != ReadStatus::kOk) {
    oRun.sOut = CannotOpen(sFile);
    oRun.nStatus = nStatusRefused;
    return oRun;
  }
  oRun.oDiagnosis = Diagnose(oProject.sBytes);
  oRun.sOut = FormatDiagnosis(oRun.oDiagnosis, sFile);
  oRun.nStatus =
      oRun.oDiagnosis.bFlagged() ? nStatusFatalCheck : nStatusComplete;
  return oRun;
}

}  // namespace kelvaron
