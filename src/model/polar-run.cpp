// `kelvaron --polar` and `kelvaron --check PROJECT --sails FILE` as values:
// what they print, on which stream, and their exit status.
#include <kelvaron/console-text.h>
#include <kelvaron/design.h>
#include <kelvaron/polar-table.h>
#include <kelvaron/polar.h>
#include <kelvaron/run.h>
#include <kelvaron/speed-table.h>

#include <string>

#include "model/appendf.h"

namespace kelvaron {
namespace {

// Turns file contents already read and option strings into the text and exit status of a command;
// it opens and prints nothing itself. The polar's path checks the options, then the read status of
// each file, then the hull, the sail plan and the coefficients, and returns at the first refusal,
// so the polar is computed only from input that passed. The sails check instead gathers its
// reports one after another into a single text, starting from the status of the project check.
std::string sCannotOpen(const char *pchWhat, const std::string &sFile) {
  return std::string("kelvaron: could not open ") + pchWhat + " '" +
         ConsoleText(sFile) + "'.\n";
}

// A list of wind speeds or angles written as --speeds writes speeds; the
// angles from above 0 to 180 degrees.
bool bReadList(const std::string &sList, const char *pchOption, bool bAngles,
               std::vector<double> *padList, std::string *psErr) {
  // One parser serves both options, so adKnots holds degrees when bAngles is set.
  const SpeedList oList = ParseSpeedList(sList);
  if (!oList.sError.empty()) {
    *psErr = std::string("kelvaron: ") + pchOption + ": \"" +
             ConsoleText(sList) + "\" is no list: write " +
             (bAngles ? "angles in degrees, 90, 52,60,75 or 40:180:10"
                      : "wind speeds in knots, 12, 6,8,10 or 6:20:2") +
             ".\n";
    return false;
  }
  // One value out of bounds refuses the whole list. *padList is written only after this loop, so
  // on failure it keeps what the caller put there.
  for (double d : oList.adKnots) {
    if (bAngles && !bUsableWindAngle(d)) {
      *psErr = std::string("kelvaron: ") + pchOption +
               ": a true wind angle lies from above 0 to 180 degrees.\n";
      return false;
    }
    if (!bAngles && !bUsableWindSpeed(d)) {
      *psErr = std::string("kelvaron: ") + pchOption +
               ": a true wind speed lies above 0 and up to " +
               std::to_string(nMaxWindKnots) + " knots.\n";
      return false;
    }
  }
  *padList = oList.adKnots;
  return true;
}

// The hull's quantities outside the regression's range, in words.
std::string sOutsideRange(const Diagnosis &oDiagnosis) {
  std::string sOut;
  for (const RangeValue &oRange : oDiagnosis.aoRanges) {
    // Quantities in range or without a value are skipped, so the result is empty when nothing lies
    // outside.
    if (oRange.bInRange || !oRange.bHasValue) continue;
    if (!sOut.empty()) sOut += "; ";
    sOut += oRange.sName + " ";
    AppendFormat(&sOut, "%.3f (range %.3f to %.3f)", oRange.dValue, oRange.dLow,
                 oRange.dHigh);
  }
  return sOut;
}

// The coefficient file of --sail-coefficients into *pSet; false with the
// words of its problems in *psErr.
bool bReadCoefficients(const PolarRequest &oRequest, SailCoefficientSet *pSet,
                       std::string *psErr) {
  // Without the option *pSet stays untouched, and the rig keeps the coefficients it came with from
  // the sail plan.
  if (!oRequest.bCoefficients) return true;
  const CoefficientFileCheck oFile =
      ReadSailCoefficients(oRequest.oCoefficients.sBytes);
  if (!oFile.bUsable) {
    *psErr =
        FormatCoefficientCheck(oFile, ConsoleText(oRequest.sCoefficientsFile)) +
        "kelvaron: the sail coefficients have problems, so no polar.\n";
    return false;
  }
  *pSet = oFile.oSet;
  return true;
}

// The polar as --polar-format says, and the line that tells how the
// routing layout writes the points without an equilibrium.
void WritePolar(PolarFormat nFormat, PolarRun *pRun) {
  // The CSV needs no note: its status column names each point without an equilibrium.
  if (nFormat == PolarFormat::kCsv) {
    pRun->sOut = FormatPolar(pRun->oPolar);
    return;
  }
  pRun->sOut = FormatPolarOrc(pRun->oPolar);
  // Beat and run optima count here as well as the points at the angles asked for.
  int nUnsolved = 0;
  for (const PolarPoint &oPoint : pRun->oPolar.aoPoints) {
    if (!oPoint.bSolved) ++nUnsolved;
  }
  if (nUnsolved > 0) {
    pRun->sErr += "kelvaron: --polar-format orc: " + std::to_string(nUnsolved) +
                  (nUnsolved == 1 ? " point" : " points") +
                  " without an equilibrium written as " + pchOrcNoValue +
                  ", the speed routing software takes for an angle not "
                  "sailed.\n";
  }
}

}  // namespace

PolarRun PlanPolar(const PolarRequest &oRequest) {
  PolarRun oRun;
  // Preset to refused, so each early return below carries it unless it sets another status first.
  oRun.nStatus = nStatusRefused;
  std::vector<double> adTws = DefaultWindSpeeds(), adTwa = DefaultWindAngles();
  // An empty option keeps its default list. The conditions stop at the first failure, so a bad
  // --tws is reported alone and --twa is then not read.
  if ((!oRequest.sTws.empty() &&
       !bReadList(oRequest.sTws, "--tws", false, &adTws, &oRun.sErr)) ||
      (!oRequest.sTwa.empty() &&
       !bReadList(oRequest.sTwa, "--twa", true, &adTwa, &oRun.sErr))) {
    return oRun;
  }
  PolarFormat nFormat = PolarFormat::kCsv;
  if (!oRequest.sFormat.empty() &&
      !bPolarFormatOf(oRequest.sFormat, &nFormat)) {
    oRun.sErr = "kelvaron: --polar-format: \"" + ConsoleText(oRequest.sFormat) +
                "\" is no format: write csv (the default) or orc.\n";
    return oRun;
  }
  // The read status of each file is tested before its bytes are parsed. A coefficient file matters
  // only when one was asked for.
  if (oRequest.oProject.nStatus != ReadStatus::kOk) {
    oRun.sErr = sCannotOpen("project data file", oRequest.sProjectFile);
    return oRun;
  }
  if (oRequest.oSails.nStatus != ReadStatus::kOk) {
    oRun.sErr = sCannotOpen("sail plan", oRequest.sSailsFile);
    return oRun;
  }
  if (oRequest.bCoefficients &&
      oRequest.oCoefficients.nStatus != ReadStatus::kOk) {
    oRun.sErr =
        sCannotOpen("sail coefficient file", oRequest.sCoefficientsFile);
    return oRun;
  }
  const DesignRun oDesign =
      RunDesign(ToMetric(ParseProject(oRequest.oProject.sBytes)));
  const Diagnosis oDiagnosis = Diagnose(oRequest.oProject.sBytes, oDesign);
  // Without a check result there is no completed hull to sail; oFailure then holds the reason, and
  // the status is that of a fatal check, not a refusal.
  if (!oDesign.oCheck.has_value()) {
    oRun.sErr = std::string(oDesign.oFailure->what()) +
                "\nkelvaron: the resistance cannot be computed, so no polar.\n";
    oRun.nStatus = nStatusFatalCheck;
    return oRun;
  }
  const HullCheck &oCheck = *oDesign.oCheck;
  const std::string sOutside = sOutsideRange(oDiagnosis);
  const bool bRangeOnly = bExtrapolableRefusal(oCheck.nCode);
  // A nonzero code passes only when --extrapolate is given and the code is one that extrapolation
  // covers; with any other code the flag changes nothing. The message offers the flag only where
  // it would help.
  if (oCheck.nCode != 0 && !(oRequest.bExtrapolate && bRangeOnly)) {
    oRun.sErr = "kelvaron: the hull check refuses the project (code " +
                std::to_string(oCheck.nCode) + "), so no polar" +
                (bRangeOnly ? "; --extrapolate computes it all the same" : "") +
                ".\n";
    return oRun;
  }
  // The sail plan is read against the completed hull, so this has to follow the hull check.
  const SailPlanCheck oSails =
      ReadSailPlan(oRequest.oSails.sBytes, oCheck.oCompleted);
  if (!oSails.bUsable) {
    oRun.sErr = FormatSailPlanCheck(oSails, ConsoleText(oRequest.sSailsFile)) +
                "kelvaron: the sail plan has problems, so no polar.\n";
    return oRun;
  }
  // A copy, because the coefficient file may replace the set inside it.
  Rig oRig = oSails.oRig;
  // This comes before any warning is added to sErr, since on failure the text there is assigned,
  // not appended.
  if (!bReadCoefficients(oRequest, &oRig.oCoefficients, &oRun.sErr)) {
    return oRun;
  }
  // From here on a polar is always written. The status can still turn to nStatusFatalCheck,
  // through an unsolved point or a flagged diagnosis.
  oRun.nStatus = nStatusComplete;
  // A nonzero code gets this far only by --extrapolate, so the user is told which quantities lie
  // outside the range.
  if (oCheck.nCode != 0) {
    oRun.sOutside = sOutside;
    oRun.sErr +=
        "kelvaron: --polar --extrapolate: outside the resistance "
        "model's range: " +
        sOutside + ".\n";
  }
  for (const std::string &sAssumed : oSails.asAssumptions) {
    oRun.sErr += "kelvaron: --polar: " + sAssumed + ".\n";
  }
  const PolarOptions oOptions;
  // The wind speeds go in as knots and the angles as degrees; ComputePolar converts the speeds
  // itself.
  oRun.oPolar = ComputePolar(oCheck.oCompleted, oRig, adTws, adTwa, oOptions);
  // A single unsolved point is enough to change the status, but the loop goes on so that each one
  // gets its own line with the reason.
  for (const PolarPoint &oPoint : oRun.oPolar.aoPoints) {
    if (oPoint.bSolved) continue;
    oRun.nStatus = nStatusFatalCheck;
    std::string sLine = "kelvaron: --polar: no equilibrium at ";
    AppendFormat(&sLine, "%.1f kn, %.1f degrees: ", oPoint.dTwsKnots,
                 oPoint.dTwa);
    oRun.sErr += sLine + oPoint.sWhy + ".\n";
  }
  if (oDiagnosis.bFlagged()) {
    oRun.nStatus = nStatusFatalCheck;
    oRun.sErr += FormatProblemSummary(oDiagnosis, oRequest.sProjectFile);
  }
  // Written last, so the note on points written as no value follows the lines that explain those
  // points.
  WritePolar(nFormat, &oRun);
  return oRun;
}

SailsCheckRun PlanSailsCheck(const FileRead &oProject,
                             const std::string &sProjectFile,
                             const FileRead &oSails,
                             const std::string &sSailsFile,
                             const FileRead *pCoefficients,
                             const std::string &sCoefficientsFile) {
  SailsCheckRun oRun;
  const CheckRun oCheck = PlanCheck(oProject, sProjectFile);
  oRun.sOut = oCheck.sOut;
  oRun.nStatus = oCheck.nStatus;
  // A refused project ends the check here, with the sail plan left unread.
  if (oCheck.nStatus == nStatusRefused) return oRun;
  // Unlike the polar, this check puts its file errors into sOut, after the report so far.
  if (oSails.nStatus != ReadStatus::kOk) {
    oRun.sOut += sCannotOpen("sail plan", sSailsFile);
    oRun.nStatus = nStatusRefused;
    return oRun;
  }
  const DesignRun oDesign = RunDesign(ToMetric(ParseProject(oProject.sBytes)));
  // When the design run fails, the sail plan is still checked, against the project as parsed and
  // without the completed values.
  const Project oCompleted = oDesign.oCheck.has_value()
                                 ? oDesign.oCheck->oCompleted
                                 : ToMetric(ParseProject(oProject.sBytes));
  const SailPlanCheck oPlan = ReadSailPlan(oSails.sBytes, oCompleted);
  oRun.sOut += "\n" + FormatSailPlanCheck(oPlan, ConsoleText(sSailsFile));
  // The status is only changed on a problem and not set back, so a fault found in the hull
  // survives a usable sail plan.
  if (!oPlan.bUsable) oRun.nStatus = nStatusFatalCheck;
  // A null pointer means no coefficient file was given, and the check ends with the sail plan.
  if (pCoefficients == nullptr) return oRun;
  if (pCoefficients->nStatus != ReadStatus::kOk) {
    oRun.sOut += sCannotOpen("sail coefficient file", sCoefficientsFile);
    // A file that cannot be opened outranks problems found before it: refused replaces an earlier
    // nStatusFatalCheck.
    oRun.nStatus = nStatusRefused;
    return oRun;
  }
  const CoefficientFileCheck oFile =
      ReadSailCoefficients(pCoefficients->sBytes);
  oRun.sOut +=
      "\n" + FormatCoefficientCheck(oFile, ConsoleText(sCoefficientsFile));
  if (!oFile.bUsable) oRun.nStatus = nStatusFatalCheck;
  return oRun;
}

}  // namespace kelvaron
