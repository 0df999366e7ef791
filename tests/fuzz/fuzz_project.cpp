// Fuzz entry: any bytes as a project file, through the whole run (read,
// convert, check, resistance table and drag file, backup and save,
// optimizer), the same sequence the program runs, on the real file system
// in a private scratch folder. Crashes, sanitizer reports, hangs and leaks
// are faults; a fatal check is an answer the run gives to bad data.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "file-system.h"
#include "run.h"

namespace {

std::string sScratchFolder;

void RemoveScratchFolder() {
  std::error_code oError;
  std::filesystem::remove_all(sScratchFolder, oError);
}

// The console text of a run, kept only until the next.
class DiscardConsole : public Console {
 public:
  void Out(std::string_view) override {}
  void Err(std::string_view) override {}
};

std::string FixedDate() { return "December 22, 2026, 12:00"; }

// Once per process: the run's files go to a folder of its own, never into
// the source tree.
bool bSetUp() {
  std::string sTemplate =
      (std::filesystem::temp_directory_path() / "kelvaron-fuzz-XXXXXX")
          .string();
  if (mkdtemp(sTemplate.data()) == nullptr) abort();
  sScratchFolder = sTemplate;
  std::atexit(RemoveScratchFolder);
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

  RealFileSystem oFiles;
  DiscardConsole oConsole;
  RunKelvaron({"fuzz.kvp"}, &oFiles, &oConsole, FixedDate);

  std::filesystem::current_path(oStartFolder);
  return 0;
}
