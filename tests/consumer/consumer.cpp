// A program that uses an installed Kelvaron as a velocity prediction program
// would: the whole calculation as values, compared with the files a run of
// the installed kelvaron wrote for the same project.
//   consumer PROJECT-FILE RUN-FOLDER
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string sRead(const std::string &sName) {
  std::ifstream oFile(sName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oFile),
                     std::istreambuf_iterator<char>());
}

int nFailures = 0;

void Expect(bool bTrue, const char *pchWhat) {
  if (!bTrue) {
    std::printf("consumer: %s\n", pchWhat);
    ++nFailures;
  }
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc != 3) return 2;
  const std::string sFolder = std::string(argv[2]) + "/";
  const kelvaron::Project oRead = kelvaron::ParseProject(sRead(argv[1]));
  const kelvaron::Project oMetric = kelvaron::ToMetric(oRead);
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
  Expect(oCheck.nCode == 0 && oCheck.sMessage.empty(), "the sloop passes");
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(oCheck.oCompleted);
  const kelvaron::OptimumGrid oGrid =
      kelvaron::SearchOptimum(oCheck.oCompleted);
  Expect(kelvaron::FormatDrag(oTable) == sRead(sFolder + "drag.prn"),
         "FormatDrag gives drag.prn");
  Expect(kelvaron::FormatOptimum(oGrid) == sRead(sFolder + "optimum.prn"),
         "FormatOptimum gives optimum.prn");
  // The report is the tail of the run's console text.
  const std::string sConsole = sRead(sFolder + "console.txt");
  const std::string sReport = kelvaron::FormatReport(oGrid);
  Expect(sConsole.size() >= sReport.size() &&
             sConsole.compare(sConsole.size() - sReport.size(), sReport.size(),
                              sReport) == 0,
         "FormatReport ends the console text");
  // The saved project, its date line aside.
  std::string sSaved = sRead(sFolder + "Kelvaron.kvp");
  const std::string sDateLine = "; Kelvaron data file, created ";
  std::size_t nAt = sSaved.find(sDateLine);
  if (nAt != std::string::npos) {
    std::size_t nEnd = sSaved.find('\n', nAt);
    sSaved.replace(nAt + sDateLine.size(), nEnd - nAt - sDateLine.size(),
                   "DATE");
  }
  kelvaron::Project oChanged = oRead;
  oChanged.nChanged = 1;  // the run marks what it saves as changed
  Expect(kelvaron::FormatProject(oChanged, "DATE") == sSaved,
         "FormatProject gives the saved Kelvaron.kvp");
  // A broken precondition reaches the caller; the process goes on.
  kelvaron::Project oNoSpeed = oCheck.oCompleted;
  oNoSpeed.dBoatSpeed = 0.0;
  bool bThrown = false;
  try {
    kelvaron::SearchOptimum(oNoSpeed);
  } catch (const kelvaron::CheckFailure &oFailure) {
    bThrown = std::string(oFailure.what()) ==
              "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30";
  }
  Expect(bThrown, "no BoatSpeed throws the Froude-to-speed check");
  std::printf("consumer: %s\n", nFailures == 0 ? "all agree" : "FAILED");
  return nFailures == 0 ? 0 : 1;
}
