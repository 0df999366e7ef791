// Whether the result files found beside a saved project are those its run
// wrote. "drag.prn" and "optimum.prn" carry no project name and no date,
// and a run that stops at a fatal check after the table (a BoatSpeed
// written in knots) leaves an earlier run's "optimum.prn" beside its own
// "drag.prn" and "Kelvaron.kvp". The figures tell: a file is of the run
// when its figures are those the model computes for the saved project.
//
//   const kelvaron::DesignRun oRun =
//       kelvaron::RunDesign(kelvaron::ToMetric(oSavedAsRead));
//   kelvaron::ResultFileVerdict oDrag = kelvaron::DragOfRun(oRun, aoRows);
//   if (!oDrag.bOfTheRun) { /* oDrag.sWhy says what differs */ }
#ifndef KELVARON_RESULT_FILES_H_
#define KELVARON_RESULT_FILES_H_

#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

// One result file against the saved project's run.
struct ResultFileVerdict {
  bool bOfTheRun = true;
  // When not: why, in one clause without a line end, e.g. "its total at Fn
  // 0.300 is 690.2 N where the saved project gives 671.7 N" or "the saved
  // project's run stops at a fatal check before the optimizer's grid
  // (Assertion failed: ...)".
  std::string sWhy;
};

// A figure of a file agrees with the model's when it lies within half a
// unit of its last printed digit of it, plus 1e-4 of dScale: the saved
// project keeps six significant digits of every value, and the figures
// computed again from them move by far less than that. A component's scale
// is its row's total, since the residuary resistance at a low speed is the
// small difference of large terms and moves more than the forces in play;
// any other figure's is its own size. Figures that are not numbers agree
// when both are the same infinity or both "nan".
bool bFigureAgrees(double dFile, double dModel, int nDecimals, double dScale);

// The rows of "drag.prn" as read (the printed figures of its columns, those
// of <kelvaron/drag-table.h> with a header) against the table of oRun, the
// model's run of the saved project (RunDesign of its metric record).
ResultFileVerdict DragOfRun(const DesignRun &oRun,
                            const std::vector<ResistanceRow> &aoRows);

// The grid of "optimum.prn" as read, its prismatic coefficients, LCB
// positions and totals [Cp][LCB], against the grid of oRun.
ResultFileVerdict OptimumOfRun(
    const DesignRun &oRun, const std::vector<double> &adCp,
    const std::vector<double> &adLcb,
    const std::vector<std::vector<double>> &aadTotal);

// What a front end says of a folder whose files are not of one run: a line
// for each file that is not of the saved project's run, naming it and the
// files that are ("optimum.prn is not of the run that wrote drag.prn and
// Kelvaron.kvp: ..."), each without a line end. sFolder ("" or "FOLDER/")
// prefixes every file name; bOptimumRead false when only "drag.prn" was
// compared. Empty when every file is of the run.
std::vector<std::string> MixedRunLines(const ResultFileVerdict &oDrag,
                                       const ResultFileVerdict &oOptimum,
                                       bool bOptimumRead,
                                       std::string_view sFolder);

}  // namespace kelvaron

#endif  // KELVARON_RESULT_FILES_H_
