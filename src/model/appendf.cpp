// Formatted text appended to a string.
#include "model/appendf.h"

#include <cstdarg>
#include <cstdio>

namespace kelvaron {

// Formats into a 256-byte stack buffer first, and formats a second time, straight into the string,
// only when the text needs 256 characters or more; a negative length from vsnprintf appends
// nothing.
void AppendFormat(std::string *psOut, const char *pchFormat, ...) {
  char achShort[256];
  std::va_list oArgs;
  va_start(oArgs, pchFormat);
  std::va_list oAgain;
  // The first vsnprintf uses up oArgs, so the second pass needs its own copy.
  va_copy(oAgain, oArgs);
  int nLength = std::vsnprintf(achShort, sizeof achShort, pchFormat, oArgs);
  va_end(oArgs);
  if (nLength >= 0 && static_cast<std::size_t>(nLength) < sizeof achShort) {
    psOut->append(achShort, static_cast<std::size_t>(nLength));
  } else if (nLength > 0) {
    // A huge value in fixed notation: several hundred digits.
    std::size_t nOld = psOut->size();
    psOut->resize(nOld + static_cast<std::size_t>(nLength) + 1);
    std::vsnprintf(&(*psOut)[nOld], static_cast<std::size_t>(nLength) + 1,
                   pchFormat, oAgain);
    psOut->resize(nOld + static_cast<std::size_t>(nLength));
  }
  va_end(oAgain);
}

}  // namespace kelvaron
