// The drag picture: the components stacked against boat speed, the total
// with its measured band, the power, the design, other designs' totals.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "drag-curves.h"
#include "drag-frame.h"
#include "label-place.h"
#include "svg-plot.h"
#include "svg-writer.h"

using kelvaron::ResistanceRow;
using svg::dFiniteOr0;
using svg::sLine;
using svg::sNum;
using svg::sText;
using svg::sXY;

namespace {

const char *const apchComponentColour[] = {"#4e79a7", "#59a14f", "#9c755f",
                                           "#f28e2b", "#e15759", "#b07aa1"};
static_assert(nComponents == sizeof apchComponentColour / sizeof(char *),
              "a colour for each component");
// The other designs' totals, in turn; the first design's is black. Each
// stays apart from every fill it is drawn over and from the other lines
// (at least 90 apart in RGB), and is drawn on a white casing.
const char *const apchVariantColour[] = {"#7a00e6", "#ff1fc8", "#0033cc",
                                         "#a6e000", "#ffef00"};
constexpr std::size_t nVariantColours =
    sizeof apchVariantColour / sizeof(char *);

// The speed axis ends at the last row (bFull, at a round figure) or at
// dEnd; the other axes hold what is drawn up to Fn dFit whole.
DragFrame DragFrameOf(const DragData &oData, double dEnd, double dFit,
                      bool bFull) {
  DragFrame oF;
  double dLowN = 0.0, dHighN = 0.0, dMaxKw = 0.0, dMaxKnots = 0.0;
  double dMinKnots = HUGE_VAL;
  for (const DragPoint &oPoint : oData.oMain.aoPoints) {
    dMaxKnots = std::max(dMaxKnots, oPoint.dKnots);
    dMinKnots = std::min(dMinKnots, oPoint.dKnots);
    if (oPoint.dFroude > dFit + 1e-9) continue;
    for (double dSum : oPoint.adStack) {
      dLowN = std::min(dLowN, dSum);
      dHighN = std::max(dHighN, dSum);
    }
    const double dRms = oPoint.bMeasured ? oPoint.dRmsNewtons : 0.0;
    dLowN = std::min(dLowN, oPoint.dTotal - dRms);
    dHighN = std::max(dHighN, oPoint.dTotal + dRms);
    dMaxKw = std::max(dMaxKw, oPoint.dKw);
  }
  for (const DragCurve &oCurve : oData.aoVariants) {
    for (const DragPoint &oPoint : oCurve.aoPoints) {
      if (oPoint.dFroude > dFit + 1e-9) continue;
      dLowN = std::min(dLowN, oPoint.dTotal);
      dHighN = std::max(dHighN, oPoint.dTotal);
      dMaxKnots = std::max(dMaxKnots, oPoint.dKnots);
      dMinKnots = std::min(dMinKnots, oPoint.dKnots);
    }
  }
  // The speed axis starts at the round figure at or below the slowest
  // point, not at rest, where there are no data.
  if (!(dMinKnots >= 0.0) || !std::isfinite(dMinKnots)) dMinKnots = 0.0;
  if (bFull) {
    oF.adKnotTicks = NiceTicks(dMinKnots, dMaxKnots, 8);
    oF.dMaxKnots = oF.adKnotTicks.back();
  } else {
    oF.dMaxKnots = dEnd > 0.0 ? dEnd : 1.0;
    if (!(dMinKnots < oF.dMaxKnots)) dMinKnots = 0.0;
    for (double dTick : NiceTicks(dMinKnots, oF.dMaxKnots, 8)) {
      if (dTick <= oF.dMaxKnots * (1 + 1e-9)) oF.adKnotTicks.push_back(dTick);
    }
  }
  oF.adNTicks = NiceTicks(dLowN, dHighN, 8);
  oF.adKwTicks = NiceTicks(0.0, dMaxKw, 8);
  oF.oX = svg::Scale{oF.adKnotTicks.front(), oF.dMaxKnots, oF.dLeft, oF.dRight};
  oF.oY =
      svg::Scale{oF.adNTicks.front(), oF.adNTicks.back(), oF.dBottom, oF.dTop};
  oF.oYKw = svg::Scale{oF.adKwTicks.front(), oF.adKwTicks.back(), oF.dBottom,
                       oF.dTop};
  return oF;
}

// The step of a list of ticks, 1 for a single one.
double dStepOf(const std::vector<double> &adTicks) {
  return adTicks.size() > 1 ? adTicks[1] - adTicks[0] : 1.0;
}

// Grid, axes and their titles, and the Froude numbers of the rows along the
// top.
void DragAxes(std::ostringstream *pSvg, const DragFrame &oF,
              const std::vector<ResistanceRow> &aoRows) {
  std::ostringstream &oSvg = *pSvg;
  const std::vector<double> &adN = oF.adNTicks, &adKnot = oF.adKnotTicks,
                            &adKw = oF.adKwTicks;
  for (double dTick : adN) {
    oSvg << sLine(oF.dLeft, oF.oY(dTick), oF.dRight, oF.oY(dTick), "grid");
    oSvg << sText(oF.dLeft - 8, oF.oY(dTick) + 4,
                  svg::sTick(dTick, dStepOf(adN)), "end");
  }
  for (double dTick : adKnot) {
    oSvg << sLine(oF.oX(dTick), oF.dBottom, oF.oX(dTick), oF.dBottom + 5,
                  "axis");
    oSvg << sText(oF.oX(dTick), oF.dBottom + 20,
                  svg::sTick(dTick, dStepOf(adKnot)));
  }
  for (double dTick : adKw) {
    oSvg << sLine(oF.dRight, oF.oYKw(dTick), oF.dRight + 5, oF.oYKw(dTick),
                  "axis");
    oSvg << sText(oF.dRight + 8, oF.oYKw(dTick) + 4,
                  svg::sTick(dTick, dStepOf(adKw)), "start");
  }
  oSvg << sLine(oF.dLeft, oF.dBottom, oF.dRight, oF.dBottom, "axis")
       << sLine(oF.dLeft, oF.dTop, oF.dRight, oF.dTop, "axis")
       << sLine(oF.dLeft, oF.dTop, oF.dLeft, oF.dBottom, "axis")
       << sLine(oF.dRight, oF.dTop, oF.dRight, oF.dBottom, "axis");
  const double dMiddleY = (oF.dTop + oF.dBottom) / 2;
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dBottom + 45,
                "Boat speed (knots)");
  oSvg << sText(22, dMiddleY, "Resistance (N)", "middle",
                " transform=\"rotate(-90 22 " + sNum("%.2f", dMiddleY) + ")\"");
  double dKwX = nDragWidth - 22;
  oSvg << sText(dKwX, dMiddleY, "Effective power (kW)", "middle",
                " transform=\"rotate(90 " + sNum("%.2f", dKwX) + " " +
                    sNum("%.2f", dMiddleY) + ")\"");
  // The Froude numbers of the table along the top, labelled every fifth.
  for (std::size_t n = 0; n < aoRows.size(); ++n) {
    if (!bShown(oF, dFiniteOr0(aoRows[n].dSpeedKnots))) break;
    double dX = oF.oX(dFiniteOr0(aoRows[n].dSpeedKnots));
    bool bLabel = n % 5 == 0;
    oSvg << sLine(dX, oF.dTop, dX, oF.dTop - (bLabel ? 6 : 3), "axis");
    if (bLabel) {
      oSvg << sText(dX, oF.dTop - 10, sNum("%.3f", aoRows[n].dFroude));
    }
  }
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dTop - 30, "Froude number");
}

// The stacked components, hull friction at the bottom, then the total and
// the effective power.
void DragCurves(std::ostringstream *pSvg, const DragFrame &oF,
                const DragCurve &oCurve) {
  const std::vector<DragPoint> &aoPoints = oCurve.aoPoints;
  for (std::size_t nPart = 0; nPart < nComponents; ++nPart) {
    std::string sPoints;
    for (const DragPoint &oPoint : aoPoints) {
      sPoints +=
          sXY(oF.oX(oPoint.dKnots), oF.oY(oPoint.adStack[nPart + 1])) + " ";
    }
    for (std::size_t n = aoPoints.size(); n-- > 0;) {
      sPoints +=
          sXY(oF.oX(aoPoints[n].dKnots), oF.oY(aoPoints[n].adStack[nPart])) +
          " ";
    }
    *pSvg << "<polygon class=\"component\" fill=\""
          << apchComponentColour[nPart] << "\" fill-opacity=\"0.85\" points=\""
          << sPoints << "\"/>\n";
  }
  std::string sTotal, sPower;
  for (const DragPoint &oPoint : aoPoints) {
    double dX = oF.oX(oPoint.dKnots);
    sTotal += sXY(dX, oF.oY(oPoint.dTotal)) + " ";
    sPower += sXY(dX, oF.oYKw(oPoint.dKw)) + " ";
  }
  *pSvg << "<polyline id=\"total\" fill=\"none\" stroke=\"#000\" "
           "stroke-width=\"2.5\" stroke-linejoin=\"round\" points=\""
        << sTotal << "\"/>\n";
  *pSvg << "<polyline id=\"power\" fill=\"none\" stroke=\"#555\" "
           "stroke-width=\"2\" stroke-dasharray=\"7 4\" points=\""
        << sPower << "\"/>\n";
}

// The other designs' totals over the first's.
void DragVariants(std::ostringstream *pSvg, const DragFrame &oF,
                  const DragData &oData, const DragOptions &oOptions) {
  for (std::size_t n = 0; n < oData.aoVariants.size(); ++n) {
    std::string sPoints;
    for (const DragPoint &oPoint : oData.aoVariants[n].aoPoints) {
      sPoints += sXY(oF.oX(oPoint.dKnots), oF.oY(oPoint.dTotal)) + " ";
    }
    *pSvg << "<polyline fill=\"none\" stroke=\"white\" stroke-width=\"5.5\" "
             "stroke-linejoin=\"round\" points=\""
          << sPoints << "\"/>\n";
    *pSvg << "<polyline id=\"variant-" << n + 1
          << "\" class=\"variant\" data-name=\""
          << svg::sEscape(oOptions.aoVariants[n].sName)
          << "\" fill=\"none\" stroke=\""
          << apchVariantColour[n % nVariantColours]
          << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" points=\""
          << sPoints << "\"/>\n";
  }
}

// The table's own rows on the total: the model's curve passes through them.
void DragRows(std::ostringstream *pSvg, const DragFrame &oF,
              const std::vector<ResistanceRow> &aoRows) {
  *pSvg << "<g id=\"rows\" fill=\"#000\" stroke=\"white\" "
           "stroke-width=\"1\">";
  for (const ResistanceRow &oRow : aoRows) {
    const double dKnots = dFiniteOr0(oRow.dSpeedKnots);
    if (!bShown(oF, dKnots)) break;
    *pSvg << "<circle class=\"row\" data-froude=\""
          << sNum("%.3f", oRow.dFroude) << "\" cx=\""
          << sNum("%.2f", oF.oX(dKnots)) << "\" cy=\""
          << sNum("%.2f", oF.oY(dFiniteOr0(oRow.dTotal))) << "\" r=\"3\"/>";
  }
  *pSvg << "</g>\n";
}

// The measured error around the total, where the tank has runs: above the
// total from left to right, below it back.
void DragBand(std::ostringstream *pSvg, const DragFrame &oF,
              const DragCurve &oCurve) {
  std::vector<const DragPoint *> apoBand;
  for (const DragPoint &oPoint : oCurve.aoPoints) {
    if (oPoint.bMeasured) apoBand.push_back(&oPoint);
  }
  if (apoBand.empty()) return;
  std::string sPoints;
  for (const DragPoint *poPoint : apoBand) {
    sPoints += sXY(oF.oX(poPoint->dKnots),
                   oF.dBandY(poPoint->dTotal, poPoint->dRmsNewtons, 1)) +
               " ";
  }
  for (std::size_t n = apoBand.size(); n-- > 0;) {
    sPoints += sXY(oF.oX(apoBand[n]->dKnots),
                   oF.dBandY(apoBand[n]->dTotal, apoBand[n]->dRmsNewtons, -1)) +
               " ";
  }
  const DragPoint &oFirst = *apoBand.front(), &oLast = *apoBand.back();
  *pSvg << "<polygon id=\"measured-band\" class=\"measured-band\" "
           "data-froude=\""
        << sNum("%.3f", oLast.dFroude) << "\" fill=\"" << pchBandColour
        << "\" fill-opacity=\"0.45\" stroke=\"" << pchBandColour
        << "\" stroke-width=\"1\" stroke-linejoin=\"round\" points=\""
        << sPoints << "\"><title>"
        << svg::sEscape("measured RMS of the residuary regression: \u00b1" +
                        sNum("%.1f", oFirst.dRmsNewtons) + " N at Fn " +
                        sNum("%.3f", oFirst.dFroude) + " to \u00b1" +
                        sNum("%.1f", oLast.dRmsNewtons) + " N at Fn " +
                        sNum("%.3f", oLast.dFroude))
        << "</title></polygon>\n";
}

// A line of the legend, as the curve it names is drawn.
std::string sLegendLine(double dX, double dY, const std::string &sStroke) {
  return "<line x1=\"" + sNum("%.2f", dX) + "\" y1=\"" + sNum("%.2f", dY) +
         "\" x2=\"" + sNum("%.2f", dX + 18) + "\" y2=\"" + sNum("%.2f", dY) +
         "\" " + sStroke + "/>\n";
}

// Legend in the upper left, where the curves are low, as wide as its
// longest text; its box is given.
Box DragLegend(std::ostringstream *pSvg, const DragFrame &oF,
               const DragCurve &oCurve, bool bBandKnown,
               const DragOptions &oOptions) {
  const double dLegendX = oF.dLeft + 16, dLegendY = oF.dTop + 14;
  std::ostringstream oItems;
  for (std::size_t nPart = nComponents; nPart-- > 0;) {
    double dY = dLegendY + 20.0 * static_cast<double>(nComponents - 1 - nPart);
    oItems << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
           << sNum("%.2f", dY) << "\" width=\"18\" height=\"12\" fill=\""
           << apchComponentColour[nPart] << "\"/>\n";
    oItems << sText(dLegendX + 26, dY + 11, Component(nPart).pchLabel, "start");
  }
  double dY = dLegendY + 126;
  const bool bVariants = !oOptions.aoVariants.empty();
  oItems << sLegendLine(dLegendX, dY, "stroke=\"#000\" stroke-width=\"2.5\"");
  oItems << sText(dLegendX + 26, dY + 5,
                  bVariants ? "Total (N): " + oOptions.sName
                            : std::string("Total resistance (N)"),
                  "start");
  for (std::size_t n = 0; n < oOptions.aoVariants.size(); ++n) {
    dY += 20;
    oItems << sLegendLine(dLegendX, dY,
                          std::string("stroke=\"") +
                              apchVariantColour[n % nVariantColours] +
                              "\" stroke-width=\"2.5\"");
    oItems << sText(dLegendX + 26, dY + 5,
                    "Total (N): " + oOptions.aoVariants[n].sName, "start");
  }
  dY += 20;
  if (oCurve.bFromModel) {
    oItems << "<circle cx=\"" << sNum("%.2f", dLegendX + 9) << "\" cy=\""
           << sNum("%.2f", dY) << "\" r=\"3\" fill=\"#000\"/>\n";
    oItems << sText(dLegendX + 26, dY + 5, "Rows of the table (drag.prn)",
                    "start");
  } else {
    oItems << sText(dLegendX, dY + 5,
                    "Straight lines between rows: no saved project", "start",
                    " style=\"font-style:italic\"");
  }
  dY += 20;
  oItems << sLegendLine(
      dLegendX, dY,
      "stroke=\"#555\" stroke-width=\"2\" stroke-dasharray=\"7 4\"");
  oItems << sText(dLegendX + 26, dY + 5, "Effective power (kW, right)",
                  "start");
  dY += 20;
  if (bBandKnown) {
    oItems << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
           << sNum("%.2f", dY - 6) << "\" width=\"18\" height=\"12\" fill=\""
           << pchBandColour << "\" fill-opacity=\"0.45\" stroke=\""
           << pchBandColour << "\"/>\n";
    oItems << sText(dLegendX + 26, dY + 5,
                    "Measured RMS of residuary (\u00b1N)", "start");
  } else {
    oItems << sText(dLegendX, dY + 5, "No measured band: displacement unknown",
                    "start", " style=\"font-style:italic\"");
  }
  double dWidth = 290;
  std::string sItems = oItems.str();
  for (std::size_t nAt = sItems.find("<text "); nAt != std::string::npos;
       nAt = sItems.find("<text ", nAt + 1)) {
    const std::size_t nFrom = sItems.find('>', nAt) + 1;
    std::string sWords = sItems.substr(nFrom, sItems.find('<', nFrom) - nFrom);
    // Each entity is one character.
    for (std::size_t nAmp = sWords.find('&'); nAmp != std::string::npos;
         nAmp = sWords.find('&', nAmp + 1)) {
      sWords.erase(nAmp + 1, sWords.find(';', nAmp) - nAmp);
    }
    dWidth = std::max(dWidth, TextBox(0, 0, sWords, "start").dX1 + 26 + 16);
  }
  const Box oBox{dLegendX - 8, dLegendY - 10, dLegendX - 8 + dWidth,
                 dLegendY - 10 + std::round(dY - dLegendY + 22)};
  *pSvg << "<rect x=\"" << sNum("%.2f", oBox.dX0) << "\" y=\""
        << sNum("%.2f", oBox.dY0) << "\" width=\"" << sNum("%.0f", dWidth)
        << "\" height=\"" << sNum("%.0f", dY - dLegendY + 22)
        << "\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"#999\"/>\n"
        << sItems;
  return oBox;
}

}  // namespace

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle) {
  return sDragSvg(aoRows, sTitle, DesignMarks{});
}

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks) {
  return sDragSvg(aoRows, sTitle, oMarks, MeasuredBand{});
}

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand) {
  return sDragSvg(aoRows, sTitle, oMarks, oBand, DragOptions{});
}

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand, const DragOptions &oOptions) {
  // The fitted speed holds the first design's and each variant's.
  double dEnd = HUGE_VAL, dFit = HUGE_VAL;
  if (!oOptions.bFull) {
    dFit = dFittedFroude(oMarks);
    const double dEndFn =
        std::min(dFit + dFittedMargin, kelvaron::dHighestFroude);
    dEnd = dKnotsOf(aoRows, oOptions.oModel, dEndFn);
    for (const DragVariant &oVariant : oOptions.aoVariants) {
      dEnd = std::max(dEnd, dKnotsOf(oVariant.aoRows, oVariant.oModel, dEndFn));
    }
  }
  DragData oData;
  oData.oMain = CurveOf(aoRows, oOptions.oModel, oBand, dEnd);
  for (const DragVariant &oVariant : oOptions.aoVariants) {
    oData.aoVariants.push_back(
        CurveOf(oVariant.aoRows, oVariant.oModel, MeasuredBand{}, dEnd));
  }
  const DragFrame oFrame = DragFrameOf(oData, dEnd, dFit, oOptions.bFull);
  std::ostringstream oSvg;
  oSvg << svg::sHeader(nDragWidth, nDragHeight);
  oSvg << sText(nDragWidth / 2.0, 28, sTitle, "middle", " class=\"title\"");
  DragAxes(&oSvg, oFrame, aoRows);
  // The curves leave the fitted picture at its top.
  oSvg << "<clipPath id=\"drag-plot-area\"><rect x=\""
       << sNum("%.2f", oFrame.dLeft) << "\" y=\"" << sNum("%.2f", oFrame.dTop)
       << "\" width=\"" << sNum("%.2f", oFrame.dRight - oFrame.dLeft)
       << "\" height=\"" << sNum("%.2f", oFrame.dBottom - oFrame.dTop)
       << "\"/></clipPath>\n<g clip-path=\"url(#drag-plot-area)\">\n";
  DragCurves(&oSvg, oFrame, oData.oMain);
  DragVariants(&oSvg, oFrame, oData, oOptions);
  DragBand(&oSvg, oFrame, oData.oMain);
  if (oData.oMain.bFromModel) DragRows(&oSvg, oFrame, aoRows);
  oSvg << "</g>\n";
  std::ostringstream oLegend;
  LabelPlacer oPlacer(
      Box{oFrame.dLeft, oFrame.dTop, oFrame.dRight, oFrame.dBottom});
  oPlacer.Take(
      DragLegend(&oLegend, oFrame, oData.oMain, oBand.bKnown, oOptions));
  CurvesUnder(&oPlacer, oFrame, oData);
  // The design's words first, nearest their mark; the strip's and the
  // band's where room is left.
  std::ostringstream oDesign;
  DragDesign(&oDesign, &oPlacer, oFrame, oMarks);
  DragBeyond(&oSvg, &oPlacer, oFrame, aoRows, oData.oMain);
  DragBandEnd(&oSvg, &oPlacer, oFrame, oData.oMain);
  oSvg << oDesign.str() << oLegend.str();
  oSvg << "</svg>\n";
  return oSvg.str();
}
