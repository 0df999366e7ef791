// The resistance table: six components at every Froude number of the grid.
#include "stages/calc-rar.h"

#include <kelvaron/kelvaron.h>

#include "model/heel-resistance.h"
#include "stages/chk-data.h"
#include "stages/fatal.h"
#include "stages/stage-io.h"

void ClearResistance(RD *pRD) {
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) pRD[nRow] = RD{};
}

void CalcResistance(RD *pRD, PD *pPD) {
  std::int16_t nCode = nCheckHullData(pPD);
  if (nCode != 0) {
    StageConsole()->Out("Data error " + std::to_string(nCode) +
                        " detected before resistance calculations");
    return;
  }
  kelvaron::ResistanceTable oTable = FatalOnCheck(
      [&] { return kelvaron::ComputeResistance(ProjectOf(*pPD)); });
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
    const kelvaron::ResistanceRow &oRow =
        oTable.aoRows[static_cast<std::size_t>(nRow)];
    pRD[nRow] = RD{oRow.dHullFriction, oRow.dKeelFriction, oRow.dRudderFriction,
                   oRow.dHeeling,      oRow.dResiduary,    oRow.dRoughness};
  }
  // What the heel term leaves in the record; the check has completed the
  // hull area already.
  pPD->dHeelAngle = kelvaron::dHeelMagnitude(pPD->dHeelAngle);
}
