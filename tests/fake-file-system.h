// A file system in memory for the tests of a run: files, folders, links and
// things that are no file, and an operation that can be told to fail.
#ifndef KELVARON_TESTS_FAKE_FILE_SYSTEM_H_
#define KELVARON_TESTS_FAKE_FILE_SYSTEM_H_

#include <kelvaron/file-system.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FakeFileSystem : public kelvaron::FileSystem {
 public:
  std::map<std::string, std::string> oFiles;  // regular files by name
  std::set<std::string> oFolders;
  std::set<std::string> oOthers;              // FIFOs, devices
  std::map<std::string, std::string> oLinks;  // link name -> target name
  std::set<std::string> oUnreadable;          // files whose read fails
  // Permission bits of files by name; a file without is a new file's.
  std::map<std::string, unsigned> oModes;
  // The folder can be written but not read: its flush cannot be done.
  bool bFolderUnreadable = false;

  // The operation with this number (counted from 0 over every read,
  // create, write, sync, close, rename, folder sync and remove) fails; -1:
  // none. A failing write takes half its bytes first.
  int nFailAt = -1;
  int nOperations = 0;
  std::vector<std::string> asLog;  // "write drag.prn.tmp1", ...
  bool bLocked = false;
  // What RemoveStaleTemps was asked, and whether the lock was held then.
  std::vector<std::string> asStaleNames;
  bool bSweptLocked = false;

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
  bool FolderNotFlushed() const override { return bNotFlushed_; }
  bool Remove(const std::string &sName) override;
  void LockWorkingFolder() override { bLocked = true; }
  // Removes ".<name>.<n>.tmp", as CreateTemp names them; never fails and is
  // not counted among the operations.
  void RemoveStaleTemps(const std::vector<std::string> &asNames) override;

  // Temporary files still there.
  std::vector<std::string> Leftovers() const;

 private:
  bool bFails(const std::string &sWhat);
  std::string sFollow(const std::string &sName) const;
  std::map<int, std::string> oOpen_;  // handle -> temporary file
  int nNextHandle_ = 3;
  int nNextTemp_ = 1;
  bool bNotFlushed_ = false;
};

#endif  // KELVARON_TESTS_FAKE_FILE_SYSTEM_H_
