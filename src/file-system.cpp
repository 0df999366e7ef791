// The real file system of a run.
#include "file-system.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

namespace {
constexpr std::size_t nChunkSize = 1024;
// A project file is a few hundred bytes; anything near this size is no
// project file, and reading it whole must not exhaust the memory.
constexpr std::size_t nLargestProject = 64u << 20;
}  // namespace

FileSystem::Kind RealFileSystem::Stat(const std::string &sName) {
  struct stat oStat;
  if (::stat(sName.c_str(), &oStat) != 0) return Kind::kMissing;
  if (S_ISREG(oStat.st_mode)) return Kind::kRegular;
  if (S_ISDIR(oStat.st_mode)) return Kind::kDirectory;
  return Kind::kOther;
}

bool RealFileSystem::ReadFile(const std::string &sName,
                              std::string *psContent) {
  std::FILE *pFile = std::fopen(sName.c_str(), "r");
  if (pFile == nullptr) return false;
  psContent->clear();
  char achChunk[4096];
  bool bRead = true;
  for (;;) {
    std::size_t nRead = std::fread(achChunk, 1, sizeof achChunk, pFile);
    psContent->append(achChunk, nRead);
    if (nRead < sizeof achChunk) break;
    if (psContent->size() > nLargestProject) {
      bRead = false;
      break;
    }
  }
  // A folder opens but cannot be read: to the user it is a file that is not
  // there.
  if (std::ferror(pFile) != 0) bRead = false;
  std::fclose(pFile);
  return bRead;
}

bool RealFileSystem::WriteFile(const std::string &sName,
                               std::string_view sContent) {
  std::FILE *pFile = std::fopen(sName.c_str(), "w");
  if (pFile == nullptr) return false;
  std::fwrite(sContent.data(), 1, sContent.size(), pFile);
  std::fclose(pFile);
  return true;
}

long RealFileSystem::CopyFile(const std::string &sFrom,
                              const std::string &sTo) {
  std::FILE *pFrom = std::fopen(sFrom.c_str(), "rb");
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
  std::FILE *pTo = std::fopen(sTo.c_str(), "wb");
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
