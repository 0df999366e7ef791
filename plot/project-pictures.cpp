// The pictures of a project: their titles, what the model says of the
// design, and both pictures from the model's values as kelvaron-plot draws
// them from the files.
#include <cmath>

#include "svg-plot.h"

// Prepares what the pictures need from a project or a finished run, and draws them from the
// model's tables. Marks come from the design's figures, whether given directly, taken from a run
// or worked out from a project, and are left at their defaults where there are no figures. The
// tables are written out as the result files' text and parsed again before drawing, so a picture
// from memory shows the same figures as one from the files.
std::string sDragTitle(const std::string &sName) {
  return "Calm-water resistance" + (sName.empty() ? "" : " of " + sName);
}

std::string sOptimumTitle(const std::string &sName) {
  return "Total resistance by Cp and LCB" +
         (sName.empty() ? "" : " of " + sName);
}

// A Cp of exactly 0 counts as no design point, whatever the LCB says; otherwise both are taken as
// read, without conversion.
DesignPoint DesignOf(const kelvaron::Project &oAsRead) {
  if (oAsRead.oHD.dCp == 0.0) return DesignPoint{false, 0.0, 0.0};
  return DesignPoint{true, oAsRead.oHD.dCp, oAsRead.oHD.dLcb};
}

// The speed in knots and the total belong to the grid's speed, while oExact is passed on even when
// bExact is false, so bExact has to be looked at first.
DesignMarks MarksOf(const kelvaron::DesignFigures &oFigures) {
  DesignMarks oMarks;
  oMarks.bKnown = true;
  oMarks.dFroude = oFigures.dFroude;
  oMarks.dKnots = oFigures.oAtGrid.dSpeedKnots;
  oMarks.dTotal = oFigures.oAtGrid.dTotal;
  // The design's own speed, which the optimizer's grid only approaches.
  oMarks.bExact = oFigures.bExactInRange;
  oMarks.oExact = oFigures.oExact;
  return oMarks;
}

DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid) {
  // Only a failed check is turned into empty marks; other exceptions go on to the caller.
  try {
    return MarksOf(kelvaron::FiguresOf(oMetric, oGrid));
  } catch (const kelvaron::CheckFailure &) {
    // A hull the formulas refuse has no marks; the pictures go without.
    return DesignMarks{};
  }
}

DesignMarks MarksOf(const kelvaron::DesignRun &oRun) {
  if (!oRun.oFigures.has_value()) return DesignMarks{};
  return MarksOf(*oRun.oFigures);
}

// Gives the completed project only when the check was made and ended with code 0.
std::optional<kelvaron::Project> CheckedModelOf(
    const kelvaron::DesignRun &oRun) {
  if (oRun.oCheck.has_value() && oRun.oCheck->nCode == 0) {
    return oRun.oCheck->oCompleted;
  }
  return std::nullopt;
}

std::optional<kelvaron::Project> CheckedModelOf(
    const kelvaron::Project &oAsRead) {
  return CheckedModelOf(kelvaron::RunDesign(kelvaron::ToMetric(oAsRead)));
}

DesignMarks MarksOf(const kelvaron::Project &oAsRead) {
  return MarksOf(kelvaron::RunDesign(kelvaron::ToMetric(oAsRead)));
}

// The flag is false for a mass of zero, below zero, infinite or NaN, as NaN fails the comparison
// with 0.
MeasuredBand BandOf(const kelvaron::Project &oMetric) {
  const double dMass = oMetric.oHD.dDisplMass;
  return MeasuredBand{dMass > 0.0 && std::isfinite(dMass), oMetric};
}

// The shorter overloads each fill in one default and call the next; the longest does the work.
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks) {
  return sDragSvgOf(oTable, sName, oMarks, MeasuredBand{});
}

std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand) {
  return sDragSvgOf(oTable, sName, oMarks, oBand, DragOptions{});
}

std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand, const DragOptions &oOptions) {
  std::vector<kelvaron::ResistanceRow> aoRows;
  std::string sError;
  // The model's own text always reads back.
  bParseDrag(kelvaron::FormatDrag(oTable), "drag.prn", &aoRows, &sError);
  return sDragSvg(aoRows, sDragTitle(sName), oMarks, oBand, oOptions);
}

std::string sOptimumSvgOf(const kelvaron::OptimumGrid &oGrid,
                          const DesignPoint &oDesign, const std::string &sName,
                          const DesignMarks &oMarks) {
  OptimumPrnGrid oRead;
  std::string sError;
  // Read back from the printed form, like the resistance table, so the totals and axes are those a
  // reader of the file would get.
  bParseOptimum(kelvaron::FormatOptimum(oGrid), "optimum.prn", &oRead, &sError);
  return sOptimumSvg(oRead, oDesign, sOptimumTitle(sName), oMarks);
}
