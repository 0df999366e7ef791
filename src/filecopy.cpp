// Byte-for-byte file copy, for the backup of the project file.
#include "filecopy.h"

#include "check.h"
#include "file-system.h"

long nFileCopy(const char *pfnFrom, const char *pfnTo) {
  FatalOnCheck([&] {
    CHECK(pfnFrom != NULL, 31);
    CHECK(pfnTo != NULL, 32);
  });
  return RealFileSystem().CopyFile(pfnFrom, pfnTo);
}
