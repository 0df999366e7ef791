// Diagnosis of a project file for the designer: the reader watched at work,
// every value it takes and every line it passes over or misreads, the hull
// against the rules of the hull check, and what a run would end in. Each
// step is in the file of its concept (see diagnoser.h).
#include <kelvaron/kelvaron.h>

#include <exception>
#include <string>
#include <string_view>

#include "diagnosis/diagnoser.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

void Run(Diagnoser &oD) {
  ParseProjectInto(oD.sFileText, &oD.oRead, &oD.oTrace);
  oD.oTrace.Settle();
  oD.bMetric = oD.oRead.nInputMetric == 1;
  oD.oOut.bInputMetric = oD.bMetric;
  oD.oMetric = ToMetric(oD.oRead);
  oD.abRemarkKeys.assign(oD.oTrace.aoKeys.size(), false);
  CollectValues(oD);
  // In this order: later steps look at the problems of earlier ones. Each
  // step's name is part of the kind of the problems it finds.
  static const struct {
    const char *pchName;
    void (*pfnStep)(Diagnoser &);
  } aoSteps[] = {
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
  for (const auto &oStep : aoSteps) {
    oD.pchStep = oStep.pchName;
    oStep.pfnStep(oD);
  }
  oD.SortProblems();
}

}  // namespace

Diagnosis Diagnose(std::string_view sText) {
  Diagnosis oDiagnosis;
  try {
    Diagnoser oDiagnoser(sText, &oDiagnosis);
    Run(oDiagnoser);
  } catch (const std::exception &oError) {
    // Not a fault of the file: say so rather than pass for a good one.
    oDiagnosis.bCompletes = false;
    oDiagnosis.aoProblems.push_back(Problem{
        "", "", 0,
        std::string("the diagnosis itself failed (") + oError.what() + ")."});
  }
  return oDiagnosis;
}

}  // namespace kelvaron
