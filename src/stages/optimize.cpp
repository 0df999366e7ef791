// Search of prismatic coefficient and LCB position for the least resistance
// at one Froude number. The rest of the yacht stays as designed; the wetted
// area follows the prismatic coefficient through the area formula, scaled
// to agree with the hull's given area at its own form.
//
// "optimum.prn":
//   "", "0.00", "-0.25", ... , "-6.00"          LCB in % Lwl
//   "0.5200", <25 totals in N>                 one line per Cp
//   ...
//   "0.6000", <25 totals in N>
#include "stages/optimize.h"

#include <kelvaron/kelvaron.h>

#include "model/heel-resistance.h"
#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

void Optimize(PD *pPD) {
  kelvaron::OptimumGrid oGrid = FatalOnCheck([&] {
    CHECK(pPD != NULL, oCheckOptimizeProject);
    return kelvaron::SearchOptimum(ProjectOf(*pPD));
  });
  // The heel term leaves a negative heel angle positive; Cp, LCB and the
  // hull area come back as they were.
  pPD->dHeelAngle = kelvaron::dHeelMagnitude(pPD->dHeelAngle);
  kelvaron::ReplaceFile(StageFiles(), "optimum.prn",
                        kelvaron::FormatOptimum(oGrid));
  StageConsole()->Out(kelvaron::FormatReport(oGrid));
}
