// The run as values: the plan alone reproduces every recorded run, and its
// steps, status, failed check and hint in the situations a designer meets.
#include <gtest/gtest.h>
#include <kelvaron/run.h>

#include <sstream>
#include <string>
#include <vector>

#include "recorded.h"
#include "test_util.h"

namespace {

const char *const pchDate = "December 22, 2026, 12:00";

kelvaron::FileRead Readable(const std::string &sBytes) {
  return {kelvaron::ReadStatus::kOk, sBytes};
}

// The plan's input for a recorded case, as characterize.sh sets up its
// folder; false for the command lines that run no batch (help, --check).
bool InputOfCase(const std::string &sFile, kelvaron::RunInput *pInput) {
  pInput->sDate = pchDate;
  const std::string sKind = sFile.substr(0, sFile.find('-'));
  if (sKind == "cmd") {
    std::istringstream oWords(RecordedInput(sFile));
    std::string sWord;
    while (oWords >> sWord) pInput->asArgs.push_back(sWord);
    if (!pInput->asArgs.empty() && pInput->asArgs[0][0] == '-') return false;
    // Every command line case names a file that is missing or a folder.
    pInput->oProject.nStatus =
        pInput->asArgs.empty() || pInput->asArgs[0] != "."
            ? kelvaron::ReadStatus::kMissing
            : kelvaron::ReadStatus::kFailed;
    return true;
  }
  pInput->oProject = Readable(RecordedInput(sFile));
  if (sKind == "arg" || sKind == "prior") pInput->asArgs = {sFile};
  if (sKind == "noarg") pInput->oPrevious = pInput->oProject;
  if (sKind == "prior")
    pInput->oPrevious = Readable(RecordedInput("prior.kvp"));
  return true;
}

// The recorded form of a file after the plan, every replacement succeeding:
// its new bytes, or what the folder held before.
std::string Left(const kelvaron::RunPlan &oPlan,
                 const kelvaron::RunInput &oInput, const std::string &sFile) {
  if (const kelvaron::RunStep *pStep = oPlan.pReplacementOf(sFile)) {
    return Masked(pStep->sText);
  }
  if (sFile == "Kelvaron.kvp" &&
      oInput.oPrevious.nStatus == kelvaron::ReadStatus::kOk) {
    return Masked(oInput.oPrevious.sBytes);
  }
  return "absent";
}

std::string Printed(const kelvaron::RunPlan &oPlan,
                    kelvaron::RunStep::Kind nKind) {
  std::string sText;
  for (const kelvaron::RunStep &oStep : oPlan.aoSteps) {
    if (oStep.nKind == nKind) sText += oStep.sText;
  }
  return sText;
}

// The plan's steps in short: "out" for a run of printed text, "err",
// "replace NAME", "replace NAME after success".
std::vector<std::string> Outline(const kelvaron::RunPlan &oPlan) {
  std::vector<std::string> asOutline;
  for (const kelvaron::RunStep &oStep : oPlan.aoSteps) {
    std::string sLabel;
    switch (oStep.nKind) {
      case kelvaron::RunStep::Kind::kOut:
        sLabel = "out";
        break;
      case kelvaron::RunStep::Kind::kErr:
        sLabel = "err";
        break;
      case kelvaron::RunStep::Kind::kReplace:
        sLabel = "replace " + oStep.sFile;
        if (oStep.bAfterSuccess) sLabel += " after success";
        break;
    }
    if (sLabel == "out" && !asOutline.empty() && asOutline.back() == "out") {
      continue;
    }
    asOutline.push_back(sLabel);
  }
  return asOutline;
}

std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

std::string SloopWith(const std::string &sFrom, const std::string &sTo) {
  std::string sText = Sloop();
  sText.replace(sText.find(sFrom), sFrom.size(), sTo);
  return sText;
}

// A recorded run of a batch from its plan: the exit status, the console
// text and each file's bytes as the characterization set records them.
void ExpectRecorded(const kelvaron::RunPlan &oPlan,
                    const kelvaron::RunInput &oInput,
                    const std::string &sCase) {
  EXPECT_EQ(oPlan.nExitStatus(true), RecordedStatus(sCase)) << sCase;
  EXPECT_EQ(Printed(oPlan, kelvaron::RunStep::Kind::kOut),
            Recorded(sCase, "stdout"))
      << sCase;
  EXPECT_EQ(Printed(oPlan, kelvaron::RunStep::Kind::kErr),
            Recorded(sCase, "stderr"))
      << sCase;
  for (const char *pchOutput :
       {"drag.prn", "optimum.prn", "Kelvaron.kvp", "Kelvaron.bak"}) {
    EXPECT_EQ(Left(oPlan, oInput, pchOutput), Recorded(sCase, pchOutput))
        << sCase << " " << pchOutput;
  }
  // A fatal check is named, and its line is the one on standard error.
  EXPECT_EQ(oPlan.pFailedCheck != nullptr,
            oPlan.nStatus == kelvaron::nStatusFatalCheck)
      << sCase;
  if (oPlan.pFailedCheck != nullptr) {
    EXPECT_EQ(oPlan.sFailure + "\n", Recorded(sCase, "stderr")) << sCase;
  }
}

// Every recorded run of a batch, from its plan alone.
TEST(RunPlanTest, PlanReproducesEveryRecordedRun) {
  int nCases = 0;
  for (const std::string &sFile : RecordedCases()) {
    kelvaron::RunInput oInput;
    if (!InputOfCase(sFile, &oInput)) continue;
    ++nCases;
    ExpectRecorded(kelvaron::PlanRun(oInput), oInput,
                   sFile.substr(0, sFile.rfind('.')));
  }
  EXPECT_GE(nCases, 450);
}

// The page reads a file once: its diagnosis first, whose record and design
// run the plan then takes. Every recorded run comes out the same, and so
// does the diagnosis, as --check prints it.
TEST(RunPlanTest, PlanOfTheDiagnosisRecordReproducesEveryRecordedRun) {
  int nRead = 0;
  for (const std::string &sFile : RecordedCases()) {
    kelvaron::RunInput oInput;
    if (!InputOfCase(sFile, &oInput)) continue;
    const std::string sCase = sFile.substr(0, sFile.rfind('.'));
    kelvaron::ReadDesign oRead;
    const kelvaron::Diagnosis oDiagnosis =
        kelvaron::Diagnose(oInput.oProject.sBytes, &oRead);
    if (oInput.oProject.nStatus != kelvaron::ReadStatus::kOk) continue;
    EXPECT_TRUE(oRead.bRead) << sCase;
    nRead += oRead.bRead ? 1 : 0;
    EXPECT_EQ(kelvaron::FormatDiagnosis(oDiagnosis, sFile),
              kelvaron::FormatDiagnosis(
                  kelvaron::Diagnose(oInput.oProject.sBytes), sFile))
        << sCase;
    oInput.pRead = &oRead;
    ExpectRecorded(kelvaron::PlanRun(oInput), oInput, sCase);
  }
  EXPECT_GE(nRead, 400);
}

// The order of the steps, the status, the check that stopped the run and
// the words for a terminal, for the example sloop and what goes wrong with
// it or around it.
TEST(RunPlanTest, StepsStatusAndHintOfEachSituation) {
  using kelvaron::ReadStatus;
  const std::vector<std::string> asComplete = {"out", "replace drag.prn",
                                               "replace Kelvaron.kvp",
                                               "replace optimum.prn", "out"};
  const std::vector<std::string> asBackedUp = {
      "out",
      "replace drag.prn",
      "replace Kelvaron.bak",
      "replace Kelvaron.kvp after success",
      "replace optimum.prn",
      "out"};
  // The old project is kept and the run says so, between the two tables.
  const std::vector<std::string> asKept = {"out", "replace drag.prn", "out",
                                           "replace optimum.prn", "out"};
  const std::vector<std::string> asStopsAfterSave = {
      "out", "replace drag.prn", "replace Kelvaron.kvp", "err"};
  const struct Case {
    const char *pchLabel;
    std::string sProject;  // empty: the file cannot be read
    ReadStatus nPrevious;
    std::vector<std::string> asOutline;
    int nStatus;
    const kelvaron::CheckSite *pCheck;
    const char *pchHint;  // found in the hint; empty: no hint
  } aoCases[] = {
      {"no previous project", Sloop(), ReadStatus::kMissing, asComplete, 0,
       nullptr, ""},
      {"previous project", Sloop(), ReadStatus::kOk, asBackedUp, 0, nullptr,
       ""},
      // Nothing to back up; the save itself fails and says so.
      {"previous project is a folder", Sloop(), ReadStatus::kDirectory,
       asComplete, 0, nullptr, ""},
      {"previous project is a FIFO", Sloop(), ReadStatus::kNotRegular, asKept,
       2, nullptr, ""},
      {"previous project cannot be read", Sloop(), ReadStatus::kFailed, asKept,
       2, nullptr, ""},
      {"project cannot be read",
       "",
       ReadStatus::kMissing,
       {"out"},
       255,
       nullptr,
       ""},
      {"hull refused with a message",
       SloopWith("Cp=0.55", "Cp=0.62"),
       ReadStatus::kOk,
       {"out"},
       255,
       nullptr,
       ""},
      {"no waterplane area",
       SloopWith("Aw=22", "Aw=0"),
       ReadStatus::kOk,
       {"out"},
       255,
       nullptr,
       "the waterplane area is not given: write Aw=<value> in [HULL_DATA]"},
      {"total draft not read",
       SloopWith("T=1.8", "T = 1.8"),
       ReadStatus::kOk,
       {"out"},
       255,
       nullptr,
       "write T=<value> in [HULL_DATA] (\"T=\" with no blank before \"=\")"},
      {"no waterline length",
       SloopWith("Lwl=10\n", ""),
       ReadStatus::kOk,
       {"out", "err"},
       1,
       &kelvaron::oCheckWettedForm,
       "Lwl, Bwl, Tc or Cp is missing or 0 in [HULL_DATA]"},
      {"no BoatSpeed", SloopWith("BoatSpeed=0.3", ""), ReadStatus::kMissing,
       asStopsAfterSave, 1, &kelvaron::oCheckSpeedFroude,
       "BoatSpeed is missing or 0 in [ENVIRONMENT]"},
      {"BoatSpeed in knots", SloopWith("BoatSpeed=0.3", "BoatSpeed=7"),
       ReadStatus::kMissing, asStopsAfterSave, 1,
       &kelvaron::oCheckResiduaryHigh, "not a speed in knots"},
      // Every total infinite: all files written, but no optimum.
      {"no total on the grid is a number",
       SloopWith("HeelAngle=20", "HeelAngle=1e308"), ReadStatus::kMissing,
       asComplete, 2, nullptr, ""},
  };
  for (const Case &oCase : aoCases) {
    kelvaron::RunInput oInput;
    oInput.asArgs = {"boat.kvp"};
    if (!oCase.sProject.empty()) oInput.oProject = Readable(oCase.sProject);
    oInput.oPrevious.nStatus = oCase.nPrevious;
    if (oCase.nPrevious == ReadStatus::kOk) oInput.oPrevious.sBytes = "old";
    oInput.sDate = pchDate;
    const kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);
    EXPECT_EQ(Outline(oPlan), oCase.asOutline) << oCase.pchLabel;
    EXPECT_EQ(oPlan.nStatus, oCase.nStatus) << oCase.pchLabel;
    EXPECT_EQ(oPlan.pFailedCheck, oCase.pCheck) << oCase.pchLabel;
    if (*oCase.pchHint == '\0') {
      EXPECT_EQ(oPlan.sHint, "") << oCase.pchLabel;
    } else {
      EXPECT_NE(oPlan.sHint.find(oCase.pchHint), std::string::npos)
          << oCase.pchLabel << ": " << oPlan.sHint;
      EXPECT_EQ(oPlan.sHint.rfind("kelvaron: ", 0), 0u) << oCase.pchLabel;
    }
    if (const kelvaron::RunStep *pBackup =
            oPlan.pReplacementOf("Kelvaron.bak")) {
      EXPECT_EQ(pBackup->sText, "old") << oCase.pchLabel;
    }
  }
}

// What the run says when a replacement fails, and what a failure does to
// the exit status.
TEST(RunPlanTest, FailedReplacementsAndTheExitStatus) {
  kelvaron::RunInput oInput;
  oInput.asArgs = {"boat.kvp"};
  oInput.oProject = Readable(Sloop());
  oInput.oPrevious = Readable("old");
  oInput.sDate = pchDate;
  const kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);
  const struct {
    const char *pchFile;
    const char *pchIfFailed;
  } aoFiles[] = {
      {"drag.prn", "Could not open file for ASCII export of resistance data"},
      {"Kelvaron.bak",
       "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
       "project data file is left as it was.\n"},
      {"Kelvaron.kvp", "Could not open project data file Kelvaron.kvp"},
      {"optimum.prn", ""},  // passed over in silence
  };
  for (const auto &oFile : aoFiles) {
    const kelvaron::RunStep *pStep = oPlan.pReplacementOf(oFile.pchFile);
    ASSERT_NE(pStep, nullptr) << oFile.pchFile;
    EXPECT_EQ(pStep->sIfFailed, oFile.pchIfFailed) << oFile.pchFile;
  }
  EXPECT_EQ(oPlan.nExitStatus(true), 0);
  EXPECT_EQ(oPlan.nExitStatus(false), 2);

  // A failed replacement does not hide why the run stopped or was refused.
  oInput.oProject = Readable(SloopWith("BoatSpeed=0.3", ""));
  EXPECT_EQ(kelvaron::PlanRun(oInput).nExitStatus(false), 1);
  oInput.oProject = Readable(SloopWith("Cp=0.55", "Cp=0.62"));
  EXPECT_EQ(kelvaron::PlanRun(oInput).nExitStatus(false), 255);
  oInput.oPrevious.nStatus = kelvaron::ReadStatus::kFailed;
  oInput.oProject = Readable(Sloop());
  EXPECT_EQ(kelvaron::PlanRun(oInput).nExitStatus(true), 2);
}

// The whole hint, as a person at a terminal reads it, names the file to
// check.
TEST(RunPlanTest, HintNamesTheProjectFile) {
  kelvaron::RunInput oInput;
  oInput.asArgs = {"my boat.kvp", "ignored"};
  oInput.oProject = Readable(SloopWith("BoatSpeed=0.3", ""));
  oInput.sDate = pchDate;
  EXPECT_EQ(kelvaron::PlanRun(oInput).sHint,
            "kelvaron: BoatSpeed is missing or 0 in [ENVIRONMENT]: it is the "
            "Froude number to optimize at, from 0.125 to 0.750; 'kelvaron "
            "--check my boat.kvp' tells more.\n");
  oInput.asArgs.clear();
  EXPECT_NE(kelvaron::PlanRun(oInput).sHint.find(
                "'kelvaron --check Kelvaron.kvp' tells more.\n"),
            std::string::npos);
}

TEST(RunPlanTest, ProjectFileIsTheFirstWordOrTheSavedProject) {
  const kelvaron::ProjectFile oDefault = kelvaron::ProjectFileOf({});
  EXPECT_EQ(oDefault.sName, "Kelvaron.kvp");
  EXPECT_EQ(oDefault.sMessage,
            "     - no project file name supplied, using 'Kelvaron.kvp' "
            "instead.\n");
  const kelvaron::ProjectFile oNamed =
      kelvaron::ProjectFileOf({"boats/sloop.kvp", "extra"});
  EXPECT_EQ(oNamed.sName, "boats/sloop.kvp");
  EXPECT_EQ(oNamed.sMessage,
            "     - Opening project data file 'boats/sloop.kvp'.\n");
}

// A file name holding ESC, BEL, DEL, a tab and a line end: each of the
// three lines that echo it shows those bytes as "\x" and two hex digits, and
// no printed text of the run holds a control byte other than the line end.
TEST(RunPlanTest, EchoedFileNameShowsItsControlBytesEscaped) {
  const std::string sName = "boat\x1B]0;hi\x07\x7F\tx\n.kvp";
  const std::string sShown = "boat\\x1B]0;hi\\x07\\x7F\\x09x\\x0A.kvp";
  const kelvaron::ProjectFile oFile = kelvaron::ProjectFileOf({sName});
  EXPECT_EQ(oFile.sName, sName);  // read under its own name
  EXPECT_EQ(oFile.sMessage,
            "     - Opening project data file '" + sShown + "'.\n");

  kelvaron::RunInput oInput;
  oInput.asArgs = {sName};
  oInput.sDate = pchDate;
  const kelvaron::RunPlan oMissing = kelvaron::PlanRun(oInput);
  const std::string sMissing = Printed(oMissing, kelvaron::RunStep::Kind::kOut);
  const std::string sCannotOpen =
      "'.\n\n     - Could not open project data file '" + sShown + "'.\n";
  ASSERT_GE(sMissing.size(), sCannotOpen.size());
  EXPECT_EQ(sMissing.substr(sMissing.size() - sCannotOpen.size()), sCannotOpen);

  oInput.oProject = Readable(SloopWith("BoatSpeed=0.3", ""));
  const kelvaron::RunPlan oHinted = kelvaron::PlanRun(oInput);
  EXPECT_NE(
      oHinted.sHint.find("; 'kelvaron --check " + sShown + "' tells more.\n"),
      std::string::npos)
      << oHinted.sHint;

  for (const std::string &sText :
       {sMissing, Printed(oHinted, kelvaron::RunStep::Kind::kOut),
        oHinted.sHint}) {
    for (const char ch : sText) {
      const unsigned char chByte = static_cast<unsigned char>(ch);
      EXPECT_TRUE(chByte == '\n' || (chByte >= 0x20u && chByte != 0x7Fu))
          << static_cast<unsigned>(chByte) << " in " << sText;
    }
  }
}

// Each step's kind, file and bytes, to compare two plans.
std::vector<std::string> Steps(const kelvaron::RunPlan &oPlan) {
  std::vector<std::string> asSteps;
  for (const kelvaron::RunStep &oStep : oPlan.aoSteps) {
    asSteps.push_back(std::to_string(static_cast<int>(oStep.nKind)) + " " +
                      oStep.sFile + " " + oStep.sText);
  }
  return asSteps;
}

// Everyday mistakes that a run computes with: for a terminal the plan
// carries one line that counts them, and the run itself is the same.
// Sloop lines: 11 Lwl, 19 Cp, 38 WaterDensity, 39 BoatSpeed.
TEST(RunPlanTest, ProblemLineForATerminalLeavesTheRunAsItIs) {
  const struct {
    const char *pchLabel;
    std::string sProject;
    const char *pchSays;  // "" for a project nothing is wrong with
  } aoCases[] = {
      {"the sloop", Sloop(), ""},
      {"comma decimal", SloopWith("Lwl=10\n", "Lwl=10,5\n"),
       "kelvaron: 1 problem in this project, at line 11, [HULL_DATA] Lwl: "
       "\"10,5\" is read as 10: the reader stops at the comma;"},
      {"density in t/m3", SloopWith("WaterDensity=1025", "WaterDensity=1.025"),
       "kelvaron: 1 problem in this project, at line 38, [ENVIRONMENT] "
       "WaterDensity: WaterDensity 1.025 is no density of water in kg/m3"},
      {"both", SloopWith("Lwl=10\n", "Lwl=10,5\nWaterDensity=1.025\n"),
       "kelvaron: 2 problems in this project; the first, at line 11, "
       "[HULL_DATA] Lwl: \"10,5\" is read as 10"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    kelvaron::RunInput oInput;
    oInput.asArgs = {"boat.kvp"};
    oInput.oProject = Readable(oCase.sProject);
    oInput.sDate = pchDate;
    const kelvaron::RunPlan oPipe = kelvaron::PlanRun(oInput);
    oInput.bForTerminal = true;
    const kelvaron::RunPlan oTerminal = kelvaron::PlanRun(oInput);
    EXPECT_EQ(Steps(oTerminal), Steps(oPipe));
    EXPECT_EQ(oTerminal.nStatus, oPipe.nStatus);
    EXPECT_EQ(oTerminal.nStatus, kelvaron::nStatusComplete);
    EXPECT_EQ(oPipe.sProblems, "");
    if (oCase.pchSays[0] == '\0') {
      EXPECT_EQ(oTerminal.sProblems, "");
      continue;
    }
    EXPECT_EQ(oTerminal.sProblems.rfind(oCase.pchSays, 0), 0u)
        << oTerminal.sProblems;
    const std::string sTail = "with 'kelvaron --check boat.kvp'.\n";
    ASSERT_GT(oTerminal.sProblems.size(), sTail.size());
    EXPECT_EQ(
        oTerminal.sProblems.substr(oTerminal.sProblems.size() - sTail.size()),
        sTail);
    // One line.
    EXPECT_EQ(oTerminal.sProblems.find('\n'), oTerminal.sProblems.size() - 1);
  }
}

// --strict: a project --check would flag writes nothing, prints nothing on
// standard output and lists its problems on standard error, status 1; any
// other is a normal run.
TEST(RunPlanTest, StrictRefusesAProjectWithProblems) {
  const struct {
    const char *pchLabel;
    std::string sProject;
    const char *pchFirst;  // the first line on standard error; "": normal
  } aoCases[] = {
      {"the sloop", Sloop(), ""},
      {"comma decimal", SloopWith("Lwl=10\n", "Lwl=10,5\n"),
       "boat.kvp:11: [HULL_DATA] Lwl: \"10,5\" is read as 10"},
      {"hull refused", SloopWith("Cp=0.55", "Cp=0.7"),
       "boat.kvp:19: [HULL_DATA] Cp: Cp 0.7 lies outside"},
      {"no BoatSpeed", SloopWith("BoatSpeed=0.3", ""),
       // On no line: no line number.
       "boat.kvp: [ENVIRONMENT] BoatSpeed: BoatSpeed is not in the file"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    kelvaron::RunInput oInput;
    oInput.asArgs = {"boat.kvp"};
    oInput.oProject = Readable(oCase.sProject);
    oInput.oPrevious = Readable("old project");
    oInput.sDate = pchDate;
    const kelvaron::RunPlan oNormal = kelvaron::PlanRun(oInput);
    oInput.bStrict = true;
    const kelvaron::RunPlan oStrict = kelvaron::PlanRun(oInput);
    if (oCase.pchFirst[0] == '\0') {
      EXPECT_EQ(Steps(oStrict), Steps(oNormal));
      EXPECT_EQ(oStrict.nStatus, oNormal.nStatus);
      continue;
    }
    EXPECT_EQ(Outline(oStrict), std::vector<std::string>{"err"});
    EXPECT_EQ(oStrict.nStatus, kelvaron::nStatusFatalCheck);
    const std::string sErr = Printed(oStrict, kelvaron::RunStep::Kind::kErr);
    EXPECT_EQ(sErr.rfind(oCase.pchFirst, 0), 0u) << sErr;
    EXPECT_NE(sErr.find("so --strict wrote nothing; 'kelvaron --check "
                        "boat.kvp' tells more.\n"),
              std::string::npos)
        << sErr;
  }
}

}  // namespace
