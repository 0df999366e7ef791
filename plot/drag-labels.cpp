// The drag picture's words, where nothing else is drawn: the design's,
// the range without tank data's, the band's size at its end.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drag-curves.h"
#include "drag-frame.h"
#include "label-place.h"
#include "svg-writer.h"

using kelvaron::ResistanceRow;
using svg::dFiniteOr0;
using svg::sLine;
using svg::sNum;
using svg::sXY;

namespace {

// Text on the white above the curves: dark, with a white edge.
const char *const pchLabelStyle =
    " style=\"fill:#222;paint-order:stroke;stroke:white;stroke-width:3px\"";
const char *const pchLabelBoldStyle =
    " style=\"fill:#222;font-weight:bold;paint-order:stroke;stroke:white;"
    "stroke-width:3px\"";
const char *const pchInkStyle =
    " style=\"fill:#00627a;font-weight:bold;paint-order:stroke;stroke:white;"
    "stroke-width:3px\"";
const char *const pchItalicStyle =
    " style=\"fill:#333;font-style:italic;paint-order:stroke;stroke:white;"
    "stroke-width:3px\"";

// First baselines from dFrom to dTo in steps of 4 px, either way.
std::vector<double> adBaselines(double dFrom, double dTo) {
  std::vector<double> adY;
  const double dStep = dTo < dFrom ? -4.0 : 4.0;
  for (double dY = dFrom; dStep < 0 ? dY >= dTo : dY <= dTo; dY += dStep) {
    adY.push_back(dY);
  }
  return adY;
}

// First baselines nearest dFrom first, up and down in turn, in dLow..dHigh.
std::vector<double> adNear(double dFrom, double dLow, double dHigh) {
  std::vector<double> adY;
  for (double dAway = 0; dFrom - dAway >= dLow || dFrom + dAway <= dHigh;
       dAway += 4.0) {
    if (dFrom - dAway >= dLow) adY.push_back(dFrom - dAway);
    if (dAway > 0 && dFrom + dAway <= dHigh) adY.push_back(dFrom + dAway);
  }
  return adY;
}

// The design's figures: where the drag picture marks it (BoatSpeed's own
// Froude number, between the rows) and the optimizer's row, which the map
// and the console report use, each named.
std::vector<LabelLine> DesignLines(const DesignMarks &oMarks,
                                   const DesignAt &oAt) {
  auto Speed = [](double dFroude, double dKnots) {
    return "Fn " + sNum("%.3f", dFroude) + ", " + sNum("%.2f", dKnots) +
           " knots";
  };
  std::vector<LabelLine> aoLines;
  const bool bOnRow = oMarks.bKnown &&
                      sNum("%.3f", oMarks.dFroude) == sNum("%.3f", oAt.dFroude);
  const std::string sTotal = sNum("%.1f", oAt.dTotal) + " N";
  if (oMarks.bExact && bOnRow) {
    aoLines = {
        {"design " + Speed(oAt.dFroude, oAt.dKnots), pchLabelBoldStyle, true},
        {sTotal + " at BoatSpeed, the", pchLabelStyle, false},
        {"optimizer's row (optimum.svg)", pchLabelStyle, false}};
  } else if (oMarks.bExact) {
    aoLines = {
        {"design at BoatSpeed", pchLabelBoldStyle, true},
        {Speed(oAt.dFroude, oAt.dKnots) + ": " + sTotal, pchLabelStyle, false},
        {"optimizer's row (optimum.svg):", pchLabelStyle, false},
        {Speed(oMarks.dFroude, oMarks.dKnots) + ": " +
             sNum("%.1f", oMarks.dTotal) + " N",
         pchLabelStyle, false}};
  } else {
    aoLines = {
        {"design at the optimizer's row", pchLabelBoldStyle, true},
        {Speed(oAt.dFroude, oAt.dKnots) + ": " + sTotal, pchLabelStyle, false}};
  }
  if (oAt.bMeasured) {
    aoLines.push_back(
        {"\u00b1" + sNum("%.1f", oAt.dRmsNewtons) + " N measured RMS",
         pchInkStyle, true});
  }
  return aoLines;
}

}  // namespace

// Every curve a label must keep off, as drawn: the first design's total
// and power, the band's upper edge, each variant's total.
void CurvesUnder(LabelPlacer *pPlacer, const DragFrame &oF,
                 const DragData &oData) {
  std::vector<std::pair<double, double>> aoTotal, aoPower, aoBand;
  for (const DragPoint &oPoint : oData.oMain.aoPoints) {
    const double dX = oF.oX(oPoint.dKnots);
    aoTotal.emplace_back(dX, oF.oY(oPoint.dTotal));
    aoPower.emplace_back(dX, oF.oYKw(oPoint.dKw));
    if (oPoint.bMeasured) {
      aoBand.emplace_back(dX, oF.dBandY(oPoint.dTotal, oPoint.dRmsNewtons, 1) -
                                  1.0);  // its stroke
    }
  }
  pPlacer->Under(aoTotal);
  pPlacer->Under(aoPower);
  pPlacer->Under(aoBand);
  for (const DragCurve &oCurve : oData.aoVariants) {
    std::vector<std::pair<double, double>> aoVariant;
    for (const DragPoint &oPoint : oCurve.aoPoints) {
      aoVariant.emplace_back(oF.oX(oPoint.dKnots), oF.oY(oPoint.dTotal) - 2.0);
    }
    pPlacer->Under(aoVariant);
  }
}

// The band's size at its end, the tank's fastest runs, where it is widest:
// beside that end, above the curves.
void DragBandEnd(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                 const DragFrame &oF, const DragCurve &oCurve) {
  const DragPoint *poLast = nullptr;
  for (const DragPoint &oPoint : oCurve.aoPoints) {
    if (oPoint.bMeasured) poLast = &oPoint;
  }
  if (poLast == nullptr) return;
  const double dX = oF.oX(poLast->dKnots);
  const double dY = oF.dBandY(poLast->dTotal, poLast->dRmsNewtons, 1);
  const std::vector<LabelLine> aoLines = {
      {"measured RMS", pchInkStyle, true},
      {"\u00b1" + sNum("%.1f", poLast->dRmsNewtons) + " N", pchInkStyle, true}};
  std::vector<LabelPlacer::Spot> aoSpots;
  for (double dAway = 8; dAway <= 160; dAway += 16) {
    aoSpots.push_back({dX - dAway, "end"});
  }
  LabelPlacer::Spot oSpot{dX - 8, "end"};
  double dAt = std::max(dY - 24, oF.dTop + 16);
  if (!pPlacer->bPlace(aoLines, aoSpots,
                       adNear(dY - 8 - LabelPlacer::dLineStep, oF.dTop + 12,
                              oF.dBottom - 24),
                       &oSpot, &dAt)) {
    pPlacer->Take(LabelPlacer::BlockBox(aoLines, oSpot.dX, dAt, "end"));
  }
  *pSvg << LabelPlacer::sBlock(aoLines, oSpot.dX, dAt, oSpot.pchAnchor);
}

// Beyond the validated range the regression extrapolates and the tank has
// no runs: shaded over the curves, so that it shows on them as on the white
// above, and hatched, unlike anything in the legend, with its words in it
// on the white above the curves, or, where it is too narrow or the curves
// fill it, beside it with a leader into it.
void DragBeyond(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                const DragFrame &oF, const std::vector<ResistanceRow> &aoRows,
                const DragCurve &oCurve) {
  if (oCurve.aoPoints.empty() ||
      !(oCurve.aoPoints.back().dFroude > dValidatedFroude + 1e-9)) {
    return;
  }
  const double dTop = oF.dTop, dBottom = oF.dBottom, dRight = oF.dRight;
  const double dX0 = std::max(
      oF.dLeft,
      std::min(dRight, oF.oX(dFiniteOr0(dKnotsAt(aoRows, dValidatedFroude)))));
  const double dWidth = dRight - dX0;
  const std::string sFroude = sNum("%.3f", dValidatedFroude);
  std::ostringstream &oSvg = *pSvg;
  oSvg << "<rect id=\"beyond-range\" data-froude=\"" << sFroude << "\" x=\""
       << sNum("%.2f", dX0) << "\" y=\"" << sNum("%.2f", dTop) << "\" width=\""
       << sNum("%.2f", dWidth) << "\" height=\"" << sNum("%.2f", dBottom - dTop)
       << "\" fill=\"#5a6470\" fill-opacity=\"0.16\"/>\n";
  oSvg << sLine(dX0, dTop, dX0, dBottom, "axis");
  oSvg << "<defs><pattern id=\"no-data-hatch\" width=\"9\" height=\"9\" "
          "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
          "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"9\" stroke=\"#5a6470\" "
          "stroke-width=\"1.5\" stroke-opacity=\"0.5\"/></pattern></defs>\n";
  const std::vector<LabelLine> aoLines = {
      {"no measured data", " style=\"fill:#333;font-weight:bold\"", true},
      {"Fn above " + sNum("%.2f", dValidatedFroude) + ":", pchItalicStyle,
       false},
      {"extrapolated, not", pchItalicStyle, false},
      {"to be trusted", pchItalicStyle, false}};
  std::vector<LabelPlacer::Spot> aoInside, aoBeside;
  for (double dIn = 10; dIn < dWidth; dIn += 20) {
    aoInside.push_back({dX0 + dIn, "start"});
  }
  for (double dAway = 8; dAway <= 200; dAway += 16) {
    aoBeside.push_back({dX0 - dAway, "end"});
  }
  LabelPlacer::Spot oSpot{dX0 + 10, "start"};
  double dY = dTop + 18;
  const std::vector<double> adY = adBaselines(dTop + 18, dBottom - 40);
  const bool bInside = pPlacer->bPlace(aoLines, aoInside, adY, &oSpot, &dY);
  if (!bInside && !pPlacer->bPlace(aoLines, aoBeside, adY, &oSpot, &dY)) {
    pPlacer->Take(LabelPlacer::BlockBox(aoLines, oSpot.dX, dY, "start"));
  }
  oSvg << "<g id=\"no-measured-data\" class=\"no-measured-data\" "
          "data-froude=\""
       << sFroude << "\"><title>"
       << "the towing-tank runs stop at Fn " << sFroude
       << ": no measured RMS beyond</title><rect x=\"" << sNum("%.2f", dX0)
       << "\" y=\"" << sNum("%.2f", dTop) << "\" width=\""
       << sNum("%.2f", dWidth) << "\" height=\"" << sNum("%.2f", dBottom - dTop)
       << "\" fill=\"url(#no-data-hatch)\"/>"
       << LabelPlacer::sBlock(aoLines, oSpot.dX, dY, oSpot.pchAnchor);
  if (!bInside && std::string(oSpot.pchAnchor) == "end") {
    const double dLeaderY = dY - 4;
    oSvg << "<path class=\"leader\" d=\"M" << sXY(oSpot.dX + 4, dLeaderY) << "H"
         << sNum("%.2f", dX0 + std::min(dWidth / 2, 20.0))
         << "\" fill=\"none\" stroke=\"#333\" stroke-width=\"1.5\"/>";
  }
  oSvg << "</g>\n";
}

// The design at its own speed, with the band's size there, and the
// optimizer's row when that is another speed; the words above the curves
// beside the design's line.
void DragDesign(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                const DragFrame &oF, const DesignMarks &oMarks) {
  const DesignAt oAt = DesignAtOf(oMarks);
  if (!oAt.bKnown || !bShown(oF, dFiniteOr0(oAt.dKnots))) return;
  const double dX = oF.oX(dFiniteOr0(oAt.dKnots));
  const double dTotal = dFiniteOr0(oAt.dTotal);
  const double dY = oF.oY(dTotal);
  std::ostringstream &oSvg = *pSvg;
  oSvg << "<g id=\"design-froude\" data-froude=\"" << sNum("%.3f", oAt.dFroude)
       << "\" data-knots=\"" << sNum("%.2f", oAt.dKnots) << "\" data-total=\""
       << sNum("%.1f", oAt.dTotal) << "\">"
       << "<line x1=\"" << sNum("%.2f", dX) << "\" y1=\""
       << sNum("%.2f", oF.dTop) << "\" x2=\"" << sNum("%.2f", dX) << "\" y2=\""
       << sNum("%.2f", oF.dBottom)
       << "\" stroke=\"#ff2d55\" stroke-width=\"2\" "
          "stroke-dasharray=\"5 3\"/>";
  if (oAt.bMeasured) {
    // An error bar as tall as the band, capped, in the band's ink.
    const double dUp = oF.dBandY(dTotal, oAt.dRmsNewtons, 1);
    const double dDown = oF.dBandY(dTotal, oAt.dRmsNewtons, -1);
    oSvg << "<path id=\"design-band\" data-newtons=\""
         << sNum("%.1f", oAt.dRmsNewtons) << "\" d=\"M" << sXY(dX - 6, dUp)
         << "H" << sNum("%.2f", dX + 6) << "M" << sXY(dX, dUp) << "V"
         << sNum("%.2f", dDown) << "M" << sXY(dX - 6, dDown) << "H"
         << sNum("%.2f", dX + 6) << "\" fill=\"none\" stroke=\"" << pchBandInk
         << "\" stroke-width=\"2\"/>";
  }
  oSvg << "<circle cx=\"" << sNum("%.2f", dX) << "\" cy=\"" << sNum("%.2f", dY)
       << "\" r=\"5\" fill=\"#ff2d55\" stroke=\"white\" "
          "stroke-width=\"1.5\"/></g>\n";
  pPlacer->Take(Box{dX - 3, oF.dTop, dX + 3, oF.dBottom});
  if (oMarks.bExact && oMarks.bKnown &&
      sNum("%.3f", oMarks.dFroude) != sNum("%.3f", oAt.dFroude) &&
      bShown(oF, dFiniteOr0(oMarks.dKnots))) {
    // The optimizer's row, a ring on its total.
    const double dRowX = oF.oX(dFiniteOr0(oMarks.dKnots));
    const double dRowY = oF.oY(dFiniteOr0(oMarks.dTotal));
    oSvg << "<circle id=\"optimizer-row\" data-froude=\""
         << sNum("%.3f", oMarks.dFroude) << "\" data-knots=\""
         << sNum("%.2f", oMarks.dKnots) << "\" data-total=\""
         << sNum("%.1f", oMarks.dTotal) << "\" cx=\"" << sNum("%.2f", dRowX)
         << "\" cy=\"" << sNum("%.2f", dRowY)
         << "\" r=\"6\" fill=\"none\" stroke=\"#ff2d55\" "
            "stroke-width=\"2\"/>\n";
    pPlacer->Take(Box{dRowX - 8, dRowY - 8, dRowX + 8, dRowY + 8});
  }
  const std::vector<LabelLine> aoLines = DesignLines(oMarks, oAt);
  const double dBlock =
      LabelPlacer::dLineStep * static_cast<double>(aoLines.size() - 1);
  const double dUp = oAt.bMeasured ? oF.dBandY(dTotal, oAt.dRmsNewtons, 1) : dY;
  std::vector<LabelPlacer::Spot> aoSpots = {{dX - 10, "end"},
                                            {dX + 10, "start"}};
  LabelPlacer::Spot oSpot{dX + 10, "start"};
  double dAt = oF.dTop + 18;
  bool bLeader = false;
  if (!pPlacer->bPlace(aoLines, aoSpots,
                       adBaselines(dUp - 12 - dBlock, oF.dTop + 12), &oSpot,
                       &dAt)) {
    // Beside the line there is no room (the legend, the curves): further
    // off, with a leader to the mark.
    std::vector<LabelPlacer::Spot> aoFar;
    for (double dAway = 30; dAway < oF.dRight - oF.dLeft; dAway += 20) {
      aoFar.push_back({dX + dAway, "start"});
      aoFar.push_back({dX - dAway, "end"});
    }
    bLeader = pPlacer->bPlace(aoLines, aoFar,
                              adBaselines(oF.dTop + 18, dUp - 12 - dBlock),
                              &oSpot, &dAt);
    if (!bLeader) {
      // No room above the curves at all: at the picture's top, over
      // whatever is there.
      pPlacer->Take(LabelPlacer::BlockBox(aoLines, oSpot.dX, dAt, "start"));
    }
  }
  if (bLeader) {
    const Box oBlock =
        LabelPlacer::BlockBox(aoLines, oSpot.dX, dAt, oSpot.pchAnchor);
    const double dFromX = std::string(oSpot.pchAnchor) == "start"
                              ? oBlock.dX0 + 4
                              : oBlock.dX1 - 4;
    oSvg << "<path class=\"leader\" d=\"M" << sXY(dFromX, oBlock.dY1 + 1) << "L"
         << sXY(dX, dUp - 6)
         << "\" fill=\"none\" stroke=\"#ff2d55\" stroke-width=\"1.5\"/>\n";
  }
  oSvg << LabelPlacer::sBlock(aoLines, oSpot.dX, dAt, oSpot.pchAnchor);
}
