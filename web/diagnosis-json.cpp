// The diagnosis of a project file for the page: the values read, the
// hull's ranges, the problems and what a run would find.
#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "bindings.h"

namespace kelvaron_web {
namespace {

// The most problems, or values read, of a diagnosis the page is sent.
constexpr std::size_t nMaxListSent = 1000;

// The values read, capped as the problems are.
void AppendReadValues(std::string *psOut, const kelvaron::Diagnosis &oD) {
  *psOut += "\"valueCount\":" + std::to_string(oD.aoValues.size());
  *psOut += ",\"values\":[";
  const std::size_t nValues = std::min(oD.aoValues.size(), nMaxListSent);
  for (std::size_t n = 0; n < nValues; ++n) {
    const kelvaron::ReadValue &oValue = oD.aoValues[n];
    if (n > 0) *psOut += ',';
    *psOut += '{';
    AppendKey(psOut, "key");
    AppendString(psOut, oValue.sKey);
    AppendKey(psOut, ",section");
    AppendString(psOut, oValue.sSection);
    *psOut += ",\"line\":" + std::to_string(oValue.nLine) + ",";
    AppendKey(psOut, "text");
    AppendString(psOut, oValue.sText);
    AppendKey(psOut, ",number");
    AppendBool(psOut, oValue.bNumber);
    AppendKey(psOut, ",value");
    AppendNumber(psOut, oValue.dValue);
    AppendKey(psOut, ",metric");
    AppendNumber(psOut, oValue.dMetric);
    AppendKey(psOut, ",unit");
    AppendString(psOut, oValue.sUnit);
    AppendKey(psOut, ",metricUnit");
    AppendString(psOut, oValue.sMetricUnit);
    *psOut += '}';
  }
  *psOut += ']';
}

// The hull's quantities beside the regression's range.
void AppendRanges(std::string *psOut, const kelvaron::Diagnosis &oD) {
  *psOut += "\"ranges\":[";
  for (std::size_t n = 0; n < oD.aoRanges.size(); ++n) {
    const kelvaron::RangeValue &oRange = oD.aoRanges[n];
    if (n > 0) *psOut += ',';
    *psOut += '{';
    AppendKey(psOut, "name");
    AppendString(psOut, oRange.sName);
    AppendKey(psOut, ",value");
    AppendNumber(psOut, oRange.dValue);
    AppendKey(psOut, ",hasRange");
    AppendBool(psOut, oRange.bHasRange);
    AppendKey(psOut, ",low");
    AppendNumber(psOut, oRange.dLow);
    AppendKey(psOut, ",high");
    AppendNumber(psOut, oRange.dHigh);
    AppendKey(psOut, ",inRange");
    AppendBool(psOut, oRange.bInRange);
    *psOut += '}';
  }
  *psOut += ']';
}

// What to change, the first of them.
void AppendProblems(std::string *psOut, const kelvaron::Diagnosis &oD) {
  // The page lists the first problems only: a file of millions of broken
  // lines must not become millions of list items. The count is the whole,
  // those of a kind beyond the diagnosis's first 100 included.
  *psOut += "\"problemCount\":" + std::to_string(oD.nProblemsFound());
  *psOut += ",\"problems\":[";
  const std::size_t nShown = std::min(oD.aoProblems.size(), nMaxListSent);
  for (std::size_t n = 0; n < nShown; ++n) {
    const kelvaron::Problem &oProblem = oD.aoProblems[n];
    if (n > 0) *psOut += ',';
    *psOut += '{';
    AppendKey(psOut, "section");
    AppendString(psOut, oProblem.sSection);
    AppendKey(psOut, ",key");
    AppendString(psOut, oProblem.sKey);
    *psOut += ",\"line\":" + std::to_string(oProblem.nLine) + ",";
    AppendKey(psOut, "text");
    AppendString(psOut, oProblem.sText);
    *psOut += ",\"moreOfKind\":" + std::to_string(oProblem.nMoreOfKind);
    *psOut += '}';
  }
  *psOut += ']';
}

}  // namespace

void AppendDiagnosis(std::string *psOut, const kelvaron::Diagnosis &oD) {
  *psOut += '{';
  AppendReadValues(psOut, oD);
  *psOut += ',';
  AppendRanges(psOut, oD);
  *psOut += ',';
  AppendProblems(psOut, oD);
  *psOut += ',';
  AppendKey(psOut, "inputMetric");
  AppendBool(psOut, oD.bInputMetric);
  AppendKey(psOut, ",checkReached");
  AppendBool(psOut, oD.bCheckReached);
  AppendKey(psOut, ",areaComputed");
  AppendBool(psOut, oD.bAreaComputed);
  AppendKey(psOut, ",wettedArea");
  AppendNumber(psOut, oD.dWettedArea);
  AppendKey(psOut, ",displMass");
  AppendNumber(psOut, oD.dDisplMass);
  *psOut += ",\"checkCode\":" + std::to_string(oD.nCheckCode) + ",";
  AppendKey(psOut, "checkMessage");
  AppendString(psOut, oD.sCheckMessage);
  AppendKey(psOut, ",failure");
  AppendString(psOut, oD.sFailure);
  AppendKey(psOut, ",completes");
  AppendBool(psOut, oD.bCompletes);
  AppendKey(psOut, ",froude");
  AppendNumber(psOut, oD.dFroude);
  AppendKey(psOut, ",speedKnots");
  AppendNumber(psOut, oD.dSpeedKnots);
  AppendKey(psOut, ",designTotal");
  AppendNumber(psOut, oD.dDesignTotal);
  AppendKey(psOut, ",bestTotal");
  AppendNumber(psOut, oD.dBestTotal);
  AppendKey(psOut, ",bestCp");
  AppendNumber(psOut, oD.dBestCp);
  AppendKey(psOut, ",bestLcb");
  AppendNumber(psOut, oD.dBestLcb);
  AppendKey(psOut, ",savingPercent");
  AppendNumber(psOut, oD.dSavingPercent);
  AppendKey(psOut, ",bestOnEdge");
  AppendBool(psOut, oD.bBestOnEdge);
  // How far the residuary resistance at the design's Froude number goes
  // with the towing tank; filled as the figures above, when a run
  // completes.
  AppendKey(psOut, ",designResiduary");
  AppendNumber(psOut, oD.dDesignResiduary);
  const kelvaron::ResiduaryError &oError = oD.oResiduaryError;
  *psOut += ",\"residuaryError\":{";
  AppendKey(psOut, "measured");
  AppendBool(psOut, oError.bMeasured);
  AppendKey(psOut, ",froude");
  AppendNumber(psOut, oError.dFroude);
  AppendKey(psOut, ",rmsS");
  AppendNumber(psOut, oError.dRmsS);
  AppendKey(psOut, ",rmsNewtons");
  AppendNumber(psOut, oError.dRmsNewtons);
  const kelvaron::SeriesHull &oHull = oD.oNearestHull;
  *psOut += "},\"nearestHull\":{\"hull\":" + std::to_string(oHull.nHull);
  AppendKey(psOut, ",lcb");
  AppendNumber(psOut, oHull.dLcb);
  AppendKey(psOut, ",cp");
  AppendNumber(psOut, oHull.dCp);
  AppendKey(psOut, ",lengthDispl");
  AppendNumber(psOut, oHull.dLengthDispl);
  AppendKey(psOut, ",beamDraft");
  AppendNumber(psOut, oHull.dBeamDraft);
  AppendKey(psOut, ",lengthBeam");
  AppendNumber(psOut, oHull.dLengthBeam);
  AppendKey(psOut, ",rmsS");
  AppendNumber(psOut, oHull.dRmsS);
  AppendKey(psOut, ",largestS");
  AppendNumber(psOut, oHull.dLargestS);
  AppendKey(psOut, ",largestFroude");
  AppendNumber(psOut, oHull.dLargestFroude);
  *psOut += "}}";
}

}  // namespace kelvaron_web
