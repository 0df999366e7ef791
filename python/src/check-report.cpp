// What is wrong with a project: the diagnosis of its file, or the hull
// check of a record set in Python.
#include "check-report.h"

#include <cstdio>
#include <utility>

#include "hull-ranges.h"

namespace kelvaron_python {
namespace {

CheckReport FromDiagnosis(const std::string &sText) {
  kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sText);
  CheckReport oReport;
  oReport.sSource = "diagnosis";
  oReport.nCode = oDiagnosis.nCheckCode;
  oReport.sMessage = oDiagnosis.sCheckMessage;
  oReport.aoProblems = oDiagnosis.aoProblems;
  oReport.aoRanges = oDiagnosis.aoRanges;
  oReport.aoValues = oDiagnosis.aoValues;
  oReport.sFailure = oDiagnosis.sFailure;
  oReport.bCompletes = oDiagnosis.bCompletes;
  oReport.bCheckReached = oDiagnosis.bCheckReached;
  oReport.bAreaComputed = oDiagnosis.bAreaComputed;
  oReport.dWettedArea = oDiagnosis.dWettedArea;
  oReport.dDisplMass = oDiagnosis.dDisplMass;
  oReport.ooDiagnosis = std::move(oDiagnosis);
  return oReport;
}

void AddProblem(CheckReport *pReport, const std::string &sKey,
                const std::string &sText) {
  kelvaron::Problem oProblem;
  if (!sKey.empty()) {
    oProblem.sSection = sKey == "WaterDensity" || sKey == "BoatSpeed"
                            ? "ENVIRONMENT"
                            : "HULL_DATA";
  }
  oProblem.sKey = sKey;
  oProblem.sText = sText;
  pReport->aoProblems.push_back(oProblem);
}

// The hull check's ranges, and a problem for each one outside that the
// check did not name itself (it stops at its first refusal).
void AddRanges(const kelvaron::Project &oCompleted, CheckReport *pReport) {
  for (const HullRange &oHull : HullRanges(oCompleted)) {
    const kelvaron::RangeValue &oRange = oHull.oRange;
    pReport->aoRanges.push_back(oRange);
    if (oRange.bInRange) continue;
    if (!pReport->aoProblems.empty() &&
        pReport->aoProblems[0].sKey == oHull.pchKey) {
      continue;
    }
    char szText[160];
    std::snprintf(szText, sizeof szText,
                  "%s is %g, outside %g to %g where the residuary "
                  "regression holds",
                  oRange.sName.c_str(), oRange.dValue, oRange.dLow,
                  oRange.dHigh);
    AddProblem(pReport, oHull.pchKey, szText);
  }
}

// A failed check of the speed: BoatSpeed is the key to change.
bool IsSpeedCheck(const kelvaron::CheckFailure &oFailure) {
  return oFailure.Is(kelvaron::oCheckSpeedFroude) ||
         oFailure.Is(kelvaron::oCheckResiduaryHigh) ||
         oFailure.Is(kelvaron::oCheckResiduaryLow);
}

CheckReport FromHullCheck(const ProjectData &oProject) {
  CheckReport oReport;
  oReport.sSource = "hull check";
  const kelvaron::Project oMetric = kelvaron::ToMetric(oProject.oRecord);
  try {
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
    const kelvaron::Project &oCompleted = oCheck.oCompleted;
    oReport.bCheckReached = true;
    oReport.nCode = oCheck.nCode;
    oReport.sMessage = oCheck.sMessage;
    oReport.bAreaComputed = oMetric.oHD.dWettedArea == 0.0;
    oReport.dWettedArea = oCompleted.oHD.dWettedArea;
    oReport.dDisplMass = oCompleted.oHD.dDisplMass;
    if (oCheck.nCode != 0) {
      const CodeMeaning oMeaning = MeaningOf(oCheck.nCode, oCheck.sMessage);
      AddProblem(&oReport, oMeaning.pchKey, oMeaning.sText);
    }
    AddRanges(oCompleted, &oReport);
    if (oCheck.nCode == 0) {
      kelvaron::ComputeResistance(oCompleted);
      kelvaron::SearchOptimum(oCompleted);
      oReport.bCompletes = true;
    }
  } catch (const kelvaron::CheckFailure &oFailure) {
    oReport.sFailure = oFailure.what();
    AddProblem(&oReport, IsSpeedCheck(oFailure) ? "BoatSpeed" : "",
               oReport.sFailure);
  }
  return oReport;
}

}  // namespace

CheckReport CheckProject(const ProjectData &oProject) {
  if (oProject.bFromText) return FromDiagnosis(oProject.sText);
  return FromHullCheck(oProject);
}

}  // namespace kelvaron_python
