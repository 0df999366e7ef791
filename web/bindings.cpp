// The page's door to the model: a project file's bytes in, everything the
// page shows out, as JSON text; the result files and pictures as bytes.
// One call recomputes the lot from the run's plan.
#include <kelvaron/drag-table.h>
#include <kelvaron/hydrostatics.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>
#include <kelvaron/residuary.h>
#include <kelvaron/run.h>
#include <kelvaron/speed.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "hull-report.h"
#include "mesh-read.h"
#include "svg-plot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KELVARON_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KELVARON_EXPORT
#endif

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

// The most problems, or values read, of a diagnosis the page is sent.
constexpr std::size_t nMaxListSent = 1000;
std::string sJson;  // the last JSON answer; lives until the next call

// A JSON string literal. The file's bytes need not be UTF-8: a byte that
// starts no valid sequence becomes U+FFFD, so the answer always parses.
void AppendString(std::string *psOut, std::string_view sText) {
  *psOut += '"';
  for (std::size_t n = 0; n < sText.size();) {
    const unsigned char ch = static_cast<unsigned char>(sText[n]);
    if (ch < 0x80) {
      if (ch == '"' || ch == '\\') {
        *psOut += '\\';
        *psOut += static_cast<char>(ch);
      } else if (ch < 0x20 || ch == 0x7f) {
        char szEscape[8];
        std::snprintf(szEscape, sizeof szEscape, "\\u%04x", ch);
        *psOut += szEscape;
      } else {
        *psOut += static_cast<char>(ch);
      }
      ++n;
      continue;
    }
    // The length of a well-formed sequence starting here, or 0.
    std::size_t nLength = ch >= 0xc2 && ch <= 0xdf   ? 2
                          : ch >= 0xe0 && ch <= 0xef ? 3
                          : ch >= 0xf0 && ch <= 0xf4 ? 4
                                                     : 0;
    if (n + nLength > sText.size()) nLength = 0;
    for (std::size_t nAt = 1; nAt < nLength; ++nAt) {
      const unsigned char chNext = static_cast<unsigned char>(sText[n + nAt]);
      bool bGood = (chNext & 0xc0) == 0x80;
      // Overlong forms, surrogates and code points beyond U+10FFFF.
      if (nAt == 1 && ch == 0xe0) bGood = bGood && chNext >= 0xa0;
      if (nAt == 1 && ch == 0xed) bGood = bGood && chNext < 0xa0;
      if (nAt == 1 && ch == 0xf0) bGood = bGood && chNext >= 0x90;
      if (nAt == 1 && ch == 0xf4) bGood = bGood && chNext < 0x90;
      if (!bGood) nLength = 0;
    }
    if (nLength == 0) {
      *psOut += "\xef\xbf\xbd";
      ++n;
    } else {
      psOut->append(sText.data() + n, nLength);
      n += nLength;
    }
  }
  *psOut += '"';
}

// A number that reads back as the same double; JSON has no "nan" or "inf",
// so those are null (the texts beside them say what they are).
void AppendNumber(std::string *psOut, double dValue) {
  if (!std::isfinite(dValue)) {
    *psOut += "null";
    return;
  }
  char szNumber[32];
  std::snprintf(szNumber, sizeof szNumber, "%.17g", dValue);
  *psOut += szNumber;
}

// A member's name; a leading comma goes before it, outside the quotes.
void AppendKey(std::string *psOut, const char *pchKey) {
  if (*pchKey == ',') *psOut += *pchKey++;
  AppendString(psOut, pchKey);
  *psOut += ':';
}

void AppendBool(std::string *psOut, bool bValue) {
  *psOut += bValue ? "true" : "false";
}

std::string sFixed(double dValue, int nDecimals) {
  char szNumber[400];
  std::snprintf(szNumber, sizeof szNumber, "%.*f", nDecimals, dValue);
  return szNumber;
}

const char *pchSectionKey(kelvaron::Section nSection) {
  switch (nSection) {
    case kelvaron::Section::kSystem:
      return "SYSTEM";
    case kelvaron::Section::kHull:
      return "HULL_DATA";
    case kelvaron::Section::kKeel:
      return "KEEL_DATA";
    case kelvaron::Section::kRudder:
      return "RUDDER_DATA";
    case kelvaron::Section::kEnvironment:
      return "ENVIRONMENT";
    case kelvaron::Section::kNone:
      break;
  }
  return "";
}

struct UnitNames {
  const char *pchClass, *pchMetric, *pchImperial;
};

UnitNames UnitsOf(kelvaron::UnitClass nUnit) {
  switch (nUnit) {
    case kelvaron::UnitClass::kLength:
      return {"length", "m", "in"};
    case kelvaron::UnitClass::kArea:
      return {"area", "m2", "ft2"};
    case kelvaron::UnitClass::kVolume:
      return {"volume", "m3", "ft3"};
    case kelvaron::UnitClass::kDensity:
      return {"density", "kg/m3", "kg/m3"};
    case kelvaron::UnitClass::kAngle:
      return {"angle", "deg", "deg"};
    case kelvaron::UnitClass::kFroude:
      return {"froude", "", ""};
    case kelvaron::UnitClass::kWeight:
      return {"weight", "", ""};
    case kelvaron::UnitClass::kNone:
      break;
  }
  return {"none", "", ""};
}

const char *pchKindOf(kelvaron::FieldKind nKind) {
  switch (nKind) {
    case kelvaron::FieldKind::kName:
      return "name";
    case kelvaron::FieldKind::kUnits:
      return "units";
    case kelvaron::FieldKind::kInteger:
      return "integer";
    case kelvaron::FieldKind::kReal:
      return "real";
  }
  return "";
}

// The record's values in the order of the field list: the name as text,
// the unit switches and identifiers as integers, the rest as reals.
void AppendValues(std::string *psOut, const kelvaron::Project &oProject) {
  *psOut += '[';
  int nKeys = 0;
  const kelvaron::ProjectKey *pKeys = kelvaron::ProjectKeys(&nKeys);
  for (int n = 0; n < nKeys; ++n) {
    const kelvaron::ProjectKey &oField = pKeys[n];
    if (n > 0) *psOut += ',';
    switch (oField.nKind) {
      case kelvaron::FieldKind::kName:
        AppendString(psOut,
                     std::string_view(oProject.szProjectName,
                                      strnlen(oProject.szProjectName,
                                              sizeof oProject.szProjectName)));
        break;
      case kelvaron::FieldKind::kUnits:
      case kelvaron::FieldKind::kInteger:
        *psOut += std::to_string(kelvaron::nIntegerKey(oProject, oField));
        break;
      case kelvaron::FieldKind::kReal:
        AppendNumber(psOut, kelvaron::dRealKey(oProject, oField));
        break;
    }
  }
  *psOut += ']';
}

// The cells of one line of "drag.prn", split at its ", ".
std::string sDragCells(const std::string &sLine) {
  std::string sOut = "[";
  std::size_t nStart = 0;
  for (;;) {
    std::size_t nComma = sLine.find(", ", nStart);
    if (nStart > 0) sOut += ',';
    AppendString(&sOut, sLine.substr(nStart, nComma - nStart));
    if (nComma == std::string::npos) break;
    nStart = nComma + 2;
  }
  return sOut + "]";
}

void AppendTable(std::string *psOut, const kelvaron::ResistanceTable &oTable,
                 const std::string &sDragPrn) {
  // The figures as the file prints them, so that the page shows its digits;
  // the effective power from the unrounded total and speed.
  *psOut += "{\"rows\":[";
  std::size_t nAt = sDragPrn.find('\n') + 1;  // past the header
  for (int n = 0; n < kelvaron::nResistanceRows; ++n) {
    const kelvaron::ResistanceRow &oRow =
        oTable.aoRows[static_cast<std::size_t>(n)];
    const std::size_t nEnd = sDragPrn.find('\n', nAt);
    if (n > 0) *psOut += ',';
    *psOut += "{\"cells\":";
    *psOut += sDragCells(sDragPrn.substr(nAt, nEnd - nAt));
    *psOut += ",\"power\":";
    AppendString(psOut, sFixed(oRow.dEffectivePower / 1000.0, 2));
    *psOut += ",\"froude\":";
    AppendNumber(psOut, oRow.dFroude);
    *psOut += ",\"total\":";
    AppendNumber(psOut, oRow.dTotal);
    *psOut += '}';
    nAt = nEnd + 1;
  }
  *psOut += "]}";
}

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

// Knots per unit of Froude number on the record's Lwl, sqrt(g Lwl) in
// knots; nan without a positive, finite Lwl.
double dKnotsPerFroude(const kelvaron::Project &oMetric) {
  if (!(oMetric.oHD.dLwl > 0.0) || !std::isfinite(oMetric.oHD.dLwl)) {
    return std::nan("");
  }
  return kelvaron::dMetresPerSecondToKnots(
      std::sqrt(kelvaron::dGravity * oMetric.oHD.dLwl));
}

void AppendSpeedPoint(std::string *psOut, const kelvaron::SpeedPoint &oAt) {
  *psOut += '{';
  AppendKey(psOut, "froude");
  AppendNumber(psOut, oAt.oRow.dFroude);
  AppendKey(psOut, ",knots");
  AppendNumber(psOut, oAt.oRow.dSpeedKnots);
  AppendKey(psOut, ",speed");
  AppendNumber(psOut, oAt.oRow.dSpeed);
  AppendKey(psOut, ",total");
  AppendNumber(psOut, oAt.oRow.dTotal);
  AppendKey(psOut, ",power");
  AppendNumber(psOut, oAt.oRow.dEffectivePower);
  AppendKey(psOut, ",measured");
  AppendBool(psOut, oAt.oError.bMeasured);
  AppendKey(psOut, ",rmsNewtons");
  AppendNumber(psOut, oAt.oError.dRmsNewtons);
  *psOut += '}';
}

// The resistance of a metric record at a speed in knots (bKnots) or at a
// Froude number, with the conversion between the two on its Lwl: an
// object with "knotsPerFroude", "froude", and "point" or "error".
std::string sSpeedPointJson(const kelvaron::Project &oMetric, double dValue,
                            bool bKnots) {
  const double dPerFroude = dKnotsPerFroude(oMetric);
  std::string sOut = "{";
  AppendKey(&sOut, "knotsPerFroude");
  AppendNumber(&sOut, dPerFroude);
  AppendKey(&sOut, ",froude");
  AppendNumber(&sOut, bKnots ? dValue / dPerFroude : dValue);
  std::string sError;
  try {
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
    if (oCheck.nCode != 0) {
      sError = "the hull check refuses this design (code " +
               std::to_string(oCheck.nCode) + ")";
    } else {
      const kelvaron::SpeedPoint oAt =
          bKnots ? kelvaron::ResistanceAtSpeed(
                       oCheck.oCompleted,
                       kelvaron::dKnotsToMetresPerSecond(dValue))
                 : kelvaron::SpeedPointAtFroude(oCheck.oCompleted, dValue);
      AppendKey(&sOut, ",point");
      AppendSpeedPoint(&sOut, oAt);
    }
  } catch (const std::exception &oError) {
    sError = oError.what();
  }
  if (!sError.empty()) {
    AppendKey(&sOut, ",error");
    AppendString(&sOut, sError);
  }
  return sOut + '}';
}

// The hull mesh last read and its file's name; the project with its
// values and the lines drawing from the last hull computation.
kelvaron::HullMesh oHullMesh;
std::string sHullName;
enum HullOutput { kHullProject, kHullSvg, kHullOutputCount };
std::string asHullOutput[kHullOutputCount];

// The mesh of a hull file's bytes, or why there is none.
std::string sHullReadJson(const std::string &sBytes, const std::string &sName) {
  oHullMesh = kelvaron::HullMesh();
  sHullName = sName;
  const kelvaron::HullFormat nFormat =
      kelvaron::HullFormatOf(sName, sBytes.substr(0, 80));
  std::string sMessage, sOut = "{";
  bool bRead = false;
  if (nFormat != kelvaron::HullFormat::kStl &&
      nFormat != kelvaron::HullFormat::kObj) {
    sMessage = nFormat == kelvaron::HullFormat::kUnknown
                   ? "is not a hull file: the page reads STL and OBJ"
                   : std::string("is ") + kelvaron::pchFormatName(nFormat) +
                         ": the page reads STL and OBJ; kelvaron-hull "
                         "reads PLY, IGES and STEP too";
  } else {
    bRead = kelvaron::ReadPlainMesh(sBytes, nFormat, &oHullMesh, &sMessage);
  }
  if (bRead) {
    AppendKey(&sOut, "format");
    AppendString(&sOut, kelvaron::pchFormatName(nFormat));
    sOut += ",\"triangles\":" + std::to_string(oHullMesh.anTriangle.size() / 3);
  } else {
    oHullMesh = kelvaron::HullMesh();
    AppendKey(&sOut, "error");
    AppendString(&sOut, "'" + sName + "' " +
                            (nFormat == kelvaron::HullFormat::kStl ||
                                     nFormat == kelvaron::HullFormat::kObj
                                 ? "cannot be read: "
                                 : "") +
                            sMessage);
  }
  return sOut + "}";
}

// The hydrostatics of the mesh last read, put into the project text as
// kelvaron-hull --into puts them, and drawn; or why there are none.
std::string sHullComputeJson(const std::string &sProject,
                             const std::string &sBy, double dValue,
                             const std::string &sUnits,
                             const std::string &sForward,
                             const std::string &sUp, bool bHalf) {
  for (std::string &s : asHullOutput) s.clear();
  kelvaron::HullFrame oFrame;
  oFrame.bHalf = bHalf;
  std::string sError;
  if (!kelvaron::ParseHullUnits(sUnits, &oFrame.nUnits) ||
      !kelvaron::ParseHullAxis(sForward, &oFrame.nForward) ||
      !kelvaron::ParseHullAxis(sUp, &oFrame.nUp)) {
    sError = "no such units or axes: " + sUnits + ", " + sForward + ", " + sUp;
  } else if (!std::isfinite(dValue)) {
    sError = "the " + sBy + " is no number";
  }
  const kelvaron::HullFloat oFloat =
      sBy == "displacement" ? kelvaron::FloatAtDisplacement(dValue)
      : sBy == "waterline"  ? kelvaron::FloatAtWaterline(dValue)
                            : kelvaron::FloatAtDraft(dValue);
  std::string sOut = "{";
  if (sError.empty()) {
    const kelvaron::Hydrostatics oHull =
        kelvaron::ComputeHydrostatics(oHullMesh, oFrame, oFloat);
    if (oHull.nFault != kelvaron::HullFault::kNone) {
      sError = "'" + sHullName + "' gives no canoe body: " + oHull.sMessage;
    } else {
      std::string sChanges;
      asHullOutput[kHullProject] =
          kelvaron::IntoProject(sProject, oHull, &sChanges);
      asHullOutput[kHullSvg] =
          kelvaron::HullLinesSvg(oHullMesh, oFrame, oHull, sHullName);
      AppendKey(&sOut, "report");
      AppendString(&sOut, kelvaron::FormatHullData(oHull, oFrame));
      AppendKey(&sOut, ",changes");
      AppendString(&sOut, sChanges);
    }
  }
  if (!sError.empty()) {
    AppendKey(&sOut, "error");
    AppendString(&sOut, sError);
  }
  return sOut + "}";
}

}  // namespace

extern "C" {

// The keys of the project file, section by section, with their units in
// both systems and the factor that takes the file's other units to metric
// (found by converting a record of ones, so it is the model's own).
KELVARON_EXPORT const char *kelvaron_fields() {
  kelvaron::Project oOnes;
  int nKeys = 0;
  const kelvaron::ProjectKey *pKeys = kelvaron::ProjectKeys(&nKeys);
  for (int n = 0; n < nKeys; ++n) {
    kelvaron::SetRealKey(&oOnes, pKeys[n], 1.0);  // reals only
  }
  oOnes.nInputMetric = 0;
  const kelvaron::Project oFactors = kelvaron::ToMetric(oOnes);
  sJson = "[";
  for (int n = 0; n < nKeys; ++n) {
    const kelvaron::ProjectKey &oField = pKeys[n];
    const UnitNames oUnits = UnitsOf(oField.nUnit);
    if (n > 0) sJson += ',';
    sJson += '{';
    AppendKey(&sJson, "section");
    AppendString(&sJson, pchSectionKey(oField.nSection));
    AppendKey(&sJson, ",key");
    AppendString(&sJson, oField.pchKey);
    AppendKey(&sJson, ",kind");
    AppendString(&sJson, pchKindOf(oField.nKind));
    AppendKey(&sJson, ",unitClass");
    AppendString(&sJson, oUnits.pchClass);
    AppendKey(&sJson, ",metricUnit");
    AppendString(&sJson, oUnits.pchMetric);
    AppendKey(&sJson, ",imperialUnit");
    AppendString(&sJson, oUnits.pchImperial);
    AppendKey(&sJson, ",toMetric");
    AppendNumber(&sJson, oField.nKind == kelvaron::FieldKind::kReal
                             ? kelvaron::dRealKey(oFactors, oField)
                             : 1.0);
    sJson += '}';
  }
  sJson += ']';
  return sJson.c_str();
}

// The columns of the resistance table, from the model's list: name, label,
// unit, header in drag.prn (null for a column the file does not have) and
// digits there, and whether it is one of the six parts of the total.
KELVARON_EXPORT const char *kelvaron_drag_columns() {
  sJson = "[";
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    if (sJson.size() > 1) sJson += ',';
    sJson += '{';
    AppendKey(&sJson, "name");
    AppendString(&sJson, oColumn.pchName);
    AppendKey(&sJson, ",label");
    AppendString(&sJson, oColumn.pchLabel);
    AppendKey(&sJson, ",unit");
    AppendString(&sJson, oColumn.pchUnit);
    AppendKey(&sJson, ",header");
    if (oColumn.pchHeader != nullptr) {
      AppendString(&sJson, oColumn.pchHeader);
    } else {
      sJson += "null";
    }
    sJson += ",\"decimals\":" + std::to_string(oColumn.nDecimals) + ",";
    AppendKey(&sJson, "component");
    AppendBool(&sJson, oColumn.bComponent);
    sJson += '}';
  }
  sJson += ']';
  return sJson.c_str();
}

// A value as the reader takes it after "=": leading blanks skipped, the
// number's own characters only, anything else 0.
KELVARON_EXPORT double kelvaron_read_real(const char *szText) {
  return kelvaron::ParseProject(std::string("[HULL_DATA]\nLwl=") + szText)
      .oHD.dLwl;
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

  // The run's own plan: a refused hull writes nothing; a fatal check keeps
  // what was written before it. The page has no folder, so there is no
  // previous project to back up.
  kelvaron::RunInput oInput;
  oInput.oProject = {kelvaron::ReadStatus::kOk, std::string(sText)};
  oInput.sDate = szDate;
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

  // The design at its exact speed, or why it has none.
  std::string sCheck = "null", sTable = "null", sGrid = "null", sDesign;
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
    AppendTable(&sTable, *oPlan.oTable, asOutput[kDragPrn]);
    DesignMarks oMarks;
    if (oPlan.oGrid.has_value()) {
      const kelvaron::OptimumGrid &oGrid = *oPlan.oGrid;
      oMarks = MarksOf(oWorking, oGrid);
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
    sDesign = sSpeedPointJson(oWorking, oWorking.dBoatSpeed, false);
  } else {
    sDesign = sSpeedPointJson(oPlan.oMetric, oPlan.oMetric.dBoatSpeed, false);
  }
  sJson += ",\"check\":" + sCheck + ",\"table\":" + sTable +
           ",\"grid\":" + sGrid + ",\"design\":" + sDesign + ",";
  AppendKey(&sJson, "failure");
  AppendString(&sJson, oPlan.sFailure);
  // The diagnosis never throws; should it, the page still shows the rest.
  kelvaron::Diagnosis oDiagnosis;
  try {
    oDiagnosis = kelvaron::Diagnose(sText);
  } catch (const std::exception &) {
    oDiagnosis = kelvaron::Diagnosis{};
  }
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

// The resistance of a project text at dValue knots (bKnots 1) or at the
// Froude number dValue (bKnots 0): ResistanceAtSpeed or SpeedPointAtFroude
// on its metric record once it passes the hull check, as JSON (see
// sSpeedPointJson).
KELVARON_EXPORT const char *kelvaron_speed_point(const char *pchText,
                                                 int nLength, double dValue,
                                                 int bKnots) {
  const std::string_view sText(pchText,
                               static_cast<std::size_t>(std::max(0, nLength)));
  sJson = sSpeedPointJson(kelvaron::ToMetric(kelvaron::ParseProject(sText)),
                          dValue, bKnots != 0);
  return sJson.c_str();
}

// A value as the saved project writes it: six significant digits, the
// writer's own formatting (its BoatSpeed line).
KELVARON_EXPORT const char *kelvaron_format_value(double dValue) {
  kelvaron::Project oRecord;
  oRecord.dBoatSpeed = dValue;
  const std::string sSaved = kelvaron::FormatProject(oRecord, "");
  const std::string sKey = "\nBoatSpeed=";
  const std::size_t nAt = sSaved.find(sKey);
  sJson.clear();
  if (nAt != std::string::npos) {
    const std::size_t nStart = nAt + sKey.size();
    sJson = sSaved.substr(nStart, sSaved.find('\n', nStart) - nStart);
  }
  return sJson.c_str();
}

// A hull file's bytes read as STL or OBJ (by szName, or else by its first
// bytes) and kept for kelvaron_hull_compute: JSON with "format" and
// "triangles", or "error".
KELVARON_EXPORT const char *kelvaron_hull_read(const char *pchBytes,
                                               int nLength,
                                               const char *szName) {
  try {
    sJson = sHullReadJson(
        std::string(pchBytes, static_cast<std::size_t>(std::max(0, nLength))),
        szName);
  } catch (const std::exception &oError) {
    oHullMesh = kelvaron::HullMesh();
    sJson = "{\"error\":";
    AppendString(&sJson,
                 std::string("the hull cannot be read: ") + oError.what());
    sJson += '}';
  }
  return sJson.c_str();
}

// The hull last read floating at szBy ("draft", "displacement",
// "waterline") dValue, in the frame the three texts name, one side
// mirrored when bHalf: JSON with the [HULL_DATA] "report" and the
// "changes" to the project text, or "error". The project with the values
// and the lines drawing are left for kelvaron_hull_output.
KELVARON_EXPORT const char *kelvaron_hull_compute(
    const char *pchProject, int nLength, const char *szBy, double dValue,
    const char *szUnits, const char *szForward, const char *szUp, int bHalf) {
  try {
    sJson = sHullComputeJson(
        std::string(pchProject, static_cast<std::size_t>(std::max(0, nLength))),
        szBy, dValue, szUnits, szForward, szUp, bHalf != 0);
  } catch (const std::exception &oError) {
    sJson = "{\"error\":";
    AppendString(&sJson,
                 std::string("the hull cannot be computed: ") + oError.what());
    sJson += '}';
  }
  return sJson.c_str();
}

// The bytes of an output of the last hull computation: 0 the project text
// with the hull's values, 1 the lines drawing.
KELVARON_EXPORT const char *kelvaron_hull_output(int nOutput) {
  if (nOutput < 0 || nOutput >= kHullOutputCount) return "";
  return asHullOutput[nOutput].data();
}

KELVARON_EXPORT int kelvaron_hull_output_size(int nOutput) {
  if (nOutput < 0 || nOutput >= kHullOutputCount) return 0;
  return static_cast<int>(asHullOutput[nOutput].size());
}

}  // extern "C"
