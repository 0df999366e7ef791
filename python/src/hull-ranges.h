// The hull check's rules as Python explains them: the key each code
// concerns, its text for the designer, and the ratios with their ranges.
// Everything comes from the model's table of hull rules
// (<kelvaron/hull-rules.h>): the same bounds, the same expressions.
#ifndef KELVARON_PYTHON_HULL_RANGES_H_
#define KELVARON_PYTHON_HULL_RANGES_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaron_python {

// What a hull check code means, for the designer: the key concerned (for a
// ratio, its divisor; "" for none) and the text.
struct CodeMeaning {
  const char *pchKey;
  std::string sText;
};
CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage);

// The words for any hull check code (1 .. 400), e.g. for 201 "Cp smaller
// than 0.52, or Cp larger than 0.60"; "" for a number that is no code.
std::string CodeWords(int nCode);

// A range of the hull check and the key a designer changes for it.
struct HullRange {
  kelvaron::RangeValue oRange;
  const char *pchKey;
};
// The hull check's own ranges, on the completed metric record, in the
// check's order.
std::vector<HullRange> HullRanges(const kelvaron::Project &oMetric);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_HULL_RANGES_H_
