// The run's sequence, messages and exit status on a file system in memory,
// and the rule that every output is either as it was or complete, with the
// previous project kept, whichever file operation fails.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>

#include <string>
#include <vector>

#include "fake-file-system.h"
#include "recorded.h"
#include "run/run.h"
#include "test_util.h"

namespace {

class RecordingConsole : public kelvaron::Console {
 public:
  std::string sOut;
  std::string sErr;
  void Out(std::string_view sText) override { sOut += sText; }
  void Err(std::string_view sText) override { sErr += sText; }
};

std::string FixedDate() { return "December 22, 2026, 12:00"; }

struct Outcome {
  int nStatus;
  std::string sOut;
  std::string sErr;
};

Outcome RunOn(FakeFileSystem *pFiles, const std::vector<std::string> &asArgs) {
  RecordingConsole oConsole;
  int nStatus = nRunBatch(asArgs, pFiles, &oConsole, FixedDate);
  return Outcome{nStatus, oConsole.sOut, oConsole.sErr};
}

std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

TEST(RunSequenceTest, ExampleRunPrintsAndWritesWhatTheProgramDid) {
  FakeFileSystem oFiles;
  oFiles.oFiles["arg-example-sloop.kvp"] = Sloop();
  Outcome oRun = RunOn(&oFiles, {"arg-example-sloop.kvp"});
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_TRUE(oFiles.bLocked);
  // Every byte as recorded in the characterization set.
  EXPECT_EQ(oRun.sOut, Recorded("arg-example-sloop", "stdout"));
  EXPECT_EQ(oRun.sErr, "");
  EXPECT_EQ(oFiles.oFiles["drag.prn"],
            Recorded("arg-example-sloop", "drag.prn"));
  EXPECT_EQ(oFiles.oFiles["optimum.prn"],
            Recorded("arg-example-sloop", "optimum.prn"));
  EXPECT_EQ(Masked(oFiles.oFiles["Kelvaron.kvp"]),
            Recorded("arg-example-sloop", "Kelvaron.kvp"));
  EXPECT_EQ(oFiles.oFiles.count("Kelvaron.bak"), 0u);
  EXPECT_TRUE(oFiles.Leftovers().empty());
}

TEST(RunSequenceTest, PreviousProjectGoesToTheBackup) {
  FakeFileSystem oFiles;
  oFiles.oFiles["sloop.kvp"] = Sloop();
  oFiles.oFiles["Kelvaron.kvp"] = "the previous design\n";
  EXPECT_EQ(RunOn(&oFiles, {"sloop.kvp"}).nStatus, 0);
  // Both files are read before anything is written, under the lock.
  ASSERT_GE(oFiles.asLog.size(), 3u);
  EXPECT_EQ(oFiles.asLog[0], "read sloop.kvp");
  EXPECT_EQ(oFiles.asLog[1], "read Kelvaron.kvp");
  EXPECT_EQ(oFiles.asLog[2], "create drag.prn");
  EXPECT_TRUE(oFiles.bLocked);
  EXPECT_EQ(oFiles.oFiles["Kelvaron.bak"], "the previous design\n");
  EXPECT_NE(oFiles.oFiles["Kelvaron.kvp"].find("Duruzidu_VevazirUdevIdad?=Yes"),
            std::string::npos);
}

// What the run says and leaves in the situations a designer meets.
TEST(RunSequenceTest, MessagesAndStatusOfEachSituation) {
  const std::string sCannotBackUp =
      "\n     - Could not back up 'Kelvaron.kvp' to 'Kelvaron.bak'; the "
      "project data file is left as it was.\n";
  const std::string sDragMessage =
      "Could not open file for ASCII export of resistance data";
  const std::string sSaveMessage =
      "Could not open project data file Kelvaron.kvp";
  struct Case {
    const char *pchLabel;
    void (*fnSetUp)(FakeFileSystem *);
    int nStatus;
    std::string sMessage;          // printed somewhere in the console text
    bool bDrag, bOptimum, bSaved;  // written anew
  } aoCases[] = {
      {"no previous project", [](FakeFileSystem *) {}, 0, "", true, true, true},
      {"previous project is a folder",
       [](FakeFileSystem *p) { p->oFolders.insert("Kelvaron.kvp"); }, 2,
       sSaveMessage, true, true, false},
      {"previous project is a FIFO",
       [](FakeFileSystem *p) { p->oOthers.insert("Kelvaron.kvp"); }, 2,
       sCannotBackUp, true, true, false},
      {"previous project cannot be read",
       [](FakeFileSystem *p) {
         p->oFiles["Kelvaron.kvp"] = "old";
         p->oUnreadable.insert("Kelvaron.kvp");
       },
       2, sCannotBackUp, true, true, false},
      {"backup name is a folder",
       [](FakeFileSystem *p) {
         p->oFiles["Kelvaron.kvp"] = "old";
         p->oFolders.insert("Kelvaron.bak");
       },
       2, sCannotBackUp, true, true, false},
      {"drag.prn is a folder",
       [](FakeFileSystem *p) { p->oFolders.insert("drag.prn"); }, 2,
       sDragMessage, false, true, true},
      {"optimum.prn is a folder",
       [](FakeFileSystem *p) { p->oFolders.insert("optimum.prn"); }, 2, "",
       true, false, true},
  };
  for (const Case &oCase : aoCases) {
    FakeFileSystem oFiles;
    oFiles.oFiles["sloop.kvp"] = Sloop();
    oCase.fnSetUp(&oFiles);
    const FakeFileSystem oBefore = oFiles;
    Outcome oRun = RunOn(&oFiles, {"sloop.kvp"});
    EXPECT_EQ(oRun.nStatus, oCase.nStatus) << oCase.pchLabel;
    if (!oCase.sMessage.empty()) {
      EXPECT_NE(oRun.sOut.find(oCase.sMessage), std::string::npos)
          << oCase.pchLabel;
    }
    // The report is printed whatever became of the files.
    EXPECT_NE(oRun.sOut.find("Dodireva/32 Optimizer Results"),
              std::string::npos)
        << oCase.pchLabel;
    EXPECT_EQ(oFiles.oFiles.count("drag.prn") != 0, oCase.bDrag)
        << oCase.pchLabel;
    EXPECT_EQ(oFiles.oFiles.count("optimum.prn") != 0, oCase.bOptimum)
        << oCase.pchLabel;
    const bool bSaved = oFiles.oFiles.count("Kelvaron.kvp") != 0 &&
                        oFiles.oFiles["Kelvaron.kvp"] !=
                            (oBefore.oFiles.count("Kelvaron.kvp") != 0
                                 ? oBefore.oFiles.at("Kelvaron.kvp")
                                 : std::string());
    EXPECT_EQ(bSaved, oCase.bSaved) << oCase.pchLabel;
    // Whatever was not written is exactly as it was.
    EXPECT_EQ(oFiles.oFolders, oBefore.oFolders) << oCase.pchLabel;
    EXPECT_EQ(oFiles.oOthers, oBefore.oOthers) << oCase.pchLabel;
    EXPECT_TRUE(oFiles.Leftovers().empty()) << oCase.pchLabel;
  }
}

TEST(RunSequenceTest, LinksNamedLikeOutputsAreReplacedNotWrittenThrough) {
  FakeFileSystem oFiles;
  oFiles.oFiles["sloop.kvp"] = Sloop();
  for (const char *pchName :
       {"drag.prn", "optimum.prn", "Kelvaron.bak", "Kelvaron.kvp"}) {
    const std::string sTarget = std::string("precious-") + pchName;
    oFiles.oFiles[sTarget] = "keep me";
    oFiles.oLinks[pchName] = sTarget;
  }
  EXPECT_EQ(RunOn(&oFiles, {"sloop.kvp"}).nStatus, 0);
  for (const char *pchName :
       {"drag.prn", "optimum.prn", "Kelvaron.bak", "Kelvaron.kvp"}) {
    EXPECT_EQ(oFiles.oFiles[std::string("precious-") + pchName], "keep me")
        << pchName;
    EXPECT_EQ(oFiles.oLinks.count(pchName), 0u) << pchName;
  }
  // The project the link named was backed up as the previous one.
  EXPECT_EQ(oFiles.oFiles["Kelvaron.bak"], "keep me");
}

TEST(RunSequenceTest, FatalCheckEndsTheRunAfterTheFilesSoFar) {
  FakeFileSystem oFiles;
  std::string sNoSpeed = Sloop();
  sNoSpeed.erase(sNoSpeed.find("BoatSpeed=0.3"));
  oFiles.oFiles["sloop.kvp"] = sNoSpeed;
  Outcome oRun = RunOn(&oFiles, {"sloop.kvp"});
  EXPECT_EQ(oRun.nStatus, 1);
  EXPECT_EQ(oRun.sErr, "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30\n");
  EXPECT_EQ(oFiles.oFiles.count("drag.prn"), 1u);
  EXPECT_EQ(oFiles.oFiles.count("Kelvaron.kvp"), 1u);
  EXPECT_EQ(oFiles.oFiles.count("optimum.prn"), 0u);
}

TEST(RunSequenceTest, ProjectThatCannotBeReadOrIsRefusedWritesNothing) {
  FakeFileSystem oMissing;
  Outcome oRun = RunOn(&oMissing, {});
  EXPECT_EQ(oRun.nStatus, 255);
  EXPECT_NE(oRun.sOut.find("     - no project file name supplied, using "
                           "'Kelvaron.kvp' instead.\n\n     - Could not open "
                           "project data file 'Kelvaron.kvp'.\n"),
            std::string::npos);

  FakeFileSystem oRefused;
  std::string sFull = Sloop();
  sFull.replace(sFull.find("Cp=0.55"), 7, "Cp=0.62");
  oRefused.oFiles["full.kvp"] = sFull;
  oRun = RunOn(&oRefused, {"full.kvp"});
  EXPECT_EQ(oRun.nStatus, 255);
  EXPECT_NE(oRun.sOut.find("\n     - ERROR:     Cp larger than 0.60.\n"),
            std::string::npos);
  EXPECT_EQ(oRefused.oFiles.size(), 1u);
}

// Every operation of a run fails in turn, until a run meets no failure.
// Afterwards each output holds its old bytes or its complete new ones, the
// previous project is in Kelvaron.kvp or Kelvaron.bak, no temporary file is
// left, and the exit status says whether everything was written.
TEST(RunSequenceTest, EveryFailingOperationLeavesEachFileOldOrComplete) {
  const std::vector<std::string> asOutputs = {"drag.prn", "optimum.prn",
                                              "Kelvaron.kvp", "Kelvaron.bak"};
  auto SetUp = [&](FakeFileSystem *pFiles) {
    pFiles->oFiles["sloop.kvp"] = Sloop();
    pFiles->oFiles["drag.prn"] = "old drag";
    pFiles->oFiles["optimum.prn"] = "old optimum";
    pFiles->oFiles["Kelvaron.kvp"] = "old project";
    pFiles->oFiles["Kelvaron.bak"] = "older project";
  };
  FakeFileSystem oClean;
  SetUp(&oClean);
  ASSERT_EQ(RunOn(&oClean, {"sloop.kvp"}).nStatus, 0);
  const FakeFileSystem oComplete = oClean;

  int nTried = 0;
  for (int nFail = 0;; ++nFail) {
    FakeFileSystem oFiles;
    SetUp(&oFiles);
    const FakeFileSystem oOld = oFiles;
    oFiles.nFailAt = nFail;
    Outcome oRun = RunOn(&oFiles, {"sloop.kvp"});
    if (oFiles.nOperations <= nFail) break;  // nothing failed: all tried
    ++nTried;
    const std::string sFailed = oFiles.asLog[static_cast<std::size_t>(nFail)];
    for (const std::string &sName : asOutputs) {
      const std::string &sNow = oFiles.oFiles[sName];
      EXPECT_TRUE(sNow == oOld.oFiles.at(sName) ||
                  sNow == oComplete.oFiles.at(sName))
          << sName << " torn when " << sFailed << " failed";
    }
    EXPECT_TRUE(oFiles.oFiles["Kelvaron.kvp"] == "old project" ||
                oFiles.oFiles["Kelvaron.bak"] == "old project")
        << "previous project lost when " << sFailed << " failed";
    if (sFailed.rfind("remove ", 0) != 0) {
      EXPECT_TRUE(oFiles.Leftovers().empty()) << sFailed;
    }
    const int nExpected = sFailed == "read sloop.kvp" ? 255 : 2;
    EXPECT_EQ(oRun.nStatus, nExpected) << sFailed;
  }
  // The project's and the previous project's reads, then per output a
  // create, two writes at most, a sync, a close, a rename and a folder sync.
  EXPECT_GE(nTried, 25);
  std::printf(
      "faults injected: %d, each file old or complete after every one\n",
      nTried);
}

}  // namespace
