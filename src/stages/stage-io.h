// The stage functions' one way out of the process: the working folder's
// files and the standard output, behind the interfaces a run uses.
#ifndef KELVARON_STAGES_STAGE_IO_H_
#define KELVARON_STAGES_STAGE_IO_H_

#include <kelvaron/console.h>
#include <kelvaron/file-system.h>

// The working folder's files, the real ones unless a test set others.
kelvaron::FileSystem *StageFiles();
// The standard output and error, unless a test set another console.
kelvaron::Console *StageConsole();

// For the tests: the stage functions use pFiles and pConsole from now on;
// nullptr gives back the real one.
void SetStageIo(kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole);

#endif  // KELVARON_STAGES_STAGE_IO_H_
