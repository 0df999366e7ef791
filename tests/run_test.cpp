// Whole runs of the built program in a scratch folder: console text, exit
// status and the files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sloop-worked.h"
#include "test_util.h"

namespace {

using RunTest = TempDirTest;

const char *const pchBanner =
    "\n     ================================================================\n"
    "     Kelvaron 0.9 (test release): resistance of sailing yachts\n"
    "     Friction after ITTC-1957, residuary resistance after the Delft "
    "series\n"
    "     ----------------------------------------------------------------\n"
    "     NOTICE: since this release has test/Beta status, it contains\n"
    "     debugging code that slows down execution speed somewhat.\n"
    "     Please report bugs or comments to <kelvaron@example.org>.\n"
    "     ================================================================\n"
    "\n";

TEST_F(RunTest, NoArgumentAndNoDefaultProjectEndsWithStatus255) {
  RunResult oRun = RunKelvaron("");
  EXPECT_EQ(oRun.nStatus, 255);
  EXPECT_EQ(oRun.sOut,
            std::string(pchBanner) +
                "     - no project file name supplied, using 'Kelvaron.kvp' "
                "instead.\n"
                "\n     - Could not open project data file 'Kelvaron.kvp'.\n");
  EXPECT_EQ(oRun.sErr, "");
  EXPECT_TRUE(std::filesystem::is_empty(oTempDir.Path()));
}

TEST_F(RunTest, ProjectFileThatIsMissingOrAFolderEndsWithStatus255) {
  std::filesystem::create_directory("folder.kvp");
  for (const char *pchName : {"missing.kvp", "folder.kvp"}) {
    RunResult oRun = RunKelvaron(pchName);
    EXPECT_EQ(oRun.nStatus, 255) << pchName;
    EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                             "     - Opening project data file '" + pchName +
                             "'.\n" +
                             "\n     - Could not open project data file '" +
                             pchName + "'.\n");
    EXPECT_FALSE(FileExists("Kelvaron.kvp"));
  }
}

TEST_F(RunTest, RunSavesTheProjectAsReadAndBacksUpThePreviousOne) {
  const std::string sPrevious = "; an older project\r\n[SYSTEM]\n";
  WriteFile("Kelvaron.kvp", sPrevious);
  RunResult oRun =
      RunKelvaron("'" + Example("sloop-imperial.kvp") + "' ignored-argument");
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_EQ(oRun.sOut.rfind(pchBanner, 0), 0u);
  EXPECT_NE(oRun.sOut.find("     - Opening project data file '" +
                           Example("sloop-imperial.kvp") + "'.\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile("Kelvaron.bak"), sPrevious);

  // The values as read, in the file's own units and labelled so; the zero
  // hull area stays zero, and the record is marked as changed.
  std::string sSaved = ReadFile("Kelvaron.kvp");
  for (const char *pchLine :
       {"\n; Project: Example sloop (imperial)\n",
        "\nProjectName=Example sloop (imperial)\n",
        "\nDuruzidu_VevazirUdevIdad?=Yes\n", "\nInputUnits=Imperial\n",
        "\n[HULL_DATA]\nHullId=1\nLwl=393.701\nLoa=433.071\nBwl=118.11\n"
        "Boa=125.984\nTc=19.685\nT=70.8661\nWettedArea=0\nAw=236.806\n"
        "Cp=0.55\nLCB=-2.5\nDisplV=211.888\n",
        "\n[KEEL_DATA]\nKeelId=1\nMeanChord=39.3701\nWettedArea=27.9862\n"
        "Volume=10.5944\nWeight=2000\n",
        "\n[RUDDER_DATA]\nRudderId=1\nMeanChord=15.748\nWettedArea=9.68752\n"
        "Volume=0.706293\n",
        "\n[ENVIRONMENT]\nHeelAngle=20\nWaterDensity=1025\nBoatSpeed=0.3\n"}) {
    EXPECT_NE(sSaved.find(pchLine), std::string::npos) << pchLine;
  }
}

TEST_F(RunTest, WithoutAnEarlierProjectThereIsNoBackup) {
  RunResult oRun = RunKelvaron("'" + Example("sloop.kvp") + "'");
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_FALSE(FileExists("Kelvaron.bak"));
  EXPECT_TRUE(FileExists("Kelvaron.kvp"));
}

// The example sloop with one hull line replaced.
std::string SloopWith(const std::string &sFrom, const std::string &sTo) {
  std::string sProject = ReadFile(Example("sloop.kvp"));
  std::size_t nAt = sProject.find(sFrom);
  EXPECT_NE(nAt, std::string::npos) << sFrom;
  return sProject.replace(nAt, sFrom.size(), sTo);
}

TEST_F(RunTest, HullThatFailsTheCheckStopsBeforeAnyOutput) {
  const struct {
    const char *pchFrom;
    const char *pchTo;
    const char *pchMessage;
  } aoCases[] = {
      {"Cp=0.55", "Cp=0.62", "\n     - ERROR:     Cp larger than 0.60.\n"},
      {"Loa=11", "Loa=9", "\n     - WARNING:     Lwl larger than Loa.\n"},
      {"Aw=22", "Aw=0", ""},   // a main dimension missing: no message
      {"T=1.8", "T=0.5", ""},  // no keel below the canoe body
      // No water: every component would be 0 N and the optimum a false one.
      {"WaterDensity=1025", "WaterDensity=0",
       "\n     - ERROR:     WaterDensity not given or not positive.\n"},
  };
  for (const auto &oCase : aoCases) {
    WriteFile("boat.kvp", SloopWith(oCase.pchFrom, oCase.pchTo));
    RunResult oRun = RunKelvaron("boat.kvp");
    EXPECT_EQ(oRun.nStatus, 255) << oCase.pchTo;
    EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                             "     - Opening project data file 'boat.kvp'.\n" +
                             oCase.pchMessage)
        << oCase.pchTo;
    EXPECT_FALSE(FileExists("drag.prn")) << oCase.pchTo;
    EXPECT_FALSE(FileExists("Kelvaron.kvp")) << oCase.pchTo;
  }
}

TEST_F(RunTest, ValidRunWritesTheDragFile) {
  RunResult oRun = RunKelvaron("'" + Example("sloop.kvp") + "'");
  EXPECT_EQ(oRun.nStatus, 0);
  // The Fn 0.300 row, worked by hand in sloop-worked.txt.
  EXPECT_NE(ReadFile("drag.prn").find("\n" + sWorked("fn0300.drag_prn") + "\n"),
            std::string::npos);
}

TEST_F(RunTest, CompleteRunLeavesFourFilesAndReportsTheOptimum) {
  WriteFile("Kelvaron.kvp", "; previous\n");
  WriteFile("boat.kvp", ReadFile(Example("sloop.kvp")));
  RunResult oRun = RunKelvaron("boat.kvp");
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                           "     - Opening project data file 'boat.kvp'.\n" +
                           SloopReport());
  EXPECT_EQ(oRun.sErr, "");
  EXPECT_EQ(ReadFile("Kelvaron.bak"), "; previous\n");
  EXPECT_NE(ReadFile("Kelvaron.kvp").find("\nProjectName=Example sloop\n"),
            std::string::npos);
  EXPECT_TRUE(FileExists("drag.prn"));
  EXPECT_NE(ReadFile("optimum.prn")
                .find("\n\"0.5200\", " + sWorked("optimum.first_shown") + ", "),
            std::string::npos);
}

// A heel angle of 1e308 makes every heel term, and so every total of the
// grid, infinite: the search finds nothing at or below its start value of
// 99999999999.9 N, and the report's point (the first of the grid) is no
// optimum. The run says so after the report and ends with status 2; the
// files are written all the same.
TEST_F(RunTest, GridWithoutANumericTotalHasNoOptimumAndEndsWithStatus2) {
  WriteFile("boat.kvp", SloopWith("HeelAngle=20", "HeelAngle=1e308"));
  RunResult oRun = RunKelvaron("boat.kvp");
  EXPECT_EQ(oRun.nStatus, 2);
  EXPECT_EQ(
      oRun.sOut,
      std::string(pchBanner) +
          "     - Opening project data file 'boat.kvp'.\n"
          "\n     Dodireva/32 Optimizer Results:\n"
          "     ==========================================================="
          "=====\n"
          "     For Froude=0.300, the lowest resistance of 99999999999.9N "
          "was found at:\n"
          "     Prismatic: 0.5200,  LCB position: 0.000%\n"
          "     -----------------------------------------------------------"
          "-----\n"
          "     For full details, please refer to the following two ASCII "
          "files\n"
          "     created by Kelvaron:  'drag.prn' and 'optimum.prn'.\n"
          "     Use a spreadsheet to import, graph and analyze these "
          "files.\n"
          "     -----------------------------------------------------------"
          "-----\n"
          "     Visit <https://kelvaron.example.org/> for late breaking "
          "news\n"
          "\n     - No total resistance on the grid is a number up to "
          "99999999999.9 N; no optimum was found.\n");
  EXPECT_EQ(oRun.sErr, "");
  EXPECT_TRUE(FileExists("drag.prn"));
  EXPECT_NE(ReadFile("optimum.prn").find("\n\"0.5200\", inf, inf, "),
            std::string::npos);
  EXPECT_NE(ReadFile("Kelvaron.kvp").find("\nHeelAngle=1e+308\n"),
            std::string::npos)
      << ReadFile("Kelvaron.kvp");
}

// A file name holding ESC, BEL, DEL, a tab and a line end, echoed by the run
// and by --check: each such byte as "\x" and two hex digits, never raw, so
// the name cannot retitle or clear the terminal.
TEST_F(RunTest, ControlBytesOfAFileNameAreNeverEchoedRaw) {
  const std::string sName = "boat\x1B]0;hi\x07\x7F\tx\n.kvp";
  const std::string sShown = "boat\\x1B]0;hi\\x07\\x7F\\x09x\\x0A.kvp";
  RunResult oRun = RunKelvaron("'" + sName + "'");
  EXPECT_EQ(oRun.nStatus, 255);
  EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                           "     - Opening project data file '" + sShown +
                           "'.\n\n     - Could not open project data file '" +
                           sShown + "'.\n");
  RunResult oCheck = RunKelvaron("--check '" + sName + "'");
  EXPECT_EQ(oCheck.nStatus, 255);
  EXPECT_EQ(oCheck.sOut,
            "\n     - Could not open project data file '" + sShown + "'.\n");
}

TEST_F(RunTest, DefaultProjectIsReadWithoutAnArgument) {
  WriteFile("Kelvaron.kvp", ReadFile(Example("sloop.kvp")));
  RunResult oRun = RunKelvaron("");
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                           "     - no project file name supplied, using "
                           "'Kelvaron.kvp' instead.\n" +
                           SloopReport());
  // The backup holds the file as it was before the save.
  EXPECT_EQ(ReadFile("Kelvaron.bak"), ReadFile(Example("sloop.kvp")));
}

TEST_F(RunTest, BoatSpeedOffTheGridEndsInAFatalCheckAfterTheSave) {
  const struct {
    const char *pchTo;
    const char *pchCheck;
  } aoCases[] = {
      {"", "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30\n"},
      {"BoatSpeed=0.05", "Assertion failed:  dFn >= 0.125 r-residu.cpp 78\n"},
      {"BoatSpeed=0.775", "Assertion failed:  dFn <= 0.751 r-residu.cpp 77\n"},
  };
  for (const auto &oCase : aoCases) {
    std::filesystem::remove("drag.prn");
    std::filesystem::remove("Kelvaron.kvp");
    WriteFile("boat.kvp", SloopWith("BoatSpeed=0.3", oCase.pchTo));
    RunResult oRun = RunKelvaron("boat.kvp");
    EXPECT_EQ(oRun.nStatus, 1) << oCase.pchTo;
    EXPECT_EQ(oRun.sErr, oCase.pchCheck);
    EXPECT_TRUE(FileExists("drag.prn")) << oCase.pchTo;
    EXPECT_TRUE(FileExists("Kelvaron.kvp")) << oCase.pchTo;
    EXPECT_FALSE(FileExists("optimum.prn")) << oCase.pchTo;
  }
}

TEST_F(RunTest, OutputThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  WriteFile("boat.kvp", ReadFile(Example("sloop.kvp")));
  const struct {
    const char *pchBlocked;
    const char *pchMessage;
  } aoCases[] = {
      {"drag.prn", "Could not open file for ASCII export of resistance data"},
      {"Kelvaron.kvp", "Could not open project data file Kelvaron.kvp"},
      {"optimum.prn", ""},
  };
  for (const auto &oCase : aoCases) {
    std::filesystem::remove(oCase.pchBlocked);  // left by the run before
    std::filesystem::create_directory(oCase.pchBlocked);
    RunResult oRun = RunKelvaron("boat.kvp");
    // The run goes on, and its status says an output is missing.
    EXPECT_EQ(oRun.nStatus, 2) << oCase.pchBlocked;
    EXPECT_EQ(oRun.sOut, std::string(pchBanner) +
                             "     - Opening project data file 'boat.kvp'.\n" +
                             oCase.pchMessage + SloopReport())
        << oCase.pchBlocked;
    std::filesystem::remove_all(oCase.pchBlocked);
  }
}

TEST_F(RunTest, ProjectThatCannotBeBackedUpIsNotOverwritten) {
  const std::string sPrevious = ReadFile(Example("sloop-imperial.kvp"));
  WriteFile("Kelvaron.kvp", sPrevious);
  std::filesystem::create_directory("Kelvaron.bak");
  RunResult oRun = RunKelvaron("'" + Example("sloop.kvp") + "'");
  EXPECT_EQ(oRun.nStatus, 2);  // the old project kept, not saved anew
  EXPECT_NE(oRun.sOut.find("\n     - Could not back up 'Kelvaron.kvp' to "
                           "'Kelvaron.bak'; the project data file is left as "
                           "it was.\n\n     Dodireva/32 Optimizer Results:"),
            std::string::npos)
      << oRun.sOut;
  EXPECT_EQ(ReadFile("Kelvaron.kvp"), sPrevious);
}

// Reading the program's own files: whatever was in Kelvaron.kvp before is
// in Kelvaron.bak afterwards, and the project read is in Kelvaron.kvp.
TEST_F(RunTest, ProjectFileNamedAsTheProgramsOwnFiles) {
  const std::string sSloop = ReadFile(Example("sloop.kvp"));
  const std::string sImperial = ReadFile(Example("sloop-imperial.kvp"));

  WriteFile("Kelvaron.kvp", sSloop);
  EXPECT_EQ(RunKelvaron("Kelvaron.kvp").nStatus, 0);
  EXPECT_EQ(ReadFile("Kelvaron.bak"), sSloop);
  EXPECT_NE(ReadFile("Kelvaron.kvp").find("\nProjectName=Example sloop\n"),
            std::string::npos);

  WriteFile("Kelvaron.kvp", sSloop);
  WriteFile("Kelvaron.bak", sImperial);
  EXPECT_EQ(RunKelvaron("Kelvaron.bak").nStatus, 0);
  EXPECT_EQ(ReadFile("Kelvaron.bak"), sSloop);
  EXPECT_NE(
      ReadFile("Kelvaron.kvp").find("\nProjectName=Example sloop (imperial)\n"),
      std::string::npos);
}

// Where a run stops without a word of its own, a person at a terminal gets
// one line in plain language; through a pipe the output stays as it was.
TEST_F(RunTest, PlainWordsOnATerminalOnly) {
  const struct {
    const char *pchFrom;
    const char *pchTo;
    const char *pchHint;
  } aoCases[] = {
      {"Lwl=10\n", "", "Lwl, Bwl, Tc or Cp is missing or 0 in [HULL_DATA]"},
      {"BoatSpeed=0.3", "BoatSpeed=7", "not a speed in knots"},
      {"Aw=22", "Aw=0", "write Aw=<value> in [HULL_DATA]"},
      {"T=1.8", "T = 1.8", "write T=<value> in [HULL_DATA]"},
  };
  for (const auto &oCase : aoCases) {
    WriteFile("boat.kvp", SloopWith(oCase.pchFrom, oCase.pchTo));
    const std::string sTail =
        std::string("'kelvaron --check boat.kvp' tells more.");
    RunResult oPipe = RunKelvaron("boat.kvp");
    EXPECT_EQ(oPipe.sErr.find("kelvaron: "), std::string::npos) << oCase.pchTo;
    // script(1) gives the program a pseudo-terminal for its output.
    RunResult oTerminal =
        RunProgram("script", "-qec \"'" KELVARON_EXE "' boat.kvp\" /dev/null");
    EXPECT_EQ(oTerminal.nStatus, oPipe.nStatus) << oCase.pchTo;
    EXPECT_NE(oTerminal.sOut.find(oCase.pchHint), std::string::npos)
        << oCase.pchTo << "\n"
        << oTerminal.sOut;
    EXPECT_NE(oTerminal.sOut.find(sTail), std::string::npos) << oCase.pchTo;
  }
}

// kelvaron --check: its exit status, and no file written.
TEST_F(RunTest, CheckWritesNoFileAndSaysWhetherAnythingIsWrong) {
  WriteFile("broken.kvp", SloopWith("T=1.8", "T = 1.8"));
  const struct {
    std::string sFile;
    int nStatus;
  } aoCases[] = {
      {"'" + Example("sloop.kvp") + "'", 0},
      {"'" + Example("sloop-imperial.kvp") + "'", 0},
      {"'" + Example("template.kvp") + "'", 0},
      {"broken.kvp", 1},
      {"missing.kvp", 255},
  };
  for (const auto &oCase : aoCases) {
    RunResult oRun = RunKelvaron("--check " + oCase.sFile);
    EXPECT_EQ(oRun.nStatus, oCase.nStatus) << oCase.sFile << "\n" << oRun.sOut;
  }
  RunResult oBroken = RunKelvaron("--check broken.kvp");
  EXPECT_NE(oBroken.sOut.find("[HULL_DATA] T:"), std::string::npos)
      << oBroken.sOut;
  for (const char *pchName :
       {"drag.prn", "optimum.prn", "Kelvaron.kvp", "Kelvaron.bak"}) {
    EXPECT_FALSE(FileExists(pchName)) << pchName;
  }
}

// A project with everyday mistakes that a run computes with (a comma
// decimal read as 10, a density in t/m3): on a terminal the run ends with
// one more line that counts them; through a pipe it prints what it always
// printed, and its files and status are the same either way.
TEST_F(RunTest, ProblemLineOnATerminalOnly) {
  const struct {
    const char *pchFrom;
    const char *pchTo;
    const char *pchLine;
  } aoCases[] = {
      {"Lwl=10\n", "Lwl=10,5\n",
       "kelvaron: 1 problem in this project, at line 11, [HULL_DATA] Lwl: "
       "\"10,5\" is read as 10"},
      {"WaterDensity=1025", "WaterDensity=1.025",
       "kelvaron: 1 problem in this project, at line 38, [ENVIRONMENT] "
       "WaterDensity: WaterDensity 1.025 is no density of water"},
  };
  auto Crlf = [](const std::string &sText) {
    std::string sOut;
    for (char ch : sText)
      sOut += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return sOut;
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchTo);
    WriteFile("boat.kvp", SloopWith(oCase.pchFrom, oCase.pchTo));
    RunResult oPipe = RunKelvaron("boat.kvp");
    EXPECT_EQ(oPipe.nStatus, 0);
    EXPECT_EQ(oPipe.sErr, "");
    const std::string sDrag = ReadFile("drag.prn");
    const std::string sOptimum = ReadFile("optimum.prn");
    // The same as a run of the sloop but for the values it was given.
    EXPECT_EQ(oPipe.sOut.find("problem"), std::string::npos);
    std::filesystem::remove("drag.prn");
    std::filesystem::remove("optimum.prn");
    RunResult oTerminal =
        RunProgram("script", "-qec \"'" KELVARON_EXE "' boat.kvp\" /dev/null");
    EXPECT_EQ(oTerminal.nStatus, 0);
    EXPECT_EQ(ReadFile("drag.prn"), sDrag);
    EXPECT_EQ(ReadFile("optimum.prn"), sOptimum);
    // The pipe's output, then the one line (the terminal ends lines CR LF).
    const std::string sBefore = Crlf(oPipe.sOut);
    ASSERT_EQ(oTerminal.sOut.substr(0, sBefore.size()), sBefore);
    const std::string sLine = oTerminal.sOut.substr(sBefore.size());
    EXPECT_EQ(sLine.rfind(oCase.pchLine, 0), 0u) << sLine;
    const std::string sTail = " See it with 'kelvaron --check boat.kvp'.\r\n";
    ASSERT_GT(sLine.size(), sTail.size());
    EXPECT_EQ(sLine.substr(sLine.size() - sTail.size()), sTail);
    EXPECT_EQ(sLine.find('\n'), sLine.size() - 1);
  }
}

// kelvaron --strict for scripts: a project with problems writes nothing,
// prints its problems on standard error and ends with status 1; a good one
// is a normal run.
TEST_F(RunTest, StrictRefusesAProjectWithProblemsAndRunsAGoodOne) {
  WriteFile("boat.kvp", SloopWith("Lwl=10\n", "Lwl=10,5\n"));
  RunResult oStrict = RunKelvaron("--strict boat.kvp");
  EXPECT_EQ(oStrict.nStatus, 1);
  EXPECT_EQ(oStrict.sOut, "");
  EXPECT_EQ(oStrict.sErr.rfind("boat.kvp:11: [HULL_DATA] Lwl: \"10,5\" is read "
                               "as 10",
                               0),
            0u)
      << oStrict.sErr;
  for (const char *pchName :
       {"drag.prn", "optimum.prn", "Kelvaron.kvp", "Kelvaron.bak"}) {
    EXPECT_FALSE(FileExists(pchName)) << pchName;
  }
  WriteFile("good.kvp", ReadFile(Example("sloop.kvp")));
  RunResult oGood = RunKelvaron("--strict good.kvp");
  const std::string sDrag = ReadFile("drag.prn");
  RunResult oNormal = RunKelvaron("good.kvp");
  EXPECT_EQ(oGood.nStatus, 0);
  EXPECT_EQ(oGood.sOut, oNormal.sOut);
  EXPECT_EQ(oGood.sErr, "");
  EXPECT_EQ(sDrag, ReadFile("drag.prn"));
}

// kelvaron --speeds: the table on standard output, no file written, and the
// exit status of each situation.
TEST_F(RunTest, SpeedsPrintsATableAndWritesNoFile) {
  WriteFile("good.kvp", ReadFile(Example("sloop.kvp")));
  WriteFile("comma.kvp", SloopWith("Lwl=10\n", "Lwl=10,5\n"));
  const struct {
    const char *pchArgs;
    int nStatus;
    std::size_t nRows;   // lines of standard output after the header
    const char *pchErr;  // a phrase of standard error; "" for none
  } aoCases[] = {
      {"--speeds 5,6,7 good.kvp", 0, 3, ""},
      {"--speeds 4:8:0.5 good.kvp", 0, 9, ""},
      {"--speeds 7,20 good.kvp", 1, 1,
       "kelvaron: --speeds: 20.00 kn (10.289 m/s) is Fn 1.0390 on Lwl 10.00 "
       "m: outside the model's range, 2.41 to 14.44 kn (Fn 0.125 to 0.750); "
       "left out of the table.\n"},
      // 1e308 kn = 5.14444e307 m/s, over sqrt(9.80665 * 10) = 9.90285 m/s
      // Fn 5.19491e306: six significant digits, not 309.
      {"--speeds 7,1e308 good.kvp", 1, 1,
       "kelvaron: --speeds: 1e+308 kn (5.14444e+307 m/s) is Fn 5.19491e+306 "
       "on Lwl 10.00 m: outside the model's range, 2.41 to 14.44 kn (Fn "
       "0.125 to 0.750); left out of the table.\n"},
      {"--speeds 7 comma.kvp", 1, 1, "kelvaron: 1 problem in this project"},
      {"--speeds 7 missing.kvp", 255, 0,
       "kelvaron: could not open project data file 'missing.kvp'.\n"},
      {"--speeds 4:8 good.kvp", 255, 0, "\"4:8\" is no speed list"},
      {"--speeds", 255, 0, "--speeds needs a LIST"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchArgs);
    RunResult oRun = RunKelvaron(oCase.pchArgs);
    EXPECT_EQ(oRun.nStatus, oCase.nStatus);
    const std::vector<std::string> asLines = Lines(oRun.sOut);
    EXPECT_EQ(asLines.size(), oCase.nRows == 0 ? 0 : oCase.nRows + 1);
    if (oCase.pchErr[0] == '\0') {
      EXPECT_EQ(oRun.sErr, "");
    } else {
      EXPECT_NE(oRun.sErr.find(oCase.pchErr), std::string::npos) << oRun.sErr;
    }
  }
  for (const char *pchName :
       {"drag.prn", "optimum.prn", "Kelvaron.kvp", "Kelvaron.bak"}) {
    EXPECT_FALSE(FileExists(pchName)) << pchName;
  }
}

// Kelvaron's own options after the project file are refused, whichever
// command they follow, before any file is touched; any other further word
// is ignored (RunSavesTheProjectAsReadAndBacksUpThePreviousOne).
TEST_F(RunTest, OptionAfterTheProjectFileIsRefused) {
  WriteFile("boat.kvp", SloopWith("Lwl=10\n", "Lwl=10,5\n"));
  const struct {
    const char *pchArgs;
    const char *pchOption;
  } aoCases[] = {
      {"boat.kvp --strict", "--strict"},
      {"boat.kvp --speeds 7", "--speeds"},
      {"boat.kvp extra --check", "--check"},
      {"boat.kvp --help", "--help"},
      {"boat.kvp -h", "-h"},
      {"boat.kvp --version", "--version"},
      {"--strict boat.kvp --speeds 7", "--speeds"},
      {"--check boat.kvp --strict", "--strict"},
      {"--speeds 7 boat.kvp --strict", "--strict"},
      // The polar's options are Kelvaron's too; only --check takes
      // --sails after its file.
      {"boat.kvp --sails boat.sails", "--sails"},
      {"boat.kvp --polar boat.sails", "--polar"},
      {"boat.kvp --tws 10", "--tws"},
      {"boat.kvp --twa 90", "--twa"},
      {"boat.kvp --extrapolate", "--extrapolate"},
      {"--strict boat.kvp --sails boat.sails", "--sails"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchArgs);
    RunResult oRun = RunKelvaron(oCase.pchArgs);
    EXPECT_EQ(oRun.nStatus, 255);
    EXPECT_EQ(oRun.sOut, "");
    EXPECT_EQ(oRun.sErr, std::string("kelvaron: ") + oCase.pchOption +
                             " after the project file 'boat.kvp': an option "
                             "goes before the file; nothing was written.\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
  }
  // Not an option of Kelvaron's: ignored, a normal run.
  RunResult oRun = RunKelvaron("boat.kvp --stricter");
  EXPECT_EQ(oRun.nStatus, 0) << oRun.sErr;
  EXPECT_TRUE(FileExists("drag.prn"));
}

}  // namespace
