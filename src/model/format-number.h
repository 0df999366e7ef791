// Number formatting for the result files and the saved project, byte for
// byte as the C library prints them, and the row rounding of the tables.
#ifndef KELVARON_FORMAT_NUMBER_H_
#define KELVARON_FORMAT_NUMBER_H_

#include <kelvaron/fixed-text.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace kelvaron {

// AppendFixed, what printf("%.<nDecimals>f", dValue) prints, is public
// (<kelvaron/fixed-text.h>).

// The same written at pchOut, which has room for nFixedRoom characters;
// returns the end of the text.
constexpr int nFixedRoom = 400;
char *pchWriteFixed(char *pchOut, double dValue, int nDecimals);

// Text built in place, for the result files: room grows as needed, and
// numbers are written straight into it.
class TextOut {
 public:
  explicit TextOut(std::size_t nExpected) : sText_(nExpected, '\0') {}
  void Text(const char *pchText, std::size_t nLength) {
    Room(nLength);
    std::memcpy(&sText_[nUsed_], pchText, nLength);
    nUsed_ += nLength;
  }
  template <std::size_t nSize>
  void Text(const char (&achText)[nSize]) {
    Text(achText, nSize - 1);
  }
  void Fixed(double dValue, int nDecimals) {
    Room(nFixedRoom);
    nUsed_ = static_cast<std::size_t>(
        pchWriteFixed(&sText_[nUsed_], dValue, nDecimals) - sText_.data());
  }
  std::string Take() {
    sText_.resize(nUsed_);
    return std::move(sText_);
  }

 private:
  void Room(std::size_t nMore) {
    if (sText_.size() - nUsed_ < nMore) {
      sText_.resize(sText_.size() * 2 + nMore);
    }
  }
  std::string sText_;
  std::size_t nUsed_ = 0;
};

// Appends what printf("%g", dValue) prints: six significant digits, trailing
// zeros dropped, the exponent form below 1e-4 and from 1e6 on.
void AppendGeneral(std::string *psOut, double dValue);

// Appends what printf("%hd", nValue) prints.
void AppendShortInt(std::string *psOut, std::int16_t nValue);

// Returns the integer part of |dValue| after rounding it to five significant
// digits (half to even on the exact binary value), as reading the digits of
// "%.4e" gives it, without the text: 5.999999999999999 gives 6, 12.5 gives 12,
// 12.99996 gives 13. Magnitudes that round to 32768 or more give 32767;
// "nan" gives 0.
std::int16_t nRoundToShortFast(double dValue);

}  // namespace kelvaron

#endif  // KELVARON_FORMAT_NUMBER_H_
