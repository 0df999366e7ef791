// The resistance at a list of speeds in knots, as a comma-separated table,
// and `kelvaron --speeds` as values.
#include <kelvaron/console-text.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/number-list.h>
#include <kelvaron/speed-table.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/appendf.h"

namespace kelvaron {
namespace {

const SpeedColumn aoColumns[nSpeedColumns] = {
    {"speed_knots", "knots", 3},
    {"speed", "m/s", 3},
    {"froude", "", 4},
    {"hull_friction", "N", 1},
    {"keel_friction", "N", 1},
    {"rudder_friction", "N", 1},
    {"heeling", "N", 1},
    {"residuary", "N", 1},
    {"roughness", "N", 1},
    {"total", "N", 1},
    {"effective_power", "kW", 3},
    {"residuary_rms", "N", 1},
};

// The member of the row that the drag table names pchName; nullptr for a
// column it does not have.
double ResistanceRow::*pdMemberOf(const char *pchName) {
  for (const DragColumn &oColumn : aoDragColumns) {
    if (std::strcmp(oColumn.pchName, pchName) == 0) return oColumn.pdValue;
  }
  return nullptr;
}

}  // namespace

SpeedList ParseSpeedList(std::string_view sList) {
  static const ListForm oForm = {
      "no speeds given",
      "speed list",
      "write a speed in knots (7), speeds separated by commas (5,6,7) or "
      "start:stop:step (4:8:0.5)",
      ", each a number of knots above 0",
      "speeds",
      0.0,
      false,
      std::numeric_limits<double>::infinity(),
      nMaxListedSpeeds};
  NumberList oList = ParseNumberList(sList, oForm);
  return SpeedList{std::move(oList.adValue), std::move(oList.sError)};
}

const SpeedColumn *SpeedColumns() { return aoColumns; }

std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints) {
  std::string sOut;
  for (int n = 0; n < nSpeedColumns; ++n) {
    if (n > 0) sOut += ',';
    sOut += aoColumns[n].pchName;
    if (aoColumns[n].pchUnit[0] != '\0') {
      sOut += std::string(" [") + aoColumns[n].pchUnit + "]";
    }
  }
  sOut += '\n';
  for (const SpeedPoint &oPoint : aoPoints) {
    for (int n = 0; n < nSpeedColumns; ++n) {
      const SpeedColumn &oColumn = aoColumns[n];
      if (n > 0) sOut += ',';
      double dValue = 0.0;
      if (double ResistanceRow::*pdValue = pdMemberOf(oColumn.pchName)) {
        dValue = oPoint.oRow.*pdValue;
      }
      if (std::strcmp(oColumn.pchName, "effective_power") == 0) {
        dValue /= 1000.0;  // W to kW
      } else if (std::strcmp(oColumn.pchName, "residuary_rms") == 0) {
        if (!oPoint.oError.bMeasured) continue;  // no tank data: empty
        dValue = oPoint.oError.dRmsNewtons;
      }
      AppendFormat(&sOut, "%.*f", oColumn.nDecimals, dValue);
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
  const Diagnosis oDiagnosis = Diagnose(oProject.sBytes);
  const std::string sProblems = FormatProblemSummary(oDiagnosis, sFile);
  if (oDiagnosis.bFlagged()) oRun.nStatus = 1;
  try {
    const HullCheck oCheck = CheckHull(ToMetric(ParseProject(oProject.sBytes)));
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
