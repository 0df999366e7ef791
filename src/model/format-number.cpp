// Number formatting without the C library's format parser: the digits come
// from to_chars, which rounds the exact binary value as printf does; where
// the library lacks floating to_chars, snprintf itself does the work.
#include "model/format-number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t anPowerOfTen[] = {1,     10,     100,    1000,
                                          10000, 100000, 1000000};

constexpr char achDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// "%.nf" for |dValue| below 1e12 and n up to 6, by integer arithmetic on the
// exact binary value: dValue = m 2^e, and m 10^n 2^e rounded half to even is
// what printf prints, the point put back n digits from the right. nullptr
// for anything else, which the general path takes; else the end of the
// text written at pchOut (at most 20 characters, but 24 bytes written).
char *pchWriteFixedExact(char *pchOut, double dValue, int nDecimals) {
  if (!(std::fabs(dValue) < 1e12) || nDecimals < 0 || nDecimals > 6) {
    return nullptr;
  }
  std::uint64_t nBits;
  std::memcpy(&nBits, &dValue, sizeof nBits);
  const bool bNegative = (nBits >> 63) != 0;
  const int nBiased = static_cast<int>((nBits >> 52) & 0x7FF);
  std::uint64_t nMantissa = nBits & ((std::uint64_t{1} << 52) - 1);
  int nExponent = -1074;
  if (nBiased != 0) {
    nMantissa |= std::uint64_t{1} << 52;
    nExponent = nBiased - 1075;
  }
  const std::uint64_t nScale = anPowerOfTen[nDecimals];
  std::uint64_t nDigits = 0;  // below 1e12 x 1e6: fits
  if (nExponent >= 0) {
    nDigits = (nMantissa << nExponent) * nScale;
  } else if (nExponent > -64) {
    // The usual case, the rest within the low word: no wide shifts.
    const int nShift = -nExponent;
    const Wide nScaled = static_cast<Wide>(nMantissa) * nScale;
    const auto nLow = static_cast<std::uint64_t>(nScaled);
    const auto nHigh = static_cast<std::uint64_t>(nScaled >> 64);
    nDigits = (nHigh << (64 - nShift)) | (nLow >> nShift);
    const std::uint64_t nRest = nLow & ((std::uint64_t{1} << nShift) - 1);
    const std::uint64_t nHalf = std::uint64_t{1} << (nShift - 1);
    if (nRest > nHalf || (nRest == nHalf && (nDigits & 1) != 0)) ++nDigits;
  } else if (nExponent > -128) {
    const Wide nScaled = static_cast<Wide>(nMantissa) * nScale;
    const int nShift = -nExponent;
    nDigits = static_cast<std::uint64_t>(nScaled >> nShift);
    const Wide nRest = nScaled - (static_cast<Wide>(nDigits) << nShift);
    const Wide nHalf = static_cast<Wide>(1) << (nShift - 1);
    if (nRest > nHalf || (nRest == nHalf && (nDigits & 1) != 0)) ++nDigits;
  }  // else far below half a unit of the last place: 0
  // The digits from the right, two at a time, into the first 24 bytes of
  // a scratch of 48, which then go out as one copy of fixed size (a copy
  // of the text's own length costs a call per number).
  char achText[48] = {};
  char *pchEnd = achText + 24;
  char *pch = pchEnd;
  int nLeft = nDecimals;
  while (nLeft >= 2) {
    pch -= 2;
    std::memcpy(pch, achDigitPairs + 2 * (nDigits % 100), 2);
    nDigits /= 100;
    nLeft -= 2;
  }
  if (nLeft == 1) {
    *--pch = static_cast<char>('0' + nDigits % 10);
    nDigits /= 10;
  }
  if (nDecimals > 0) *--pch = '.';
  while (nDigits >= 100) {
    pch -= 2;
    std::memcpy(pch, achDigitPairs + 2 * (nDigits % 100), 2);
    nDigits /= 100;
  }
  if (nDigits >= 10) {
    pch -= 2;
    std::memcpy(pch, achDigitPairs + 2 * nDigits, 2);
  } else {
    *--pch = static_cast<char>('0' + nDigits);
  }
  if (bNegative) *--pch = '-';  // -0.0 too, as printf writes it
  const std::size_t nLength = static_cast<std::size_t>(pchEnd - pch);
  std::memcpy(pchOut, pch, 24);
  return pchOut + nLength;
}
#else
char *pchWriteFixedExact(char *, double, int) { return nullptr; }
#endif

}  // namespace

namespace {

// Any value, any precision: to_chars, or snprintf where it is missing.
void AppendFixedGeneral(std::string *psOut, double dValue, int nDecimals) {
  char achText[nFixedBufferSize];
#if KELVARON_FLOAT_TO_CHARS
  if (nDecimals >= 0 && nDecimals <= nMaxDecimals) {
    if (bAppendNonFinite(psOut, dValue)) return;
    std::to_chars_result oResult =
        std::to_chars(achText, achText + sizeof achText, dValue,
                      std::chars_format::fixed, nDecimals);
    if (oResult.ec == std::errc()) {
      psOut->append(achText, static_cast<std::size_t>(oResult.ptr - achText));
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

}  // namespace

char *pchWriteFixed(char *pchOut, double dValue, int nDecimals) {
  if (char *pchEnd = pchWriteFixedExact(pchOut, dValue, nDecimals)) {
    return pchEnd;
  }
  std::string sText;
  AppendFixedGeneral(&sText, dValue, nDecimals);
  std::memcpy(pchOut, sText.data(), sText.size());
  return pchOut + sText.size();
}

void AppendFixed(std::string *psOut, double dValue, int nDecimals) {
  char achText[24];  // the 24 bytes pchWriteFixedExact writes
  if (char *pchEnd = pchWriteFixedExact(achText, dValue, nDecimals)) {
    psOut->append(achText, static_cast<std::size_t>(pchEnd - achText));
    return;
  }
  AppendFixedGeneral(psOut, dValue, nDecimals);
}

void AppendGeneral(std::string *psOut, double dValue) {
  // "-1.79769e+308" is the longest text of six significant digits.
  char achText[32];
#if KELVARON_FLOAT_TO_CHARS
  if (bAppendNonFinite(psOut, dValue)) return;
  std::to_chars_result oResult = std::to_chars(
      achText, achText + sizeof achText, dValue, std::chars_format::general, 6);
  if (oResult.ec == std::errc()) {
    psOut->append(achText, static_cast<std::size_t>(oResult.ptr - achText));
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
  psOut->append(achText, static_cast<std::size_t>(oResult.ptr - achText));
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
