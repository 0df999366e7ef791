// Pictures of a run's results as self-contained SVG documents, drawn from
// the result files (kelvaron-plot) or from the model's values (the page),
// by the same code: the model's values go through the files' own text, so
// both draw a project alike.
#ifndef KELVARON_PLOT_SVG_PLOT_H_
#define KELVARON_PLOT_SVG_PLOT_H_

#include <kelvaron/kelvaron.h>

#include <string>
#include <vector>

#include "prn-read.h"

// The residuary regression's lower table, Fn 0.125 to 0.450, is the range it
// was validated in; the drag picture shades the Froude numbers above it.
inline constexpr double dValidatedFroude = 0.45;

// What the optimizer makes of the design, when it is known: its Froude
// number (BoatSpeed taken to the 0.025 step), the speed there and the
// design's own total there.
struct DesignMarks {
  bool bKnown = false;
  double dFroude = 0.0;
  double dKnots = 0.0;
  double dTotal = 0.0;  // N, kelvaron::ResistanceAt at dFroude
};

// The six components stacked against boat speed in knots, with the total,
// the Froude numbers along the top and the effective power (total x speed,
// kW) on a second axis. The total is the polyline id="total", the power the
// polyline id="power", one point per row.
std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle);
// The same with the range beyond dValidatedFroude shaded (id="beyond-range")
// and the design's Froude number marked (id="design-froude").
std::string sDragSvg(const std::vector<DragRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks);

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
// The same with a second title line naming the Froude number and speed, and
// the design's own total beside the lowest with the saving in percent
// (id="saving").
std::string sOptimumSvg(const OptimumGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle, const DesignMarks &oMarks);

// The titles of both pictures for a project name; an empty name is left
// out.
std::string sDragTitle(const std::string &sName);
std::string sOptimumTitle(const std::string &sName);

// The design's own form from a record as read: known when Cp is given.
DesignPoint DesignOf(const kelvaron::Project &oAsRead);
// The marks for a metric record that passed the hull check and its grid;
// unknown when the design's resistance cannot be computed.
DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid);
// The same from a record as read (the saved project of a run): converted,
// checked and searched first; unknown when any of that fails.
DesignMarks MarksOf(const kelvaron::Project &oAsRead);

// Both pictures of a project from the model's values, exactly as
// kelvaron-plot draws them from the files a run writes for it: the values
// are taken at the files' precision. sName is the project name as read.
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks);
std::string sOptimumSvgOf(const kelvaron::OptimumGrid &oGrid,
                          const DesignPoint &oDesign, const std::string &sName,
                          const DesignMarks &oMarks);

// Round tick values covering dLow..dHigh, about nWanted of them, at steps of
// 1, 2 or 5 times a power of ten.
std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted);

#endif  // KELVARON_PLOT_SVG_PLOT_H_
