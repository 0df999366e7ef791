// Export of the resistance table to "drag.prn" from the stage records: the
// rows completed by the model, the text the model's FormatDrag.
#include "stages/outp-rar.h"

#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>

#include "model/resistance-table.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

// Merges the six stored components of each row with values the model derives from the hull, then
// writes the finished table to "drag.prn" as one text. Both null checks come before the first
// dereference, and a failed one ends the run before the earlier file is touched.
void WriteResistance(const RD *pRD, const PD *pPD) {
  kelvaron::ResistanceTable oTable{};
  FatalOnCheck([&] {
    CHECK(pRD != NULL, oCheckWriteTable);
    CHECK(pPD != NULL, oCheckWriteProject);
    for (std::size_t nRow = 0; nRow < kelvaron::adRowFroude.size(); ++nRow) {
      const RD &oRD = pRD[nRow];
      kelvaron::ResistanceRow &oRow = oTable.aoRows[nRow];
      // This assigns the whole row, so it must precede the six copies or it would wipe them;
      // CompleteRow then works on the filled row.
      oRow = kelvaron::RowAtFroude(*pPD->pHD, kelvaron::adRowFroude[nRow]);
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
