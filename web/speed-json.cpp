// The resistance at any speed for the page, from the model: the design's
// at BoatSpeed, a variant's at a speed in knots.
#include <kelvaron/design.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <algorithm>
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

std::string sDesignSpeedJson(const kelvaron::DesignSpeed &oAt) {
  std::string sOut = "{";
  AppendKey(&sOut, "froude");
  AppendNumber(&sOut, oAt.bComputed ? oAt.oPoint.oRow.dFroude : oAt.dFroude);
  if (oAt.bComputed) {
    AppendKey(&sOut, ",point");
    AppendSpeedPoint(&sOut, oAt.oPoint);
  } else {
    AppendKey(&sOut, ",refusal");
    AppendString(&sOut, oAt.sRefusal);
  }
  return sOut + '}';
}

}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// The resistance of a project text at dValue knots (bKnots 1) or at the
// Froude number dValue (bKnots 0): kelvaron::DesignAtSpeed on its metric
// record, as JSON (see sDesignSpeedJson).
KELVARON_EXPORT const char *kelvaron_speed_point(const char *pchText,
                                                 int nLength, double dValue,
                                                 int bKnots) {
  const std::string_view sText(pchText,
                               static_cast<std::size_t>(std::max(0, nLength)));
  sJson = sDesignSpeedJson(kelvaron::DesignAtSpeed(
      kelvaron::ToMetric(kelvaron::ParseProject(sText)), dValue, bKnots != 0));
  return sJson.c_str();
}

}  // extern "C"
