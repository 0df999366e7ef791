// A hull's stability for the page: the GZ curve of the mesh held, floating
// as the hull's fields say and heeled from 0 to 180 degrees as
// kelvaron-hull --heel 0:180:5 heels it, with the tool's section, figures
// and drawing.
#include <kelvaron/hydrostatics.h>
#include <kelvaron/number-list.h>
#include <kelvaron/stability-report.h>
#include <kelvaron/stability.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "hull-held.h"
#include "json.h"

namespace kelvaron_web {
namespace {

// The page's heel angles, the tool's list.
constexpr const char *pchPageHeel = "0:180:5";

const char *pchFaultKind(kelvaron::HeelFault nFault) {
  switch (nFault) {
    case kelvaron::HeelFault::kFlooded:
      return "flooded";
    case kelvaron::HeelFault::kNoFloat:
      return "sinks";
    case kelvaron::HeelFault::kNoTrim:
      return "no-trim";
    case kelvaron::HeelFault::kSurface:
      return "surface";
    case kelvaron::HeelFault::kBadAngle:
      return "bad-angle";
    case kelvaron::HeelFault::kNone:
      break;
  }
  return "";
}

// The centre of gravity from the fields' texts into *pOptions; "" or why
// it cannot be used.
std::string sCentreOfGravity(const std::string &sVcg, const std::string &sLcg,
                             kelvaron::StabilityOptions *pOptions) {
  if (sVcg.empty()) {
    return "no VCG: give the centre of gravity's height on the file's up "
           "axis, in the file's frame and units";
  }
  if (!kelvaron::bCoordinateText(sVcg, &pOptions->dVcg)) {
    return "the VCG '" + sVcg +
           "' is not a number: give the centre of gravity's height on the "
           "file's up axis, in the file's frame and units (as kelvaron-hull "
           "--vcg takes it)";
  }
  pOptions->bLcgGiven = !sLcg.empty();
  if (pOptions->bLcgGiven &&
      !kelvaron::bCoordinateText(sLcg, &pOptions->dLcg)) {
    return "the LCG '" + sLcg +
           "' is not a number: give the centre of gravity's position on the "
           "file's forward axis, in the file's frame and units (as "
           "kelvaron-hull --lcg takes it), or none for the upright LCB";
  }
  return "";
}

void AppendCurve(std::string *psOut, const kelvaron::StabilityCurve &oCurve,
                 const kelvaron::HullFrame &oFrame,
                 const kelvaron::StabilityOptions &oOptions) {
  const std::string sSection =
      kelvaron::FormatStability(oCurve, oFrame, oOptions);
  AppendKey(psOut, "section");
  AppendString(psOut, sSection);
  // The section's second line, "GZ=...", without its line end.
  const std::size_t nFrom = sSection.find('\n') + 1;
  AppendKey(psOut, ",gz");
  AppendString(psOut,
               sSection.substr(nFrom, sSection.find('\n', nFrom) - nFrom));
  AppendKey(psOut, ",figures");
  *psOut += '[';
  const std::string sFigures = kelvaron::FormatStabilityFigures(oCurve);
  for (std::size_t n = 0; n < sFigures.size();) {
    const std::size_t nEnd = sFigures.find('\n', n);
    *psOut += n == 0 ? "" : ",";
    AppendString(psOut, sFigures.substr(n + 2, nEnd - n - 2));  // no "; "
    n = nEnd + 1;
  }
  *psOut += ']';
  AppendKey(psOut, ",faults");
  *psOut += '[';
  bool bFirst = true;
  for (const kelvaron::HeelPoint &o : oCurve.aoPoints) {
    if (o.nFault == kelvaron::HeelFault::kNone) continue;
    *psOut += bFirst ? "{" : ",{";
    bFirst = false;
    AppendKey(psOut, "heel");
    AppendNumber(psOut, o.dHeel);
    AppendKey(psOut, ",kind");
    AppendString(psOut, pchFaultKind(o.nFault));
    AppendKey(psOut, ",message");
    AppendString(psOut, o.sMessage);
    *psOut += '}';
  }
  *psOut += ']';
  AppendKey(psOut, ",svg");
  AppendString(
      psOut, kelvaron::StabilitySvg(oCurve, "GZ curve of " + sHullNameHeld()));
}

std::string sStabilityJson(const std::string &sBy, double dValue,
                           const std::string &sUnits,
                           const std::string &sForward, const std::string &sUp,
                           bool bHalf, const std::string &sVcg,
                           const std::string &sLcg) {
  kelvaron::HullFrame oFrame;
  kelvaron::StabilityOptions oOptions;
  std::string sError = sHullFrameOf(sUnits, sForward, sUp, bHalf, &oFrame);
  if (HullMeshHeld().anTriangle.empty()) {
    sError = "no hull file has been read";
  } else if (sError.empty() && !std::isfinite(dValue)) {
    sError = "the " + sBy + " is no number";
  } else if (sError.empty()) {
    sError = sCentreOfGravity(sVcg, sLcg, &oOptions);
  }
  std::string sOut = "{";
  if (sError.empty()) {
    oOptions.adHeel = kelvaron::ParseHeelList(pchPageHeel).adValue;
    const kelvaron::StabilityCurve oCurve = kelvaron::ComputeStability(
        HullMeshHeld(), oFrame, HullFloatOf(sBy, dValue), oOptions);
    if (oCurve.nFault != kelvaron::HullFault::kNone) {
      sError = "'" + sHullNameHeld() +
               "' gives no stability curve: " + oCurve.sMessage;
    } else {
      AppendCurve(&sOut, oCurve, oFrame, oOptions);
    }
  }
  if (!sError.empty()) {
    AppendKey(&sOut, "error");
    AppendString(&sOut, sError);
  }
  return sOut + "}";
}

}  // namespace
}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// The GZ curve of the hull last read (kelvaron_hull_read), floating at
// szBy dValue in the frame the texts name as kelvaron_hull_compute floats
// it, with the centre of gravity's texts szVcg and szLcg (empty: the
// upright LCB) in the file's frame and units: JSON with the [STABILITY]
// "section" as kelvaron-hull prints it for --heel 0:180:5, its "gz" line,
// the "figures" as lines, the "faults" (heel, kind, message) of the angles
// without a righting arm and the curve's "svg"; or "error".
KELVARON_EXPORT const char *kelvaron_stability_compute(
    const char *szBy, double dValue, const char *szUnits, const char *szForward,
    const char *szUp, int bHalf, const char *szVcg, const char *szLcg) {
  try {
    sJson = sStabilityJson(szBy, dValue, szUnits, szForward, szUp, bHalf != 0,
                           szVcg, szLcg);
  } catch (const std::exception &oError) {
    sJson = "{\"error\":";
    AppendString(&sJson, std::string("the stability cannot be computed: ") +
                             oError.what());
    sJson += '}';
  }
  return sJson.c_str();
}

}  // extern "C"
