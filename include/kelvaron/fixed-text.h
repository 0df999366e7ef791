// Numbers at a fixed count of decimals, byte for byte as printf("%.*f")
// prints them in the C locale, without the C library's format parser: the
// result files, the pictures and the page write their figures with it.
//   std::string s;
//   kelvaron::AppendFixed(&s, 2.675, 2);  // "2.67": the double lies below
#ifndef KELVARON_FIXED_TEXT_H_
#define KELVARON_FIXED_TEXT_H_

#include <string>

namespace kelvaron {

// Appends what printf("%.<nDecimals>f", dValue) prints in the C locale,
// "nan", "-nan", "inf" and "-inf" included. nDecimals 0 to 17.
void AppendFixed(std::string *psOut, double dValue, int nDecimals);

}  // namespace kelvaron

#endif  // KELVARON_FIXED_TEXT_H_
