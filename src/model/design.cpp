// One design's total at the optimizer's Froude number, from the record as
// read: the steps of a run's prediction, each the model's own function.
#include <kelvaron/design.h>
#include <kelvaron/speed.h>

namespace kelvaron {

DesignTotal ComputeDesignTotal(const Project &oAsRead) {
  const HullCheck oCheck = CheckHull(ToMetric(oAsRead));
  DesignTotal oTotal;
  oTotal.nCode = oCheck.nCode;
  oTotal.dFroude = dOptimizerFroude(oCheck.oCompleted.dBoatSpeed);
  if (oCheck.nCode != 0) return oTotal;
  oTotal.dTotal = ResistanceAt(oCheck.oCompleted, oTotal.dFroude).dTotal;
  return oTotal;
}

DesignTotal ComputeDesignTotalAtSpeed(const Project &oAsRead, double dSpeed) {
  const HullCheck oCheck = CheckHull(ToMetric(oAsRead));
  DesignTotal oTotal;
  oTotal.nCode = oCheck.nCode;
  oTotal.bSpeedInRange =
      bFroudeAtSpeed(oCheck.oCompleted, dSpeed, &oTotal.dFroude);
  if (oCheck.nCode != 0 || !oTotal.bSpeedInRange) return oTotal;
  oTotal.dTotal = ResistanceAt(oCheck.oCompleted, oTotal.dFroude).dTotal;
  return oTotal;
}

}  // namespace kelvaron
