// The resistance at any speed for the page: the design's at BoatSpeed, a
// variant's at a speed in knots.
#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>
#include <kelvaron/speed.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "bindings.h"

namespace kelvaron_web {
namespace {

// Knots per unit of Froude number on the record's Lwl, sqrt(g Lwl) in
// knots; nan without a positive, finite Lwl.
double dKnotsPerFroude(const kelvaron::Project &oMetric) {
  if (!(oMetric.oHD.dLwl > 0.0) || !std::isfinite(oMetric.oHD.dLwl)) {
    return std::nan("");
  }
  return kelvaron::dMetresPerSecondToKnots(
      std::sqrt(kelvaron::dGravity * oMetric.oHD.dLwl));
}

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
  AppendKey(psOut, ",power");
  AppendNumber(psOut, oAt.oRow.dEffectivePower);
  AppendKey(psOut, ",measured");
  AppendBool(psOut, oAt.oError.bMeasured);
  AppendKey(psOut, ",rmsNewtons");
  AppendNumber(psOut, oAt.oError.dRmsNewtons);
  *psOut += '}';
}

}  // namespace

// The resistance of a metric record at a speed in knots (bKnots) or at a
// Froude number, with the conversion between the two on its Lwl: an
// object with "knotsPerFroude", "froude", and "point" or "error".
std::string sSpeedPointJson(const kelvaron::Project &oMetric, double dValue,
                            bool bKnots) {
  const double dPerFroude = dKnotsPerFroude(oMetric);
  std::string sOut = "{";
  AppendKey(&sOut, "knotsPerFroude");
  AppendNumber(&sOut, dPerFroude);
  AppendKey(&sOut, ",froude");
  AppendNumber(&sOut, bKnots ? dValue / dPerFroude : dValue);
  std::string sError;
  try {
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
    if (oCheck.nCode != 0) {
      sError = "the hull check refuses this design (code " +
               std::to_string(oCheck.nCode) + ")";
    } else {
      const kelvaron::SpeedPoint oAt =
          bKnots ? kelvaron::ResistanceAtSpeed(
                       oCheck.oCompleted,
                       kelvaron::dKnotsToMetresPerSecond(dValue))
                 : kelvaron::SpeedPointAtFroude(oCheck.oCompleted, dValue);
      AppendKey(&sOut, ",point");
      AppendSpeedPoint(&sOut, oAt);
    }
  } catch (const std::exception &oError) {
    sError = oError.what();
  }
  if (!sError.empty()) {
    AppendKey(&sOut, ",error");
    AppendString(&sOut, sError);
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
