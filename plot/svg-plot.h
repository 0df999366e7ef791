// Pictures of a run's results as self-contained SVG documents, drawn from
// the result files (kelvaron-plot) or from the model's values (the page,
// through <kelvaron/pictures.h>), by the same code: the model's values go
// through the files' own text, so both draw a project alike.
#ifndef KELVARON_PLOT_SVG_PLOT_H_
#define KELVARON_PLOT_SVG_PLOT_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/pictures.h>

#include <string>
#include <vector>

#include "prn-read.h"
#include "svg-writer.h"  // NiceTicks

// The six components stacked against boat speed in knots, with the total,
// the Froude numbers along the top and the effective power (total x speed,
// kW) on a second axis. The total is the polyline id="total", the power the
// polyline id="power", one point per row (or per sample of the model).
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle);
// The same with the range beyond dValidatedFroude shaded (id="beyond-range")
// and the design's Froude number marked (id="design-froude").
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks);
// The same with the residuary regression's measured error around the total.
// Where the tank has runs (Fn up to dValidatedFroude), the polygon
// id="measured-band" class="measured-band": the total plus the RMS in
// newtons at each such row from left to right, then the total minus it from
// right to left, one point pair per row; its data-froude is the last row's
// Froude number. Beyond the last run, whenever the rows go past
// dValidatedFroude and whether the band is known or not, the group
// id="no-measured-data" class="no-measured-data" (data-froude="0.450"): a
// strip across that range with the text "no measured data". Without the
// yacht the legend says that there is no band.
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand);
// The same drawn as oOptions say. The band is at least dBandMinPixels wide,
// so that it shows where it is narrower than a line; at the design its size
// is written beside the design's mark (id="design-band"). Beyond
// dValidatedFroude the region id="no-measured-data" is hatched grey and
// labelled in the plot area, unlike any swatch of the legend.
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand, const DragOptions &oOptions);
inline constexpr double dBandMinPixels = 3.0;

// The total resistance over prismatic coefficient and LCB as a colour map
// with its colour scale; the lowest total is marked (id="optimum") and so
// is the design (id="design"). One rect of class "cell" per grid point.
std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle);
// The same with a second title line naming the Froude number and speed, and
// the design's own total beside the lowest with the saving in percent
// (id="saving").
std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle, const DesignMarks &oMarks);

#endif  // KELVARON_PLOT_SVG_PLOT_H_
