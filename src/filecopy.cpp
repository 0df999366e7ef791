// Byte-for-byte file copy, for the backup of the project file.
#include "filecopy.h"

#include <string>

#include "check.h"
#include "file-system.h"

long nFileCopy(const char *pfnFrom, const char *pfnTo) {
  FatalOnCheck([&] {
    CHECK(pfnFrom != NULL, 31);
    CHECK(pfnTo != NULL, 32);
  });
  // The whole source first: one that cannot be read must not cost the
  // old target; then the target is replaced whole or not at all.
  RealFileSystem oFiles;
  std::string sContent;
  if (oFiles.ReadFile(pfnFrom, &sContent, true) !=
      FileSystem::ReadStatus::kOk) {
    return -1;
  }
  if (!ReplaceFile(&oFiles, pfnTo, sContent)) return -2;
  return static_cast<long>(sContent.size());
}
