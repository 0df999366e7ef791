// The design is run through the model once, and everyone takes that run: the
// run's plan, the diagnosis for --strict and a terminal, --check. Every
// check's meaning is a row of the one table of checks, which the run's hint,
// the diagnosis of a file and that of a record all read.
#include <gtest/gtest.h>
#include <kelvaron/check-words.h>
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/run.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/design-count.h"
#include "model/run-hint.h"
#include "test_util.h"

namespace {

// Checks that one computed run of a design serves the plan, the diagnosis and the file check, so
// that their figures and words agree. Most cases are the example sloop's text with one entry
// replaced; it is either parsed, made metric and run directly, or handed whole to the planning
// functions, and the outcome is compared with what the diagnosis says. The cost of a call is the
// difference of a per-thread counter of design runs. The last tests walk the table of checks and
// hold the hint, the failure's words and the diagnosis to its rows.
std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

// Replaces the first match only. A pattern such as "Lwl=10\n" includes the line end, so that it
// cannot match the beginning of a longer number.
std::string SloopWith(const std::string &sFrom, const std::string &sTo) {
  std::string sText = Sloop();
  const std::size_t nAt = sText.find(sFrom);
  if (nAt == std::string::npos) {
    // Without this failure a mistyped pattern would go unnoticed, and the test would run on the
    // unchanged sloop. ADD_FAILURE does not leave the function, hence the return.
    ADD_FAILURE() << "not in the sloop: " << sFrom;
    return sText;
  }
  return sText.replace(nAt, sFrom.size(), sTo);
}

kelvaron::RunInput InputOf(const std::string &sText) {
  kelvaron::RunInput oInput;
  oInput.asArgs = {"boat.kvp"};
  oInput.oProject = {kelvaron::ReadStatus::kOk, sText};
  // A fixed date keeps the plan independent of the clock.
  oInput.sDate = "April 07, 2001, 16:26";
  return oInput;
}

kelvaron::DesignRun RunOf(const std::string &sText) {
  return kelvaron::RunDesign(kelvaron::ToMetric(kelvaron::ParseProject(sText)));
}

// How many design runs fn costs on this thread.
template <typename Fn>
std::size_t nRunsOf(Fn fn) {
  // The counter only has to be read before and after, never reset. It belongs to this thread, so
  // fn must do its work on this thread to be counted.
  const std::size_t nBefore = kelvaron::nDesignRunsOnThisThread();
  fn();
  return kelvaron::nDesignRunsOnThisThread() - nBefore;
}

TEST(DesignRunTest, EachOutputComputesTheDesignOnce) {
  const std::string sSloop = Sloop();
  kelvaron::RunInput oInput = InputOf(sSloop);
  // Strict mode and a terminal both call for a diagnosis; it has to reuse the plan's run, or the
  // count would be 2.
  oInput.bStrict = true;
  oInput.bForTerminal = true;
  EXPECT_EQ(nRunsOf([&] { (void)kelvaron::PlanRun(oInput); }), 1u)
      << "the plan and its diagnosis";
  oInput.bStrict = false;
  EXPECT_EQ(nRunsOf([&] { (void)kelvaron::PlanRun(oInput); }), 1u);
  const kelvaron::FileRead oRead{kelvaron::ReadStatus::kOk, sSloop};
  EXPECT_EQ(nRunsOf([&] { (void)kelvaron::PlanCheck(oRead, "boat.kvp"); }), 1u);
  // This run is made outside the counted call, so the diagnosis that receives it must add none.
  const kelvaron::DesignRun oRun = RunOf(sSloop);
  EXPECT_EQ(nRunsOf([&] { (void)kelvaron::Diagnose(sSloop, oRun); }), 0u);
  // A record alone brings no run with it, so its diagnosis has to make one.
  EXPECT_EQ(nRunsOf([&] {
              (void)kelvaron::DiagnoseRecord(kelvaron::ParseProject(sSloop));
            }),
            1u);
}

TEST(DesignRunTest, DiagnosisShowsTheFiguresItIsGiven) {
  // Figures no formula gives: the diagnosis shows them as they are.
  const std::string sSloop = Sloop();
  kelvaron::DesignRun oRun = RunOf(sSloop);
  // The lines below write through the optional, so the test must stop here if it is empty.
  ASSERT_TRUE(oRun.oFigures.has_value());
  // The three figures are set by hand in separate fields. They fit together, (1000 - 875) / 1000
  // being 12.5 percent, but differ from the sloop's own, so a diagnosis that computed the design
  // again would show other numbers.
  oRun.oFigures->oAtGrid.dTotal = 1000.0;
  oRun.oFigures->dSavingPercent = 12.5;
  oRun.oGrid->oBest.dTotal = 875.0;
  const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sSloop, oRun);
  EXPECT_TRUE(oDiagnosis.bCompletes);
  EXPECT_EQ(oDiagnosis.dDesignTotal, 1000.0);
  EXPECT_EQ(oDiagnosis.dBestTotal, 875.0);
  EXPECT_EQ(oDiagnosis.dSavingPercent, 12.5);

  // A fatal check the run met: the diagnosis explains it, no figures.
  kelvaron::DesignRun oFailed = RunOf(sSloop);
  // Emptying the grid and the figures and setting a failure imitates a run that stopped at a
  // check, although the sloop itself completes.
  oFailed.oGrid.reset();
  oFailed.oFigures.reset();
  oFailed.oFailure = kelvaron::CheckFailure(kelvaron::oCheckResiduaryHigh);
  const kelvaron::Diagnosis oStopped = kelvaron::Diagnose(sSloop, oFailed);
  EXPECT_FALSE(oStopped.bCompletes);
  EXPECT_EQ(oStopped.sFailure,
            "Assertion failed:  dFn <= 0.751 r-residu.cpp 77");
  EXPECT_TRUE(oStopped.bFlagged());
}

// For each text the diagnosis made from the plan's run must equal, character for character, the
// one that computes its own. The texts include the plain sloop, a Cp above the bound of 0.60, a
// missing length or chord, and speeds of 0 and 7.
TEST(DesignRunTest, PlansRunIsTheDiagnosisOwn) {
  for (const std::string &sText :
       {Sloop(), SloopWith("Cp=0.55", "Cp=0.62"),
        SloopWith("BoatSpeed=0.3", "BoatSpeed=0"),
        SloopWith("Lwl=10\n", "Lwl=0\n"), SloopWith("T=1.8", "T=0.5"),
        SloopWith("MeanChord=1\n", "MeanChord=0\n"),
        SloopWith("BoatSpeed=0.3", "BoatSpeed=7")}) {
    const kelvaron::RunPlan oPlan = kelvaron::PlanRun(InputOf(sText));
    EXPECT_EQ(kelvaron::FormatDiagnosis(
                  kelvaron::Diagnose(sText, oPlan.oDesign), "boat.kvp"),
              kelvaron::FormatDiagnosis(kelvaron::Diagnose(sText), "boat.kvp"))
        << sText;
  }
}

TEST(DesignRunTest, DesignAtSpeedIsTheModelsPointOrItsWords) {
  const kelvaron::Project oSloop =
      kelvaron::ToMetric(kelvaron::ParseProject(Sloop()));
  // The model's own functions are given the completed hull, while DesignAtSpeed gets the unchecked
  // one. Equal totals below show that it completes the design in the same way.
  const kelvaron::Project oCompleted = kelvaron::CheckHull(oSloop).oCompleted;
  // Lwl 10 m: sqrt(9.80665 x 10) = 9.90285 m/s = 19.2496 knots per unit Fn.
  const kelvaron::DesignSpeed oKnots =
      kelvaron::DesignAtSpeed(oSloop, 6.0, true);
  EXPECT_NEAR(oKnots.dKnotsPerFroude, 19.2496, 5e-5);
  // 6 / 19.2496 is about 0.3117.
  EXPECT_NEAR(oKnots.dFroude, 6.0 / 19.2496, 1e-5);
  ASSERT_TRUE(oKnots.bComputed) << oKnots.sRefusal;
  EXPECT_EQ(oKnots.oPoint.oRow.dTotal,
            kelvaron::ResistanceAtSpeed(oCompleted,
                                        kelvaron::dKnotsToMetresPerSecond(6.0))
                .oRow.dTotal);
  const kelvaron::DesignSpeed oFroude =
      kelvaron::DesignAtSpeed(oSloop, 0.3, false);
  ASSERT_TRUE(oFroude.bComputed);
  EXPECT_EQ(oFroude.oPoint.oRow.dTotal,
            kelvaron::SpeedPointAtFroude(oCompleted, 0.3).oRow.dTotal);

  kelvaron::Project oWide = oSloop;
  // Above the upper bound of 0.60 for Cp, which is the hull check's code 201.
  oWide.oHD.dCp = 0.62;
  const kelvaron::DesignSpeed oRefused =
      kelvaron::DesignAtSpeed(oWide, 6.0, true);
  EXPECT_FALSE(oRefused.bComputed);
  EXPECT_EQ(oRefused.sRefusal, "the hull check refuses this design (code 201)");
  // 20 knots on Lwl 10 m is Fn 1.04, beyond the regression.
  const kelvaron::DesignSpeed oFast =
      kelvaron::DesignAtSpeed(oSloop, 20.0, true);
  EXPECT_FALSE(oFast.bComputed);
  EXPECT_NE(oFast.sRefusal.find("outside the model's range"), std::string::npos)
      << oFast.sRefusal;
  kelvaron::Project oShort = oSloop;
  oShort.oHD.dLwl = 0.0;
  // Without a length there is no ratio of knots to Froude number, and the result is NaN. It needs
  // isnan, since NaN does not compare equal even to itself.
  EXPECT_TRUE(
      std::isnan(kelvaron::DesignAtSpeed(oShort, 6.0, true).dKnotsPerFroude));
}

// Status 0 is a design with nothing to report, 1 a file that was read but has a problem, 255 a
// file that could not be read.
TEST(PlanCheckTest, StatusAndReportOfEachKindOfFile) {
  const struct {
    const char *pchLabel;
    kelvaron::FileRead oRead;
    int nStatus;
  } aoCases[] = {
      {"the sloop", {kelvaron::ReadStatus::kOk, Sloop()}, 0},
      {"a refused hull",
       {kelvaron::ReadStatus::kOk, SloopWith("Cp=0.55", "Cp=0.62")},
       1},
      {"no BoatSpeed",
       {kelvaron::ReadStatus::kOk, SloopWith("BoatSpeed=0.3", "BoatSpeed=0")},
       1},
      {"a folder", {kelvaron::ReadStatus::kDirectory, ""}, 255},
      {"no file", {kelvaron::ReadStatus::kMissing, ""}, 255},
  };
  for (const auto &oCase : aoCases) {
    // The name holds the control byte 0x1B; the hex escape ends at the dot. The message for an
    // unreadable file must show it as the four characters \x1B.
    const kelvaron::CheckRun oRun =
        kelvaron::PlanCheck(oCase.oRead, "b\x1b.kvp");
    EXPECT_EQ(oRun.nStatus, oCase.nStatus) << oCase.pchLabel;
    if (oCase.nStatus == 255) {
      EXPECT_EQ(oRun.sOut,
                "\n     - Could not open project data file 'b\\x1B.kvp'.\n")
          << oCase.pchLabel;
    } else {
      // A readable file gives the full diagnosis, with status 0 and 1 alike. The raw name is
      // passed on both sides, so any escaping is left to the formatter.
      EXPECT_EQ(oRun.sOut,
                kelvaron::FormatDiagnosis(
                    kelvaron::Diagnose(oCase.oRead.sBytes), "b\x1b.kvp"))
          << oCase.pchLabel;
    }
  }
}

TEST(CheckTableTest, NamedChecksAreRowsOfTheOneTable) {
  // Module and line together identify a check, so no two rows may share them; insert reports a
  // repeated pair through its second member.
  std::set<std::pair<std::string, int>> oSeen;
  for (const kelvaron::CheckSite &oSite : kelvaron::aoCheckSites) {
    EXPECT_TRUE(oSeen.insert({oSite.pchModule, oSite.nLine}).second)
        << oSite.pchModule << " " << oSite.nLine << " twice";
    // A stage function's own check is about its arguments, not the design.
    if (oSite.nCause == kelvaron::CheckCause::kArgument) {
      EXPECT_STREQ(oSite.pchKey, "") << oSite.pchExpression;
      EXPECT_STREQ(oSite.pchWords, "") << oSite.pchExpression;
      EXPECT_FALSE(oSite.bTerminal) << oSite.pchExpression;
    } else {
      // Every check of the design has its plain words.
      EXPECT_STRNE(oSite.pchWords, "") << oSite.pchExpression;
    }
    // The run's hint for a terminal is the row's words, or none; the plain
    // words of the failure are the row's.
    const kelvaron::CheckFailure oFailure(oSite);
    // The hint is built from a failure made of the row itself, so no design has to be run to reach
    // each check.
    const std::string sHint = kelvaron::sRunHint(0, &oFailure, "boat.kvp");
    if (!oSite.bTerminal) {
      EXPECT_EQ(sHint, "") << oSite.pchExpression;
    } else {
      EXPECT_EQ(sHint, std::string("kelvaron: ") + oSite.pchWords +
                           "; 'kelvaron --check boat.kvp' tells more.\n");
    }
    // Holds for the argument checks too, whose words are empty.
    EXPECT_EQ(kelvaron::CheckFailureWords(oFailure), oSite.pchWords)
        << oSite.pchExpression;
  }
  // The named checks must be elements of the table and not copies of them, because the next test
  // compares a plan's failed check with them by address.
  for (const kelvaron::CheckSite *pNamed :
       {&kelvaron::oCheckFroudeSpeed, &kelvaron::oCheckFroudeLength,
        &kelvaron::oCheckSpeedLength, &kelvaron::oCheckSpeedFroude,
        &kelvaron::oCheckReynolds, &kelvaron::oCheckFrictionPole,
        &kelvaron::oCheckWettedForm, &kelvaron::oCheckWettedVolume,
        &kelvaron::oCheckHeelSpeed, &kelvaron::oCheckResiduaryHigh,
        &kelvaron::oCheckResiduaryLow}) {
    EXPECT_NE(pNamed->nCause, kelvaron::CheckCause::kArgument);
    EXPECT_TRUE(pNamed >= kelvaron::aoCheckSites &&
                pNamed < kelvaron::aoCheckSites + kelvaron::nCheckSites);
  }
}

// The problem of a diagnosis that names the fatal check, or nullptr.
const kelvaron::Problem *ProblemOfFailure(const kelvaron::Diagnosis &oD) {
  for (const kelvaron::Problem &oProblem : oD.aoProblems) {
    // Searching for an empty string succeeds in any text, so without this test a diagnosis that
    // met no fatal check would return its first problem.
    if (!oD.sFailure.empty() &&
        oProblem.sText.find(oD.sFailure) != std::string::npos) {
      // The pointer leads into the diagnosis passed in and is valid only as long as that lives.
      return &oProblem;
    }
  }
  return nullptr;
}

// Each sloop must stop at the expected row, and the row's key, section and advice must turn up in
// the diagnosis. The speeds 0.8 and 0.1 lie on either side of the residuary tables, whose upper
// check is at 0.751.
TEST(CheckTableTest, EveryExplainerNamesTheRowsKey) {
  // Sloops that a run ends in a fatal check of the design for; the section
  // of a chord's check is the appendage's.
  const struct {
    const char *pchLabel;
    std::string sText;
    const kelvaron::CheckSite *pSite;
    const char *pchSection;
  } aoCases[] = {
      {"area from a form without Lwl", SloopWith("Lwl=10\n", "Lwl=0\n"),
       &kelvaron::oCheckWettedForm, "HULL_DATA"},
      {"area from a form without a volume", SloopWith("DisplV=6", "DisplV=0"),
       &kelvaron::oCheckWettedVolume, "HULL_DATA"},
      {"a keel without a chord", SloopWith("MeanChord=1\n", "MeanChord=0\n"),
       &kelvaron::oCheckReynolds, "KEEL_DATA"},
      {"no BoatSpeed", SloopWith("BoatSpeed=0.3", "BoatSpeed=0"),
       &kelvaron::oCheckSpeedFroude, "ENVIRONMENT"},
      {"BoatSpeed above the tables",
       SloopWith("BoatSpeed=0.3", "BoatSpeed=0.8"),
       &kelvaron::oCheckResiduaryHigh, "ENVIRONMENT"},
      {"BoatSpeed below the tables",
       SloopWith("BoatSpeed=0.3", "BoatSpeed=0.1"),
       &kelvaron::oCheckResiduaryLow, "ENVIRONMENT"},
  };
  // Collects the rows the cases stop at, for the comparison with the whole table at the end.
  std::set<const kelvaron::CheckSite *> oReached;
  for (const auto &oCase : aoCases) {
    const kelvaron::CheckSite &oSite = *oCase.pSite;
    const kelvaron::RunPlan oPlan = kelvaron::PlanRun(InputOf(oCase.sText));
    // Compares addresses, so it has to be this very row and not one with the same text. Nothing
    // below makes sense for another row, hence the assert.
    ASSERT_EQ(oPlan.pFailedCheck, &oSite) << oCase.pchLabel;
    oReached.insert(&oSite);
    // For a row without a terminal hint this looks for an empty string, which is always found;
    // only the terminal rows are really tested here.
    EXPECT_NE(oPlan.sHint.find(oSite.bTerminal ? oSite.pchWords : ""),
              std::string::npos)
        << oCase.pchLabel;
    // A row may leave its section empty, as the section can depend on the part concerned; the case
    // then says which one the diagnosis must name.
    if (oSite.pchSection[0] != '\0') {
      EXPECT_STREQ(oSite.pchSection, oCase.pchSection) << oCase.pchLabel;
    }
    // The diagnosis of the file and that of the record alike.
    for (const kelvaron::Diagnosis &oDiagnosis :
         {kelvaron::Diagnose(oCase.sText),
          kelvaron::DiagnoseRecord(kelvaron::ParseProject(oCase.sText))}) {
      EXPECT_EQ(oDiagnosis.sFailure, oPlan.sFailure) << oCase.pchLabel;
      const kelvaron::Problem *pProblem = ProblemOfFailure(oDiagnosis);
      // Stops before the null pointer is used, should no problem quote the failure.
      ASSERT_NE(pProblem, nullptr) << oCase.pchLabel;
      EXPECT_EQ(pProblem->sKey, oSite.pchKey) << oCase.pchLabel;
      EXPECT_EQ(pProblem->sSection, oCase.pchSection) << oCase.pchLabel;
      // Advice is optional; where the row has some, the problem's text must contain it.
      if (oSite.pchAdvice[0] != '\0') {
        EXPECT_NE(pProblem->sText.find(oSite.pchAdvice), std::string::npos)
            << oCase.pchLabel << ": " << pProblem->sText;
      }
    }
  }
  // Every row a file can reach: a speed's check on the length is refused
  // by the hull check's code 1 first, the heel's speed is never negative.
  for (const kelvaron::CheckSite &oSite : kelvaron::aoCheckSites) {
    // A row with one of these causes that no case above reaches fails the test, so a new row of
    // this kind needs a case of its own.
    const bool bFromFile =
        oSite.nCause == kelvaron::CheckCause::kWettedForm ||
        oSite.nCause == kelvaron::CheckCause::kWettedVolume ||
        oSite.nCause == kelvaron::CheckCause::kBoatSpeed;
    if (bFromFile) {
      EXPECT_EQ(oReached.count(&oSite), 1u) << oSite.pchExpression;
    }
  }
}

}  // namespace
