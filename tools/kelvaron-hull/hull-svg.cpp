// The lines drawing: the profile above, the waterplane below it, the body
// plan to the right, the bow marked and the values in a legend; metres,
// one scale for all three views.
#include <kelvaron/hull-report.h>
#include <kelvaron/pictures.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "hull-stability.h"

namespace kelvaron {
namespace {

constexpr double dMargin = 40.0;      // px around and between the views
constexpr double dDrawnLength = 640;  // px for the hull's length
constexpr double dLegendWidth = 260;
constexpr int nDrawnStations = 9;
// The GZ curve beside the lines, when there is one.
constexpr double dCurveWidth = 420;
constexpr double dCurveHeight = 340;

std::string sPx(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.2f", d + 0.0);
  return ach;
}

// The segments (x0 y0 z0 x1 y1 z1 ...) seen along one axis, drawn with
// coordinates nU and nV mapped to the page by (u - dU0) s + dLeft and
// dTop - (v - dV0) s.
std::string sPath(const std::vector<double> &adSegment, std::size_t nU,
                  std::size_t nV, double dScale, double dLeft, double dTop,
                  double dFlipV, const char *pchStyle) {
  if (adSegment.empty()) return "";
  std::string s = std::string("<path ") + pchStyle + " d=\"";
  for (std::size_t i = 0; i + 5 < adSegment.size(); i += 6) {
    s += "M" + sPx(dLeft + adSegment[i + nU] * dScale) + " " +
         sPx(dTop + dFlipV * adSegment[i + nV] * dScale) + "L" +
         sPx(dLeft + adSegment[i + 3 + nU] * dScale) + " " +
         sPx(dTop + dFlipV * adSegment[i + 3 + nV] * dScale);
  }
  return s + "\"/>\n";
}

std::string sText(double dX, double dY, const std::string &s,
                  const char *pchAnchor = "start") {
  return "<text x=\"" + sPx(dX) + "\" y=\"" + sPx(dY) + "\" text-anchor=\"" +
         pchAnchor + "\">" + svg::sEscape(s) + "</text>\n";
}

std::string sValue(const char *pchName, double d, const char *pchUnit) {
  char ach[80];
  std::snprintf(ach, sizeof ach, "%s = %.6g %s", pchName, d + 0.0, pchUnit);
  return ach;
}

}  // namespace

std::string HullSvg(const Hydrostatics &oHull, const HullLines &oLines,
                    const std::string &sTitle, const StabilityCurve *pCurve) {
  const double *pdLow = oLines.adLow, *pdHigh = oLines.adHigh;
  const double dLength = std::max(pdHigh[0] - pdLow[0], 1e-9);
  const double dScale = dDrawnLength / dLength;
  const double dHeight = (pdHigh[2] - pdLow[2]) * dScale;
  const double dBreadth = (pdHigh[1] - pdLow[1]) * dScale;
  // Page positions of x = 0 (mid-Lwl), the waterline in the profile, the
  // centre plane in the plan, the body plan's centre.
  const double dX0 = dMargin - pdLow[0] * dScale;
  const double dZ0 = dMargin + 20 + pdHigh[2] * dScale;
  const double dY0 = dMargin + 20 + dHeight + dMargin + pdHigh[1] * dScale;
  const double dBodyX = 2 * dMargin + dDrawnLength - pdLow[1] * dScale;
  const double dLinesWidth =
      3 * dMargin + dDrawnLength + std::max(dBreadth, dLegendWidth);
  const double dWidth =
      dLinesWidth + (pCurve != nullptr ? dCurveWidth + dMargin : 0.0);
  const double dPage =
      std::max(std::max(dMargin + 20 + dHeight + dMargin + dBreadth + dMargin,
                        dZ0 - pdLow[2] * dScale + 20 + 16 * 14 + dMargin),
               pCurve != nullptr ? 2 * dMargin + dCurveHeight : 0.0);
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      sPx(dWidth) + "\" height=\"" + sPx(dPage) + "\" viewBox=\"0 0 " +
      sPx(dWidth) + " " + sPx(dPage) +
      "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  s += sText(dMargin, dMargin, sTitle);
  const char *pchHull = "fill=\"none\" stroke=\"black\" stroke-width=\"1\"";
  const char *pchWater = "fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1\"";
  // Profile: x to the right (bow right), z up.
  s += sPath(oLines.adProfile, 0, 2, dScale, dX0, dZ0, -1.0, pchHull);
  s += "<line x1=\"" + sPx(dX0 + pdLow[0] * dScale) + "\" y1=\"" + sPx(dZ0) +
       "\" x2=\"" + sPx(dX0 + pdHigh[0] * dScale) + "\" y2=\"" + sPx(dZ0) +
       "\" " + pchWater + " stroke-dasharray=\"6 3\"/>\n";
  // Waterplane: x to the right, port (+y) up.
  s += sPath(oLines.adWaterline, 0, 1, dScale, dX0, dY0, -1.0, pchWater);
  // Body plan: port to the right, z up, the waterline dashed.
  for (const std::vector<double> &adSection : oLines.aadSection) {
    s += sPath(adSection, 1, 2, dScale, dBodyX, dZ0, -1.0, pchHull);
  }
  s += "<line x1=\"" + sPx(dBodyX + pdLow[1] * dScale) + "\" y1=\"" + sPx(dZ0) +
       "\" x2=\"" + sPx(dBodyX + pdHigh[1] * dScale) + "\" y2=\"" + sPx(dZ0) +
       "\" " + pchWater + " stroke-dasharray=\"6 3\"/>\n";
  // The bow: an arrow at the forward end of the profile.
  const double dBow = dX0 + pdHigh[0] * dScale;
  s += "<path d=\"M" + sPx(dBow + 4) + " " + sPx(dZ0 - 6) + "L" +
       sPx(dBow + 16) + " " + sPx(dZ0) + "L" + sPx(dBow + 4) + " " +
       sPx(dZ0 + 6) + "Z\" fill=\"#d62728\"/>\n";
  s += sText(dBow, dZ0 - 12, "bow", "end");
  s += sText(dMargin, dZ0 - pdLow[2] * dScale + 14, "profile");
  s += sText(dMargin, dY0 - pdLow[1] * dScale + 14, "waterplane");
  s += sText(dBodyX, dZ0 - pdLow[2] * dScale + 14, "body plan", "middle");
  const std::string asLegend[] = {sValue("Lwl", oHull.dLwl, "m"),
                                  sValue("Loa", oHull.dLoa, "m"),
                                  sValue("Bwl", oHull.dBwl, "m"),
                                  sValue("Boa", oHull.dBoa, "m"),
                                  sValue("Tc", oHull.dTc, "m"),
                                  sValue("Aw", oHull.dAw, "m2"),
                                  sValue("Cp", oHull.dCp, ""),
                                  sValue("LCB", oHull.dLcb, "% Lwl"),
                                  sValue("DisplV", oHull.dDisplV, "m3"),
                                  sValue("WettedArea", oHull.dWettedArea, "m2"),
                                  sValue("Cb", oHull.dCb, ""),
                                  sValue("Cm", oHull.dCm, ""),
                                  sValue("Cw", oHull.dCw, ""),
                                  sValue("LCF", oHull.dLcf, "% Lwl")};
  double dLine = dZ0 - pdLow[2] * dScale + 40;
  for (const std::string &sLine : asLegend) {
    s += sText(2 * dMargin + dDrawnLength, dLine, sLine);
    dLine += 14;
  }
  if (pCurve != nullptr) {
    s += StabilitySvgGroup(*pCurve, dLinesWidth, dMargin, dCurveWidth,
                           dCurveHeight);
  }
  return s + "</svg>\n";
}

std::string HullLinesSvg(const HullMesh &oMesh, const HullFrame &oFrame,
                         const Hydrostatics &oHull, const std::string &sTitle,
                         const StabilityCurve *pCurve) {
  return HullSvg(oHull, ComputeHullLines(oMesh, oFrame, oHull, nDrawnStations),
                 sTitle, pCurve);
}

}  // namespace kelvaron
