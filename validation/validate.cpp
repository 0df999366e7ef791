// Writes the validation report of the residuary regression:
//   kelvaron_validate DATA-FILE OUTPUT-FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "tank-check.h"

int main(int argc, char *argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelvaron_validate DATA-FILE OUTPUT-FOLDER\n");
    // Status 2 means wrong usage, 1 a failed load or write.
    return 2;
  }
  std::vector<TankRun> aoRuns;
  std::string sError;
  // The report is attempted only after a successful load; whichever step fails leaves its message
  // in sError.
  if (!bLoadTankRuns(argv[1], &aoRuns, &sError) ||
      !bWriteReport(aoRuns, argv[2], &sError)) {
    std::fprintf(stderr, "kelvaron_validate: %s\n", sError.c_str());
    return 1;
  }
  // Repeats the report's RMS figures by Froude number on the console.
  for (const Agreement &oA : AgreementByFroude(aoRuns)) {
    std::printf("Fn %.3f: %d runs, RMS difference %.3f\n", oA.dKey, oA.nRuns,
                oA.dRms);
  }
  return 0;
}
