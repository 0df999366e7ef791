// The resistance at a list of speeds in knots, as a comma-separated table,
// and `kelvaron --speeds` as values.
#include <kelvaron/console-text.h>
#include <kelvaron/design.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/speed-table.h>

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/appendf.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

const char *const pchListForm =
    "write a speed in knots (7), speeds separated by commas (5,6,7) or "
    "start:stop:step (4:8:0.5)";

std::string_view Trimmed(std::string_view sText) {
  while (!sText.empty() && IsReaderBlank(sText.front())) sText.remove_prefix(1);
  while (!sText.empty() && IsReaderBlank(sText.back())) sText.remove_suffix(1);
  return sText;
}

// A number of knots above 0, digits with a decimal point, the whole text.
bool bReadKnots(std::string_view sText, double *pdKnots) {
  const std::string sNumber(Trimmed(sText));
  if (sNumber.empty() || sNumber.find('\0') != std::string::npos) return false;
  const char *pchEnd = nullptr;
  *pdKnots = dReadReal(sNumber.c_str(), &pchEnd);
  return pchEnd == sNumber.c_str() + sNumber.size() &&
         std::isfinite(*pdKnots) && *pdKnots > 0.0;
}

// One item of the list, added to *padKnots; the error's words, or empty.
std::string sAddItem(std::string_view sItem, std::vector<double> *padKnots) {
  const std::string sShown = "\"" + ConsoleText(sItem) + "\"";
  std::vector<std::string_view> asParts;
  std::size_t nAt = 0;
  while (true) {
    const std::size_t nColon = sItem.find(':', nAt);
    asParts.push_back(sItem.substr(nAt, nColon - nAt));
    if (nColon == std::string_view::npos) break;
    nAt = nColon + 1;
  }
  double adPart[3] = {0.0, 0.0, 0.0};
  if (asParts.size() != 1 && asParts.size() != 3) {
    return sShown + " is no speed list: " + pchListForm;
  }
  for (std::size_t n = 0; n < asParts.size(); ++n) {
    if (!bReadKnots(asParts[n], &adPart[n])) {
      return sShown + " is no speed list: " + pchListForm +
             ", each a number of knots above 0";
    }
  }
  if (asParts.size() == 1) {
    padKnots->push_back(adPart[0]);
  } else {
    const double dStart = adPart[0], dStop = adPart[1], dStep = adPart[2];
    if (dStop < dStart) {
      return sShown +
             " runs downwards: write start:stop:step with the start "
             "at or below the stop";
    }
    // The stop counts when the steps reach it but for rounding.
    const double dSteps = std::floor((dStop - dStart) / dStep + 1e-9);
    if (dSteps >= static_cast<double>(nMaxListedSpeeds)) {
      return sShown + " gives more than " + std::to_string(nMaxListedSpeeds) +
             " speeds: take a larger step";
    }
    for (int n = 0; n <= static_cast<int>(dSteps); ++n) {
      padKnots->push_back(std::fmin(dStart + n * dStep, dStop));
    }
  }
  if (padKnots->size() > nMaxListedSpeeds) {
    return "the list gives more than " + std::to_string(nMaxListedSpeeds) +
           " speeds: list fewer";
  }
  return "";
}

}  // namespace

SpeedList ParseSpeedList(std::string_view sList) {
  SpeedList oList;
  if (Trimmed(sList).empty()) {
    oList.sError = std::string("no speeds given: ") + pchListForm;
    return oList;
  }
  std::size_t nAt = 0;
  while (oList.sError.empty()) {
    const std::size_t nComma = sList.find(',', nAt);
    oList.sError = sAddItem(sList.substr(nAt, nComma - nAt), &oList.adKnots);
    if (nComma == std::string_view::npos) break;
    nAt = nComma + 1;
  }
  if (!oList.sError.empty()) oList.adKnots.clear();
  return oList;
}

const SpeedColumn *SpeedColumns() { return aoSpeedColumns; }

std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints) {
  return FormatSpeedTable(aoPoints, aoSpeedColumns, std::size(aoSpeedColumns));
}

std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints,
                             const SpeedColumn *pColumns,
                             std::size_t nColumns) {
  std::string sOut;
  for (std::size_t n = 0; n < nColumns; ++n) {
    if (n > 0) sOut += ',';
    sOut += pColumns[n].pchName;
    if (pColumns[n].pchUnit[0] != '\0') {
      sOut += std::string(" [") + pColumns[n].pchUnit + "]";
    }
  }
  sOut += '\n';
  for (const SpeedPoint &oPoint : aoPoints) {
    for (std::size_t n = 0; n < nColumns; ++n) {
      if (n > 0) sOut += ',';
      double dValue = 0.0;
      if (pColumns[n].pfnWords != nullptr) {
        sOut += pColumns[n].pfnWords(oPoint);
      } else if (bSpeedCell(pColumns[n], oPoint, &dValue)) {
        AppendFormat(&sOut, "%.*f", pColumns[n].nDecimals, dValue);
      }
    }
    sOut += '\n';
  }
  return sOut;
}

SpeedsRun PlanSpeeds(std::string_view sList, const FileRead &oProject,
                     const std::string &sFile) {
  SpeedsRun oRun;
  const SpeedList oList = ParseSpeedList(sList);
  if (!oList.sError.empty()) {
    oRun.sErr = "kelvaron: --speeds: " + oList.sError + ".\n";
    oRun.nStatus = 255;
    return oRun;
  }
  if (oProject.nStatus != ReadStatus::kOk) {
    oRun.sErr = "kelvaron: could not open project data file '" +
                ConsoleText(sFile) + "'.\n";
    oRun.nStatus = 255;
    return oRun;
  }
  // The design once, for the diagnosis and the hull check alike.
  const DesignRun oDesign = RunDesign(ToMetric(ParseProject(oProject.sBytes)));
  const Diagnosis oDiagnosis = Diagnose(oProject.sBytes, oDesign);
  const std::string sProblems = FormatProblemSummary(oDiagnosis, sFile);
  if (oDiagnosis.bFlagged()) oRun.nStatus = 1;
  try {
    if (!oDesign.oCheck.has_value()) throw *oDesign.oFailure;
    const HullCheck &oCheck = *oDesign.oCheck;
    if (oCheck.nCode != 0) {
      oRun.sErr = "kelvaron: the hull check refuses the project (code " +
                  std::to_string(oCheck.nCode) + "), so no table.\n" +
                  sProblems;
      return oRun;
    }
    for (double dKnots : oList.adKnots) {
      try {
        oRun.aoPoints.push_back(ResistanceAtSpeed(
            oCheck.oCompleted, dKnotsToMetresPerSecond(dKnots)));
      } catch (const SpeedOutOfRange &oOut) {
        oRun.sErr += std::string("kelvaron: --speeds: ") + oOut.what() +
                     "; left out of the table.\n";
        oRun.nStatus = 1;
      }
    }
  } catch (const CheckFailure &oFailure) {
    oRun.aoPoints.clear();
    oRun.sErr =
        std::string(oFailure.what()) +
        "\nkelvaron: the resistance cannot be computed, so no table.\n" +
        sProblems;
    oRun.nStatus = 1;
    return oRun;
  }
  oRun.sOut = FormatSpeedTable(oRun.aoPoints);
  oRun.sErr += sProblems;
  return oRun;
}

}  // namespace kelvaron
