// One batch run of Kelvaron, carried out as the model planned it.
#include "run/run.h"

#include <kelvaron/run.h>

#include <iterator>

int nRunBatch(const std::vector<std::string> &asArgs,
              kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole,
              std::string (*fnDate)(), std::string *psHint, bool bStrict,
              bool bForTerminal) {
  // One run at a time in a folder, or two would tear each other's files;
  // the lock holds from the first read to the last write.
  pFiles->LockWorkingFolder();
  pFiles->RemoveStaleTemps(
      std::vector<std::string>(std::begin(kelvaron::apchRunOutputs),
                               std::end(kelvaron::apchRunOutputs)));
  kelvaron::RunInput oInput;
  oInput.asArgs = asArgs;
  oInput.oProject =
      kelvaron::ReadWhole(pFiles, kelvaron::ProjectFileOf(asArgs).sName);
  oInput.oPrevious =
      kelvaron::ReadWhole(pFiles, kelvaron::szSavedProject, true);
  oInput.sDate = fnDate();
  oInput.bStrict = bStrict;
  oInput.bForTerminal = bForTerminal;
  const kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);

  bool bEveryFileReplaced = true;
  bool bLastSucceeded = true;
  for (const kelvaron::RunStep &oStep : oPlan.aoSteps) {
    if (oStep.bAfterSuccess && !bLastSucceeded) continue;
    bLastSucceeded = true;
    switch (oStep.nKind) {
      case kelvaron::RunStep::Kind::kOut:
        pConsole->Out(oStep.sText);
        break;
      case kelvaron::RunStep::Kind::kErr:
        pConsole->Err(oStep.sText);
        break;
      case kelvaron::RunStep::Kind::kReplace:
        bLastSucceeded = kelvaron::ReplaceFile(pFiles, oStep.sFile, oStep.sText,
                                               oStep.sModeFrom);
        if (!bLastSucceeded) {
          bEveryFileReplaced = false;
          if (!oStep.sIfFailed.empty()) pConsole->Out(oStep.sIfFailed);
        }
        break;
    }
  }
  if (pFiles->FolderNotFlushed()) pConsole->Out(kelvaron::szFolderNotFlushed);
  if (psHint != nullptr) *psHint = oPlan.sHint + oPlan.sProblems;
  return oPlan.nExitStatus(bEveryFileReplaced);
}
