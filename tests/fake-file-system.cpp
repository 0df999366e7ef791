// A file system in memory for the tests of a run.
#include "fake-file-system.h"

#include <iterator>

// Logs and counts an operation, and is true for the one whose number equals nFailAt. The
// comparison uses the count before it rises, so the first operation is number 0 and -1 matches
// none. Write, Sync and Close look up their handle first, so a call with an unknown handle is
// neither logged nor counted.
bool FakeFileSystem::bFails(const std::string &sWhat) {
  asLog.push_back(sWhat);
  return nOperations++ == nFailAt;
}

// Stops after 8 hops so that links in a circle end too: with a -> b and b -> a, "a" comes back as
// "a", still a link name.
std::string FakeFileSystem::sFollow(const std::string &sName) const {
  std::string sTarget = sName;
  for (int nHop = 0; nHop < 8; ++nHop) {
    auto oLink = oLinks.find(sTarget);
    if (oLink == oLinks.end()) break;
    sTarget = oLink->second;
  }
  return sTarget;
}

kelvaron::FileSystem::Kind FakeFileSystem::Stat(const std::string &sName) {
  const std::string sTarget = sFollow(sName);
  if (oFiles.count(sTarget) != 0) return Kind::kRegular;
  if (oFolders.count(sTarget) != 0) return Kind::kDirectory;
  if (oOthers.count(sTarget) != 0) return Kind::kOther;
  return Kind::kMissing;
}

kelvaron::FileSystem::ReadStatus FakeFileSystem::ReadFile(
    const std::string &sName, std::string *psContent, bool bRegularOnly) {
  psContent->clear();
  const std::string sTarget = sFollow(sName);
  if (bFails("read " + sName)) return ReadStatus::kFailed;
  if (oFolders.count(sTarget) != 0) {
    return bRegularOnly ? ReadStatus::kDirectory : ReadStatus::kFailed;
  }
  if (oOthers.count(sTarget) != 0) {
    // A FIFO without a writer ends at once.
    return bRegularOnly ? ReadStatus::kNotRegular : ReadStatus::kOk;
  }
  auto oFile = oFiles.find(sTarget);
  if (oFile == oFiles.end()) return ReadStatus::kMissing;
  // The set is searched by the name after links are followed, so listing a link's own name here
  // has no effect.
  if (oUnreadable.count(sTarget) != 0) return ReadStatus::kFailed;
  *psContent = oFile->second;
  return ReadStatus::kOk;
}

int FakeFileSystem::CreateTemp(const std::string &sName,
                               const std::string &sModeOf,
                               std::string *psTemp) {
  if (bFails("create " + sName)) return -1;
  // The number rises with each file created, so two for "a" are ".a.1.tmp" and ".a.2.tmp".
  // RemoveStaleTemps relies on this shape.
  std::string sTemp = "." + sName + "." + std::to_string(nNextTemp_++) + ".tmp";
  oFiles[sTemp] = "";
  const std::string sModeFile = sFollow(sModeOf);
  auto oMode = oModes.find(sModeFile);
  if (oFiles.count(sModeFile) != 0 && oMode != oModes.end()) {
    // Keeps only the permission bits: 04755 becomes 0755. Without a recorded mode the new file
    // gets no entry.
    oModes[sTemp] = oMode->second & 0777;
  }
  *psTemp = sTemp;
  oOpen_[nNextHandle_] = sTemp;
  return nNextHandle_++;
}

bool FakeFileSystem::Write(int nHandle, std::string_view sBytes) {
  auto oOpen = oOpen_.find(nHandle);
  if (oOpen == oOpen_.end()) return false;
  if (bFails("write " + oOpen->second)) {
    // A failing write of 5 bytes still appends 2, and the handle stays open.
    oFiles[oOpen->second].append(sBytes.substr(0, sBytes.size() / 2));
    return false;
  }
  oFiles[oOpen->second].append(sBytes);
  return true;
}

bool FakeFileSystem::Sync(int nHandle) {
  auto oOpen = oOpen_.find(nHandle);
  if (oOpen == oOpen_.end()) return false;
  return !bFails("sync " + oOpen->second);
}

bool FakeFileSystem::Close(int nHandle) {
  auto oOpen = oOpen_.find(nHandle);
  if (oOpen == oOpen_.end()) return false;
  const std::string sTemp = oOpen->second;
  // The handle is gone even when the close then fails.
  oOpen_.erase(oOpen);
  return !bFails("close " + sTemp);
}

bool FakeFileSystem::Rename(const std::string &sFrom, const std::string &sTo) {
  if (bFails("rename " + sFrom + " " + sTo)) return false;
  auto oFrom = oFiles.find(sFrom);
  if (oFrom == oFiles.end()) return false;
  // A folder is not replaced by a file; a link is replaced, not followed.
  if (oFolders.count(sTo) != 0) return false;
  oLinks.erase(sTo);
  oOthers.erase(sTo);
  oFiles[sTo] = oFrom->second;
  oFiles.erase(sFrom);
  auto oMode = oModes.find(sFrom);
  if (oMode != oModes.end()) {
    oModes[sTo] = oMode->second;
    oModes.erase(oMode);
  } else {
    // Without this the new content would keep the bits of the file it replaced.
    oModes.erase(sTo);
  }
  return true;
}

bool FakeFileSystem::SyncFolder(const std::string &sName) {
  if (bFails("syncfolder " + sName)) return false;
  // The call still succeeds; FolderNotFlushed tells of the missing flush, and the flag stays set
  // from then on.
  if (bFolderUnreadable) bNotFlushed_ = true;
  return true;
}

bool FakeFileSystem::Remove(const std::string &sName) {
  if (bFails("remove " + sName)) return false;
  oModes.erase(sName);
  return oFiles.erase(sName) != 0;
}

void FakeFileSystem::RemoveStaleTemps(const std::vector<std::string> &asNames) {
  asStaleNames = asNames;
  bSweptLocked = bLocked;
  for (const std::string &sName : asNames) {
    const std::string sPrefix = "." + sName + ".";
    for (auto oFile = oFiles.begin(); oFile != oFiles.end();) {
      const std::string &sFile = oFile->first;
      // Wraps around for a name that is too short, so the size test must come first in bStale. For
      // "a", ".a.12.tmp" gives 9 - 3 - 4 = 2 digits, while ".a.b.1.tmp" stays because a letter
      // follows the prefix.
      const std::size_t nDigits = sFile.size() - sPrefix.size() - 4;
      const bool bStale =
          sFile.size() > sPrefix.size() + 4 &&
          sFile.compare(0, sPrefix.size(), sPrefix) == 0 &&
          sFile.compare(sFile.size() - 4, 4, ".tmp") == 0 &&
          sFile.find_first_not_of("0123456789", sPrefix.size()) ==
              sPrefix.size() + nDigits;
      // sFile refers into the erased entry, so it must not be used after this.
      oFile = bStale ? oFiles.erase(oFile) : std::next(oFile);
    }
  }
}

std::vector<std::string> FakeFileSystem::Leftovers() const {
  std::vector<std::string> asLeft;
  for (const auto &oFile : oFiles) {
    // Wider than the test in RemoveStaleTemps: a longer name ending in ".tmp" counts even without
    // a number.
    if (oFile.first.size() > 4 &&
        oFile.first.compare(oFile.first.size() - 4, 4, ".tmp") == 0) {
      asLeft.push_back(oFile.first);
    }
  }
  return asLeft;
}
