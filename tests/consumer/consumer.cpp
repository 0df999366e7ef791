// Residuary and total resistance of the example sloop at Fn 0.300 through
// the installed library.
#include <kelvaron/calc-rar.h>
#include <kelvaron/project.h>
#include <kelvaron/r-residu.h>

#include <cstdio>

int main() {
  Project oSloop;
  InitProject(&oSloop.oPD);
  oSloop.oPD.dWaterDensity = 1025;
  oSloop.oPD.dHeelAngle = 20;
  *oSloop.oPD.pHD = HD{1, 10, 11, 3, 3.2, 0.5, 1.8, 0, 22, 0.55, -2.5, 6, 6150};
  *oSloop.oPD.pKD = KD{1, 1, 2.6, 0.3, 2000};
  *oSloop.oPD.pRuD = RuD{1, 0.4, 0.9, 0.02};
  RD aoTable[nResistanceRows];
  ClearResistance(aoTable);
  CalcResistance(aoTable, &oSloop.oPD);
  std::printf("residuary %.1f N, table %.1f N\n",
              dCalcResiduary(oSloop.oPD.pHD, 0.3), aoTable[7].dResiduary);
  return 0;
}
