// The residuary table's row rounding as it was first written, through the
// text of "%.4e": the reference the fast rounding is held against, in the
// tests and the benchmark.
#ifndef KELVARON_TESTS_ROUND_REFERENCE_H_
#define KELVARON_TESTS_ROUND_REFERENCE_H_

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline std::int16_t nRoundToShortReference(double dValue) {
  double dMagnitude = std::fabs(dValue);
  if (std::isnan(dMagnitude)) return 0;
  if (dMagnitude >= 32768.0) return 32767;
  char szDigits[32];
  std::snprintf(szDigits, sizeof szDigits, "%.4e", dMagnitude);
  int nExponent = std::atoi(szDigits + 7);
  if (nExponent < 0) return 0;
  int nInteger = szDigits[0] - '0';
  for (int n = 1; n <= nExponent && n <= 4; ++n) {
    nInteger = nInteger * 10 + (szDigits[n + 1] - '0');
  }
  if (nInteger > 32767) nInteger = 32767;
  return static_cast<std::int16_t>(nInteger);
}

#endif  // KELVARON_TESTS_ROUND_REFERENCE_H_
