// The optimum map: the total resistance over prismatic coefficient and LCB
// as a colour map, the lowest total and the design marked.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "svg-plot.h"
#include "svg-writer.h"

using svg::sLine;
using svg::sNum;
using svg::sText;

// Draws a grid of totals as an SVG colour map, with axes, a colour scale, and marks for the lowest
// total and the design. MapFrameOf first works out the axis limits, the pixel scales and the range
// of finite totals, and the drawing steps share that frame so that cells, ticks and marks line up.
// They append to one stream, and SVG paints later elements over earlier ones, so the marks must
// follow the cells. Both grid axes must hold at least one value, and aadTotal is indexed by Cp
// first, then LCB. This shorter overload hands default marks to the full one.
std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle) {
  return sOptimumSvg(oGrid, oDesign, sTitle, DesignMarks{});
}

namespace {

// The map's plot area, its axes (LCB across, Cp up, cells centred on the
// grid points, half a step beyond the ends) and the totals' range.
constexpr int nMapWidth = 960, nMapHeight = 660;
// In pixels the plot area spans 90 to 770 across and 86 to 590 down. The right margin holds the
// colour scale, the top one the title and the two lines of MapSaving at 54 and 72.
struct MapFrame {
  double dLeft = 90, dRight = nMapWidth - 190, dTop = 86,
         dBottom = nMapHeight - 70;
  double dLcbHalf = 0, dCpHalf = 0;
  double dLcbMin = 0, dLcbMax = 0, dCpMin = 0, dCpMax = 0;
  svg::Scale oX{}, oY{};
  bool bAny = false;  // a finite total: dLow..dHigh is their range
  double dLow = 0.0, dHigh = 0.0;
  // A total's place in the range, 0 for the lowest and 1 for the highest. With totals of 100 to
  // 300 N, 150 N gives 0.25. When all are equal, or none is finite, the middle value avoids a
  // division by zero.
  double dFraction(double dTotal) const {
    return dHigh > dLow ? (dTotal - dLow) / (dHigh - dLow) : 0.5;
  }
};

MapFrame MapFrameOf(const OptimumPrnGrid &oGrid) {
  MapFrame oF;
  for (const auto &adRow : oGrid.aadTotal) {
    for (double dTotal : adRow) {
      // NaN or infinite totals must not stretch the range; MapCells paints them grey instead.
      if (!std::isfinite(dTotal)) continue;
      // The first finite total sets both limits, so the initial 0.0 does not pass for a lowest
      // total.
      oF.dLow = oF.bAny ? std::min(oF.dLow, dTotal) : dTotal;
      oF.dHigh = oF.bAny ? std::max(oF.dHigh, dTotal) : dTotal;
      oF.bAny = true;
    }
  }
  auto HalfStep = [](const std::vector<double> &adAxis) {
    // Taken from the first two values, so the axis is assumed evenly spaced: Cp 0.56 and 0.57 give
    // 0.005. A single value gets 0.5, so its axis still has a width for the scale to divide by.
    return adAxis.size() > 1 ? std::fabs(adAxis[1] - adAxis[0]) / 2.0 : 0.5;
  };
  oF.dLcbHalf = HalfStep(oGrid.adLcb);
  oF.dCpHalf = HalfStep(oGrid.adCp);
  // Searching for the ends lets the axis run in either direction, but an empty one would be
  // dereferenced here.
  oF.dLcbMin =
      *std::min_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) - oF.dLcbHalf;
  oF.dLcbMax =
      *std::max_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) + oF.dLcbHalf;
  oF.dCpMin =
      *std::min_element(oGrid.adCp.begin(), oGrid.adCp.end()) - oF.dCpHalf;
  oF.dCpMax =
      *std::max_element(oGrid.adCp.begin(), oGrid.adCp.end()) + oF.dCpHalf;
  oF.oX = svg::Scale{oF.dLcbMin, oF.dLcbMax, oF.dLeft, oF.dRight};
  // The bottom pixel comes first, so a larger Cp lands higher on the picture.
  oF.oY = svg::Scale{oF.dCpMin, oF.dCpMax, oF.dBottom, oF.dTop};
  return oF;
}

// The grid holds at one speed: the second title line says which, with the
// design's total, the lowest and the saving.
void MapSaving(std::ostringstream *pSvg, const MapFrame &oF,
               const OptimumPrnGrid &oGrid, const DesignMarks &oMarks,
               const std::size_t *pnBest) {
  // This string hides the svg::sLine function for the rest of the method.
  std::string sLine = "at Froude number " + sNum("%.3f", oMarks.dFroude) +
                      ", " + sNum("%.2f", oMarks.dKnots) + " knots";
  // Null when no minimum was found; the line then gives the speed alone.
  if (pnBest != nullptr) {
    const double dBest = oGrid.aadTotal[pnBest[0]][pnBest[1]];
    sLine += ": design " + sNum("%.1f", oMarks.dTotal) + " N, lowest " +
             sNum("%.1f", dBest) + " N";
    // The saving is a share of the design's total, so a zero or non-finite total leaves it out. A
    // design of 200 N against a lowest of 190 N reads 5.0 %; a design below the lowest grid total
    // would read negative.
    if (oMarks.dTotal != 0.0 && std::isfinite(oMarks.dTotal)) {
      sLine += ", saving " +
               sNum("%.1f", (oMarks.dTotal - dBest) / oMarks.dTotal * 100.0) +
               " %";
    }
  }
  *pSvg << "<text id=\"saving\" x=\""
        << sNum("%.2f", (oF.dLeft + oF.dRight) / 2)
        << "\" y=\"54.00\" text-anchor=\"middle\">" << svg::sEscape(sLine)
        << "</text>\n";
  // The grid is at the optimizer's row, the 0.025 step at or below
  // BoatSpeed; the drag picture marks the design at BoatSpeed itself.
  std::string sExact = "the optimizer's row, as the console reports";
  if (oMarks.bExact) {
    const kelvaron::ResistanceRow &oExact = oMarks.oExact.oRow;
    // Compared as printed, so Froude numbers that differ only past the third decimal count as the
    // same speed: 0.3501 and 0.3499 both print 0.350.
    sExact +=
        sNum("%.3f", oExact.dFroude) == sNum("%.3f", oMarks.dFroude)
            ? ": BoatSpeed itself (drag.svg)"
            : "; at BoatSpeed itself, Fn " + sNum("%.3f", oExact.dFroude) +
                  ", " + sNum("%.2f", oExact.dSpeedKnots) +
                  " knots: " + sNum("%.1f", oExact.dTotal) + " N (drag.svg)";
  }
  *pSvg << "<text id=\"design-speed\" x=\""
        << sNum("%.2f", (oF.dLeft + oF.dRight) / 2)
        << "\" y=\"72.00\" text-anchor=\"middle\" style=\"font-size:12px\">"
        << svg::sEscape(sExact) << "</text>\n";
}

// One rect of class "cell" per grid point, coloured by its total.
void MapCells(std::ostringstream *pSvg, const MapFrame &oF,
              const OptimumPrnGrid &oGrid) {
  for (std::size_t nI = 0; nI < oGrid.adCp.size(); ++nI) {
    for (std::size_t nJ = 0; nJ < oGrid.adLcb.size(); ++nJ) {
      double dTotal = oGrid.aadTotal[nI][nJ];
      // Each cell reaches half a step to either side of its grid point, so neighbours share an
      // edge; the 0.4 pixels added to width and height below make them overlap, leaving no seam.
      double dX0 = oF.oX(oGrid.adLcb[nJ] - oF.dLcbHalf);
      double dX1 = oF.oX(oGrid.adLcb[nJ] + oF.dLcbHalf);
      // The upper Cp edge gives the smaller y, because the axis points up.
      double dY0 = oF.oY(oGrid.adCp[nI] + oF.dCpHalf);
      double dY1 = oF.oY(oGrid.adCp[nI] - oF.dCpHalf);
      *pSvg << "<rect class=\"cell\" x=\"" << sNum("%.2f", std::min(dX0, dX1))
            << "\" y=\"" << sNum("%.2f", std::min(dY0, dY1)) << "\" width=\""
            << sNum("%.2f", std::fabs(dX1 - dX0) + 0.4) << "\" height=\""
            << sNum("%.2f", std::fabs(dY1 - dY0) + 0.4) << "\" fill=\""
            << (std::isfinite(dTotal) ? svg::sColour(oF.dFraction(dTotal))
                                      : std::string("#cccccc"))
            << "\"><title>Cp " << sNum("%.4f", oGrid.adCp[nI]) << ", LCB "
            << sNum("%.2f", oGrid.adLcb[nJ]) << " %: " << sNum("%.1f", dTotal)
            << " N</title></rect>\n";
    }
  }
}

// Axes: LCB across, Cp up.
void MapAxes(std::ostringstream *pSvg, const MapFrame &oF) {
  std::ostringstream &oSvg = *pSvg;
  std::vector<double> adLcbTicks = NiceTicks(oF.dLcbMin, oF.dLcbMax, 8);
  std::vector<double> adCpTicks = NiceTicks(oF.dCpMin, oF.dCpMax, 8);
  for (double dTick : adLcbTicks) {
    // The tolerance keeps a tick that rounding has pushed just past the end of the axis.
    if (dTick < oF.dLcbMin - 1e-9 || dTick > oF.dLcbMax + 1e-9) continue;
    oSvg << sLine(oF.oX(dTick), oF.dBottom, oF.oX(dTick), oF.dBottom + 5,
                  "axis");
    // The tick spacing is read from the first two entries, so the list must hold at least two.
    oSvg << sText(oF.oX(dTick), oF.dBottom + 20,
                  svg::sTick(dTick, adLcbTicks[1] - adLcbTicks[0]));
  }
  for (double dTick : adCpTicks) {
    if (dTick < oF.dCpMin - 1e-9 || dTick > oF.dCpMax + 1e-9) continue;
    oSvg << sLine(oF.dLeft - 5, oF.oY(dTick), oF.dLeft, oF.oY(dTick), "axis");
    // Four pixels down puts the middle of the digits, not their baseline, level with the tick.
    oSvg << sText(oF.dLeft - 8, oF.oY(dTick) + 4,
                  svg::sTick(dTick, adCpTicks[1] - adCpTicks[0]), "end");
  }
  oSvg << "<rect x=\"" << oF.dLeft << "\" y=\"" << oF.dTop << "\" width=\""
       << oF.dRight - oF.dLeft << "\" height=\"" << oF.dBottom - oF.dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dBottom + 45,
                "LCB position (% Lwl from half its length, aft negative)");
  oSvg << sText(24, (oF.dTop + oF.dBottom) / 2, "Prismatic coefficient Cp",
                "middle",
                " transform=\"rotate(-90 24 " +
                    sNum("%.2f", (oF.dTop + oF.dBottom) / 2) + ")\"");
}

// The colour scale to the right of the map.
void MapColourScale(std::ostringstream *pSvg, const MapFrame &oF) {
  std::ostringstream &oSvg = *pSvg;
  const double dTop = oF.dTop, dBottom = oF.dBottom;
  const double dBarX = oF.dRight + 40, dBarWidth = 22;
  const int nSteps = 64;
  for (int n = 0; n < nSteps; ++n) {
    // Strips are stacked from the bottom up, each 504 / 64 = 7.875 pixels high. The extra 0.5 in
    // the height reaches down over the strip before it and closes the seam.
    double dY0 = dBottom - (dBottom - dTop) * (n + 1) / nSteps;
    oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\""
         << sNum("%.2f", dY0) << "\" width=\"" << dBarWidth << "\" height=\""
         << sNum("%.2f", (dBottom - dTop) / nSteps + 0.5) << "\" fill=\""
         << svg::sColour((n + 0.5) / nSteps) << "\"/>\n";
  }
  oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\"" << dTop
       << "\" width=\"" << dBarWidth << "\" height=\"" << dBottom - dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  // Without a finite total there is no range to label; the bar is drawn without ticks.
  if (oF.bAny) {
    svg::Scale oBar{oF.dLow, oF.dHigh, dBottom, dTop};
    std::vector<double> adTicks = NiceTicks(oF.dLow, oF.dHigh, 6);
    for (double dTick : adTicks) {
      if (dTick < oF.dLow - 1e-9 || dTick > oF.dHigh + 1e-9) continue;
      double dY = oBar(dTick);
      oSvg << sLine(dBarX + dBarWidth, dY, dBarX + dBarWidth + 5, dY, "axis");
      oSvg << sText(dBarX + dBarWidth + 8, dY + 4,
                    svg::sTick(dTick, adTicks[1] - adTicks[0]), "start");
    }
  }
  oSvg << sText(dBarX + dBarWidth / 2, dTop - 12, "Total (N)");
}

// The lowest total, circled and labelled.
void MapBest(std::ostringstream *pSvg, const MapFrame &oF,
             const OptimumPrnGrid &oGrid, std::size_t nBestCp,
             std::size_t nBestLcb) {
  // The indices are those bFindMinimum stored; the caller skips this method when it found none.
  double dX = oF.oX(oGrid.adLcb[nBestLcb]), dY = oF.oY(oGrid.adCp[nBestCp]);
  *pSvg << "<circle id=\"optimum\" data-cp=\""
        << sNum("%.4f", oGrid.adCp[nBestCp]) << "\" data-lcb=\""
        << sNum("%.2f", oGrid.adLcb[nBestLcb]) << "\" data-total=\""
        << sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) << "\" cx=\""
        << sNum("%.2f", dX) << "\" cy=\"" << sNum("%.2f", dY)
        << "\" r=\"7\" fill=\"none\" stroke=\"white\" stroke-width=\"3\"/>\n";
  std::string sLabel = "lowest " +
                       sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) +
                       " N at Cp " + sNum("%.4f", oGrid.adCp[nBestCp]) +
                       ", LCB " + sNum("%.2f", oGrid.adLcb[nBestLcb]) + " %";
  // The text runs towards the middle of the map, so a label near the left or right edge does not
  // start out over it.
  bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  // Normally above the circle, but within 30 pixels of the top edge it goes below: a centre at y
  // 100 puts the baseline at 124 instead of 88.
  double dLabelY = dY < oF.dTop + 30 ? dY + 24 : dY - 12;
  *pSvg << sText(dX + (bLeftHalf ? 12 : -12), dLabelY, sLabel,
                 bLeftHalf ? "start" : "end", svg::pchHaloStyle);
}

// The design's own form, crossed and labelled.
void MapDesign(std::ostringstream *pSvg, const MapFrame &oF,
               const DesignPoint &oDesign, const DesignMarks &oMarks) {
  // Placed by its own Cp and LCB rather than by a grid index, so the cross may lie between cell
  // centres.
  double dX = oF.oX(oDesign.dLcb), dY = oF.oY(oDesign.dCp);
  *pSvg << "<g id=\"design\" data-cp=\"" << sNum("%.4f", oDesign.dCp)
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
  bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  std::string sLabel = "design: Cp " + sNum("%.4f", oDesign.dCp) + ", LCB " +
                       sNum("%.2f", oDesign.dLcb) + " %";
  // The total is added only when the marks are known, as is the data-total attribute above; the
  // position needs only the design point.
  if (oMarks.bKnown) sLabel += ": " + sNum("%.1f", oMarks.dTotal) + " N";
  *pSvg << sText(dX + (bLeftHalf ? 12 : -12), dY + 22, sLabel,
                 bLeftHalf ? "start" : "end", svg::pchHaloStyle);
}

// A grid above the tank's last Froude number is the regression's upper
// table alone: said under the map, where nothing else is drawn.
void MapBeyondTank(std::ostringstream *pSvg, const DesignMarks &oMarks) {
  // The margin keeps a grid exactly at the limit free of the note. Written as a negation, the test
  // also returns when the Froude number is NaN.
  if (!oMarks.bKnown || !(oMarks.dFroude > dValidatedFroude + 1e-9)) return;
  *pSvg << "<g id=\"beyond-tank\" data-froude=\""
        << sNum("%.3f", oMarks.dFroude) << "\">"
        << sText(nMapWidth / 2.0, nMapHeight - 6,
                 "Fn " + sNum("%.3f", oMarks.dFroude) + " lies above " +
                     sNum("%.2f", dValidatedFroude) +
                     ", beyond the towing tank's runs: these totals are "
                     "extrapolated, not to be trusted",
                 "middle", " style=\"fill:#333;font-style:italic\"")
        << "</g>\n";
}

}  // namespace

std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle, const DesignMarks &oMarks) {
  const MapFrame oFrame = MapFrameOf(oGrid);
  std::ostringstream oSvg;
  oSvg << svg::sHeader(nMapWidth, nMapHeight);
  oSvg << sText((oFrame.dLeft + oFrame.dRight) / 2, 28, sTitle, "middle",
                " class=\"title\"");
  // These zeros are placeholders: they point at a real cell, so they may be used only when bBest
  // is true.
  std::size_t anBest[2] = {0, 0};  // Cp, LCB
  const bool bBest = bFindMinimum(oGrid, &anBest[0], &anBest[1]);
  if (oMarks.bKnown) {
    MapSaving(&oSvg, oFrame, oGrid, oMarks, bBest ? anBest : nullptr);
  }
  MapCells(&oSvg, oFrame, oGrid);
  MapAxes(&oSvg, oFrame);
  MapColourScale(&oSvg, oFrame);
  if (bBest) MapBest(&oSvg, oFrame, oGrid, anBest[0], anBest[1]);
  // Drawn after the circle, so the cross stays visible when the design sits on the lowest point.
  if (oDesign.bKnown) MapDesign(&oSvg, oFrame, oDesign, oMarks);
  MapBeyondTank(&oSvg, oMarks);
  oSvg << "</svg>\n";
  return oSvg.str();
}
