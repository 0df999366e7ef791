// The resistance table: six components at every Froude number of the grid.
#include "calc-rar.h"

#include <cstdint>
#include <cstdio>

#include "chk-data.h"
#include "fn-2-ms.h"
#include "r-frict.h"
#include "r-heel.h"
#include "r-residu.h"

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
  // The grid is built by addition, so its values carry the accumulated
  // error (the last is 0.7500000000000003); the bound 0.751 keeps that one,
  // and the residuary table rows absorb the error by five-digit rounding.
  int nRow = 0;
  for (double dFn = 0.125; dFn <= 0.751 && nRow < nResistanceRows;
       dFn += 0.025, ++nRow) {
    RD *pRow = &pRD[nRow];
    double dV = dFroudeToSpeed(pPD->pHD, dFn);
    // Hull friction first: it fills a zero hull area that the heel term uses.
    pRow->dHullFriction = dCalcHullFriction(pPD, dV);
    pRow->dKeelFriction = dCalcKeelFriction(pPD, dV);
    pRow->dRudderFriction = dCalcRudderFriction(pPD, dV);
    pRow->dHeeling = dCalcHeelResistance(pPD, dV);
    pRow->dResiduary = dCalcResiduary(pPD->pHD, dFn);
    pRow->dRoughness = 0.1 * (pRow->dKeelFriction + pRow->dHullFriction +
                              pRow->dRudderFriction);
  }
}
