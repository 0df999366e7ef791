// The stage functions' one way out of the process.
#include "stages/stage-io.h"

namespace {
// Null selects the real one in the getters below. The objects are not owned: whoever sets them
// keeps them alive until they are replaced or reset.
kelvaron::FileSystem *pSetFiles = nullptr;
kelvaron::Console *pSetConsole = nullptr;
}  // namespace

kelvaron::FileSystem *StageFiles() {
  return pSetFiles != nullptr ? pSetFiles : kelvaron::WorkingFolder();
}

kelvaron::Console *StageConsole() {
  static kelvaron::StdConsole oStandard;
  return pSetConsole != nullptr ? pSetConsole : &oStandard;
}

void SetStageIo(kelvaron::FileSystem *pFiles, kelvaron::Console *pConsole) {
  pSetFiles = pFiles;
  pSetConsole = pConsole;
}
