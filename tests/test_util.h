// Helpers shared by the tests: scratch folders, files, and runs of the
// built program.
#ifndef KELVARON_TESTS_TEST_UTIL_H_
#define KELVARON_TESTS_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A fresh temporary folder, made the working directory for the test's
// lifetime and removed afterwards.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  const std::filesystem::path &Path() const { return oPath_; }

 private:
  std::filesystem::path oPath_;
  std::filesystem::path oPrevious_;
};

// A test whose files live in a scratch folder of its own.
class TempDirTest : public ::testing::Test {
 protected:
  ScopedTempDir oTempDir;
};

void WriteFile(const std::string &sName, const std::string &sContent);
std::string ReadFile(const std::string &sName);
bool FileExists(const std::string &sName);

// Console text and exit status of one run of the built program.
struct RunResult {
  int nStatus;  // exit status, 0..255; -1 when the program did not exit
  std::string sOut;
  std::string sErr;
};

// Runs the kelvaron program in the working directory with sArgs appended to
// its command line (already quoted as the shell needs).
RunResult RunKelvaron(const std::string &sArgs);

// The path of a file in tests/data or examples.
std::string TestData(const std::string &sName);
std::string Example(const std::string &sName);

// A death-test pattern that matches exactly the fatal-check line for the
// expression text pchText in module pchModule at nLine, and nothing else.
std::string CheckFailure(const std::string &sText, const std::string &sModule,
                         int nLine);

#endif  // KELVARON_TESTS_TEST_UTIL_H_
