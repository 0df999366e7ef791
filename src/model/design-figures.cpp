// One design as a run computes it: the hull check, the table, the grid and
// the design beside the grid's best, each once.
#include <kelvaron/design.h>
#include <kelvaron/speed.h>

#include "model/design-count.h"

namespace kelvaron {
namespace {
thread_local std::size_t nDesignRuns = 0;
}  // namespace

std::size_t nDesignRunsOnThisThread() { return nDesignRuns; }

DesignFigures FiguresOf(const Project &oCompleted, const OptimumGrid &oGrid) {
  DesignFigures oFigures;
  oFigures.dFroude = oGrid.dFroude;
  oFigures.oAtGrid = ResistanceAt(oCompleted, oGrid.dFroude);
  // BoatSpeed is the design's own Froude number; the grid takes the row at
  // or below it.
  const double dExact = oCompleted.dBoatSpeed;
  if (dExact >= dLowestFroude && dExact <= dHighestFroude) {
    oFigures.oExact = SpeedPointAtFroude(oCompleted, dExact);
    oFigures.bExactInRange = true;
    oFigures.dExactFroude = dExact;
  }
  oFigures.oResiduaryError = MeasuredResiduaryError(oCompleted, oGrid.dFroude);
  oFigures.oNearestHull = NearestSeriesHull(oCompleted);
  const double dDesign = oFigures.oAtGrid.dTotal;
  oFigures.dSavingPercent = (dDesign - oGrid.oBest.dTotal) / dDesign * 100.0;
  oFigures.bBestOnEdge =
      oGrid.oBest.nRow == 0 || oGrid.oBest.nRow == nCpSteps - 1 ||
      oGrid.oBest.nColumn == 0 || oGrid.oBest.nColumn == nLcbSteps - 1;
  return oFigures;
}

DesignRun RunDesign(const Project &oMetric) {
  ++nDesignRuns;
  DesignRun oRun;
  try {
    oRun.oCheck = CheckHull(oMetric);
    // Warnings refuse the design as errors do: the regression is not to be
    // trusted outside its range.
    if (oRun.oCheck->nCode != 0) return oRun;
    const Project &oCompleted = oRun.oCheck->oCompleted;
    // The table before the grid, so that a check it fails is the one named.
    oRun.oTable = ComputeResistance(oCompleted);
    oRun.oGrid = SearchOptimum(oCompleted);
    oRun.oFigures = FiguresOf(oCompleted, *oRun.oGrid);
  } catch (const CheckFailure &oFailure) {
    oRun.oFailure = oFailure;
  }
  return oRun;
}

}  // namespace kelvaron
