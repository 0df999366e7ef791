// Export of the resistance table to "drag.prn", for a spreadsheet:
//   "Froude","m/s","f/s","knots","Hull frict.", ... ,"R_Total"
//   0.125, 1.24, 4.06, 2.41, <six components>, <total>   (26 lines)
//   <empty line>
//   (Newton)
// The header separates with a bare comma, the data with comma and space.
#include "outp-rar.h"

#include <cstdio>

#include "check.h"
#include "fn-2-ms.h"

namespace {
constexpr double dMetreToFoot = 3.280839895;
constexpr double dMetrePerSecondToKnot = 1.943844492;
}  // namespace

void WriteResistance(const RD *pRD, const PD *pPD) {
  CHECK(pRD != NULL, 35);
  CHECK(pPD != NULL, 36);

  std::FILE *pFile = std::fopen("drag.prn", "w");
  if (pFile == nullptr) {
    std::printf("Could not open file for ASCII export of resistance data");
    return;
  }
  std::fprintf(pFile,
               "\"Froude\",\"m/s\",\"f/s\",\"knots\",\"Hull frict.\",\"Keel "
               "frict.\",\"Rudder frict.\",\"Heeling\",\"Residuary\","
               "\"Roughness\",\"R_Total\"\n");
  int nRow = 0;
  for (double dFn = 0.125; dFn <= 0.751 && nRow < nResistanceRows;
       dFn += 0.025, ++nRow) {
    const RD *pRow = &pRD[nRow];
    double dV = dFroudeToSpeed(pPD->pHD, dFn);
    double dTotal = pRow->dHullFriction + pRow->dKeelFriction +
                    pRow->dRudderFriction + pRow->dHeeling + pRow->dResiduary +
                    pRow->dRoughness;
    std::fprintf(pFile, "%.3f, %.2f, %.2f, %.2f, ", dFn, dV, dV * dMetreToFoot,
                 dV * dMetrePerSecondToKnot);
    std::fprintf(pFile, "%.1f, %.1f, %.1f, %.1f, %.1f, %.1f, %.1f\n",
                 pRow->dHullFriction, pRow->dKeelFriction,
                 pRow->dRudderFriction, pRow->dHeeling, pRow->dResiduary,
                 pRow->dRoughness, dTotal);
  }
  std::fprintf(pFile, "\n(Newton)");
  std::fclose(pFile);
}
