// The resistance table: six components at every Froude number of the grid.
#include "calc-rar.h"

#include <cstdint>
#include <cstdio>

#include "check.h"
#include "chk-data.h"
#include "fn-2-ms.h"
#include "r-frict.h"
#include "r-heel.h"
#include "r-residu.h"
#include "wetted.h"

namespace {
constexpr double dMetreToFoot = 3.280839895;
constexpr double dMetrePerSecondToKnot = 1.943844492;
}  // namespace

namespace kelvaron {

ResistanceRow ResistanceAt(const Project &oMetric, double dFn) {
  HD oHD = oMetric.oHD;
  const double dRho = oMetric.dWaterDensity;
  ResistanceRow oRow{};
  const double dV = dSpeedAtFroude(oHD, dFn);
  // Hull friction first: it fills a zero hull area that the heel term uses.
  if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);
  oRow.dFroude = dFn;
  oRow.dSpeed = dV;
  oRow.dSpeedFeet = dV * dMetreToFoot;
  oRow.dSpeedKnots = dV * dMetrePerSecondToKnot;
  oRow.dHullFriction = dHullFriction(dRho, oHD, dV);
  oRow.dKeelFriction = dKeelFriction(dRho, oMetric.oKD, dV);
  oRow.dRudderFriction = dRudderFriction(dRho, oMetric.oRuD, dV);
  oRow.dHeeling =
      dHeelResistance(dHeelMagnitude(oMetric.dHeelAngle), dRho, oHD, dV);
  // The Froude number itself, not one recomputed from the speed.
  oRow.dResiduary = dResiduary(oHD, dFn);
  oRow.dRoughness =
      0.1 * (oRow.dKeelFriction + oRow.dHullFriction + oRow.dRudderFriction);
  oRow.dTotal = oRow.dHullFriction + oRow.dKeelFriction + oRow.dRudderFriction +
                oRow.dHeeling + oRow.dResiduary + oRow.dRoughness;
  return oRow;
}

ResistanceTable ComputeResistance(const Project &oMetric) {
  ResistanceTable oTable{};
  // The grid is built by addition, so its values carry the accumulated
  // error (the last is 0.7500000000000003); the bound 0.751 keeps that one,
  // and the residuary table rows absorb the error by five-digit rounding.
  int nRow = 0;
  for (double dFn = 0.125; dFn <= 0.751 && nRow < nResistanceRows;
       dFn += 0.025, ++nRow) {
    oTable.aoRows[static_cast<std::size_t>(nRow)] = ResistanceAt(oMetric, dFn);
  }
  return oTable;
}

}  // namespace kelvaron

void ClearResistance(RD *pRD) {
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) pRD[nRow] = RD{};
}

void CalcResistance(RD *pRD, PD *pPD) {
  std::int16_t nCode = nCheckHullData(pPD);
  if (nCode != 0) {
    std::printf("Data error %hd detected before resistance calculations",
                nCode);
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
