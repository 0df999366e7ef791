// Byte-for-byte file copy, for the backup of the project file.
#include "stages/filecopy.h"

#include <kelvaron/file-system.h>

#include <string>

#include "stages/fatal.h"
#include "stages/stage-checks.h"
#include "stages/stage-io.h"

long nFileCopy(const char *pfnFrom, const char *pfnTo) {
  FatalOnCheck([&] {
    CHECK(pfnFrom != NULL, oCheckCopyFrom);
    CHECK(pfnTo != NULL, oCheckCopyTo);
  });
  // The whole source first: one that cannot be read must not cost the
  // old target; then the target is replaced whole or not at all.
  kelvaron::FileSystem *pFiles = StageFiles();
  std::string sContent;
  if (pFiles->ReadFile(pfnFrom, &sContent, true) !=
      kelvaron::FileSystem::ReadStatus::kOk) {
    return -1;
  }
  // The copy is as private as its source.
  if (!kelvaron::ReplaceFile(pFiles, pfnTo, sContent, pfnFrom)) return -2;
  return static_cast<long>(sContent.size());
}
