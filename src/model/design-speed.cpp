// The design at a speed the designer names: the hull check, then the
// resistance there, or the words for why there is none.
#include <kelvaron/design.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "model/speed-at-froude.h"

namespace kelvaron {

DesignSpeed DesignAtSpeed(const Project &oMetric, double dValue, bool bKnots) {
  DesignSpeed oAt;
  const double dLwl = oMetric.oHD.dLwl;
  // The speed at Fn 1, sqrt(g Lwl), where the Lwl has one.
  oAt.dKnotsPerFroude =
      dLwl > 0.0 && std::isfinite(dLwl)
          ? dMetresPerSecondToKnots(dSpeedAtFroude(oMetric.oHD, 1.0))
          : std::numeric_limits<double>::quiet_NaN();
  oAt.dFroude = bKnots ? dValue / oAt.dKnotsPerFroude : dValue;
  try {
    const HullCheck oCheck = CheckHull(oMetric);
    if (oCheck.nCode != 0) {
      oAt.sRefusal = "the hull check refuses this design (code " +
                     std::to_string(oCheck.nCode) + ")";
      return oAt;
    }
    oAt.oPoint = bKnots ? ResistanceAtSpeed(oCheck.oCompleted,
                                            dKnotsToMetresPerSecond(dValue))
                        : SpeedPointAtFroude(oCheck.oCompleted, dValue);
    oAt.bComputed = true;
  } catch (const std::exception &oError) {
    oAt.sRefusal = oError.what();
  }
  return oAt;
}

}  // namespace kelvaron
