// Export of the resistance table to "drag.prn" from the stage records: the
// rows completed by the model, the text the model's FormatDrag.
#include "stages/outp-rar.h"

#include <kelvaron/kelvaron.h>

#include "model/resistance-table.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

void WriteResistance(const RD *pRD, const PD *pPD) {
  kelvaron::ResistanceTable oTable{};
  FatalOnCheck([&] {
    CHECK(pRD != NULL, oCheckWriteTable);
    CHECK(pPD != NULL, oCheckWriteProject);
    int nRow = 0;
    for (double dFn = 0.125; dFn <= 0.751 && nRow < nResistanceRows;
         dFn += 0.025, ++nRow) {
      const RD &oRD = pRD[nRow];
      kelvaron::ResistanceRow &oRow =
          oTable.aoRows[static_cast<std::size_t>(nRow)];
      oRow = kelvaron::RowAtFroude(*pPD->pHD, dFn);
      oRow.dHullFriction = oRD.dHullFriction;
      oRow.dKeelFriction = oRD.dKeelFriction;
      oRow.dRudderFriction = oRD.dRudderFriction;
      oRow.dHeeling = oRD.dHeeling;
      oRow.dResiduary = oRD.dResiduary;
      oRow.dRoughness = oRD.dRoughness;
      kelvaron::CompleteRow(&oRow);
    }
  });
  if (!kelvaron::ReplaceFile(StageFiles(), "drag.prn",
                             kelvaron::FormatDrag(oTable))) {
    StageConsole()->Out(
        "Could not open file for ASCII export of resistance data");
  }
}
