// Fuzz entry of the diagnosis alone: any bytes as a project file through
// Diagnose and every text made of it. It must never throw, never crash,
// and keep its report readable: lines of a bounded width without control
// bytes, at most a hundred problems of one kind listed, and a file that a
// run would not complete never passed for a good one.
#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fault(const char *pchWhat, std::string_view sLine) {
  std::fprintf(stderr, "fuzz: %s: %.*s\n", pchWhat,
               static_cast<int>(sLine.size()), sLine.data());
  std::abort();
}

// Each line at most nWidth characters (the fatal-check lines quoted may be
// longer), no byte below 0x20 nor 0x7F.
void CheckLines(const std::string &sText, std::size_t nWidth) {
  std::size_t nAt = 0;
  while (nAt < sText.size()) {
    std::size_t nEnd = sText.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = sText.size();
    const std::string_view sLine(sText.data() + nAt, nEnd - nAt);
    const bool bCheckLine = sLine.rfind("    Assertion failed:", 0) == 0;
    std::size_t nCharacters = 0;
    for (char ch : sLine) {
      const unsigned char uch = static_cast<unsigned char>(ch);
      if (uch < 0x20 || uch == 0x7F) Fault("control byte", sLine);
      // A UTF-8 sequence is one character on the terminal.
      if ((uch & 0xC0u) != 0x80u) ++nCharacters;
    }
    if (nCharacters > (bCheckLine ? 130 : nWidth)) Fault("long line", sLine);
    nAt = nEnd + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData,
                                      std::size_t nSize) {
  const std::string_view sProject(reinterpret_cast<const char *>(pData), nSize);
  const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sProject);
  if (!oDiagnosis.bCompletes && oDiagnosis.aoProblems.empty()) {
    Fault("a file a run would not complete has no problem", "");
  }
  if (oDiagnosis.nProblemsFound() < oDiagnosis.aoProblems.size()) {
    Fault("fewer problems found than listed", "");
  }
  CheckLines(kelvaron::FormatDiagnosis(oDiagnosis, "fuzz\x1b.kvp"), 100);
  const std::string sSummary =
      kelvaron::FormatProblemSummary(oDiagnosis, "fuzz.kvp");
  if (oDiagnosis.bFlagged() == sSummary.empty()) Fault("summary", sSummary);
  if (!sSummary.empty() && sSummary.find('\n') != sSummary.size() - 1) {
    Fault("summary not one line", sSummary);
  }
  // One line a problem; the text of one is not wrapped.
  const std::string sLines = kelvaron::FormatProblemLines(oDiagnosis, "f.kvp");
  CheckLines(sLines, std::string::npos);
  return 0;
}
