#include "hull-reader-path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace kelvaron {
namespace {

const char *const pchReader = "kelvaron-hull-read";

std::string sFolderOf(const std::string &s) {
  const std::size_t n = s.rfind('/');
  return n == std::string::npos ? std::string(".") : s.substr(0, n);
}

}  // namespace

std::string HullReaderProgram() {
  // The file this code is in: the Python module's library, or the program.
  // The program itself is named as it was run, and a program linked
  // statically has no name for it at all; /proc names it whole.
  Dl_info oInfo;
  const bool bNamed =
      ::dladdr(reinterpret_cast<void *>(&HullReaderProgram), &oInfo) != 0 &&
      oInfo.dli_fname != nullptr;
  char achReal[PATH_MAX];
  const bool bReal =
      (bNamed && ::realpath(oInfo.dli_fname, achReal) != nullptr) ||
      ::realpath("/proc/self/exe", achReal) != nullptr;
  if (bReal) {
    const std::string s = sFolderOf(achReal) + "/" + pchReader;
    if (::access(s.c_str(), X_OK) == 0) return s;
  }
  return KELVARON_HULL_READER_BUILT;
}

}  // namespace kelvaron
