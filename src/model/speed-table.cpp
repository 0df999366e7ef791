// The resistance at a list of speeds in knots, as a comma-separated table,
// and `kelvaron --speeds` as values.
#include <kelvaron/console-text.h>
#include <kelvaron/design.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/number-list.h>
#include <kelvaron/speed-table.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/format-number.h"
#include "model/resistance-table.h"
#include "model/speed-at-froude.h"

namespace kelvaron {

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

const SpeedColumn *SpeedColumns() { return aoSpeedColumns; }

std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints) {
  return FormatSpeedTable(aoPoints, aoSpeedColumns, std::size(aoSpeedColumns));
}

std::string FormatSpeedTable(const std::vector<SpeedPoint> &aoPoints,
                             const SpeedColumn *pColumns,
                             std::size_t nColumns) {
  std::string sHeader;
  for (std::size_t n = 0; n < nColumns; ++n) {
    if (n > 0) sHeader += ',';
    sHeader += pColumns[n].pchName;
    if (pColumns[n].pchUnit[0] != '\0') {
      sHeader += std::string(" [") + pColumns[n].pchUnit + "]";
    }
  }
  sHeader += '\n';
  // The figures written straight into the text, which grows when it must:
  // a row of the sloop's takes about 6 characters a cell, and room that is
  // reserved is also touched.
  TextOut oOut(sHeader.size() + 8 * nColumns * aoPoints.size());
  oOut.Text(sHeader.data(), sHeader.size());
  for (const SpeedPoint &oPoint : aoPoints) {
    for (std::size_t n = 0; n < nColumns; ++n) {
      if (n > 0) oOut.Text(",");
      double dValue = 0.0;
      if (pColumns[n].fnWords != nullptr) {
        const char *pchWords = pColumns[n].fnWords(oPoint);
        oOut.Text(pchWords, std::strlen(pchWords));
      } else if (bSpeedCell(pColumns[n], oPoint, &dValue)) {
        oOut.Fixed(dValue, pColumns[n].nDecimals);
      }
    }
    oOut.Text("\n");
  }
  return oOut.Take();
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
    oRun.aoPoints.reserve(oList.adKnots.size());
    // ResistanceAtSpeed at each speed, the hull's row constants and
    // residuary powers prepared once for all of them (at the first speed
    // in range, after its own checks, where ResistanceAtSpeed prepares).
    const Project &oHull = oCheck.oCompleted;
    std::optional<PreparedRows> oRows;
    for (double dKnots : oList.adKnots) {
      try {
        const double dFn =
            dFroudeAtSpeed(oHull, dKnotsToMetresPerSecond(dKnots));
        dSpeedAtFroude(oHull.oHD, dFn);
        if (!oRows.has_value()) oRows = PrepareRows(oHull);
        oRun.aoPoints.push_back(SpeedPointOf(oHull, *oRows, dFn));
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
