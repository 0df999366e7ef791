// Byte-for-byte copy used for the project backup.
#include "stages/filecopy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "test_util.h"

namespace {

using FileCopyTest = TempDirTest;

TEST_F(FileCopyTest, CopiesEveryByte) {
  // 2500 bytes go in chunks of 1024, 1024 and 452.
  const struct {
    const char *pchLabel;
    std::string sContent;
  } aoCases[] = {
      {"empty", ""},
      {"2500 bytes", std::string(2500, 'a') + std::string("\0\r\n\xff", 4)},
      {"exactly one chunk", std::string(1024, 'b')},
  };
  for (const auto &oCase : aoCases) {
    WriteFile("from", oCase.sContent);
    WriteFile("to", "old content that must go");
    EXPECT_EQ(nFileCopy("from", "to"), static_cast<long>(oCase.sContent.size()))
        << oCase.pchLabel;
    EXPECT_EQ(ReadFile("to"), oCase.sContent) << oCase.pchLabel;
  }
}

TEST_F(FileCopyTest, SourceThatCannotBeReadLeavesTheTargetAlone) {
  WriteFile("to", "previous backup");
  EXPECT_EQ(nFileCopy("missing", "to"), -1);
  EXPECT_EQ(ReadFile("to"), "previous backup");

  std::filesystem::create_directory("folder");
  EXPECT_EQ(nFileCopy("folder", "to"), -1);
  EXPECT_EQ(ReadFile("to"), "previous backup");
}

// The copy has the permission bits of its source, whatever the old target
// had, and never the setuid, setgid or sticky bits: a private project gives
// a private backup.
TEST_F(FileCopyTest, CopyTakesThePermissionBitsOfItsSource) {
  const struct {
    unsigned nFrom, nTo, nWant;
  } aoCases[] = {{0600, 0644, 0600}, {04755, 0600, 0755}, {03640, 0666, 0640}};
  for (const auto &oCase : aoCases) {
    WriteFile("from", "project");
    WriteFile("to", "previous backup");
    std::filesystem::permissions(
        "from", static_cast<std::filesystem::perms>(oCase.nFrom));
    std::filesystem::permissions(
        "to", static_cast<std::filesystem::perms>(oCase.nTo));
    EXPECT_EQ(nFileCopy("from", "to"), 7) << std::oct << oCase.nFrom;
    EXPECT_EQ(
        static_cast<unsigned>(std::filesystem::status("to").permissions()),
        oCase.nWant)
        << std::oct << oCase.nFrom;
  }
}

TEST_F(FileCopyTest, TargetThatCannotBeOpenedGivesMinusTwo) {
  WriteFile("from", "data");
  std::filesystem::create_directory("to");
  EXPECT_EQ(nFileCopy("from", "to"), -2);
}

// A copy with a file-size limit of 1000 bytes, as a nearly full disk: the
// child's exit code is 0 when nFileCopy gave -2 and left the old target.
void CopyUnderSizeLimit() {
  struct rlimit oLimit = {1000, 1000};
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending us
  if (setrlimit(RLIMIT_FSIZE, &oLimit) != 0) std::_Exit(3);
  long nResult = nFileCopy("from", "to");
  std::_Exit(nResult == -2 && ReadFile("to") == "previous backup" ? 0 : 1);
}

TEST_F(FileCopyTest, TargetThatCannotTakeEveryByteGivesMinusTwo) {
  WriteFile("from", std::string(3000, 'x'));
  WriteFile("to", "previous backup");
  EXPECT_EXIT(CopyUnderSizeLimit(), ::testing::ExitedWithCode(0), "");
  // No temporary file is left beside the target.
  int nEntries = 0;
  for (const auto &oEntry : std::filesystem::directory_iterator(".")) {
    (void)oEntry;
    ++nEntries;
  }
  EXPECT_EQ(nEntries, 2);
}

using FileCopyDeathTest = FileCopyTest;

TEST_F(FileCopyDeathTest, FatalChecks) {
  EXPECT_EXIT(nFileCopy(nullptr, "to"), ::testing::ExitedWithCode(1),
              CheckFailure("pfnFrom != NULL", "filecopy.cpp", 31));
  EXPECT_EXIT(nFileCopy("from", nullptr), ::testing::ExitedWithCode(1),
              CheckFailure("pfnTo != NULL", "filecopy.cpp", 32));
}

}  // namespace
