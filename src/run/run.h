// One batch run of Kelvaron carried out: the folder locked, the project
// file and the previous project read, the model's plan of the run (see
// <kelvaron/run.h>) printed and written step by step.
#ifndef KELVARON_RUN_RUN_H_
#define KELVARON_RUN_RUN_H_

#include <kelvaron/console.h>
#include <kelvaron/file-system.h>

#include <string>
#include <vector>

// Runs the whole sequence with asArgs, the words after the program name
// (the first names the project file; without one "Kelvaron.kvp" is read),
// on pFiles, printing to pConsole, with fnDate giving the creation date of
// the saved project. Returns the exit status: 0 the run completed and every
// output was written in full; 2 the run completed past an output it could
// not write in full, or it kept the old project because the backup failed;
// 255 the project file cannot be read or the hull fails the data check; 1 a
// fatal check failed. Holds a lock on the working folder for the whole run.
// psHint, when given, receives the plain words for a terminal (empty when
// the run said enough itself), and with bForTerminal the line that counts
// the project's problems (see kelvaron::RunPlan::sProblems). bStrict: a
// project that --check would flag is refused (see kelvaron::RunInput).
int nRunBatch(const std::vector<std::string> &asArgs,
              kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole,
              std::string (*fnDate)(), std::string *psHint = nullptr,
              bool bStrict = false, bool bForTerminal = false);

#endif  // KELVARON_RUN_RUN_H_
