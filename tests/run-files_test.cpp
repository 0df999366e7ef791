// What a run does with the folder around its outputs, on a file system in
// memory: the temporary files a killed run left, the permission bits of the
// files it replaces and of the backup, and a folder that cannot be read.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>

#include <string>
#include <vector>

#include "fake-file-system.h"
#include "run/run.h"
#include "test_util.h"

namespace {

class RecordingConsole : public kelvaron::Console {
 public:
  std::string sOut;
  void Out(std::string_view sText) override { sOut += sText; }
  void Err(std::string_view) override {}
};

std::string FixedDate() { return "December 22, 2026, 12:00"; }

// A folder holding the example sloop and a previous project.
FakeFileSystem SloopFolder() {
  FakeFileSystem oFiles;
  oFiles.oFiles["sloop.kvp"] = ReadFile(Example("sloop.kvp"));
  oFiles.oFiles["Kelvaron.kvp"] = "the previous design\n";
  return oFiles;
}

int RunOn(FakeFileSystem *pFiles, std::string *psOut = nullptr) {
  RecordingConsole oConsole;
  const int nStatus = nRunBatch({"sloop.kvp"}, pFiles, &oConsole, FixedDate);
  if (psOut != nullptr) *psOut = oConsole.sOut;
  return nStatus;
}

const char *const pchNotFlushed =
    "\n     - The folder's entries could not be flushed to the disk; the files "
    "were replaced but may not survive a power failure.\n";

TEST(RunFilesTest, TemporaryFilesOfAKilledRunAreRemovedUnderTheLock) {
  FakeFileSystem oFiles = SloopFolder();
  // Named as the fake names its temporary files: ".<name>.<n>.tmp".
  const std::vector<std::string> asStale = {
      ".drag.prn.7.tmp", ".optimum.prn.12.tmp", ".Kelvaron.kvp.3.tmp",
      ".Kelvaron.bak.40.tmp"};
  // Like them, but no temporary file of an output.
  const std::vector<std::string> asOthers = {
      ".notes.7.tmp", ".drag.prn.x.tmp", ".drag.prn..tmp", "drag.prn.7.tmp"};
  for (const std::string &sName : asStale) oFiles.oFiles[sName] = "half";
  for (const std::string &sName : asOthers) oFiles.oFiles[sName] = "keep";
  EXPECT_EQ(RunOn(&oFiles), 0);
  EXPECT_TRUE(oFiles.bSweptLocked);
  EXPECT_EQ(oFiles.asStaleNames,
            (std::vector<std::string>{"drag.prn", "optimum.prn", "Kelvaron.kvp",
                                      "Kelvaron.bak"}));
  EXPECT_EQ(oFiles.Leftovers(),
            (std::vector<std::string>{".drag.prn..tmp", ".drag.prn.x.tmp",
                                      ".notes.7.tmp", "drag.prn.7.tmp"}));
}

TEST(RunFilesTest,
     ReplacedFilesKeepPermissionBitsAndTheBackupThoseOfTheProject) {
  // 0 as a mode: the file is there without one recorded, a new file's.
  const struct {
    const char *pchLabel;
    unsigned nProject, nDrag, nBackup;
    unsigned nWantProject, nWantDrag, nWantBackup;
  } aoCases[] = {
      {"private project, old public backup", 0600, 0644, 0644, 0600, 0644,
       0600},
      {"setuid drag.prn, sticky backup", 0640, 04755, 01644, 0640, 0755, 0640},
      {"setuid and setgid project", 06755, 02711, 0600, 0755, 0711, 0755},
  };
  for (const auto &oCase : aoCases) {
    FakeFileSystem oFiles = SloopFolder();
    oFiles.oFiles["drag.prn"] = "old table";
    oFiles.oFiles["Kelvaron.bak"] = "older design";
    oFiles.oModes["Kelvaron.kvp"] = oCase.nProject;
    oFiles.oModes["drag.prn"] = oCase.nDrag;
    oFiles.oModes["Kelvaron.bak"] = oCase.nBackup;
    EXPECT_EQ(RunOn(&oFiles), 0) << oCase.pchLabel;
    EXPECT_EQ(oFiles.oModes["Kelvaron.kvp"], oCase.nWantProject)
        << oCase.pchLabel;
    EXPECT_EQ(oFiles.oModes["drag.prn"], oCase.nWantDrag) << oCase.pchLabel;
    EXPECT_EQ(oFiles.oModes["Kelvaron.bak"], oCase.nWantBackup)
        << oCase.pchLabel;
  }
}

TEST(RunFilesTest, BackupOfALinkedProjectTakesTheBitsOfWhatItCopies) {
  FakeFileSystem oFiles = SloopFolder();
  oFiles.oFiles.erase("Kelvaron.kvp");
  oFiles.oFiles["designs/previous.kvp"] = "the previous design\n";
  oFiles.oModes["designs/previous.kvp"] = 0600;
  oFiles.oLinks["Kelvaron.kvp"] = "designs/previous.kvp";
  EXPECT_EQ(RunOn(&oFiles), 0);
  EXPECT_EQ(oFiles.oFiles["Kelvaron.bak"], "the previous design\n");
  EXPECT_EQ(oFiles.oModes["Kelvaron.bak"], 0600u);
}

TEST(RunFilesTest, UnreadableFolderIsNoFailureAndIsSaidOnceAtTheEnd) {
  FakeFileSystem oReadable = SloopFolder();
  std::string sReadable;
  ASSERT_EQ(RunOn(&oReadable, &sReadable), 0);
  EXPECT_EQ(sReadable.find("could not be flushed"), std::string::npos);

  FakeFileSystem oFiles = SloopFolder();
  oFiles.bFolderUnreadable = true;
  std::string sOut;
  EXPECT_EQ(RunOn(&oFiles, &sOut), 0);
  EXPECT_TRUE(oFiles.bLocked);
  // The run as in a readable folder, the one line added at its end.
  EXPECT_EQ(sOut, sReadable + pchNotFlushed);
  EXPECT_EQ(oFiles.oFiles, oReadable.oFiles);
  EXPECT_EQ(oFiles.oFiles["Kelvaron.bak"], "the previous design\n");
}

}  // namespace
