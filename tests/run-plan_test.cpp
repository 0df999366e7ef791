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

// Every recorded run of a batch, from its plan alone: the exit status, the
// console text and each file's bytes as the program printed and wrote them
// before the model was separated from the console.
TEST(RunPlanTest, PlanReproducesEveryRecordedRun) {
  int nCases = 0;
  for (const std::string &sFile : RecordedCases()) {
    kelvaron::RunInput oInput;
    if (!InputOfCase(sFile, &oInput)) continue;
    ++nCases;
    const std::string sCase = sFile.substr(0, sFile.rfind('.'));
    const kelvaron::RunPlan oPlan = kelvaron::PlanRun(oInput);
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
  EXPECT_GE(nCases, 450);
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

}  // namespace
