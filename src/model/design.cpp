// One design's total at the optimizer's Froude number or at a speed, from
// the record as read: the steps of a run's prediction, each the model's own
// function, on one working copy of the record.
#include <kelvaron/design.h>
#include <kelvaron/speed.h>

#include "model/hull-check.h"
#include "model/resistance-table.h"

namespace kelvaron {

DesignTotal ComputeDesignTotal(const Project &oAsRead) {
  Project oCompleted = ToMetric(oAsRead);
  const char *pchMessage = "";
  double dLengthDispl = 0.0;
  DesignTotal oTotal;
  oTotal.nCode = nCompleteAndCheckHull(&oCompleted, &pchMessage, &dLengthDispl);
  oTotal.dFroude = dOptimizerFroude(oCompleted.dBoatSpeed);
  if (oTotal.nCode != 0) return oTotal;
  oTotal.dTotal = dCheckedTotalAt(oCompleted, oTotal.dFroude, dLengthDispl);
  return oTotal;
}

DesignTotal ComputeDesignTotalAtSpeed(const Project &oAsRead, double dSpeed) {
  Project oCompleted = ToMetric(oAsRead);
  const char *pchMessage = "";
  double dLengthDispl = 0.0;
  DesignTotal oTotal;
  oTotal.nCode = nCompleteAndCheckHull(&oCompleted, &pchMessage, &dLengthDispl);
  oTotal.bSpeedInRange = bFroudeAtSpeed(oCompleted, dSpeed, &oTotal.dFroude);
  if (oTotal.nCode != 0 || !oTotal.bSpeedInRange) return oTotal;
  oTotal.dTotal = dCheckedTotalAt(oCompleted, oTotal.dFroude, dLengthDispl);
  return oTotal;
}

}  // namespace kelvaron
