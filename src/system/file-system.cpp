// The real file system of a run, and the whole-file replacement on top of
// any file system.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <kelvaron/file-system.h>
#include <kelvaron/polar.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "system/temp-cleanup.h"

namespace kelvaron {

namespace {

// A project file is a few hundred bytes; anything near this size is no
// project file, and reading it whole must not exhaust the memory (a link
// to /dev/zero would never end).
constexpr std::size_t nLargestFile = 64u << 20;
// The pieces in which a file is written.
constexpr std::size_t nWriteChunk = 4096;
// The lock of a folder that cannot be opened for reading.
const char *const pfnLockFile = ".Kelvaron.lock";

std::string sFolderOf(const std::string &sName) {
  std::size_t nSlash = sName.rfind('/');
  if (nSlash == std::string::npos) return ".";
  if (nSlash == 0) return "/";
  return sName.substr(0, nSlash);
}

int nOpenRetrying(const char *pchName, int nFlags, mode_t nMode = 0) {
  int nHandle;
  do {
    nHandle = ::open(pchName, nFlags, nMode);
  } while (nHandle < 0 && errno == EINTR);
  return nHandle;
}

// Waits for an exclusive lock on nHandle; false where the file system has
// no locks.
bool bLockRetrying(int nHandle) {
  int nResult;
  do {
    nResult = ::flock(nHandle, LOCK_EX);
  } while (nResult != 0 && errno == EINTR);
  return nResult == 0;
}

// Whether pchEntry is ".<sName>.<pid>-<n>.tmp", as CreateTemp names them.
bool bIsTempOf(const char *pchEntry, const std::string &sName) {
  const std::size_t nName = sName.size();
  if (pchEntry[0] != '.' || std::strncmp(pchEntry + 1, sName.c_str(), nName) ||
      pchEntry[nName + 1] != '.') {
    return false;
  }
  const char *pch = pchEntry + nName + 2;
  for (char chAfter : {'-', '.'}) {
    const char *pchDigits = pch;
    while (*pch >= '0' && *pch <= '9') ++pch;
    if (pch == pchDigits || *pch != chAfter) return false;
    ++pch;
  }
  return std::strcmp(pch, "tmp") == 0;
}

}  // namespace

bool ReplaceFile(FileSystem *pFiles, const std::string &sName,
                 std::string_view sContent, const std::string &sModeOf) {
  std::string sTemp;
  const int nHandle =
      pFiles->CreateTemp(sName, sModeOf.empty() ? sName : sModeOf, &sTemp);
  if (nHandle < 0) return false;
  bool bWritten = true;
  for (std::size_t nAt = 0; bWritten && nAt < sContent.size();
       nAt += nWriteChunk) {
    bWritten = pFiles->Write(nHandle, sContent.substr(nAt, nWriteChunk));
  }
  bWritten = bWritten && pFiles->Sync(nHandle);
  // The close is checked too: some file systems report a full disk only
  // there.
  bWritten = pFiles->Close(nHandle) && bWritten;
  if (!bWritten || !pFiles->Rename(sTemp, sName)) {
    pFiles->Remove(sTemp);
    return false;
  }
  return pFiles->SyncFolder(sName);
}

RealFileSystem::~RealFileSystem() {
  if (nLockFileHandle_ >= 0) ::close(nLockFileHandle_);
  if (nLockHandle_ >= 0) ::close(nLockHandle_);
}

FileSystem::Kind RealFileSystem::Stat(const std::string &sName) {
  struct stat oStat;
  if (::stat(sName.c_str(), &oStat) != 0) return Kind::kMissing;
  if (S_ISREG(oStat.st_mode)) return Kind::kRegular;
  if (S_ISDIR(oStat.st_mode)) return Kind::kDirectory;
  return Kind::kOther;
}

FileSystem::ReadStatus RealFileSystem::ReadFile(const std::string &sName,
                                                std::string *psContent,
                                                bool bRegularOnly) {
  psContent->clear();
  // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever.
  int nHandle = nOpenRetrying(sName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (nHandle < 0) {
    return errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
  }
  struct stat oStat;
  if (::fstat(nHandle, &oStat) != 0) {
    ::close(nHandle);
    return ReadStatus::kFailed;
  }
  if (bRegularOnly && S_ISDIR(oStat.st_mode)) {
    ::close(nHandle);
    return ReadStatus::kDirectory;
  }
  if (bRegularOnly && !S_ISREG(oStat.st_mode)) {
    ::close(nHandle);
    return ReadStatus::kNotRegular;
  }
  // Reads block again: a FIFO with a writer gives all it writes, one
  // without gives the end of the file at once.
  int nFlags = ::fcntl(nHandle, F_GETFL);
  if (nFlags >= 0) ::fcntl(nHandle, F_SETFL, nFlags & ~O_NONBLOCK);
  ReadStatus nStatus = ReadStatus::kOk;
  char achChunk[8192];
  for (;;) {
    ssize_t nRead = ::read(nHandle, achChunk, sizeof achChunk);
    if (nRead < 0 && errno == EINTR) continue;
    if (nRead < 0) {
      // A folder opens but cannot be read: to the user it is a file that
      // is not there.
      nStatus = ReadStatus::kFailed;
      break;
    }
    if (nRead == 0) break;
    psContent->append(achChunk, static_cast<std::size_t>(nRead));
    if (psContent->size() > nLargestFile) {
      nStatus = ReadStatus::kFailed;
      break;
    }
  }
  ::close(nHandle);
  if (nStatus != ReadStatus::kOk) psContent->clear();
  return nStatus;
}

int RealFileSystem::CreateTemp(const std::string &sName,
                               const std::string &sModeOf,
                               std::string *psTemp) {
  // ".drag.prn.<pid>-<n>.tmp" beside "drag.prn": hidden, and in the same
  // folder, so that the rename cannot cross a file system.
  const std::size_t nSlash = sName.rfind('/');
  const std::string sPrefix =
      nSlash == std::string::npos
          ? "." + sName + "."
          : sName.substr(0, nSlash + 1) + "." + sName.substr(nSlash + 1) + ".";
  // The new file takes the permission bits of the one it replaces (or
  // copies), not the setuid, setgid and sticky bits: a program's replaced
  // output must not become one that runs as its owner.
  mode_t nMode = 0666;
  bool bModeGiven = false;
  struct stat oOld;
  if (::stat(sModeOf.c_str(), &oOld) == 0 && S_ISREG(oOld.st_mode)) {
    nMode = oOld.st_mode & 0777;
    bModeGiven = true;
  }
  static unsigned nCounter = 0;
  for (int nTry = 0; nTry < 100; ++nTry) {
    char szSuffix[32];
    std::snprintf(szSuffix, sizeof szSuffix, "%ld-%u.tmp",
                  static_cast<long>(::getpid()), nCounter++);
    std::string sTemp = sPrefix + szSuffix;
    // O_EXCL: a file or link of that name already there is never used.
    int nHandle = OpenMarkedTemp(
        sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
        nMode);
    if (nHandle >= 0) {
      // The mode of open is cut by the umask; the old file's bits are kept
      // exactly.
      if (bModeGiven) ::fchmod(nHandle, nMode);
      *psTemp = sTemp;
      return nHandle;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool RealFileSystem::Write(int nHandle, std::string_view sBytes) {
  const char *pch = sBytes.data();
  std::size_t nLeft = sBytes.size();
  while (nLeft > 0) {
    ssize_t nWritten = ::write(nHandle, pch, nLeft);
    if (nWritten < 0 && errno == EINTR) continue;
    if (nWritten <= 0) return false;
    pch += nWritten;
    nLeft -= static_cast<std::size_t>(nWritten);
  }
  return true;
}

bool RealFileSystem::Sync(int nHandle) { return ::fsync(nHandle) == 0; }

bool RealFileSystem::Close(int nHandle) { return ::close(nHandle) == 0; }

bool RealFileSystem::Rename(const std::string &sFrom, const std::string &sTo) {
  if (::rename(sFrom.c_str(), sTo.c_str()) != 0) return false;
  UnmarkTemp(sFrom.c_str());
  return true;
}

bool RealFileSystem::SyncFolder(const std::string &sName) {
  int nHandle = nOpenRetrying(sFolderOf(sName).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that can be written but not read cannot be opened to be
  // flushed; the file was replaced all the same.
  if (nHandle < 0 && errno == EACCES) {
    bFolderNotFlushed_ = true;
    return true;
  }
  if (nHandle < 0) return false;
  bool bSynced = ::fsync(nHandle) == 0;
  // Some file systems cannot flush a folder; the rename stands there anyway.
  if (!bSynced && (errno == EINVAL || errno == EROFS)) bSynced = true;
  ::close(nHandle);
  return bSynced;
}

bool RealFileSystem::Remove(const std::string &sName) {
  const bool bRemoved = ::unlink(sName.c_str()) == 0;
  UnmarkTemp(sName.c_str());
  return bRemoved;
}

FileRead ReadWhole(FileSystem *pFiles, const std::string &sName,
                   bool bRegularOnly) {
  FileRead oRead;
  oRead.nStatus = pFiles->ReadFile(sName, &oRead.sBytes, bRegularOnly);
  return oRead;
}

void ReadPolarFiles(FileSystem *pFiles, PolarRequest *pRequest) {
  pRequest->oSails = ReadWhole(pFiles, pRequest->sSailsFile);
  pRequest->oProject = ReadWhole(pFiles, pRequest->sProjectFile);
  if (pRequest->bCoefficients) {
    pRequest->oCoefficients = ReadWhole(pFiles, pRequest->sCoefficientsFile);
  }
}

FileSystem *WorkingFolder() {
  static RealFileSystem oFiles;
  return &oFiles;
}

void RealFileSystem::LockWorkingFolder() { LockFolder("."); }

void RealFileSystem::LockFolderOf(const std::string &sName) {
  LockFolder(sFolderOf(sName));
}

void RealFileSystem::LockFolder(const std::string &sFolder) {
  if (nLockHandle_ >= 0 || nLockFileHandle_ >= 0) return;
  int nHandle =
      nOpenRetrying(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system without locks: the run goes on without.
  if (nHandle >= 0) {
    bLocked_ = bLockRetrying(nHandle);
    nLockHandle_ = nHandle;
  } else if (errno != EACCES) {
    return;
  }
  // Opened for reading, which a lock needs no more than the folder did, so
  // that the file another user made under the usual umask serves every
  // user. Never through a link, never waiting on a FIFO, never a new file
  // where the folder itself is locked.
  const int nFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                     (nHandle >= 0 ? 0 : O_CREAT);
  const std::string sLockFile =
      sFolder == "." ? pfnLockFile : sFolder + "/" + pfnLockFile;
  int nFile = nOpenRetrying(sLockFile.c_str(), nFlags, 0666);
  if (nFile < 0) return;
  struct stat oStat;
  if (::fstat(nFile, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    ::close(nFile);
    return;
  }
  bLocked_ = bLockRetrying(nFile) || bLocked_;
  nLockFileHandle_ = nFile;
}

void RealFileSystem::RemoveStaleTemps(const std::vector<std::string> &asNames) {
  // Without the lock a temporary file may be another run's, being written.
  if (!bLocked_) return;
  DIR *pFolder = ::opendir(".");
  if (pFolder == nullptr) return;
  while (const struct dirent *pEntry = ::readdir(pFolder)) {
    for (const std::string &sName : asNames) {
      if (bIsTempOf(pEntry->d_name, sName)) ::unlink(pEntry->d_name);
    }
  }
  ::closedir(pFolder);
}

}  // namespace kelvaron
