// Two names are one file when the system says so (one device, one inode),
// however they are spelt: "lines.svg", "./lines.svg", a hard or symbolic
// link.
#include "hull-outputs.h"

#include <sys/stat.h>

namespace kelvaron {
namespace {

std::string sFolderOf(const std::string &sName) {
  const std::size_t nSlash = sName.rfind('/');
  if (nSlash == std::string::npos) return ".";
  return nSlash == 0 ? "/" : sName.substr(0, nSlash);
}

std::string sLeafOf(const std::string &sName) {
  const std::size_t nSlash = sName.rfind('/');
  return nSlash == std::string::npos ? sName : sName.substr(nSlash + 1);
}

bool bSameNode(const char *pchA, const char *pchB) {
  struct stat oA, oB;
  return ::stat(pchA, &oA) == 0 && ::stat(pchB, &oB) == 0 &&
         oA.st_dev == oB.st_dev && oA.st_ino == oB.st_ino;
}

// A file that does not exist yet is one with another name of the same
// leaf in the same folder.
bool bSameFile(const std::string &sA, const std::string &sB) {
  struct stat oStat;
  if (::stat(sA.c_str(), &oStat) == 0 && ::stat(sB.c_str(), &oStat) == 0) {
    return bSameNode(sA.c_str(), sB.c_str());
  }
  return sLeafOf(sA) == sLeafOf(sB) &&
         bSameNode(sFolderOf(sA).c_str(), sFolderOf(sB).c_str());
}

}  // namespace

std::string BackupOf(const std::string &sProject) {
  const std::size_t nDot = sProject.rfind('.');
  const std::size_t nSlash = sProject.rfind('/');
  return (nDot != std::string::npos &&
                  (nSlash == std::string::npos || nDot > nSlash)
              ? sProject.substr(0, nDot)
              : sProject) +
         ".bak";
}

std::string OutputsClash(const std::string &sHull, const std::string &sInto,
                         const std::string &sSvg) {
  const std::string sBackup = sInto.empty() ? "" : BackupOf(sInto);
  const struct {
    const std::string &sOutput, &sOther;
    const char *pchWhat;
  } aoPairs[] = {
      {sInto, sHull, "--into names the hull file"},
      {sSvg, sHull, "--svg names the hull file"},
      {sSvg, sInto, "--svg names the project of --into"},
      {sBackup, sInto, "the project's backup would be the project itself"},
      {sBackup, sHull, "the project's backup would be the hull file"},
      {sBackup, sSvg, "the project's backup would be the drawing of --svg"},
  };
  for (const auto &o : aoPairs) {
    if (!o.sOutput.empty() && !o.sOther.empty() &&
        bSameFile(o.sOutput, o.sOther)) {
      return std::string(o.pchWhat) + ": '" + o.sOutput +
             "'; nothing is written";
    }
  }
  return "";
}

}  // namespace kelvaron
