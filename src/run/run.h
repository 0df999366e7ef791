// One batch run of Kelvaron: read the project, convert it to metric, check
// the hull, compute and export the resistance table, back up and save the
// project, search the optimum and report it. The only code that prints,
// touches files and chooses the exit status.
#ifndef KELVARON_RUN_H_
#define KELVARON_RUN_H_

#include <kelvaron/console.h>
#include <kelvaron/file-system.h>

#include <string>
#include <string_view>
#include <vector>

// How a run ended, for a word to the designer where the run itself says
// nothing: the hull check's code (0 when it passed or was not reached) and
// the check that failed, if one did.
struct RunOutcome {
  int nCheckCode = 0;
  const char *pchFailedExpression = nullptr;
  const char *pchFailedModule = nullptr;
  int nFailedLine = 0;
  std::string sProjectFile;
};

// Prints the start banner.
void PrintBanner(kelvaron::Console *pConsole);

// Runs the whole sequence with asArgs, the words after the program name
// (the first names the project file; without one "Kelvaron.kvp" is read),
// on oFiles, printing to oConsole, with pfnDate giving the creation date of
// the saved project. Returns the exit status: 0 the run completed and every
// output was written in full; 2 the run completed past an output it could
// not write in full, or it kept the old project because the backup failed;
// 255 the project file cannot be read or the hull fails the data check; 1 a
// fatal check failed. Holds a lock on the working folder for the run.
int RunKelvaron(const std::vector<std::string> &asArgs,
                kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole,
                std::string (*pfnDate)(), RunOutcome *pOutcome = nullptr);

// The plain words for a run that stopped without a message of its own (a
// hull-check code without one, no wetted area, no or a wrong BoatSpeed),
// ending in a line end; empty for any other outcome.
std::string HintFor(const RunOutcome &oOutcome);

#endif  // KELVARON_RUN_H_
