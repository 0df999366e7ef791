// Replays saved fuzz inputs through the fuzz entry, with any compiler:
//   kelvaron_replay FILE-OR-FOLDER...
// Every file of a folder is run, in name order. Ends with status 0 when all
// inputs ran; a fault shows as a crash or a sanitizer report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData,
                                      std::size_t nSize);

int main(int argc, char *argv[]) {
  namespace fs = std::filesystem;
  std::vector<fs::path> aoInputs;
  for (int n = 1; n < argc; ++n) {
    // Absolute paths: the fuzz entry moves to a scratch folder.
    fs::path oPath = fs::absolute(argv[n]);
    if (fs::is_directory(oPath)) {
      for (const auto &oEntry : fs::directory_iterator(oPath)) {
        if (oEntry.is_regular_file()) aoInputs.push_back(oEntry.path());
      }
    } else {
      aoInputs.push_back(oPath);
    }
  }
  std::sort(aoInputs.begin(), aoInputs.end());
  if (aoInputs.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 2;
  }
  for (const fs::path &oInput : aoInputs) {
    std::ifstream oFile(oInput, std::ios::binary);
    std::vector<char> achData((std::istreambuf_iterator<char>(oFile)),
                              std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(
        reinterpret_cast<const std::uint8_t *>(achData.data()), achData.size());
  }
  std::fprintf(stderr, "replay: %zu inputs ran\n", aoInputs.size());
  return 0;
}
