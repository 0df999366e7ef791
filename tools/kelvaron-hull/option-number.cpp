// The numbers of kelvaron-hull's options: read whole, or why not.
#include "option-number.h"

#include <cmath>
#include <cstdlib>

namespace kelvaron {

bool bOptionNumber(const std::string &sText, double *pd) {
  char *pchEnd = nullptr;
  *pd = std::strtod(sText.c_str(), &pchEnd);
  // strtod stops at the first character it cannot use, so "3.5m" ends short of the string's end
  // and fails. An empty text needs its own test, and isfinite turns away "inf", "nan" and
  // overflow.
  return !sText.empty() && pchEnd == sText.c_str() + sText.size() &&
         std::isfinite(*pd);
}

std::string sNotANumber(const std::string &sText) {
  if (sText.empty()) return ": a number must follow";
  std::string sPoint = sText;
  for (char &ch : sPoint) ch = ch == ',' ? '.' : ch;
  double d = 0.0;
  // Only a text that the swap makes a whole number gets the advice: "3,5" suggests 3.5, "1,2,3"
  // does not.
  if (sPoint != sText && bOptionNumber(sPoint, &d)) {
    return ": \"" + sText + "\" is not a number: write " + sPoint +
           " with a decimal point";
  }
  return ": \"" + sText + "\" is not a number";
}

}  // namespace kelvaron
