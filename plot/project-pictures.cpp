// The pictures of a project: their titles, what the model says of the
// design, and both pictures from the model's values as kelvaron-plot draws
// them from the files.
#include <cmath>

#include "svg-plot.h"

std::string sDragTitle(const std::string &sName) {
  return "Calm-water resistance" + (sName.empty() ? "" : " of " + sName);
}

std::string sOptimumTitle(const std::string &sName) {
  return "Total resistance by Cp and LCB" +
         (sName.empty() ? "" : " of " + sName);
}

DesignPoint DesignOf(const kelvaron::Project &oAsRead) {
  if (oAsRead.oHD.dCp == 0.0) return DesignPoint{false, 0.0, 0.0};
  return DesignPoint{true, oAsRead.oHD.dCp, oAsRead.oHD.dLcb};
}

DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid) {
  DesignMarks oMarks;
  try {
    const kelvaron::ResistanceRow oRow =
        kelvaron::ResistanceAt(oMetric, oGrid.dFroude);
    oMarks.bKnown = true;
    oMarks.dFroude = oGrid.dFroude;
    oMarks.dKnots = oRow.dSpeedKnots;
    oMarks.dTotal = oRow.dTotal;
  } catch (const kelvaron::CheckFailure &) {
    // A hull the formulas refuse has no marks; the pictures go without.
    return oMarks;
  }
  // The design's own speed, which the optimizer's grid only approaches.
  const double dFn = oMetric.dBoatSpeed;
  if (dFn >= kelvaron::dLowestFroude && dFn <= kelvaron::dHighestFroude) {
    try {
      oMarks.oExact = kelvaron::SpeedPointAtFroude(oMetric, dFn);
      oMarks.bExact = true;
    } catch (const kelvaron::CheckFailure &) {
      // The drag picture marks the optimizer's row instead.
    }
  }
  return oMarks;
}

std::optional<kelvaron::Project> CheckedModelOf(
    const kelvaron::Project &oAsRead) {
  try {
    const kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(oAsRead));
    if (oCheck.nCode == 0) return oCheck.oCompleted;
  } catch (const kelvaron::CheckFailure &) {
    // Not a hull the model computes: none.
  }
  return std::nullopt;
}

DesignMarks MarksOf(const kelvaron::Project &oAsRead) {
  const std::optional<kelvaron::Project> oModel = CheckedModelOf(oAsRead);
  if (!oModel.has_value()) return DesignMarks{};
  try {
    return MarksOf(*oModel, kelvaron::SearchOptimum(*oModel));
  } catch (const kelvaron::CheckFailure &) {
    return DesignMarks{};
  }
}

MeasuredBand BandOf(const kelvaron::Project &oMetric) {
  const double dMass = oMetric.oHD.dDisplMass;
  return MeasuredBand{dMass > 0.0 && std::isfinite(dMass), oMetric};
}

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
  bParseOptimum(kelvaron::FormatOptimum(oGrid), "optimum.prn", &oRead, &sError);
  return sOptimumSvg(oRead, oDesign, sOptimumTitle(sName), oMarks);
}
