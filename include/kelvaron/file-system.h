// The files of a run, behind one small interface: the real file system by
// default, a fake in the tests that can be told to fail any operation.
// Every output replaces its file whole or not at all (ReplaceFile).
#ifndef KELVARON_FILE_SYSTEM_H_
#define KELVARON_FILE_SYSTEM_H_

#include <kelvaron/file-read.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

class FileSystem {
 public:
  enum class Kind { kMissing, kRegular, kDirectory, kOther };
  using ReadStatus = kelvaron::ReadStatus;

  virtual ~FileSystem() = default;

  // What sName is, following symbolic links.
  virtual Kind Stat(const std::string &sName) = 0;
  // The whole content of sName, following symbolic links; opening never
  // blocks on a FIFO. With bRegularOnly anything but a regular file is
  // refused unread.
  virtual ReadStatus ReadFile(const std::string &sName, std::string *psContent,
                              bool bRegularOnly) = 0;

  // The steps of a whole-file replacement. CreateTemp makes a new, empty
  // file beside sName (in its folder), exclusively and never through a
  // link, and returns a handle (-1 on failure) and its name. The new file
  // has the permission bits (mode & 0777: never setuid, setgid or sticky)
  // of the regular file sModeOf, usually sName itself; without one, those a
  // new file gets.
  virtual int CreateTemp(const std::string &sName, const std::string &sModeOf,
                         std::string *psTemp) = 0;
  virtual bool Write(int nHandle, std::string_view sBytes) = 0;  // all of it
  virtual bool Sync(int nHandle) = 0;   // the file's bytes on the disk
  virtual bool Close(int nHandle) = 0;  // always releases the handle
  // Replaces sTo by sFrom; a link named sTo is replaced, not followed.
  virtual bool Rename(const std::string &sFrom, const std::string &sTo) = 0;
  // The folder of sName on the disk, so that a rename in it lasts. A folder
  // that cannot be opened for reading (mode 0733) cannot be flushed: that is
  // no failure, the rename stands, but FolderNotFlushed tells it from then
  // on.
  virtual bool SyncFolder(const std::string &sName) = 0;
  virtual bool FolderNotFlushed() const = 0;
  virtual bool Remove(const std::string &sName) = 0;

  // Holds an exclusive lock on the working folder until this object is
  // gone: a second run in the same folder waits. Where the file system
  // cannot lock, nothing happens.
  virtual void LockWorkingFolder() = 0;
  // Removes the temporary files that a run ended midway left beside each
  // of asNames (in the working folder). Only for the holder of the lock:
  // any other run's temporary files are then complete or gone.
  virtual void RemoveStaleTemps(const std::vector<std::string> &asNames) = 0;
};

// Writes sContent as the new content of sName, whole or not at all: a new
// temporary file beside it takes every byte, is flushed to the disk and
// renamed over sName, then the folder is flushed. Returns false when any
// step failed; sName is then as it was before (a failure of the last flush
// alone leaves the complete new file), and the temporary file is gone. The
// new file has the permission bits of sModeOf (a backup those of the file
// it copies); without it, those of the file it replaces.
bool ReplaceFile(FileSystem *pFiles, const std::string &sName,
                 std::string_view sContent, const std::string &sModeOf = "");

// Makes SIGTERM, SIGINT and SIGHUP remove the temporary file a replacement
// is writing before they end the process (as themselves, so that the parent
// sees the signal), and a file-size limit a failed write instead of
// SIGXFSZ. A signal the process was started ignoring stays ignored. For
// the program's main, once, before any file is written.
void InstallSignalCleanup();

// The working directory's file system.
class RealFileSystem : public FileSystem {
 public:
  RealFileSystem() = default;
  ~RealFileSystem() override;
  RealFileSystem(const RealFileSystem &) = delete;
  RealFileSystem &operator=(const RealFileSystem &) = delete;

  Kind Stat(const std::string &sName) override;
  ReadStatus ReadFile(const std::string &sName, std::string *psContent,
                      bool bRegularOnly) override;
  int CreateTemp(const std::string &sName, const std::string &sModeOf,
                 std::string *psTemp) override;
  bool Write(int nHandle, std::string_view sBytes) override;
  bool Sync(int nHandle) override;
  bool Close(int nHandle) override;
  bool Rename(const std::string &sFrom, const std::string &sTo) override;
  bool SyncFolder(const std::string &sName) override;
  bool FolderNotFlushed() const override { return bFolderNotFlushed_; }
  bool Remove(const std::string &sName) override;
  // Locks the folder itself; a folder that cannot be opened for reading
  // (mode 0733) is locked through the file ".Kelvaron.lock" in it, made
  // there for the purpose and left for the next run. A run that can lock
  // the folder takes that file's lock as well where it exists, so that
  // runs of a user who can read the folder and of one who cannot still
  // wait for each other.
  void LockWorkingFolder() override;
  // The same lock on the folder that holds sName, for a program that
  // rewrites a project where a run may be working.
  void LockFolderOf(const std::string &sName);
  // Removes ".<name>.<pid>-<n>.tmp" for each name, once the folder is
  // locked. A folder that cannot be read cannot be searched for them, nor
  // one without locks: they stay.
  void RemoveStaleTemps(const std::vector<std::string> &asNames) override;

 private:
  void LockFolder(const std::string &sFolder);

  int nLockHandle_ = -1;
  int nLockFileHandle_ = -1;
  bool bLocked_ = false;
  bool bFolderNotFlushed_ = false;
};

// The working folder of the process: the one real file system, made at its
// first use and kept, with any lock it takes, until the process ends.
FileSystem *WorkingFolder();

// sName read whole through pFiles (FileSystem::ReadFile, bRegularOnly as
// there), its outcome and bytes as one value.
FileRead ReadWhole(FileSystem *pFiles, const std::string &sName,
                   bool bRegularOnly = false);

struct PolarRequest;  // <kelvaron/polar.h>
// The files a polar asks for, read through pFiles: the sail plan, the
// project and, with bCoefficients, the coefficient file.
void ReadPolarFiles(FileSystem *pFiles, PolarRequest *pRequest);

}  // namespace kelvaron

#endif  // KELVARON_FILE_SYSTEM_H_
