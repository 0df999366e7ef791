// Number formatting without the C library's format parser: the digits come
// from to_chars, which rounds the exact binary value as printf does; where
// the library lacks floating to_chars, snprintf itself does the work.
#include "format-number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

// -DKELVARON_FLOAT_TO_CHARS=0 forces the snprintf path, to test it here.
#ifndef KELVARON_FLOAT_TO_CHARS
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KELVARON_FLOAT_TO_CHARS 1
#else
#define KELVARON_FLOAT_TO_CHARS 0
#endif
#endif

namespace kelvaron {

namespace {

// The largest double has 309 integer digits; with sign, point and 17
// decimals that is 328 characters.
constexpr int nFixedBufferSize = 400;

// Largest doubles below the exact decimals 1 - 5e-6, 1 - 5e-5, 1 - 5e-4,
// 1 - 5e-3 and 1 - 5e-2: a fraction above one of them rounds the integer up
// at five significant digits for an integer part of 0, 1 digit, 2, 3 and 4
// digits. None of these decimals is a binary fraction, so no fraction ties
// and "above the double below" is "above the decimal".
constexpr double adRoundUpFraction[5] = {
    0x1.ffff583a53b8ep-1,  // 0.999995 lies above this double
    0x1.fff972474538ep-1,  // 0.99995
    0x1.ffbe76c8b4395p-1,  // 0.9995
    0x1.fd70a3d70a3d7p-1,  // 0.995
    0x1.e666666666666p-1,  // 0.95
};

#if KELVARON_FLOAT_TO_CHARS
constexpr int nMaxDecimals = 17;

// glibc's words for the values without digits; the sign of a NaN is printed.
bool bAppendNonFinite(std::string *psOut, double dValue) {
  if (std::isfinite(dValue)) return false;
  if (std::signbit(dValue)) psOut->push_back('-');
  psOut->append(std::isnan(dValue) ? "nan" : "inf");
  return true;
}
#endif

}  // namespace

void AppendFixed(std::string *psOut, double dValue, int nDecimals) {
  char achText[nFixedBufferSize];
#if KELVARON_FLOAT_TO_CHARS
  if (nDecimals >= 0 && nDecimals <= nMaxDecimals) {
    if (bAppendNonFinite(psOut, dValue)) return;
    std::to_chars_result oResult =
        std::to_chars(achText, achText + sizeof achText, dValue,
                      std::chars_format::fixed, nDecimals);
    if (oResult.ec == std::errc()) {
      psOut->append(achText, oResult.ptr);
      return;
    }
  }
#endif
  int nLength =
      std::snprintf(achText, sizeof achText, "%.*f", nDecimals, dValue);
  if (nLength < 0) return;
  if (nLength < static_cast<int>(sizeof achText)) {
    psOut->append(achText, static_cast<std::size_t>(nLength));
    return;
  }
  // Only a precision beyond the documented range gets here.
  std::size_t nStart = psOut->size();
  psOut->resize(nStart + static_cast<std::size_t>(nLength) + 1);
  std::snprintf(&(*psOut)[nStart], static_cast<std::size_t>(nLength) + 1,
                "%.*f", nDecimals, dValue);
  psOut->resize(nStart + static_cast<std::size_t>(nLength));
}

void AppendGeneral(std::string *psOut, double dValue) {
  // "-1.79769e+308" is the longest text of six significant digits.
  char achText[32];
#if KELVARON_FLOAT_TO_CHARS
  if (bAppendNonFinite(psOut, dValue)) return;
  std::to_chars_result oResult = std::to_chars(
      achText, achText + sizeof achText, dValue, std::chars_format::general, 6);
  if (oResult.ec == std::errc()) {
    psOut->append(achText, oResult.ptr);
    return;
  }
#endif
  int nLength = std::snprintf(achText, sizeof achText, "%g", dValue);
  if (nLength > 0) psOut->append(achText, static_cast<std::size_t>(nLength));
}

void AppendShortInt(std::string *psOut, std::int16_t nValue) {
  char achText[8];  // "-32768"
  std::to_chars_result oResult =
      std::to_chars(achText, achText + sizeof achText, nValue);
  psOut->append(achText, oResult.ptr);
}

std::int16_t nRoundToShortFast(double dValue) {
  double dMagnitude = std::fabs(dValue);
  if (std::isnan(dMagnitude)) return 0;
  if (dMagnitude >= 32768.0) return 32767;
  // Rounding to five significant digits never goes below the integer part,
  // which has at most five digits itself, and reaches at most the next
  // integer; the fraction decides, and below 32768 it is exact.
  int nInteger = static_cast<int>(dMagnitude);
  double dFraction = dMagnitude - nInteger;
  int nDigits = nInteger == 0      ? 0
                : nInteger < 10    ? 1
                : nInteger < 100   ? 2
                : nInteger < 1000  ? 3
                : nInteger < 10000 ? 4
                                   : 5;
  if (nDigits < 5) {
    if (dFraction > adRoundUpFraction[nDigits]) ++nInteger;
  } else if (dFraction > 0.5 || (dFraction == 0.5 && (nInteger & 1) != 0)) {
    // Five integer digits: the half is exact, and goes to the even integer.
    ++nInteger;
  }
  if (nInteger > 32767) nInteger = 32767;
  return static_cast<std::int16_t>(nInteger);
}

}  // namespace kelvaron
