// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs.
#include "stages/chk-data.h"

#include <kelvaron/kelvaron.h>

#include "stages/fatal.h"
#include "stages/stage-io.h"

std::int16_t nCheckHullData(PD *pPD) {
  kelvaron::HullCheck oCheck =
      FatalOnCheck([&] { return kelvaron::CheckHull(ProjectOf(*pPD)); });
  StageConsole()->Out(oCheck.sMessage);
  StoreProject(oCheck.oCompleted, pPD);
  return oCheck.nCode;
}
