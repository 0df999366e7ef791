// The process's standard output and error.
#include <kelvaron/console.h>

#include <cstdio>

namespace kelvaron {

void StdConsole::Out(std::string_view sText) {
  std::fwrite(sText.data(), 1, sText.size(), stdout);
}

void StdConsole::Err(std::string_view sText) {
  // Console text written so far must reach the user before the check line.
  std::fflush(stdout);
  std::fwrite(sText.data(), 1, sText.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kelvaron
