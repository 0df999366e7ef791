// Fuzz entry: any bytes as a project file, run through the whole
// computation (read, convert, check, resistance table and drag file, backup
// and save, optimizer) in a private scratch folder. A fatal check is an
// answer the program gives to bad data, not a fault: the harness takes it
// over and goes on with the next input. Crashes, sanitizer reports, hangs
// and leaks are faults.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "2-metric.h"
#include "calc-rar.h"
#include "check.h"
#include "chk-data.h"
#include "filecopy.h"
#include "optimize.h"
#include "outp-rar.h"
#include "project.h"
#include "read-prj.h"
#include "save-prj.h"

namespace {

struct FatalCheck {};

[[noreturn]] void ThrowFatalCheck(const char *, const char *, int) {
  throw FatalCheck{};
}

std::string sScratchFolder;

void RemoveScratchFolder() {
  std::error_code oError;
  std::filesystem::remove_all(sScratchFolder, oError);
}

// Once per process: the run's files go to a folder of its own, never into
// the source tree, and the console report to /dev/null.
bool bSetUp() {
  std::string sTemplate =
      (std::filesystem::temp_directory_path() / "kelvaron-fuzz-XXXXXX")
          .string();
  if (mkdtemp(sTemplate.data()) == nullptr) abort();
  sScratchFolder = sTemplate;
  std::atexit(RemoveScratchFolder);
  if (std::freopen("/dev/null", "w", stdout) == nullptr) abort();
  SetFatalCheckHandler(ThrowFatalCheck);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData,
                                      std::size_t nSize) {
  static const bool bReady = bSetUp();
  (void)bReady;
  // The run writes its files under fixed names in the working directory;
  // the fuzzer's own paths are relative to the one it was started in.
  const std::filesystem::path oStartFolder = std::filesystem::current_path();
  std::filesystem::current_path(sScratchFolder);

  std::FILE *pFile = std::fopen("fuzz.kvp", "wb");
  if (pFile == nullptr) abort();
  if (nSize > 0) std::fwrite(pData, 1, nSize, pFile);
  std::fclose(pFile);

  static Project oRead, oWorking;
  static RD aoTable[nResistanceRows];
  InitProject(&oRead.oPD);
  InitProject(&oWorking.oPD);
  try {
    ReadProject(&oRead.oPD, "fuzz.kvp");
    ConvertToMetric(&oRead.oPD, &oWorking.oPD);
    if (nCheckHullData(&oWorking.oPD) == 0) {
      ClearResistance(aoTable);
      CalcResistance(aoTable, &oWorking.oPD);
      WriteResistance(aoTable, &oWorking.oPD);
      oRead.oPD.nChanged = 1;
      nFileCopy("Kelvaron.kvp", "Kelvaron.bak");
      SaveProject(&oRead.oPD, "Kelvaron.kvp");
      Optimize(&oWorking.oPD);
    }
  } catch (const FatalCheck &) {
  }
  std::filesystem::current_path(oStartFolder);
  return 0;
}
