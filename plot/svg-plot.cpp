// Pictures of a run's results as self-contained SVG documents, from the
// result files or from the model's values through the files' own text.
#include "svg-plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

std::string sNum(const char *pchFormat, double dValue) {
  char szText[64];
  std::snprintf(szText, sizeof szText, pchFormat, dValue);
  return szText;
}

// Coordinates with two decimals: plenty for a screen, short in the file.
std::string sXY(double dX, double dY) {
  return sNum("%.2f", dX) + "," + sNum("%.2f", dY);
}

std::string sEscape(const std::string &sText) {
  std::string sOut;
  for (char ch : sText) {
    switch (ch) {
      case '&':
        sOut += "&amp;";
        break;
      case '<':
        sOut += "&lt;";
        break;
      case '>':
        sOut += "&gt;";
        break;
      case '"':
        sOut += "&quot;";
        break;
      case '\'':
        sOut += "&apos;";
        break;
      default:
        // Control characters are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') sOut += ch;
    }
  }
  return sOut;
}

// Tick labels without trailing noise: 0.0000001 steps never occur here.
std::string sTick(double dValue, double dStep) {
  if (std::fabs(dValue) < dStep * 1e-9) dValue = 0.0;
  int nDecimals = 0;
  for (double dS = dStep; nDecimals < 6 && std::fabs(dS - std::round(dS)) >
                                               1e-9 * std::max(1.0, dS);
       dS *= 10.0) {
    ++nDecimals;
  }
  char szFormat[16];
  std::snprintf(szFormat, sizeof szFormat, "%%.%df", nDecimals);
  return sNum(szFormat, dValue);
}

// A linear map from values to pixels.
struct Scale {
  double dFrom0, dFrom1, dTo0, dTo1;
  double operator()(double dValue) const {
    if (dFrom1 == dFrom0) return (dTo0 + dTo1) / 2.0;
    return dTo0 + (dValue - dFrom0) * (dTo1 - dTo0) / (dFrom1 - dFrom0);
  }
};

const char *const pchStyle =
    "<style>text{font-family:DejaVu Sans,Arial,sans-serif;font-size:13px;"
    "fill:#222}.axis{stroke:#222;stroke-width:1}.grid{stroke:#ddd;"
    "stroke-width:1}.title{font-size:17px;font-weight:bold}</style>\n";

std::string sHeader(int nWidth, int nHeight) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(nWidth) + "\" height=\"" + std::to_string(nHeight) +
         "\" viewBox=\"0 0 " + std::to_string(nWidth) + " " +
         std::to_string(nHeight) + "\">\n" + pchStyle +
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

std::string sText(double dX, double dY, const std::string &sContent,
                  const char *pchAnchor = "middle",
                  const std::string &sExtra = "") {
  return "<text x=\"" + sNum("%.2f", dX) + "\" y=\"" + sNum("%.2f", dY) +
         "\" text-anchor=\"" + pchAnchor + "\"" + sExtra + ">" +
         sEscape(sContent) + "</text>\n";
}

std::string sLine(double dX0, double dY0, double dX1, double dY1,
                  const char *pchClass) {
  return "<line x1=\"" + sNum("%.2f", dX0) + "\" y1=\"" + sNum("%.2f", dY0) +
         "\" x2=\"" + sNum("%.2f", dX1) + "\" y2=\"" + sNum("%.2f", dY1) +
         "\" class=\"" + pchClass + "\"/>\n";
}

double dFiniteOr0(double dValue) { return std::isfinite(dValue) ? dValue : 0; }

// Colour of a fraction 0..1 along a perceptually even map, dark to light.
std::string sColour(double dFraction) {
  static const int aanAnchor[][3] = {{68, 1, 84},
                                     {59, 82, 139},
                                     {33, 145, 140},
                                     {94, 201, 98},
                                     {253, 231, 37}};
  dFraction = std::min(1.0, std::max(0.0, dFraction));
  double dPos = dFraction * 4.0;
  int nLow = std::min(3, static_cast<int>(dPos));
  double dT = dPos - nLow;
  char szColour[8];
  int anRgb[3];
  for (int n = 0; n < 3; ++n) {
    anRgb[n] = static_cast<int>(
        std::lround(aanAnchor[nLow][n] +
                    dT * (aanAnchor[nLow + 1][n] - aanAnchor[nLow][n])));
  }
  std::snprintf(szColour, sizeof szColour, "#%02x%02x%02x", anRgb[0], anRgb[1],
                anRgb[2]);
  return szColour;
}

// Boat speed in knots at a Froude number, along the table's rows (speed is
// proportional to the Froude number; between rows and beyond the ends the
// nearest two rows give the line).
double dKnotsAt(const std::vector<DragRow> &aoRows, double dFroude) {
  if (aoRows.size() < 2) {
    return aoRows.empty() || aoRows[0].dFroude == 0.0
               ? 0.0
               : aoRows[0].dKnots * dFroude / aoRows[0].dFroude;
  }
  std::size_t n = 1;
  while (n + 1 < aoRows.size() && aoRows[n].dFroude < dFroude) ++n;
  const DragRow &oLow = aoRows[n - 1], &oHigh = aoRows[n];
  if (oHigh.dFroude == oLow.dFroude) return oLow.dKnots;
  return oLow.dKnots + (dFroude - oLow.dFroude) * (oHigh.dKnots - oLow.dKnots) /
                           (oHigh.dFroude - oLow.dFroude);
}

// The measured error's band, and its text where it stands on white.
const char *const pchBandColour = "#00a0c8";
const char *const pchBandInk = "#00627a";

// White text with a dark edge, readable on any colour of the pictures.
const char *const pchHaloStyle =
    " style=\"fill:white;font-weight:bold;paint-order:stroke;"
    "stroke:#222;stroke-width:3px\"";

}  // namespace

std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted) {
  if (!(dHigh > dLow) || !std::isfinite(dLow) || !std::isfinite(dHigh)) {
    double dBase = std::isfinite(dLow) ? dLow : 0.0;
    return {dBase, dBase + 1.0};
  }
  double dRaw = (dHigh - dLow) / std::max(1, nWanted);
  double dPower = std::pow(10.0, std::floor(std::log10(dRaw)));
  double dStep = dPower * 10.0;
  for (double dFactor : {1.0, 2.0, 5.0, 10.0}) {
    if (dPower * dFactor >= dRaw) {
      dStep = dPower * dFactor;
      break;
    }
  }
  std::vector<double> adTicks;
  double dFirst = std::floor(dLow / dStep + 1e-9) * dStep;
  double dLast = std::ceil(dHigh / dStep - 1e-9) * dStep;
  for (int n = 0; dFirst + n * dStep <= dLast + dStep * 1e-9 && n < 100; ++n) {
    adTicks.push_back(dFirst + n * dStep);
  }
  return adTicks;
}

std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle) {
  return sDragSvg(aoRows, sTitle, DesignMarks{});
}

std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks) {
  return sDragSvg(aoRows, sTitle, oMarks, MeasuredBand{});
}

std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand) {
  static const char *const apchName[6] = {"Hull friction",   "Keel friction",
                                          "Rudder friction", "Heeling",
                                          "Residuary",       "Roughness"};
  static const char *const apchColour[6] = {"#4e79a7", "#59a14f", "#9c755f",
                                            "#f28e2b", "#e15759", "#b07aa1"};
  const int nWidth = 960, nHeight = 600;
  const double dLeft = 90, dRight = nWidth - 100, dTop = 90,
               dBottom = nHeight - 70;

  // Stacked sums of the components, row by row.
  std::vector<std::vector<double>> aadStack;
  double dMaxKnots = 0.0, dLowN = 0.0, dHighN = 0.0, dMaxKw = 0.0;
  for (const DragRow &oRow : aoRows) {
    std::vector<double> adSum(7, 0.0);
    for (std::size_t n = 0; n < 6; ++n) {
      adSum[n + 1] = adSum[n] + dFiniteOr0(oRow.adComponent[n]);
      dLowN = std::min(dLowN, adSum[n + 1]);
      dHighN = std::max(dHighN, adSum[n + 1]);
    }
    aadStack.push_back(adSum);
    dMaxKnots = std::max(dMaxKnots, dFiniteOr0(oRow.dKnots));
    dLowN = std::min(dLowN, dFiniteOr0(oRow.dTotal));
    dHighN = std::max(dHighN, dFiniteOr0(oRow.dTotal));
    dMaxKw = std::max(dMaxKw, dFiniteOr0(oRow.dTotal * oRow.dSpeed / 1000.0));
  }
  // The rows the tank has runs at, with the RMS in newtons there; the axis
  // holds the band whole.
  std::vector<std::size_t> anBandRow;
  std::vector<double> adBandN;
  if (oBand.bKnown) {
    for (std::size_t n = 0; n < aoRows.size(); ++n) {
      const kelvaron::ResiduaryError oError =
          kelvaron::MeasuredResiduaryError(oBand.oMetric, aoRows[n].dFroude);
      if (!oError.bMeasured || !std::isfinite(oError.dRmsNewtons)) continue;
      anBandRow.push_back(n);
      adBandN.push_back(oError.dRmsNewtons);
      const double dTotal = dFiniteOr0(aoRows[n].dTotal);
      dLowN = std::min(dLowN, dTotal - oError.dRmsNewtons);
      dHighN = std::max(dHighN, dTotal + oError.dRmsNewtons);
    }
  }
  std::vector<double> adKnotTicks = NiceTicks(0.0, dMaxKnots, 8);
  std::vector<double> adNTicks = NiceTicks(dLowN, dHighN, 8);
  std::vector<double> adKwTicks = NiceTicks(0.0, dMaxKw, 8);
  Scale oX{adKnotTicks.front(), adKnotTicks.back(), dLeft, dRight};
  Scale oY{adNTicks.front(), adNTicks.back(), dBottom, dTop};
  Scale oYKw{adKwTicks.front(), adKwTicks.back(), dBottom, dTop};

  std::ostringstream oSvg;
  oSvg << sHeader(nWidth, nHeight);
  oSvg << sText(nWidth / 2.0, 28, sTitle, "middle", " class=\"title\"");

  // Grid and axes.
  for (double dTick : adNTicks) {
    oSvg << sLine(dLeft, oY(dTick), dRight, oY(dTick), "grid");
    oSvg << sText(dLeft - 8, oY(dTick) + 4,
                  sTick(dTick, adNTicks[1] - adNTicks[0]), "end");
  }
  for (double dTick : adKnotTicks) {
    oSvg << sLine(oX(dTick), dBottom, oX(dTick), dBottom + 5, "axis");
    oSvg << sText(oX(dTick), dBottom + 20,
                  sTick(dTick, adKnotTicks[1] - adKnotTicks[0]));
  }
  for (double dTick : adKwTicks) {
    oSvg << sLine(dRight, oYKw(dTick), dRight + 5, oYKw(dTick), "axis");
    oSvg << sText(dRight + 8, oYKw(dTick) + 4,
                  sTick(dTick, adKwTicks[1] - adKwTicks[0]), "start");
  }
  oSvg << sLine(dLeft, dBottom, dRight, dBottom, "axis")
       << sLine(dLeft, dTop, dRight, dTop, "axis")
       << sLine(dLeft, dTop, dLeft, dBottom, "axis")
       << sLine(dRight, dTop, dRight, dBottom, "axis");
  oSvg << sText((dLeft + dRight) / 2, dBottom + 45, "Boat speed (knots)");
  oSvg << sText(22, (dTop + dBottom) / 2, "Resistance (N)", "middle",
                " transform=\"rotate(-90 22 " +
                    sNum("%.2f", (dTop + dBottom) / 2) + ")\"");
  double dKwX = nWidth - 22;
  oSvg << sText(dKwX, (dTop + dBottom) / 2, "Effective power (kW)", "middle",
                " transform=\"rotate(90 " + sNum("%.2f", dKwX) + " " +
                    sNum("%.2f", (dTop + dBottom) / 2) + ")\"");
  // The Froude numbers of the table along the top, labelled every fifth.
  for (std::size_t n = 0; n < aoRows.size(); ++n) {
    double dX = oX(dFiniteOr0(aoRows[n].dKnots));
    bool bLabel = n % 5 == 0;
    oSvg << sLine(dX, dTop, dX, dTop - (bLabel ? 6 : 3), "axis");
    if (bLabel) oSvg << sText(dX, dTop - 10, sNum("%.3f", aoRows[n].dFroude));
  }
  oSvg << sText((dLeft + dRight) / 2, dTop - 30, "Froude number");

  // The stacked components, hull friction at the bottom.
  for (std::size_t nPart = 0; nPart < 6; ++nPart) {
    std::string sPoints;
    for (std::size_t n = 0; n < aoRows.size(); ++n) {
      sPoints +=
          sXY(oX(dFiniteOr0(aoRows[n].dKnots)), oY(aadStack[n][nPart + 1])) +
          " ";
    }
    for (std::size_t n = aoRows.size(); n-- > 0;) {
      sPoints +=
          sXY(oX(dFiniteOr0(aoRows[n].dKnots)), oY(aadStack[n][nPart])) + " ";
    }
    oSvg << "<polygon class=\"component\" fill=\"" << apchColour[nPart]
         << "\" fill-opacity=\"0.85\" points=\"" << sPoints << "\"/>\n";
  }
  std::string sTotal, sPower;
  for (const DragRow &oRow : aoRows) {
    double dX = oX(dFiniteOr0(oRow.dKnots));
    sTotal += sXY(dX, oY(dFiniteOr0(oRow.dTotal))) + " ";
    sPower +=
        sXY(dX, oYKw(dFiniteOr0(oRow.dTotal * oRow.dSpeed / 1000.0))) + " ";
  }
  oSvg << "<polyline id=\"total\" fill=\"none\" stroke=\"#000\" "
          "stroke-width=\"2.5\" points=\""
       << sTotal << "\"/>\n";
  oSvg << "<polyline id=\"power\" fill=\"none\" stroke=\"#555\" "
          "stroke-width=\"2\" stroke-dasharray=\"7 4\" points=\""
       << sPower << "\"/>\n";
  // The measured error over the total's line: a few newtons on an axis of
  // thousands is narrower than the line, and its edge shows it there.
  if (!anBandRow.empty()) {
    std::string sPoints;
    for (std::size_t n = 0; n < anBandRow.size(); ++n) {
      const DragRow &oRow = aoRows[anBandRow[n]];
      sPoints += sXY(oX(dFiniteOr0(oRow.dKnots)),
                     oY(dFiniteOr0(oRow.dTotal) + adBandN[n])) +
                 " ";
    }
    for (std::size_t n = anBandRow.size(); n-- > 0;) {
      const DragRow &oRow = aoRows[anBandRow[n]];
      sPoints += sXY(oX(dFiniteOr0(oRow.dKnots)),
                     oY(dFiniteOr0(oRow.dTotal) - adBandN[n])) +
                 " ";
    }
    const DragRow &oFirst = aoRows[anBandRow.front()];
    const DragRow &oLast = aoRows[anBandRow.back()];
    oSvg << "<polygon id=\"measured-band\" class=\"measured-band\" "
            "data-froude=\""
         << sNum("%.3f", oLast.dFroude) << "\" fill=\"" << pchBandColour
         << "\" fill-opacity=\"0.45\" stroke=\"" << pchBandColour
         << "\" stroke-width=\"1\" stroke-linejoin=\"round\" points=\""
         << sPoints << "\"><title>"
         << sEscape("measured RMS of the residuary regression: \u00b1" +
                    sNum("%.1f", adBandN.front()) + " N at Fn " +
                    sNum("%.3f", oFirst.dFroude) + " to \u00b1" +
                    sNum("%.1f", adBandN.back()) + " N at Fn " +
                    sNum("%.3f", oLast.dFroude))
         << "</title></polygon>\n";
  }

  // Beyond the validated range the regression extrapolates: shaded over the
  // curves, so that it shows on them as on the white above.
  if (!aoRows.empty() && aoRows.back().dFroude > dValidatedFroude) {
    double dX0 = std::max(
        dLeft,
        std::min(dRight, oX(dFiniteOr0(dKnotsAt(aoRows, dValidatedFroude)))));
    oSvg << "<rect id=\"beyond-range\" data-froude=\""
         << sNum("%.3f", dValidatedFroude) << "\" x=\"" << sNum("%.2f", dX0)
         << "\" y=\"" << sNum("%.2f", dTop) << "\" width=\""
         << sNum("%.2f", dRight - dX0) << "\" height=\""
         << sNum("%.2f", dBottom - dTop)
         << "\" fill=\"#5a6470\" fill-opacity=\"0.16\"/>\n";
    oSvg << sLine(dX0, dTop, dX0, dBottom, "axis");
    // The tank's runs stop here too: along the top, where the curves are
    // seldom, a strip in the band's colour says there is no band beyond.
    oSvg << "<g id=\"no-measured-data\" class=\"no-measured-data\" "
            "data-froude=\""
         << sNum("%.3f", dValidatedFroude) << "\"><title>"
         << "the towing-tank runs stop at Fn " << sNum("%.3f", dValidatedFroude)
         << ": no measured RMS beyond</title><rect x=\"" << sNum("%.2f", dX0)
         << "\" y=\"" << sNum("%.2f", dTop + 6) << "\" width=\""
         << sNum("%.2f", dRight - dX0) << "\" height=\"22.00\" fill=\""
         << pchBandColour << "\" fill-opacity=\"0.15\" stroke=\""
         << pchBandColour << "\" stroke-dasharray=\"4 3\"/>"
         << sText(dX0 + 10, dTop + 22, "no measured data", "start",
                  std::string(" style=\"fill:") + pchBandInk +
                      ";font-style:italic\"")
         << "</g>\n";
    oSvg << sText(dRight - 10, dTop + 46,
                  "Fn above " + sNum("%.2f", dValidatedFroude) +
                      ": beyond the validated range",
                  "end", " style=\"fill:#333;font-style:italic\"");
  }
  // The band's size at its end, the tank's fastest runs, where it is widest.
  if (!anBandRow.empty()) {
    const DragRow &oLast = aoRows[anBandRow.back()];
    const double dX = oX(dFiniteOr0(oLast.dKnots));
    const double dY = oY(dFiniteOr0(oLast.dTotal) + adBandN.back());
    const std::string sStyle =
        std::string(" style=\"fill:") + pchBandInk + "\"";
    oSvg << sText(dX - 8, dY - 24, "measured RMS", "end", sStyle)
         << sText(dX - 8, dY - 8,
                  "\u00b1" + sNum("%.1f", adBandN.back()) + " N", "end",
                  sStyle);
  }
  // The design's Froude number, the one the optimizer works at.
  if (oMarks.bKnown) {
    double dX = oX(oMarks.dKnots);
    oSvg << "<g id=\"design-froude\" data-froude=\""
         << sNum("%.3f", oMarks.dFroude) << "\" data-knots=\""
         << sNum("%.2f", oMarks.dKnots) << "\" data-total=\""
         << sNum("%.1f", oMarks.dTotal) << "\">"
         << "<line x1=\"" << sNum("%.2f", dX) << "\" y1=\""
         << sNum("%.2f", dTop) << "\" x2=\"" << sNum("%.2f", dX) << "\" y2=\""
         << sNum("%.2f", dBottom)
         << "\" stroke=\"#ff2d55\" stroke-width=\"2\" "
            "stroke-dasharray=\"5 3\"/>"
         << "<circle cx=\"" << sNum("%.2f", dX) << "\" cy=\""
         << sNum("%.2f", oY(dFiniteOr0(oMarks.dTotal)))
         << "\" r=\"5\" fill=\"#ff2d55\" stroke=\"white\" "
            "stroke-width=\"1.5\"/></g>\n";
    bool bLeftHalf = dX < (dLeft + dRight) / 2;
    oSvg << sText(dX + (bLeftHalf ? 8 : -8), dBottom - 12,
                  "design Fn " + sNum("%.3f", oMarks.dFroude) + ", " +
                      sNum("%.2f", oMarks.dKnots) +
                      " knots: " + sNum("%.1f", oMarks.dTotal) + " N",
                  bLeftHalf ? "start" : "end", pchHaloStyle);
  }

  // Legend in the upper left, where the curves are low.
  double dLegendX = dLeft + 16, dLegendY = dTop + 14;
  oSvg << "<rect x=\"" << sNum("%.2f", dLegendX - 8) << "\" y=\""
       << sNum("%.2f", dLegendY - 10)
       << "\" width=\"250\" height=\"198\" fill=\"white\" "
          "fill-opacity=\"0.9\" stroke=\"#999\"/>\n";
  for (int nPart = 5; nPart >= 0; --nPart) {
    double dY = dLegendY + 20.0 * (5 - nPart);
    oSvg << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
         << sNum("%.2f", dY) << "\" width=\"18\" height=\"12\" fill=\""
         << apchColour[nPart] << "\"/>\n";
    oSvg << sText(dLegendX + 26, dY + 11, apchName[nPart], "start");
  }
  double dY = dLegendY + 126;
  oSvg << "<line x1=\"" << sNum("%.2f", dLegendX) << "\" y1=\""
       << sNum("%.2f", dY) << "\" x2=\"" << sNum("%.2f", dLegendX + 18)
       << "\" y2=\"" << sNum("%.2f", dY)
       << "\" stroke=\"#000\" stroke-width=\"2.5\"/>\n";
  oSvg << sText(dLegendX + 26, dY + 5, "Total resistance (N)", "start");
  dY += 20;
  oSvg << "<line x1=\"" << sNum("%.2f", dLegendX) << "\" y1=\""
       << sNum("%.2f", dY) << "\" x2=\"" << sNum("%.2f", dLegendX + 18)
       << "\" y2=\"" << sNum("%.2f", dY)
       << "\" stroke=\"#555\" stroke-width=\"2\" stroke-dasharray=\"7 4\"/>\n";
  oSvg << sText(dLegendX + 26, dY + 5, "Effective power (kW, right)", "start");
  dY += 20;
  if (oBand.bKnown) {
    oSvg << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
         << sNum("%.2f", dY - 6) << "\" width=\"18\" height=\"12\" fill=\""
         << pchBandColour << "\" fill-opacity=\"0.45\" stroke=\""
         << pchBandColour << "\"/>\n";
    oSvg << sText(dLegendX + 26, dY + 5, "Measured RMS of residuary (\u00b1N)",
                  "start");
  } else {
    oSvg << sText(dLegendX, dY + 5, "No measured band: displacement unknown",
                  "start", " style=\"font-style:italic\"");
  }
  oSvg << "</svg>\n";
  return oSvg.str();
}

std::string sOptimumSvg(const OptimumGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle) {
  return sOptimumSvg(oGrid, oDesign, sTitle, DesignMarks{});
}

std::string sOptimumSvg(const OptimumGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle, const DesignMarks &oMarks) {
  const int nWidth = 960, nHeight = 660;
  const double dLeft = 90, dRight = nWidth - 190, dTop = 80,
               dBottom = nHeight - 70;
  const std::size_t nCps = oGrid.adCp.size(), nLcbs = oGrid.adLcb.size();

  double dLow = 0.0, dHigh = 0.0;
  bool bAny = false;
  for (const auto &adRow : oGrid.aadTotal) {
    for (double dTotal : adRow) {
      if (!std::isfinite(dTotal)) continue;
      dLow = bAny ? std::min(dLow, dTotal) : dTotal;
      dHigh = bAny ? std::max(dHigh, dTotal) : dTotal;
      bAny = true;
    }
  }
  // Cells are centred on the grid points, half a step beyond the ends.
  auto HalfStep = [](const std::vector<double> &adAxis) {
    return adAxis.size() > 1 ? std::fabs(adAxis[1] - adAxis[0]) / 2.0 : 0.5;
  };
  const double dLcbHalf = HalfStep(oGrid.adLcb);
  const double dCpHalf = HalfStep(oGrid.adCp);
  const double dLcbMin =
      *std::min_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) - dLcbHalf;
  const double dLcbMax =
      *std::max_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) + dLcbHalf;
  const double dCpMin =
      *std::min_element(oGrid.adCp.begin(), oGrid.adCp.end()) - dCpHalf;
  const double dCpMax =
      *std::max_element(oGrid.adCp.begin(), oGrid.adCp.end()) + dCpHalf;
  Scale oX{dLcbMin, dLcbMax, dLeft, dRight};
  Scale oY{dCpMin, dCpMax, dBottom, dTop};
  auto Fraction = [&](double dTotal) {
    return dHigh > dLow ? (dTotal - dLow) / (dHigh - dLow) : 0.5;
  };

  std::ostringstream oSvg;
  oSvg << sHeader(nWidth, nHeight);
  oSvg << sText((dLeft + dRight) / 2, 28, sTitle, "middle", " class=\"title\"");
  std::size_t nBestCp = 0, nBestLcb = 0;
  const bool bBest = bFindMinimum(oGrid, &nBestCp, &nBestLcb);
  if (oMarks.bKnown) {
    // The grid holds at one speed: the title says which.
    std::string sLine = "at Froude number " + sNum("%.3f", oMarks.dFroude) +
                        ", " + sNum("%.2f", oMarks.dKnots) + " knots";
    if (bBest) {
      const double dBest = oGrid.aadTotal[nBestCp][nBestLcb];
      sLine += ": design " + sNum("%.1f", oMarks.dTotal) + " N, lowest " +
               sNum("%.1f", dBest) + " N";
      if (oMarks.dTotal != 0.0 && std::isfinite(oMarks.dTotal)) {
        sLine += ", saving " +
                 sNum("%.1f", (oMarks.dTotal - dBest) / oMarks.dTotal * 100.0) +
                 " %";
      }
    }
    oSvg << "<text id=\"saving\" x=\"" << sNum("%.2f", (dLeft + dRight) / 2)
         << "\" y=\"54.00\" text-anchor=\"middle\">" << sEscape(sLine)
         << "</text>\n";
  }
  for (std::size_t nI = 0; nI < nCps; ++nI) {
    for (std::size_t nJ = 0; nJ < nLcbs; ++nJ) {
      double dTotal = oGrid.aadTotal[nI][nJ];
      double dX0 = oX(oGrid.adLcb[nJ] - dLcbHalf);
      double dX1 = oX(oGrid.adLcb[nJ] + dLcbHalf);
      double dY0 = oY(oGrid.adCp[nI] + dCpHalf);
      double dY1 = oY(oGrid.adCp[nI] - dCpHalf);
      oSvg << "<rect class=\"cell\" x=\"" << sNum("%.2f", std::min(dX0, dX1))
           << "\" y=\"" << sNum("%.2f", std::min(dY0, dY1)) << "\" width=\""
           << sNum("%.2f", std::fabs(dX1 - dX0) + 0.4) << "\" height=\""
           << sNum("%.2f", std::fabs(dY1 - dY0) + 0.4) << "\" fill=\""
           << (std::isfinite(dTotal) ? sColour(Fraction(dTotal))
                                     : std::string("#cccccc"))
           << "\"><title>Cp " << sNum("%.4f", oGrid.adCp[nI]) << ", LCB "
           << sNum("%.2f", oGrid.adLcb[nJ]) << " %: " << sNum("%.1f", dTotal)
           << " N</title></rect>\n";
    }
  }
  // Axes: LCB across, Cp up.
  std::vector<double> adLcbTicks = NiceTicks(dLcbMin, dLcbMax, 8);
  std::vector<double> adCpTicks = NiceTicks(dCpMin, dCpMax, 8);
  for (double dTick : adLcbTicks) {
    if (dTick < dLcbMin - 1e-9 || dTick > dLcbMax + 1e-9) continue;
    oSvg << sLine(oX(dTick), dBottom, oX(dTick), dBottom + 5, "axis");
    oSvg << sText(oX(dTick), dBottom + 20,
                  sTick(dTick, adLcbTicks[1] - adLcbTicks[0]));
  }
  for (double dTick : adCpTicks) {
    if (dTick < dCpMin - 1e-9 || dTick > dCpMax + 1e-9) continue;
    oSvg << sLine(dLeft - 5, oY(dTick), dLeft, oY(dTick), "axis");
    oSvg << sText(dLeft - 8, oY(dTick) + 4,
                  sTick(dTick, adCpTicks[1] - adCpTicks[0]), "end");
  }
  oSvg << "<rect x=\"" << dLeft << "\" y=\"" << dTop << "\" width=\""
       << dRight - dLeft << "\" height=\"" << dBottom - dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  oSvg << sText((dLeft + dRight) / 2, dBottom + 45,
                "LCB position (% Lwl from half its length, aft negative)");
  oSvg << sText(24, (dTop + dBottom) / 2, "Prismatic coefficient Cp", "middle",
                " transform=\"rotate(-90 24 " +
                    sNum("%.2f", (dTop + dBottom) / 2) + ")\"");

  // Colour scale.
  const double dBarX = dRight + 40, dBarWidth = 22;
  const int nSteps = 64;
  for (int n = 0; n < nSteps; ++n) {
    double dY0 = dBottom - (dBottom - dTop) * (n + 1) / nSteps;
    oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\""
         << sNum("%.2f", dY0) << "\" width=\"" << dBarWidth << "\" height=\""
         << sNum("%.2f", (dBottom - dTop) / nSteps + 0.5) << "\" fill=\""
         << sColour((n + 0.5) / nSteps) << "\"/>\n";
  }
  oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\"" << dTop
       << "\" width=\"" << dBarWidth << "\" height=\"" << dBottom - dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  if (bAny) {
    Scale oBar{dLow, dHigh, dBottom, dTop};
    std::vector<double> adTicks = NiceTicks(dLow, dHigh, 6);
    for (double dTick : adTicks) {
      if (dTick < dLow - 1e-9 || dTick > dHigh + 1e-9) continue;
      double dY = oBar(dTick);
      oSvg << sLine(dBarX + dBarWidth, dY, dBarX + dBarWidth + 5, dY, "axis");
      oSvg << sText(dBarX + dBarWidth + 8, dY + 4,
                    sTick(dTick, adTicks[1] - adTicks[0]), "start");
    }
  }
  oSvg << sText(dBarX + dBarWidth / 2, dTop - 12, "Total (N)");

  // The lowest total, and the design's own form.
  if (bBest) {
    double dX = oX(oGrid.adLcb[nBestLcb]), dY = oY(oGrid.adCp[nBestCp]);
    oSvg << "<circle id=\"optimum\" data-cp=\""
         << sNum("%.4f", oGrid.adCp[nBestCp]) << "\" data-lcb=\""
         << sNum("%.2f", oGrid.adLcb[nBestLcb]) << "\" data-total=\""
         << sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) << "\" cx=\""
         << sNum("%.2f", dX) << "\" cy=\"" << sNum("%.2f", dY)
         << "\" r=\"7\" fill=\"none\" stroke=\"white\" stroke-width=\"3\"/>\n";
    std::string sLabel = "lowest " +
                         sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) +
                         " N at Cp " + sNum("%.4f", oGrid.adCp[nBestCp]) +
                         ", LCB " + sNum("%.2f", oGrid.adLcb[nBestLcb]) + " %";
    bool bLeftHalf = dX < (dLeft + dRight) / 2;
    double dLabelY = dY < dTop + 30 ? dY + 24 : dY - 12;
    oSvg << sText(dX + (bLeftHalf ? 12 : -12), dLabelY, sLabel,
                  bLeftHalf ? "start" : "end", pchHaloStyle);
  }
  if (oDesign.bKnown) {
    double dX = oX(oDesign.dLcb), dY = oY(oDesign.dCp);
    oSvg << "<g id=\"design\" data-cp=\"" << sNum("%.4f", oDesign.dCp)
         << "\" data-lcb=\"" << sNum("%.2f", oDesign.dLcb) << "\""
         << (oMarks.bKnown
                 ? " data-total=\"" + sNum("%.1f", oMarks.dTotal) + "\""
                 : std::string())
         << " stroke=\"#ff2d55\" stroke-width=\"3\">"
         << "<line x1=\"" << sNum("%.2f", dX - 8) << "\" y1=\""
         << sNum("%.2f", dY - 8) << "\" x2=\"" << sNum("%.2f", dX + 8)
         << "\" y2=\"" << sNum("%.2f", dY + 8) << "\"/><line x1=\""
         << sNum("%.2f", dX - 8) << "\" y1=\"" << sNum("%.2f", dY + 8)
         << "\" x2=\"" << sNum("%.2f", dX + 8) << "\" y2=\""
         << sNum("%.2f", dY - 8) << "\"/></g>\n";
    bool bLeftHalf = dX < (dLeft + dRight) / 2;
    std::string sLabel = "design: Cp " + sNum("%.4f", oDesign.dCp) + ", LCB " +
                         sNum("%.2f", oDesign.dLcb) + " %";
    if (oMarks.bKnown) sLabel += ": " + sNum("%.1f", oMarks.dTotal) + " N";
    oSvg << sText(dX + (bLeftHalf ? 12 : -12), dY + 22, sLabel,
                  bLeftHalf ? "start" : "end", pchHaloStyle);
  }
  oSvg << "</svg>\n";
  return oSvg.str();
}

std::string sDragTitle(const std::string &sName) {
  return "Calm-water resistance" + (sName.empty() ? "" : " of " + sName);
}

std::string sOptimumTitle(const std::string &sName) {
  return "Total resistance by Cp and LCB" +
         (sName.empty() ? "" : " of " + sName);
}

DesignPoint DesignOf(const kelvaron::Project &oAsRead) {
  if (oAsRead.oHD.dCp == 0.0) return DesignPoint{false, 0.0, 0.0};
  return DesignPoint{true, oAsRead.oHD.dCp, oAsRead.oHD.dLcb};
}

DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid) {
  DesignMarks oMarks;
  try {
    const kelvaron::ResistanceRow oRow =
        kelvaron::ResistanceAt(oMetric, oGrid.dFroude);
    oMarks = DesignMarks{true, oGrid.dFroude, oRow.dSpeedKnots, oRow.dTotal};
  } catch (const kelvaron::CheckFailure &) {
    // A hull the formulas refuse has no marks; the pictures go without.
  }
  return oMarks;
}

DesignMarks MarksOf(const kelvaron::Project &oAsRead) {
  try {
    const kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(oAsRead));
    if (oCheck.nCode != 0) return DesignMarks{};
    return MarksOf(oCheck.oCompleted,
                   kelvaron::SearchOptimum(oCheck.oCompleted));
  } catch (const kelvaron::CheckFailure &) {
    return DesignMarks{};
  }
}

MeasuredBand BandOf(const kelvaron::Project &oMetric) {
  const double dMass = oMetric.oHD.dDisplMass;
  return MeasuredBand{dMass > 0.0 && std::isfinite(dMass), oMetric};
}

std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks) {
  return sDragSvgOf(oTable, sName, oMarks, MeasuredBand{});
}

std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand) {
  std::vector<DragRow> aoRows;
  std::string sError;
  // The model's own text always reads back.
  bParseDrag(kelvaron::FormatDrag(oTable), "drag.prn", &aoRows, &sError);
  return sDragSvg(aoRows, sDragTitle(sName), oMarks, oBand);
}

std::string sOptimumSvgOf(const kelvaron::OptimumGrid &oGrid,
                          const DesignPoint &oDesign, const std::string &sName,
                          const DesignMarks &oMarks) {
  OptimumGrid oRead;
  std::string sError;
  bParseOptimum(kelvaron::FormatOptimum(oGrid), "optimum.prn", &oRead, &sError);
  return sOptimumSvg(oRead, oDesign, sOptimumTitle(sName), oMarks);
}
