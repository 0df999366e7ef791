// Pictures of a run's results as self-contained SVG documents.
#ifndef KELVARON_PLOT_SVG_PLOT_H_
#define KELVARON_PLOT_SVG_PLOT_H_

#include <string>
#include <vector>

#include "prn-read.h"

// The six components stacked against boat speed in knots, with the total,
// the Froude numbers along the top and the effective power (total x speed,
// kW) on a second axis. The total is the polyline id="total", the power the
// polyline id="power", one point per row.
std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle);

// Where the design's own form lies, when it is known.
struct DesignPoint {
  bool bKnown;
  double dCp;
  double dLcb;
};

// The total resistance over prismatic coefficient and LCB as a colour map
// with its colour scale; the lowest total is marked (id="optimum") and so
// is the design (id="design"). One rect of class "cell" per grid point.
std::string sOptimumSvg(const OptimumGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle);

// Round tick values covering dLow..dHigh, about nWanted of them, at steps of
// 1, 2 or 5 times a power of ten.
std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted);

#endif  // KELVARON_PLOT_SVG_PLOT_H_
