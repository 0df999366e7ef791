/*
 * Gives tests a scratch working directory, plain file and text helpers, a way to run a program
 * through the shell, and ready-made project records. File names are relative, so they resolve
 * inside whichever ScopedTempDir is alive. RunProgram also relies on the working directory,
 * passing the program's output through two files there that ReadFile collects.
 */
#include "test_util.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScopedTempDir::ScopedTempDir() {
  std::string sTemplate =
      (fs::temp_directory_path() / "kelvaron-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
  char *pchMade = mkdtemp(sTemplate.data());
  if (pchMade == nullptr) std::abort();
  oPath_ = pchMade;
  oPrevious_ = fs::current_path();
  fs::current_path(oPath_);
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code oError;
  // Step out of the folder before deleting it. The error_code overloads report failure without
  // throwing from the destructor.
  fs::current_path(oPrevious_, oError);
  fs::remove_all(oPath_, oError);
}

void WriteFile(const std::string &sName, const std::string &sContent) {
  std::ofstream oFile(sName, std::ios::binary);
  oFile << sContent;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string &sName) {
  std::ifstream oFile(sName, std::ios::binary);
  std::ostringstream oText;
  oText << oFile.rdbuf();
  return oText.str();
}

bool FileExists(const std::string &sName) { return fs::exists(sName); }

std::size_t nCount(const std::string &sText, const std::string &sPart) {
  std::size_t nFound = 0;
  // Advancing by one, not by the length of sPart, finds "aa" twice in "aaa".
  for (std::size_t nAt = sText.find(sPart); nAt != std::string::npos;
       nAt = sText.find(sPart, nAt + 1)) {
    ++nFound;
  }
  return nFound;
}

std::vector<std::string> Lines(const std::string &sText) {
  std::vector<std::string> asLines;
  std::istringstream oText(sText);
  std::string sLine;
  while (std::getline(oText, sLine)) asLines.push_back(sLine);
  return asLines;
}

RunResult RunKelvaron(const std::string &sArgs) {
  return RunProgram(KELVARON_EXE, sArgs);
}

RunResult RunProgram(const std::string &sProgram, const std::string &sArgs) {
  // Only the program path is quoted; the shell still splits and expands sArgs. Empty standard
  // input keeps a program that reads it from waiting.
  std::string sCommand =
      "'" + sProgram + "' " + sArgs + " >run.stdout 2>run.stderr </dev/null";
  int nRaw = std::system(sCommand.c_str());
  RunResult oResult;
  oResult.nStatus = WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1;
  oResult.sOut = ReadFile("run.stdout");
  oResult.sErr = ReadFile("run.stderr");
  fs::remove("run.stdout");
  fs::remove("run.stderr");
  return oResult;
}

std::string TestData(const std::string &sName) {
  return std::string(KELVARON_TEST_DATA) + "/" + sName;
}

std::string Example(const std::string &sName) {
  return std::string(KELVARON_EXAMPLES) + "/" + sName;
}

std::string CheckFailure(const std::string &sText, const std::string &sModule,
                         int nLine) {
  std::string sLine = "Assertion failed:  " + sText + " " + sModule + " " +
                      std::to_string(nLine);
  std::string sPattern = "^";
  for (char ch : sLine) {
    // Escape regex characters so they match literally: "f(x)" becomes "f\(x\)".
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) {
      sPattern += '\\';
    }
    sPattern += ch;
  }
  return sPattern + "\n$";
}

void MakeSloop(PD *pPD) {
  InitProject(pPD);
  std::snprintf(pPD->szProjectName, sizeof pPD->szProjectName, "%s",
                "Example sloop");
  pPD->nInputMetric = 1;
  pPD->nOutputMetric = 1;
  pPD->dHeelAngle = 20;
  pPD->dWaterDensity = 1025;
  pPD->dBoatSpeed = 0.3;
  *pPD->pHD = HD{1, 10, 11, 3, 3.2, 0.5, 1.8, 0, 22, 0.55, -2.5, 6, 6150};
  *pPD->pKD = KD{1, 1, 2.6, 0.3, 2000};
  *pPD->pRuD = RuD{1, 0.4, 0.9, 0.02};
}

void DrawHullForm(std::mt19937 *pRandom, kelvaron::Project *pHull) {
  auto Draw = [&](double dLow, double dHigh) {
    return std::uniform_real_distribution<double>(dLow, dHigh)(*pRandom);
  };
  kelvaron::HD &oHD = pHull->oHD;
  // Length comes first because the other dimensions derive from it. Reordering the draws changes
  // the hulls a given seed yields.
  oHD.dLwl = Draw(6.0, 20.0);
  oHD.dBwl = oHD.dLwl / Draw(2.9, 4.8);
  oHD.dTc = oHD.dBwl / Draw(2.6, 9.0);
  // Inverts Lwl/vol^(1/3): length 10 with ratio 5 gives 2^3 = 8 m3. The mass below needs the
  // caller's dWaterDensity already set.
  oHD.dDisplV = std::pow(oHD.dLwl / Draw(4.5, 7.5), 3.0);
  oHD.dDisplMass = pHull->dWaterDensity * oHD.dDisplV;
  oHD.dCp = Draw(0.53, 0.60);
  oHD.dLcb = Draw(-5.5, 0.0);
  oHD.dAw = Draw(0.65, 0.75) * oHD.dLwl * oHD.dBwl;
  oHD.dLoa = 1.1 * oHD.dLwl;
  oHD.dBoa = 1.05 * oHD.dBwl;
  oHD.dT = 3.0 * oHD.dTc;
}
