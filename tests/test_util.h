// Helpers shared by the tests: scratch folders, files, and runs of the
// built program.
#ifndef KELVARON_TESTS_TEST_UTIL_H_
#define KELVARON_TESTS_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "stages/project.h"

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

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string &sText);

// How often sPart stands in sText, overlapping ones counted.
std::size_t nCount(const std::string &sText, const std::string &sPart);

// Console text and exit status of one run of the built program.
struct RunResult {
  int nStatus;  // exit status, 0..255; -1 when the program did not exit
  std::string sOut;
  std::string sErr;
};

// Runs the kelvaron program in the working directory with sArgs appended to
// its command line (already quoted as the shell needs).
RunResult RunKelvaron(const std::string &sArgs);

// The same for any program given by its path.
RunResult RunProgram(const std::string &sProgram, const std::string &sArgs);

// The path of a file in tests/data or examples.
std::string TestData(const std::string &sName);
std::string Example(const std::string &sName);

// A death-test pattern that matches exactly the fatal-check line for the
// expression text pchText in module pchModule at nLine, and nothing else.
std::string CheckFailure(const std::string &sText, const std::string &sModule,
                         int nLine);

// The example sloop in metric units, as the working record of a run: Lwl 10,
// Loa 11, Bwl 3, Boa 3.2, Tc 0.5, T 1.8, Aw 22, Cp 0.55, LCB -2.5, DisplV 6,
// 6150 kg; keel chord 1 m, 2.6 m2; rudder chord 0.4 m, 0.9 m2; 1025 kg/m3,
// heel 20, BoatSpeed 0.3. The hull wetted area is 0 (not given).
void MakeSloop(PD *pPD);

// Draws from *pRandom a canoe body inside the regression's ranges into
// pHull's hull (Lwl 6 to 20 m, Lwl/Bwl 2.9 to 4.8, Bwl/Tc 2.6 to 9,
// Lwl/vol^(1/3) 4.5 to 7.5, Cp 0.53 to 0.60, LCB 0 to -5.5, Aw 0.65 to
// 0.75 Lwl Bwl; Loa, Boa and T in fixed ratios), its displacement mass at
// pHull's density; the wetted area is left as it was.
void DrawHullForm(std::mt19937 *pRandom, kelvaron::Project *pHull);

#endif  // KELVARON_TESTS_TEST_UTIL_H_
