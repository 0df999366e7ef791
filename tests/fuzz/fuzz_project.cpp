// Fuzz entry: any bytes through the whole run (read, convert, check,
// resistance table and drag file, backup and save, optimizer), the same
// sequence the program runs, on a file system in memory. The first byte
// chooses which file operation fails (255: none); the rest is the project
// file. After every run each output must hold its old bytes or complete new
// ones, and the previous project must survive; the diagnosis of the same
// bytes must come out whole; anything else, a crash, a sanitizer report, a
// hang or a leak is a fault.
#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fake-file-system.h"
#include "run/run.h"

namespace {

class DiscardConsole : public kelvaron::Console {
 public:
  void Out(std::string_view) override {}
  void Err(std::string_view) override {}
};

std::string FixedDate() { return "December 22, 2026, 12:00"; }

[[noreturn]] void Fault(const char *pchWhat, const std::string &sName) {
  std::fprintf(stderr, "fuzz: %s: %s\n", pchWhat, sName.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData,
                                      std::size_t nSize) {
  if (nSize == 0) return 0;
  const int nFailAt = pData[0] == 255 ? -1 : pData[0];
  const std::string sProject(reinterpret_cast<const char *>(pData + 1),
                             nSize - 1);
  const char *const apchOutputs[] = {"drag.prn", "optimum.prn", "Kelvaron.kvp",
                                     "Kelvaron.bak"};
  auto SetUp = [&](FakeFileSystem *pFiles) {
    pFiles->oFiles["fuzz.kvp"] = sProject;
    for (const char *pchName : apchOutputs) {
      pFiles->oFiles[pchName] = std::string("old ") + pchName;
    }
  };
  DiscardConsole oConsole;
  // The same run without a failure gives the complete new files.
  FakeFileSystem oComplete;
  SetUp(&oComplete);
  const int nCleanStatus =
      nRunBatch({"fuzz.kvp"}, &oComplete, &oConsole, FixedDate);

  FakeFileSystem oFiles;
  SetUp(&oFiles);
  oFiles.nFailAt = nFailAt;
  const int nStatus = nRunBatch({"fuzz.kvp"}, &oFiles, &oConsole, FixedDate);
  for (const char *pchName : apchOutputs) {
    const std::string &sNow = oFiles.oFiles[pchName];
    if (sNow != std::string("old ") + pchName &&
        sNow != oComplete.oFiles[pchName]) {
      Fault("torn file", pchName);
    }
  }
  if (oFiles.oFiles["Kelvaron.kvp"] != "old Kelvaron.kvp" &&
      oFiles.oFiles["Kelvaron.bak"] != "old Kelvaron.kvp") {
    Fault("previous project lost", "Kelvaron.kvp");
  }
  // What --check says of the same bytes: never a throw, never a crash. It
  // costs as much as dozens of runs under the sanitizers, so every 64th
  // input, the first among them: an input replayed alone is diagnosed.
  static unsigned nInputs = 0;
  if (nInputs++ % 64 == 0) {
    const std::string sReport =
        kelvaron::FormatDiagnosis(kelvaron::Diagnose(sProject), "fuzz.kvp");
    if (sReport.empty()) Fault("no diagnosis", "");
  }
  const bool bFailed = nFailAt >= 0 && nFailAt < oFiles.nOperations;
  if (!bFailed && nStatus != nCleanStatus) Fault("status differs", "");
  if (bFailed && nStatus == 0) Fault("a failure reported as success", "");
  return 0;
}
