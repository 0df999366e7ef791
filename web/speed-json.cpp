// The resistance at any speed for the page: the design's at BoatSpeed, a
// variant's at a speed in knots.
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "bindings.h"

namespace kelvaron_web {
namespace {

void AppendSpeedPoint(std::string *psOut, const kelvaron::SpeedPoint &oAt) {
  *psOut += '{';
  AppendKey(psOut, "froude");
  AppendNumber(psOut, oAt.oRow.dFroude);
  AppendKey(psOut, ",knots");
  AppendNumber(psOut, oAt.oRow.dSpeedKnots);
  AppendKey(psOut, ",speed");
  AppendNumber(psOut, oAt.oRow.dSpeed);
  AppendKey(psOut, ",total");
  AppendNumber(psOut, oAt.oRow.dTotal);
  AppendKey(psOut, ",powerKw");
  AppendNumber(psOut, kelvaron::dEffectivePowerKw(oAt.oRow));
  AppendKey(psOut, ",measured");
  AppendBool(psOut, oAt.oError.bMeasured);
  AppendKey(psOut, ",rmsNewtons");
  AppendNumber(psOut, oAt.oError.dRmsNewtons);
  *psOut += '}';
}

}  // namespace

// The resistance of a metric record at a speed in knots (bKnots) or at a
// Froude number, all from the model: "froude", the Froude number it takes
// for the speed on the record's Lwl (bFroudeAtSpeed; the value itself for
// a Froude number), and "point", or why there is none: the hull check's
// "code" and its console "message" when it refuses the design, "error"
// with the model's own words (SpeedOutOfRange's, a failed check's) when
// the design cannot be computed at that speed.
std::string sSpeedPointJson(const kelvaron::Project &oMetric, double dValue,
                            bool bKnots) {
  const double dSpeed = kelvaron::dKnotsToMetresPerSecond(dValue);
  double dFroude = dValue;
  if (bKnots) kelvaron::bFroudeAtSpeed(oMetric, dSpeed, &dFroude);
  std::string sOut = "{";
  AppendKey(&sOut, "froude");
  AppendNumber(&sOut, dFroude);
  try {
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
    if (oCheck.nCode != 0) {
      sOut += ",\"code\":" + std::to_string(oCheck.nCode) + ",";
      AppendKey(&sOut, "message");
      AppendString(&sOut, oCheck.sMessage);
    } else {
      const kelvaron::SpeedPoint oAt =
          bKnots ? kelvaron::ResistanceAtSpeed(oCheck.oCompleted, dSpeed)
                 : kelvaron::SpeedPointAtFroude(oCheck.oCompleted, dValue);
      AppendKey(&sOut, ",point");
      AppendSpeedPoint(&sOut, oAt);
    }
  } catch (const std::exception &oError) {
    AppendKey(&sOut, ",error");
    AppendString(&sOut, oError.what());
  }
  return sOut + '}';
}

}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// The resistance of a project text at dValue knots (bKnots 1) or at the
// Froude number dValue (bKnots 0): ResistanceAtSpeed or SpeedPointAtFroude
// on its metric record once it passes the hull check, as JSON (see
// sSpeedPointJson).
KELVARON_EXPORT const char *kelvaron_speed_point(const char *pchText,
                                                 int nLength, double dValue,
                                                 int bKnots) {
  const std::string_view sText(pchText,
                               static_cast<std::size_t>(std::max(0, nLength)));
  sJson = sSpeedPointJson(kelvaron::ToMetric(kelvaron::ParseProject(sText)),
                          dValue, bKnots != 0);
  return sJson.c_str();
}

}  // extern "C"
