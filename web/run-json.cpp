// The page's door to the run: a project file's bytes in, everything the
// page shows out, as JSON text; the result files and pictures as bytes.
// One call recomputes the lot from the run's plan.
#include <kelvaron/design.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/pictures.h>
#include <kelvaron/run.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "bindings.h"
#include "table-json.h"

namespace kelvaron_web {
namespace {

// The byte outputs of the last computation, by number.
enum Output {
  kDragPrn,
  kOptimumPrn,
  kProjectKvp,
  kDragSvg,
  kOptimumSvg,
  kProjectName,
  kDragSvgFull,   // the drag picture over every row of the table
  kDragSvgYacht,  // the drag picture over the speeds a yacht sails at
  kOutputCount
};

std::string asOutput[kOutputCount];

// The design at BoatSpeed itself: the run's figures have it when BoatSpeed
// lies in the model's range; otherwise the model says why it has none.
kelvaron::DesignSpeed DesignOfPlan(const kelvaron::RunPlan &oPlan) {
  const std::optional<kelvaron::DesignFigures> &oFigures =
      oPlan.oDesign.oFigures;
  if (oFigures.has_value() && oFigures->bExactInRange) {
    kelvaron::DesignSpeed oAt;
    oAt.dFroude = oFigures->dExactFroude;
    oAt.bComputed = true;
    oAt.oPoint = oFigures->oExact;
    return oAt;
  }
  return kelvaron::DesignAtSpeed(oPlan.oMetric, oPlan.oMetric.dBoatSpeed,
                                 false);
}

}  // namespace

}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// The columns of the resistance table, from the model's list (see
// sDragColumnsJson).
KELVARON_EXPORT const char *kelvaron_drag_columns() {
  sJson = sDragColumnsJson(kelvaron::DragColumnList{});
  return sJson.c_str();
}

// Everything about one project file: the record as read and in metric, the
// hull check, the fatal check a run would end in, the table, the optimum,
// the diagnosis, and which of the run's files it would write. szDate is the
// saved project's creation date. The files and pictures are left for
// kelvaron_output.
KELVARON_EXPORT const char *kelvaron_compute(const char *pchText, int nLength,
                                             const char *szDate) {
  const std::string_view sText(pchText,
                               static_cast<std::size_t>(std::max(0, nLength)));
  for (std::string &sOutput : asOutput) sOutput.clear();

  // The diagnosis first: the record it reads and the design's run it
  // computes are the run's too, so that the file is read once. It never
  // throws; should it, the page still shows the rest.
  kelvaron::ReadDesign oReadDesign;
  kelvaron::Diagnosis oDiagnosis;
  try {
    oDiagnosis = kelvaron::Diagnose(sText, &oReadDesign);
  } catch (const std::exception &) {
    oDiagnosis = kelvaron::Diagnosis{};
    oReadDesign.bRead = false;
  }
  // The run's own plan: a refused hull writes nothing; a fatal check keeps
  // what was written before it. The page has no folder, so there is no
  // previous project to back up.
  kelvaron::RunInput oInput;
  oInput.oProject = {kelvaron::ReadStatus::kOk, std::string(sText)};
  oInput.sDate = szDate;
  oInput.pRead = &oReadDesign;
  const kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);
  const struct {
    Output nOutput;
    const char *pchFile;
  } aoDownloads[] = {{kDragPrn, "drag.prn"},
                     {kOptimumPrn, "optimum.prn"},
                     {kProjectKvp, kelvaron::szSavedProject}};
  for (const auto &oDownload : aoDownloads) {
    if (const kelvaron::RunStep *pStep =
            oPlan.pReplacementOf(oDownload.pchFile)) {
      asOutput[oDownload.nOutput] = pStep->sText;
    }
  }

  const kelvaron::Project &oRead = oPlan.oAsRead;
  asOutput[kProjectName] =
      std::string(oRead.szProjectName,
                  strnlen(oRead.szProjectName, sizeof oRead.szProjectName));
  sJson = "{\"asRead\":";
  AppendValues(&sJson, oRead);
  sJson += ",\"metric\":";
  AppendValues(&sJson, oPlan.oMetric);

  std::string sCheck = "null", sTable = "null", sGrid = "null";
  if (oPlan.oCheck.has_value()) {
    sCheck =
        "{\"code\":" + std::to_string(oPlan.oCheck->nCode) + ",\"message\":";
    AppendString(&sCheck, oPlan.oCheck->sMessage);
    sCheck += '}';
  }
  if (oPlan.oTable.has_value()) {
    // A table is computed only for a hull that passed its check.
    const kelvaron::Project &oWorking = oPlan.oCheck->oCompleted;
    sTable.clear();
    AppendTable(&sTable, *oPlan.oTable, asOutput[kDragPrn],
                kelvaron::DragColumnList{});
    // The marks of the design's figures beside the grid, as the run
    // computed them.
    const DesignMarks oMarks = MarksOf(oPlan.oDesign);
    if (oPlan.oGrid.has_value()) {
      const kelvaron::OptimumGrid &oGrid = *oPlan.oGrid;
      asOutput[kOptimumSvg] =
          sOptimumSvgOf(oGrid, DesignOf(oRead), asOutput[kProjectName], oMarks);
      sGrid = "{\"froude\":";
      AppendNumber(&sGrid, oGrid.dFroude);
      AppendKey(&sGrid, ",speed");
      AppendNumber(&sGrid, oGrid.dSpeed);
      AppendKey(&sGrid, ",bestFound");
      AppendBool(&sGrid, oGrid.oBest.bFound);
      AppendKey(&sGrid, ",bestTotal");
      AppendNumber(&sGrid, oGrid.oBest.dTotal);
      AppendKey(&sGrid, ",bestCp");
      AppendNumber(&sGrid, oGrid.dCpBest);
      AppendKey(&sGrid, ",bestLcb");
      AppendNumber(&sGrid, oGrid.dLcbBest);
      AppendKey(&sGrid, ",design");
      AppendBool(&sGrid, oMarks.bKnown);
      AppendKey(&sGrid, ",designKnots");
      AppendNumber(&sGrid, oMarks.dKnots);
      AppendKey(&sGrid, ",designTotal");
      AppendNumber(&sGrid, oMarks.dTotal);
      // (design - best) / design x 100, the model's.
      AppendKey(&sGrid, ",savingPercent");
      AppendNumber(&sGrid, oPlan.oDesign.oFigures.has_value()
                               ? oPlan.oDesign.oFigures->dSavingPercent
                               : std::numeric_limits<double>::quiet_NaN());
      AppendKey(&sGrid, ",report");
      AppendString(&sGrid, kelvaron::FormatReport(oGrid));
      sGrid += '}';
    }
    // The curves from the model, as kelvaron-plot draws them with the saved
    // project: fitted to a yacht's speeds, and over the whole table.
    DragOptions oDrag;
    oDrag.oModel = oWorking;
    const MeasuredBand oBand = BandOf(oWorking);
    asOutput[kDragSvg] =
        sDragSvgOf(*oPlan.oTable, asOutput[kProjectName], oMarks, oBand, oDrag);
    asOutput[kDragSvgYacht] = asOutput[kDragSvg];
    oDrag.bFull = true;
    asOutput[kDragSvgFull] =
        sDragSvgOf(*oPlan.oTable, asOutput[kProjectName], oMarks, oBand, oDrag);
  }
  // The design at its exact speed, or why it has none.
  const std::string sDesign = sDesignSpeedJson(DesignOfPlan(oPlan));
  sJson += ",\"check\":" + sCheck + ",\"table\":" + sTable +
           ",\"grid\":" + sGrid + ",\"design\":" + sDesign + ",";
  AppendKey(&sJson, "failure");
  AppendString(&sJson, oPlan.sFailure);
  sJson += ",\"diagnosis\":";
  AppendDiagnosis(&sJson, oDiagnosis);
  sJson += '}';
  return sJson.c_str();
}

// The bytes of an output of the last computation (empty when the run would
// not write it): 0 drag.prn, 1 optimum.prn, 2 Kelvaron.kvp, 3 drag.svg,
// 4 optimum.svg, 5 the project name as read, 6 the drag picture over the
// whole table, 7 over the speeds a yacht sails at.
KELVARON_EXPORT const char *kelvaron_output(int nOutput) {
  if (nOutput < 0 || nOutput >= kOutputCount) return "";
  return asOutput[nOutput].data();
}

KELVARON_EXPORT int kelvaron_output_size(int nOutput) {
  if (nOutput < 0 || nOutput >= kOutputCount) return 0;
  return static_cast<int>(asOutput[nOutput].size());
}

}  // extern "C"
