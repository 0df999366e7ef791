// What is wrong with a project: the diagnosis of its file, or the hull
// check of a record set in Python.
#include "check-report.h"

#include <utility>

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

// A record set in Python has no text to diagnose: the model's diagnosis of
// the record, with the hull check's own code (0 when a run does not get to
// it) and its ranges, those with bounds.
CheckReport FromHullCheck(const ProjectData &oProject) {
  const kelvaron::Diagnosis oDiagnosis =
      kelvaron::DiagnoseRecord(oProject.oRecord);
  CheckReport oReport;
  oReport.sSource = "hull check";
  oReport.bCheckReached = oDiagnosis.bCheckReached;
  if (oDiagnosis.bCheckReached) {
    oReport.nCode = oDiagnosis.nCheckCode;
    oReport.sMessage = oDiagnosis.sCheckMessage;
  }
  oReport.aoProblems = oDiagnosis.aoProblems;
  for (const kelvaron::RangeValue &oRange : oDiagnosis.aoRanges) {
    if (oRange.bHasRange) oReport.aoRanges.push_back(oRange);
  }
  oReport.sFailure = oDiagnosis.sFailure;
  oReport.bCompletes = oDiagnosis.bCompletes;
  oReport.bAreaComputed = oDiagnosis.bAreaComputed;
  oReport.dWettedArea = oDiagnosis.dWettedArea;
  oReport.dDisplMass = oDiagnosis.dDisplMass;
  return oReport;
}

}  // namespace

CheckReport CheckProject(const ProjectData &oProject) {
  if (oProject.bFromText) return FromDiagnosis(oProject.sText);
  return FromHullCheck(oProject);
}

}  // namespace kelvaron_python
