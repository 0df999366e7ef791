// The drag picture's frame, shared by its curves and its words: the plot
// area, its scales and the points of every curve.
#ifndef KELVARON_PLOT_DRAG_FRAME_H_
#define KELVARON_PLOT_DRAG_FRAME_H_

#include <algorithm>
#include <sstream>
#include <vector>

#include "drag-curves.h"
#include "label-place.h"
#include "svg-plot.h"
#include "svg-writer.h"

// The measured error's band, and its text where it stands on white.
inline constexpr const char *pchBandColour = "#00a0c8";
inline constexpr const char *pchBandInk = "#00627a";

// The plot area and its axes: speed in knots across, resistance in newtons
// up on the left, effective power in kW on the right.
inline constexpr int nDragWidth = 960, nDragHeight = 600;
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

// Within the speed axis.
inline bool bShown(const DragFrame &oF, double dKnots) {
  return dKnots <= oF.dMaxKnots * (1 + 1e-9);
}

// The words of the picture, each placed by pPlacer where nothing else is
// drawn (plot/drag-labels.cpp). The curves they keep off:
void CurvesUnder(LabelPlacer *pPlacer, const DragFrame &oF,
                 const DragData &oData);
// The band's size at its end, the tank's fastest runs.
void DragBandEnd(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                 const DragFrame &oF, const DragCurve &oCurve);
// The range beyond the tank's runs, shaded and hatched, with its words.
void DragBeyond(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                const DragFrame &oF,
                const std::vector<kelvaron::ResistanceRow> &aoRows,
                const DragCurve &oCurve);
// The design at its own speed and the optimizer's row, with their words.
void DragDesign(std::ostringstream *pSvg, LabelPlacer *pPlacer,
                const DragFrame &oF, const DesignMarks &oMarks);

#endif  // KELVARON_PLOT_DRAG_FRAME_H_
