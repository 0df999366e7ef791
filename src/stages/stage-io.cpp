// The stage functions' one way out of the process.
#include "stages/stage-io.h"

namespace {
FileSystem *pSetFiles = nullptr;
Console *pSetConsole = nullptr;
}  // namespace

FileSystem *StageFiles() {
  return pSetFiles != nullptr ? pSetFiles : WorkingFolder();
}

Console *StageConsole() {
  static StdConsole oStandard;
  return pSetConsole != nullptr ? pSetConsole : &oStandard;
}

void SetStageIo(FileSystem *pFiles, Console *pConsole) {
  pSetFiles = pFiles;
  pSetConsole = pConsole;
}
