// Diagnosis of a project file for the designer: the reader watched at work,
// every value it takes and every line it passes over or misreads, the hull
// against the rules of the hull check, and what a run would end in. Each
// step is in the file of its concept (see diagnoser.h).
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include <exception>
#include <string>
#include <string_view>

#include "diagnosis/diagnoser.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

// Not a fault of the file: say so rather than pass for a good one.
void Failed(Diagnosis *pDiagnosis, const std::exception &oError) {
  pDiagnosis->bCompletes = false;
  pDiagnosis->aoProblems.push_back(Problem{
      "", "", 0,
      std::string("the diagnosis itself failed (") + oError.what() + ")."});
}

struct Step {
  const char *pchName;
  void (*fnStep)(Diagnoser &);
};

// In this order: later steps look at the problems of earlier ones. Each
// step's name is part of the kind of the problems it finds.
constexpr Step aoFileSteps[] = {
    {"pieces", CheckPieces},
    {"nul bytes", CheckNulBytes},
    {"lone returns", CheckLoneReturns},
    {"value texts", CheckValueTexts},
    {"repeats", CheckRepeats},
    {"input units", CheckInputUnits},
    {"sizes", CheckSizes},
    {"boat speed", CheckBoatSpeed},
    {"appendages", CheckAppendages},
    {"plausibility", CheckPlausibility},
    {"model", RunModel},
    {"needed", CheckNeeded},
    {"hull rules", CheckHullRules},
    {"failure", ExplainFailure},
    {"totals", CheckTotals},
};
// A record has no lines, texts or remarks: only what the model makes of
// its values.
constexpr Step aoRecordSteps[] = {
    {"plausibility", CheckPlausibility},
    {"model", RunModel},
    {"needed", CheckNeeded},
    {"hull rules", CheckHullRules},
    {"failure", ExplainFailure},
    {"totals", CheckTotals},
};

template <std::size_t nSteps>
void RunSteps(Diagnoser &oD, const Step (&aoSteps)[nSteps]) {
  for (const Step &oStep : aoSteps) {
    oD.pchStep = oStep.pchName;
    oStep.fnStep(oD);
  }
  oD.SortProblems();
}

// sText read by the reader's rules and diagnosed, with the design's run
// *pRun, or computed here from the record read when pRun is nullptr; the
// record and that run kept in *pRead, unless it is nullptr.
Diagnosis DiagnoseText(std::string_view sText, const DesignRun *pRun,
                       ReadDesign *pRead = nullptr) {
  Diagnosis oDiagnosis;
  try {
    Diagnoser oD(sText, &oDiagnosis);
    ParseProjectInto(oD.sFileText, &oD.oRead, &oD.oTrace);
    oD.oTrace.Settle();
    oD.bMetric = oD.oRead.nInputMetric == 1;
    oD.oOut.bInputMetric = oD.bMetric;
    oD.oMetric = ToMetric(oD.oRead);
    DesignRun oOwnRun;
    if (pRun == nullptr) {
      oOwnRun = RunDesign(oD.oMetric);
      pRun = &oOwnRun;
    }
    if (pRead != nullptr) {
      pRead->oAsRead = oD.oRead;
      pRead->oDesign = *pRun;
      pRead->bRead = true;
    }
    oD.pRun = pRun;
    oD.abRemarkKeys.assign(oD.oTrace.aoKeys.size(), false);
    CollectValues(oD);
    RunSteps(oD, aoFileSteps);
  } catch (const std::exception &oError) {
    Failed(&oDiagnosis, oError);
  }
  return oDiagnosis;
}

}  // namespace

Diagnosis Diagnose(std::string_view sText) {
  return DiagnoseText(sText, nullptr);
}

Diagnosis Diagnose(std::string_view sText, const DesignRun &oRun) {
  return DiagnoseText(sText, &oRun);
}

Diagnosis Diagnose(std::string_view sText, ReadDesign *pRead) {
  *pRead = ReadDesign{};
  return DiagnoseText(sText, nullptr, pRead);
}

Diagnosis DiagnoseRecord(const Project &oAsRead) {
  Diagnosis oDiagnosis;
  try {
    Diagnoser oD("", &oDiagnosis);
    oD.bRecord = true;
    oD.oRead = oAsRead;
    oD.bMetric = oD.oRead.nInputMetric == 1;
    oD.oOut.bInputMetric = oD.bMetric;
    oD.oMetric = ToMetric(oD.oRead);
    const DesignRun oRun = RunDesign(oD.oMetric);
    oD.pRun = &oRun;
    RunSteps(oD, aoRecordSteps);
  } catch (const std::exception &oError) {
    Failed(&oDiagnosis, oError);
  }
  return oDiagnosis;
}

}  // namespace kelvaron
