// The drag picture: the components stacked against boat speed, the total
// with its measured band, the power, the design, other designs' totals.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "drag-curves.h"
#include "svg-plot.h"
#include "svg-writer.h"

using kelvaron::ResistanceRow;
using svg::dFiniteOr0;
using svg::sLine;
using svg::sNum;
using svg::sText;
using svg::sXY;

namespace {

// Indexed by the component number that also indexes adStack and Component(), so the order here
// must follow theirs. The legend and the stacked areas read the same entry and therefore match.
const char *const apchComponentColour[] = {"#4e79a7", "#59a14f", "#9c755f",
                                           "#f28e2b", "#e15759", "#b07aa1"};
// The array takes its length from its initialiser, so a component added without a colour stops the
// build here instead of reading past the end in DragCurves or DragLegend.
static_assert(nComponents == sizeof apchComponentColour / sizeof(char *),
              "a colour for each component");
// The other designs' totals, in turn; the first design's is black.
const char *const apchVariantColour[] = {"#d81b60", "#1e88e5", "#ff8f00",
                                         "#00897b", "#8e24aa", "#6d4c41"};
// Both the variant curves and their legend lines take the colour n % nVariantColours. With six
// colours the seventh variant (n = 6) gives 6 % 6 = 0 and starts again at the first colour.
constexpr std::size_t nVariantColours =
    sizeof apchVariantColour / sizeof(char *);

// The measured error's band, and its text where it stands on white.
const char *const pchBandColour = "#00a0c8";
// Used for the band's texts and for the error bar at the design, while pchBandColour fills and
// outlines the band itself.
const char *const pchBandInk = "#00627a";

// The plot area and its axes: speed in knots across, resistance in newtons
// up on the left, effective power in kW on the right.
constexpr int nDragWidth = 960, nDragHeight = 600;
// Built once by DragFrameOf and then read as const by the drawing functions, so curves, ticks,
// rows and labels share one mapping from knots, newtons and kW to pixels.
struct DragFrame {
  // Pixel edges of the plot. With the 960 by 600 picture they give right 860 and bottom 530, an
  // area 770 wide and 440 high; the margins hold tick labels, axis titles and the Froude numbers.
  double dLeft = 90, dRight = nDragWidth - 100, dTop = 90,
         dBottom = nDragHeight - 70;
  // Kept apart from adKnotTicks because in the fitted picture the axis may end between two ticks.
  double dMaxKnots = 0.0;  // the speed axis' end
  std::vector<double> adKnotTicks, adNTicks, adKwTicks;
  svg::Scale oX{}, oY{}, oYKw{};
  // The band's edge dRms newtons above (+1) or below (-1) dTotal, at least
  // half of dBandMinPixels from it.
  double dBandY(double dTotal, double dRms, int nSide) const {
    // Pixel y grows downwards, so the upper edge is the smaller number. That is why the upper side
    // takes std::min and the lower side std::max: whichever edge lies farther from the total wins.
    // With the total at y 300 and the true edge at 299.5, the minimum applies as soon as dMin
    // exceeds 0.5.
    const double dY = oY(dTotal), dEdge = oY(dTotal + nSide * dRms);
    const double dMin = dBandMinPixels / 2.0;
    return nSide > 0 ? std::min(dEdge, dY - dMin) : std::max(dEdge, dY + dMin);
  }
};

// Every curve's points: the first design's, then each variant's.
struct DragData {
  // The one curve whose components, power, measured band and rows are drawn; a variant contributes
  // just its total.
  DragCurve oMain;
  // Holds one curve per entry of DragOptions::aoVariants, in the same order. DragVariants relies
  // on this when it looks up a name by the curve's index.
  std::vector<DragCurve> aoVariants;
};

// The speed axis ends at the last row (bFull, at a round figure) or at
// dEnd; the other axes hold what is drawn up to Fn dFit whole.
DragFrame DragFrameOf(const DragData &oData, double dEnd, double dFit,
                      bool bFull) {
  DragFrame oF;
  // Starting from zero keeps zero on the resistance and power axes even when the values lie well
  // away from it. A negative component or band edge can still pull dLowN below zero.
  double dLowN = 0.0, dHighN = 0.0, dMaxKw = 0.0, dMaxKnots = 0.0;
  for (const DragPoint &oPoint : oData.oMain.aoPoints) {
    // Taken before the Froude test, so points beyond the fit count too. The value is used just for
    // the full picture, where dFit is infinite and the test skips nothing.
    dMaxKnots = std::max(dMaxKnots, oPoint.dKnots);
    // The small tolerance keeps a point lying on dFit itself from being dropped through rounding.
    if (oPoint.dFroude > dFit + 1e-9) continue;
    // The running sums are checked as well as the total, since a negative component makes an inner
    // sum exceed it. Sums of 0, 100, 130 and 120 end in a total of 120, yet the axis must reach
    // 130.
    for (double dSum : oPoint.adStack) {
      dLowN = std::min(dLowN, dSum);
      dHighN = std::max(dHighN, dSum);
    }
    // An unmeasured point has no band to make room for, so its dRmsNewtons is left out of the
    // extents.
    const double dRms = oPoint.bMeasured ? oPoint.dRmsNewtons : 0.0;
    dLowN = std::min(dLowN, oPoint.dTotal - dRms);
    dHighN = std::max(dHighN, oPoint.dTotal + dRms);
    // Power is drawn for the first design alone, so the variants below do not widen the kW axis.
    dMaxKw = std::max(dMaxKw, oPoint.dKw);
  }
  for (const DragCurve &oCurve : oData.aoVariants) {
    for (const DragPoint &oPoint : oCurve.aoPoints) {
      if (oPoint.dFroude > dFit + 1e-9) continue;
      dLowN = std::min(dLowN, oPoint.dTotal);
      dHighN = std::max(dHighN, oPoint.dTotal);
      dMaxKnots = std::max(dMaxKnots, oPoint.dKnots);
    }
  }
  if (bFull) {
    oF.adKnotTicks = NiceTicks(0.0, dMaxKnots, 8);
    oF.dMaxKnots = oF.adKnotTicks.back();
  } else {
    // An end of zero or less would give the speed scale no width to map onto the plot, so the axis
    // then runs to 1 knot.
    oF.dMaxKnots = dEnd > 0.0 ? dEnd : 1.0;
    for (double dTick : NiceTicks(0.0, oF.dMaxKnots, 8)) {
      // Ticks beyond the end would be drawn outside the plot. With an end at 7.3 knots and ticks
      // at 7 and 8, the 7 stays and the 8 goes; the axis still runs on to 7.3.
      if (dTick <= oF.dMaxKnots * (1 + 1e-9)) oF.adKnotTicks.push_back(dTick);
    }
  }
  oF.adNTicks = NiceTicks(dLowN, dHighN, 8);
  oF.adKwTicks = NiceTicks(0.0, dMaxKw, 8);
  oF.oX = svg::Scale{oF.adKnotTicks.front(), oF.dMaxKnots, oF.dLeft, oF.dRight};
  // The first tick is paired with dBottom and the last with dTop, which turns the downward pixel
  // axis round so that newtons rise up the picture. The kW scale below does the same with its own
  // ticks.
  oF.oY =
      svg::Scale{oF.adNTicks.front(), oF.adNTicks.back(), oF.dBottom, oF.dTop};
  oF.oYKw = svg::Scale{oF.adKwTicks.front(), oF.adKwTicks.back(), oF.dBottom,
                       oF.dTop};
  return oF;
}

// Tells whether a speed lies on the speed axis. The tolerance is relative, so a row or design
// exactly at the end is not lost to rounding; at 8 knots it allows 8e-9 knots.
bool bShown(const DragFrame &oF, double dKnots) {
  return dKnots <= oF.dMaxKnots * (1 + 1e-9);
}

// The step of a list of ticks, 1 for a single one.
double dStepOf(const std::vector<double> &adTicks) {
  // sTick gets this step along with the value to label. A single tick has no second entry to
  // subtract from, hence the fixed 1.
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
    // Grid lines run across the plot for newtons only. The kW ticks fall at other heights, so they
    // get short marks outside the right edge and no second grid.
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
  // The rotation is about the text's own anchor, which leaves the title centred on the plot's
  // height: y is (90 + 530) / 2 = 310, giving rotate(-90 22 310.00). Without that centre the text
  // would swing about the picture's corner.
  oSvg << sText(22, dMiddleY, "Resistance (N)", "middle",
                " transform=\"rotate(-90 22 " + sNum("%.2f", dMiddleY) + ")\"");
  double dKwX = nDragWidth - 22;
  oSvg << sText(dKwX, dMiddleY, "Effective power (kW)", "middle",
                " transform=\"rotate(90 " + sNum("%.2f", dKwX) + " " +
                    sNum("%.2f", dMiddleY) + ")\"");
  // The Froude numbers of the table along the top, labelled every fifth.
  for (std::size_t n = 0; n < aoRows.size(); ++n) {
    // Stopping at the first row past the axis relies on the rows being in order of rising speed;
    // DragRows relies on it too.
    if (!bShown(oF, dFiniteOr0(aoRows[n].dSpeedKnots))) break;
    double dX = oF.oX(dFiniteOr0(aoRows[n].dSpeedKnots));
    // Counts rows, not Froude numbers: rows 0, 5, 10 and so on get a 6 pixel mark and a label,
    // those between a 3 pixel mark.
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
  // Each component becomes a closed area between two neighbouring running sums: forward along its
  // upper edge, adStack[nPart + 1], then back along its lower edge, adStack[nPart]. Its upper edge
  // is the next component's lower one, so the areas meet without a gap. adStack therefore needs
  // nComponents + 1 entries.
  for (std::size_t nPart = 0; nPart < nComponents; ++nPart) {
    std::string sPoints;
    for (const DragPoint &oPoint : aoPoints) {
      sPoints +=
          sXY(oF.oX(oPoint.dKnots), oF.oY(oPoint.adStack[nPart + 1])) + " ";
    }
    // Counting down with an unsigned index: the test comes before the decrement, so three points
    // are visited as 2, 1, 0 and an empty curve not at all. Going forwards here would make the
    // outline cross itself.
    for (std::size_t n = aoPoints.size(); n-- > 0;) {
      sPoints +=
          sXY(oF.oX(aoPoints[n].dKnots), oF.oY(aoPoints[n].adStack[nPart])) +
          " ";
    }
    *pSvg << "<polygon class=\"component\" fill=\""
          << apchComponentColour[nPart] << "\" fill-opacity=\"0.85\" points=\""
          << sPoints << "\"/>\n";
  }
  // Both lines share the x of a point but not the vertical scale: the total goes through oY and
  // the power through oYKw.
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
  // The ids count from 1, so the first variant is variant-1, while the name and colour are looked
  // up from zero by the same n as in the legend.
  for (std::size_t n = 0; n < oData.aoVariants.size(); ++n) {
    std::string sPoints;
    for (const DragPoint &oPoint : oData.aoVariants[n].aoPoints) {
      sPoints += sXY(oF.oX(oPoint.dKnots), oF.oY(oPoint.dTotal)) + " ";
    }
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
  // Pointers into the curve's own points, valid because the curve is const here and outlives the
  // call.
  std::vector<const DragPoint *> apoBand;
  for (const DragPoint &oPoint : oCurve.aoPoints) {
    if (oPoint.bMeasured) apoBand.push_back(&oPoint);
  }
  // Without a measured point there is no outline to draw, and front() and back() below need at
  // least one entry.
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
  // The slowest and the fastest measured point, as the curve runs from left to right; the tooltip
  // quotes the RMS at both.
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

// The band's size at its end, the tank's fastest runs, where it is widest;
// below the picture's top.
void DragBandEnd(std::ostringstream *pSvg, const DragFrame &oF,
                 const DragCurve &oCurve) {
  const DragPoint *poLast = nullptr;
  for (const DragPoint &oPoint : oCurve.aoPoints) {
    // Overwritten at each measured point, so the last one in the curve's order remains.
    if (oPoint.bMeasured) poLast = &oPoint;
  }
  if (poLast == nullptr) return;
  const double dX = oF.oX(poLast->dKnots);
  // The first of two text lines, 24 pixels above the band's upper edge but no higher than dTop +
  // 16. An edge at y 120 would put it at 96; std::max moves it down to 106, and the second line
  // follows at 122.
  const double dY = std::max(
      oF.dBandY(poLast->dTotal, poLast->dRmsNewtons, 1) - 24, oF.dTop + 16);
  const std::string sStyle = std::string(" style=\"fill:") + pchBandInk +
                             ";paint-order:stroke;stroke:white;"
                             "stroke-width:4px\"";
  *pSvg << sText(dX - 8, dY, "measured RMS", "end", sStyle)
        << sText(dX - 8, dY + 16,
                 "\u00b1" + sNum("%.1f", poLast->dRmsNewtons) + " N", "end",
                 sStyle);
}

}  // namespace

namespace {

// Beyond the validated range the regression extrapolates and the tank has
// no runs: shaded over the curves, so that it shows on them as on the white
// above, and hatched, unlike anything in the legend, with its words in it.
void DragBeyond(std::ostringstream *pSvg, const DragFrame &oF,
                const std::vector<ResistanceRow> &aoRows,
                const DragCurve &oCurve) {
  // The test for an empty curve must come first, because back() on an empty vector is undefined.
  // The comparison is negated so that a NaN Froude number also returns without shading.
  if (oCurve.aoPoints.empty() ||
      !(oCurve.aoPoints.back().dFroude > dValidatedFroude + 1e-9)) {
    return;
  }
  const double dTop = oF.dTop, dBottom = oF.dBottom, dRight = oF.dRight;
  // Clamped into the plot, so the shading neither starts left of the axis nor gets a negative
  // width when the limit's speed falls outside the picture.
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
  // userSpaceOnUse measures the pattern in picture pixels, so the stripes stay 9 pixels apart
  // however wide the shaded part is.
  oSvg << "<defs><pattern id=\"no-data-hatch\" width=\"9\" height=\"9\" "
          "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
          "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"9\" stroke=\"#5a6470\" "
          "stroke-width=\"1.5\" stroke-opacity=\"0.5\"/></pattern></defs>\n";
  // Its words across its top when there is room, else down its length.
  const bool bAcross = dWidth >= 300;
  const std::string sInk =
      " style=\"fill:#333;font-style:italic;paint-order:stroke;"
      "stroke:white;stroke-width:3px\"";
  const std::string sBeyond = "Fn above " + sNum("%.2f", dValidatedFroude) +
                              ": extrapolated, not to be trusted";
  auto Down = [&](double dX, const std::string &sWords) {  // glyphs to +x
    const double dY = dTop + 12;
    return sText(dX, dY, sWords, "start",
                 sInk + " transform=\"rotate(90 " + sNum("%.2f", dX) + " " +
                     sNum("%.2f", dY) + ")\"");
  };
  oSvg << "<g id=\"no-measured-data\" class=\"no-measured-data\" "
          "data-froude=\""
       << sFroude << "\"><title>"
       << "the towing-tank runs stop at Fn " << sFroude
       << ": no measured RMS beyond</title><rect x=\"" << sNum("%.2f", dX0)
       << "\" y=\"" << sNum("%.2f", dTop) << "\" width=\""
       << sNum("%.2f", dWidth) << "\" height=\"" << sNum("%.2f", dBottom - dTop)
       << "\" fill=\"url(#no-data-hatch)\"/>"
       << (bAcross ? sText(dX0 + 10, dTop + 22, "no measured data", "start",
                           " style=\"fill:#333;font-weight:bold\"")
                   : Down(dX0 + 5, "no measured data"))
       << "</g>\n";
  // Across, this line sits at dTop + 46, 24 pixels below the "no measured data" line, and is
  // aligned to the right edge.
  oSvg << (bAcross ? sText(dRight - 10, dTop + 46, sBeyond, "end", sInk)
                   : Down(dX0 + 24, sBeyond));
}

// The design at its own speed, with the band's size there.
void DragDesign(std::ostringstream *pSvg, const DragFrame &oF,
                const DesignMarks &oMarks) {
  const DesignAt oAt = DesignAtOf(oMarks);
  // Draws nothing when the design's point is unknown or lies past the end of the speed axis.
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
  // The labels run towards the wider side of the plot, whose middle is at (90 + 860) / 2 = 475. A
  // design at x 200 gets its text to the right, starting at the line; one at x 700 gets it to the
  // left, ending there.
  const bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  const double dSide = bLeftHalf ? 1.0 : -1.0;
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
  if (oAt.bMeasured) {
    // Above the design's own label at the foot of the picture.
    oSvg << sText(dX + 12 * dSide, std::min(dY - 12, oF.dBottom - 34),
                  "\u00b1" + sNum("%.1f", oAt.dRmsNewtons) + " N measured RMS",
                  bLeftHalf ? "start" : "end",
                  std::string(" style=\"fill:") + pchBandInk +
                      ";font-weight:bold;paint-order:stroke;stroke:white;"
                      "stroke-width:4px\"");
  }
  oSvg << sText(dX + 8 * dSide, oF.dBottom - 12,
                "design Fn " + sNum("%.3f", oAt.dFroude) + ", " +
                    sNum("%.2f", oAt.dKnots) +
                    " knots: " + sNum("%.1f", oAt.dTotal) + " N",
                bLeftHalf ? "start" : "end", svg::pchHaloStyle);
}

// A line of the legend, as the curve it names is drawn.
std::string sLegendLine(double dX, double dY, const std::string &sStroke) {
  return "<line x1=\"" + sNum("%.2f", dX) + "\" y1=\"" + sNum("%.2f", dY) +
         "\" x2=\"" + sNum("%.2f", dX + 18) + "\" y2=\"" + sNum("%.2f", dY) +
         "\" " + sStroke + "/>\n";
}

// Legend in the upper left, where the curves are low.
void DragLegend(std::ostringstream *pSvg, const DragFrame &oF,
                const DragCurve &oCurve, bool bBandKnown,
                const DragOptions &oOptions) {
  const double dLegendX = oF.dLeft + 16, dLegendY = oF.dTop + 14;
  // The items are collected first because the white box must lie beneath them, while its height is
  // known only once dY has passed the last item. With no variants dY ends 186 below dLegendY, so
  // the box is 186 + 22 = 208 high.
  std::ostringstream oItems;
  // Runs from the last component to the first, so that the legend reads from top to bottom like
  // the stack in the plot.
  for (std::size_t nPart = nComponents; nPart-- > 0;) {
    double dY = dLegendY + 20.0 * static_cast<double>(nComponents - 1 - nPart);
    oItems << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
           << sNum("%.2f", dY) << "\" width=\"18\" height=\"12\" fill=\""
           << apchComponentColour[nPart] << "\"/>\n";
    oItems << sText(dLegendX + 26, dY + 11, Component(nPart).pchLabel, "start");
  }
  // Fits six components: their swatches start at 0 to 100 and end at 112. A further component
  // would start at 120 and run into this line, so the offset has to grow with nComponents.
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
  // Matches the condition under which sDragSvg calls DragRows: the dot is explained when the dots
  // are drawn, otherwise a note says how the curve was made.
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
  *pSvg << "<rect x=\"" << sNum("%.2f", dLegendX - 8) << "\" y=\""
        << sNum("%.2f", dLegendY - 10) << "\" width=\""
        << (bVariants ? "330" : "290") << "\" height=\""
        << sNum("%.0f", dY - dLegendY + 22)
        << "\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"#999\"/>\n"
        << oItems.str();
}

}  // namespace

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle) {
  // The shorter overloads each fill in one default-constructed argument and pass on to the next,
  // so the drawing itself is done in one place, the last overload.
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
    // The curves run a little past the fitted Froude number, but not beyond the highest one
    // allowed.
    const double dEndFn =
        std::min(dFit + dFittedMargin, kelvaron::dHighestFroude);
    dEnd = dKnotsOf(aoRows, oOptions.oModel, dEndFn);
    for (const DragVariant &oVariant : oOptions.aoVariants) {
      // One Froude number means different speeds for hulls of different length, so the farthest
      // speed is taken and the axis reaches dEndFn for the first design and the variants alike.
      dEnd = std::max(dEnd, dKnotsOf(oVariant.aoRows, oVariant.oModel, dEndFn));
    }
  }
  DragData oData;
  oData.oMain = CurveOf(aoRows, oOptions.oModel, oBand, dEnd);
  for (const DragVariant &oVariant : oOptions.aoVariants) {
    // Variants get an empty band, as the measured error is drawn around the first design's total
    // alone.
    oData.aoVariants.push_back(
        CurveOf(oVariant.aoRows, oVariant.oModel, MeasuredBand{}, dEnd));
  }
  // Needs the finished curves, since the axes are sized from their points; all drawing below
  // depends on this frame.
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
  // Later elements cover earlier ones in SVG, so the order counts: the areas first, then the
  // variants, the band and the rows on top.
  DragCurves(&oSvg, oFrame, oData.oMain);
  DragVariants(&oSvg, oFrame, oData, oOptions);
  DragBand(&oSvg, oFrame, oData.oMain);
  if (oData.oMain.bFromModel) DragRows(&oSvg, oFrame, aoRows);
  oSvg << "</g>\n";
  // From here on drawing is outside the clipped group, so labels near the plot's edge are not cut
  // off. The shading comes before the design and the legend, which therefore stay readable on top
  // of it.
  DragBandEnd(&oSvg, oFrame, oData.oMain);
  DragBeyond(&oSvg, oFrame, aoRows, oData.oMain);
  DragDesign(&oSvg, oFrame, oMarks);
  DragLegend(&oSvg, oFrame, oData.oMain, oBand.bKnown, oOptions);
  oSvg << "</svg>\n";
  return oSvg.str();
}
