// std::from_chars for double, for a standard library that lacks it (the
// libc++ that em++ brings): the reader's numbers must read as natively.
// Force-included by the web build only when a test compile shows it
// missing. With fast_float (Debian's libfast-float-dev, the library
// libstdc++'s own from_chars is built on) the digits are read as natively
// and fast; without it strtod reads them, correctly rounded but through
// long doubles, which the page's WebAssembly computes in software.
#ifndef KELVARON_WEB_COMPAT_FROM_CHARS_DOUBLE_H_
#define KELVARON_WEB_COMPAT_FROM_CHARS_DOUBLE_H_

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#ifdef KELVARON_HAVE_FAST_FLOAT
#include <fast_float.h>
#endif

namespace std {

// Decimal text only, as the reader hands it over (sign already taken off),
// rounded correctly. Out of range as libstdc++ says it: a result that
// overflows to infinity or a nonzero mantissa that underflows to zero;
// subnormals read as themselves.
inline from_chars_result from_chars(const char *pchFirst, const char *pchLast,
                                    double &dValue,
                                    chars_format = chars_format::general) {
#ifdef KELVARON_HAVE_FAST_FLOAT
  double dRead = 0.0;
  const fast_float::from_chars_result oRead =
      fast_float::from_chars(pchFirst, pchLast, dRead);
  if (oRead.ec != errc()) return {pchFirst, errc::invalid_argument};
  const std::size_t nUsed = static_cast<std::size_t>(oRead.ptr - pchFirst);
  const char *const pchText = pchFirst;
#else
  const std::string sText(pchFirst, pchLast);
  char *pchEnd = nullptr;
  const double dRead = std::strtod(sText.c_str(), &pchEnd);
  const std::size_t nUsed = static_cast<std::size_t>(pchEnd - sText.c_str());
  if (nUsed == 0) return {pchFirst, errc::invalid_argument};
  const char *const pchText = sText.c_str();
#endif
  bool bNonzeroDigit = false;
  for (std::size_t n = 0; n < nUsed; ++n) {
    const char ch = pchText[n];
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
