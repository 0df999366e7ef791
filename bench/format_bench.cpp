// Timing of the number formatting and the row rounding against the C
// library calls they replace, on values like those of a run.
//   format_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <kelvaron/residuary.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/format-number.h"
#include "round-reference.h"

namespace {

// Forces of a drag table and an optimum grid: 5 N to 12 kN, with the speeds,
// Froude numbers, Cp and LCB columns mixed in.
const std::vector<double> &adTableValues() {
  // Built once, on the first call, which the benchmarks make before their timed loops. The four
  // kinds of value alternate, and as 1024 is a multiple of 4, the pattern also holds where the
  // index wraps round.
  static const std::vector<double> adValues = [] {
    std::vector<double> adResult;
    for (int n = 0; n < 1024; ++n) {
      switch (n % 4) {
        case 0:
          // The geometric growth spreads the forces over all magnitudes: n is a multiple of 4
          // here, so they run from 5 at n = 0 to about 10 200 at n = 1020.
          adResult.push_back(5.0 * std::pow(1.0075, n));
          break;
        case 1:
          adResult.push_back(0.125 + 0.025 * (n % 26));
          break;
        case 2:
          adResult.push_back(0.52 + 0.0032 * (n % 26));
          break;
        default:
          // Supplies the negative numbers, down to -6. Where n is a multiple of 25, as at n = 75,
          // the product is -0.0, so a signed zero is formatted too.
          adResult.push_back(-0.25 * (n % 25));
          break;
      }
    }
    return adResult;
  }();
  return adValues;
}

// What a saved project holds: dimensions, coefficients, densities.
const std::vector<double> &adProjectValues() {
  // Chosen for %g as well: 32.8083989501312 is cut to six digits, 32.8084, and 1e-5 goes to the
  // exponent form, 1e-05, while 0.0254 stays in fixed form.
  static const std::vector<double> adValues = {10.0, 11.0,
                                               3.0,  3.2,
                                               0.5,  1.8,
                                               0.0,  22.0,
                                               0.55, -2.5,
                                               6.0,  1.0,
                                               2.6,  0.3,
                                               2000, 0.4,
                                               0.9,  0.02,
                                               20.0, 1025,
                                               0.3,  32.8083989501312,
                                               10.7, 0.0254,
                                               1e-5};
  return adValues;
}

// The Froude grid over its step, as the table lookup sees it.
const std::vector<double> &adFroudeQuotients() {
  static const std::vector<double> adValues = [] {
    std::vector<double> adResult;
    for (double dFn : kelvaron::adRowFroude) {
      // The division is done here so that BM_RoundToShort times the rounding alone.
      adResult.push_back(dFn / kelvaron::dFroudeStep);
    }
    return adResult;
  }();
  return adValues;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The same digits from to_chars into a stack buffer, for comparison.
std::int16_t nRoundToShortToChars(double dValue) {
  // The sign is dropped, so -3.0 gives 3. The value is rounded to five significant digits and then
  // cut to its integer part: 14.7 gives 14, but 13.99999 becomes 1.4000e+01 and also gives 14.
  double dMagnitude = std::fabs(dValue);
  if (std::isnan(dMagnitude)) return 0;
  // Also catches infinity, and keeps the exponent at 4 or less, so the digits written reach the
  // units place.
  if (dMagnitude >= 32768.0) return 32767;
  char achDigits[32];
  std::to_chars_result oResult =
      std::to_chars(achDigits, achDigits + sizeof achDigits, dMagnitude,
                    std::chars_format::scientific, 4);
  *oResult.ptr = '\0';
  // The text has the fixed layout d.dddde+XX: the first digit at 0, the decimals at 2 to 5, the
  // exponent's sign at 7.
  int nExponent = std::atoi(achDigits + 7);
  // Below 1 after the rounding; 0.999999 has already become 1.0000e+00 and goes on to give 1.
  if (nExponent < 0) return 0;
  int nInteger = achDigits[0] - '0';
  // Takes one decimal for each power of ten: 1.2346e+04 gives 12346.
  for (int n = 1; n <= nExponent && n <= 4; ++n) {
    nInteger = nInteger * 10 + (achDigits[n + 1] - '0');
  }
  // Rounding can pass the limit tested above: 32767.9 becomes 3.2768e+04.
  if (nInteger > 32767) nInteger = 32767;
  return static_cast<std::int16_t>(nInteger);
}
#endif

// Both sides append to a line that is cleared when it grows long, as a
// writer filling one output line would.
void BM_FixedSnprintf(benchmark::State &oState) {
  const std::vector<double> &adValues = adTableValues();
  const int nDecimals = static_cast<int>(oState.range(0));
  std::string sLine;
  std::size_t n = 0;
  for (auto _ : oState) {
    // Room for any double at up to four decimals, the longest having 309 digits before the point,
    // so nLength never exceeds what was written.
    char achText[400];
    int nLength = std::snprintf(achText, sizeof achText, "%.*f", nDecimals,
                                adValues[n++ % adValues.size()]);
    sLine.append(achText, static_cast<std::size_t>(nLength));
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
// One run for each number of decimals from 1 to 4; BM_AppendFixed needs the same range for the
// results to pair up.
BENCHMARK(BM_FixedSnprintf)->DenseRange(1, 4);

void BM_AppendFixed(benchmark::State &oState) {
  const std::vector<double> &adValues = adTableValues();
  const int nDecimals = static_cast<int>(oState.range(0));
  std::string sLine;
  std::size_t n = 0;
  for (auto _ : oState) {
    kelvaron::AppendFixed(&sLine, adValues[n++ % adValues.size()], nDecimals);
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
BENCHMARK(BM_AppendFixed)->DenseRange(1, 4);

void BM_GeneralSnprintf(benchmark::State &oState) {
  const std::vector<double> &adValues = adProjectValues();
  std::string sLine;
  std::size_t n = 0;
  for (auto _ : oState) {
    char achText[32];
    int nLength = std::snprintf(achText, sizeof achText, "%g",
                                adValues[n++ % adValues.size()]);
    sLine.append(achText, static_cast<std::size_t>(nLength));
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
BENCHMARK(BM_GeneralSnprintf);

void BM_AppendGeneral(benchmark::State &oState) {
  const std::vector<double> &adValues = adProjectValues();
  std::string sLine;
  std::size_t n = 0;
  for (auto _ : oState) {
    kelvaron::AppendGeneral(&sLine, adValues[n++ % adValues.size()]);
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
BENCHMARK(BM_AppendGeneral);

void BM_ShortIntSnprintf(benchmark::State &oState) {
  std::string sLine;
  std::int16_t nValue = 0;
  for (auto _ : oState) {
    char achText[8];
    int nLength = std::snprintf(achText, sizeof achText, "%hd", nValue);
    // 7 and 1000 share no factor, so the values pass through all of 0 to 999 before repeating,
    // with one, two and three digits mixed. BM_AppendShortInt must step alike to format the same
    // numbers.
    nValue = static_cast<std::int16_t>((nValue + 7) % 1000);
    sLine.append(achText, static_cast<std::size_t>(nLength));
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
BENCHMARK(BM_ShortIntSnprintf);

void BM_AppendShortInt(benchmark::State &oState) {
  std::string sLine;
  std::int16_t nValue = 0;
  for (auto _ : oState) {
    kelvaron::AppendShortInt(&sLine, nValue);
    nValue = static_cast<std::int16_t>((nValue + 7) % 1000);
    if (sLine.size() > 200) sLine.clear();
    benchmark::DoNotOptimize(sLine.data());
  }
}
BENCHMARK(BM_AppendShortInt);

// The function is a template argument, not a run-time pointer, so the compiler knows the callee
// and can inline it where its body is visible.
template <std::int16_t (*pRound)(double)>
void BM_RoundToShort(benchmark::State &oState) {
  const std::vector<double> &adValues = adFroudeQuotients();
  std::size_t n = 0;
  for (auto _ : oState) {
    benchmark::DoNotOptimize(pRound(adValues[n++ % adValues.size()]));
  }
}
BENCHMARK_TEMPLATE(BM_RoundToShort, nRoundToShortReference)
    ->Name("BM_RoundToShortSnprintf");
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Needs the same condition as the definition of nRoundToShortToChars, which does not exist without
// it.
BENCHMARK_TEMPLATE(BM_RoundToShort, nRoundToShortToChars)
    ->Name("BM_RoundToShortToChars");
#endif
BENCHMARK_TEMPLATE(BM_RoundToShort, kelvaron::nRoundToShortFast)
    ->Name("BM_RoundToShortFast");

}  // namespace

BENCHMARK_MAIN();
