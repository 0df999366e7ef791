// The runs recorded in tests/characterization/.
#include "recorded.h"

#include <algorithm>
#include <filesystem>

#include "test_util.h"

namespace {

std::string ExpectedText(const std::string &sCase) {
  return ReadFile(std::string(KELVARON_CHARACTERIZATION) + "/expected/" +
                  sCase + ".txt");
}

}  // namespace

// The count in the section's heading, not the next heading, decides where the section ends, so
// recorded text may itself hold lines that begin with "==".
std::string Recorded(const std::string &sCase, const std::string &sName) {
  const std::string sText = ExpectedText(sCase);
  // The closing " (" keeps a name from matching a longer one that begins with it.
  const std::string sHead = "== " + sName + " (";
  std::size_t nAt = sText.find(sHead);
  if (nAt == std::string::npos) return "absent";
  // stoul stops at the first character that is no digit: "120 bytes)" gives 120.
  std::size_t nBytes = std::stoul(sText.substr(nAt + sHead.size()));
  std::size_t nStart = sText.find('\n', nAt) + 1;
  return sText.substr(nStart, nBytes);
}

int RecordedStatus(const std::string &sCase) {
  const std::string sText = ExpectedText(sCase);
  const std::string sHead = "== status ";
  // The status has to open the text; a heading further down does not count, and the result is then
  // -1.
  if (sText.compare(0, sHead.size(), sHead) != 0) return -1;
  return std::stoi(sText.substr(sHead.size()));
}

std::vector<std::string> RecordedCases() {
  std::vector<std::string> asCases;
  for (const auto &oEntry : std::filesystem::directory_iterator(
           std::string(KELVARON_CHARACTERIZATION) + "/cases")) {
    const std::string sName = oEntry.path().filename().string();
    // The hyphen tells a case from the folder's other files: "prior.kvp" is passed over.
    if (sName.find('-') != std::string::npos) asCases.push_back(sName);
  }
  // A directory iterator promises no order.
  std::sort(asCases.begin(), asCases.end());
  return asCases;
}

std::string RecordedInput(const std::string &sFile) {
  return ReadFile(std::string(KELVARON_CHARACTERIZATION) + "/cases/" + sFile);
}

std::string Masked(std::string sProject) {
  const std::string sLine = "; Kelvaron data file, created ";
  std::size_t nAt = sProject.find(sLine);
  if (nAt != std::string::npos) {
    std::size_t nEnd = sProject.find('\n', nAt);
    // Without a line end nEnd is npos, and replace then cuts at the end of the text.
    sProject.replace(nAt + sLine.size(), nEnd - nAt - sLine.size(), "<date>");
  }
  return sProject;
}
