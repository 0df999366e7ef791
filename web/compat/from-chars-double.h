// std::from_chars for double, for a standard library that lacks it (the
// libc++ that em++ brings): the reader's numbers must read as natively.
// Force-included by build.sh only when a test compile shows it missing.
#ifndef KELVARON_WEB_COMPAT_FROM_CHARS_DOUBLE_H_
#define KELVARON_WEB_COMPAT_FROM_CHARS_DOUBLE_H_

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// Decimal text only, as the reader hands it over (sign already taken off):
// strtod rounds correctly in the "C" locale that a page always has. Out of
// range as libstdc++ says it: a result that overflows to infinity or a
// nonzero mantissa that underflows to zero; subnormals read as themselves.
inline from_chars_result from_chars(const char *pchFirst, const char *pchLast,
                                    double &dValue,
                                    chars_format = chars_format::general) {
  const std::string sText(pchFirst, pchLast);
  char *pchEnd = nullptr;
  const double dRead = std::strtod(sText.c_str(), &pchEnd);
  const std::size_t nUsed = static_cast<std::size_t>(pchEnd - sText.c_str());
  if (nUsed == 0) return {pchFirst, errc::invalid_argument};
  bool bNonzeroDigit = false;
  for (std::size_t n = 0; n < nUsed; ++n) {
    const char ch = sText[n];
    if (ch == 'e' || ch == 'E') break;
    if (ch >= '1' && ch <= '9') bNonzeroDigit = true;
  }
  if (std::isinf(dRead) || (dRead == 0.0 && bNonzeroDigit)) {
    return {pchFirst + nUsed, errc::result_out_of_range};
  }
  dValue = dRead;
  return {pchFirst + nUsed, errc()};
}

}  // namespace std

#endif  // KELVARON_WEB_COMPAT_FROM_CHARS_DOUBLE_H_
