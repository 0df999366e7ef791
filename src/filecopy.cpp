// Byte-for-byte file copy in chunks of 1024 bytes.
#include "filecopy.h"

#include <cstdio>
#include <memory>
#include <new>

#include "check.h"

namespace {
constexpr std::size_t nChunkSize = 1024;
}  // namespace

long nFileCopy(const char *pfnFrom, const char *pfnTo) {
  CHECK(pfnFrom != NULL, 31);
  CHECK(pfnTo != NULL, 32);

  std::FILE *pFrom = std::fopen(pfnFrom, "rb");
  if (pFrom == nullptr) return -1;
  std::unique_ptr<unsigned char[]> pBuffer(
      new (std::nothrow) unsigned char[nChunkSize]);
  if (pBuffer == nullptr) {
    std::fclose(pFrom);
    return -3;
  }
  // The first chunk is read before the target is opened: a source that opens
  // but cannot be read (a folder) must not cost the user the old backup.
  std::size_t nRead = std::fread(pBuffer.get(), 1, nChunkSize, pFrom);
  if (std::ferror(pFrom) != 0) {
    std::fclose(pFrom);
    return -1;
  }
  std::FILE *pTo = std::fopen(pfnTo, "wb");
  if (pTo == nullptr) {
    std::fclose(pFrom);
    return -2;
  }
  long nTotal = 0;
  bool bWritten = true;
  for (;;) {
    nTotal += static_cast<long>(nRead);
    if (std::fwrite(pBuffer.get(), 1, nRead, pTo) != nRead) {
      bWritten = false;
      break;
    }
    // A read error ends the copy as the end of the file does, so the loop
    // cannot spin on a source that keeps failing.
    if (std::feof(pFrom) != 0 || std::ferror(pFrom) != 0) break;
    nRead = std::fread(pBuffer.get(), 1, nChunkSize, pFrom);
  }
  // A target that could not take every byte (a full disk) is no copy: the
  // caller must not rely on it.
  if (std::fclose(pTo) != 0) bWritten = false;
  std::fclose(pFrom);
  return bWritten ? nTotal : -2;
}
