// What the drag picture draws, as values: the points of its curves, from
// the continuous model or from the table's rows, over the speeds it shows.
#ifndef KELVARON_PLOT_DRAG_CURVES_H_
#define KELVARON_PLOT_DRAG_CURVES_H_

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <array>
#include <optional>
#include <vector>

#include "svg-plot.h"

// The resistances whose sum is the total, in the table's order: the drag
// picture stacks them from the bottom, hull friction first.
constexpr std::size_t nComponentsOf() {
  std::size_t nCount = 0;
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    if (oColumn.bComponent) ++nCount;
  }
  return nCount;
}
inline constexpr std::size_t nComponents = nComponentsOf();
const kelvaron::DragColumn &Component(std::size_t nPart);

// One point of the curves.
struct DragPoint {
  double dFroude = 0.0;
  double dKnots = 0.0;
  std::array<double, nComponents + 1> adStack{};  // sums from the bottom, 0
  double dTotal = 0.0;                            // N
  double dKw = 0.0;                               // effective power
  bool bMeasured = false;  // the band is known here, dRmsNewtons wide
  double dRmsNewtons = 0.0;
};

// A design's curves, left to right, and where they come from.
struct DragCurve {
  std::vector<DragPoint> aoPoints;
  bool bFromModel = false;  // false: straight lines between the rows
};

// Boat speed in knots at a Froude number, along the table's rows (speed is
// proportional to the Froude number; between rows and beyond the ends the
// nearest two rows give the line).
double dKnotsAt(const std::vector<kelvaron::ResistanceRow> &aoRows,
                double dFroude);

// The curve up to dMaxKnots (all of it when that is infinite): from the
// model, sampled nSamplesPerRow times a row with the end at dMaxKnots, when
// oModel is given and computes; otherwise through the rows, ending at
// dMaxKnots on the straight line to the next row. The band where oBand is
// known.
DragCurve CurveOf(const std::vector<kelvaron::ResistanceRow> &aoRows,
                  const std::optional<kelvaron::Project> &oModel,
                  const MeasuredBand &oBand, double dMaxKnots);

// The Froude number up to which the fitted picture holds the curves whole:
// dValidatedFroude, or dFittedMargin beyond the design's when that is
// higher.
double dFittedFroude(const DesignMarks &oMarks);
// The speed in knots of a design at dFn, by its model or its rows.
double dKnotsOf(const std::vector<kelvaron::ResistanceRow> &aoRows,
                const std::optional<kelvaron::Project> &oModel, double dFn);

// The design's own Froude number, speed and total as the drag picture marks
// it: BoatSpeed's, or the optimizer's row when that is not known.
struct DesignAt {
  bool bKnown = false;
  double dFroude = 0.0, dKnots = 0.0, dTotal = 0.0;
  bool bMeasured = false;
  double dRmsNewtons = 0.0;
};
DesignAt DesignAtOf(const DesignMarks &oMarks);

#endif  // KELVARON_PLOT_DRAG_CURVES_H_
