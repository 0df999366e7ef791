// The local date and time, for the creation line of the saved project.
#include <kelvaron/clock.h>

#include <ctime>

namespace kelvaron {

std::string CurrentDateText() {
  // The date text is at most 25 characters ("September 30, 2001, 16:26").
  char szDate[35] = "";
  std::time_t nNow = std::time(nullptr);
  const std::tm *pTime = std::localtime(&nNow);
  if (pTime != nullptr) {
    std::strftime(szDate, sizeof szDate, "%B %d, %Y, %H:%M", pTime);
  }
  return szDate;
}

}  // namespace kelvaron
