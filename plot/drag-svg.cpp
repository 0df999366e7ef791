// The drag picture: the components stacked against boat speed, the total
// with its measured band, the power, the design, other designs' totals.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "drag-curves.h"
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

// The measured error's band, and its text where it stands on white.
const char *const pchBandColour = "#00a0c8";
const char *const pchBandInk = "#00627a";

// The plot area and its axes: speed in knots across, resistance in newtons
// up on the left, effective power in kW on the right.
constexpr int nDragWidth = 960, nDragHeight = 600;
struct DragFrame {
  double dLeft = 90, dRight = nDragWidth - 100, dTop = 90,
         dBottom = nDragHeight - 70;
  double dMaxKnots = 0.0;  // the speed axis' end
  std::vector<double> adKnotTicks, adNTicks, adKwTicks;
  svg::Scale oX{}, oY{}, oYKw{};
  // The band's edge dRms newtons above (+1) or below (-1) dTotal, at least
  // half of dBandMinPixels from it.
  double dBandY(double dTotal, double dRms, int nSide) const {
    const double dY = oY(dTotal), dEdge = oY(dTotal + nSide * dRms);
    const double dMin = dBandMinPixels / 2.0;
    return nSide > 0 ? std::min(dEdge, dY - dMin) : std::max(dEdge, dY + dMin);
  }
};

// Every curve's points: the first design's, then each variant's.
struct DragData {
  DragCurve oMain;
  std::vector<DragCurve> aoVariants;
};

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

bool bShown(const DragFrame &oF, double dKnots) {
  return dKnots <= oF.dMaxKnots * (1 + 1e-9);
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

}  // namespace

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
      {"Fn above " + sNum("%.2f", dValidatedFroude) + ": beyond",
       pchItalicStyle, false},
      {"the validated range", pchItalicStyle, false}};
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
