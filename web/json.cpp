// The page's answers as JSON text.
#include "json.h"

#include <kelvaron/fixed-text.h>

#include <cmath>
#include <cstdio>

namespace kelvaron_web {

std::string sJson;

// A JSON string literal. The file's bytes need not be UTF-8: a byte that
// starts no valid sequence becomes U+FFFD, so the answer always parses.
void AppendString(std::string *psOut, std::string_view sText) {
  *psOut += '"';
  for (std::size_t n = 0; n < sText.size();) {
    const unsigned char ch = static_cast<unsigned char>(sText[n]);
    if (ch < 0x80) {
      if (ch == '"' || ch == '\\') {
        *psOut += '\\';
        *psOut += static_cast<char>(ch);
      } else if (ch < 0x20 || ch == 0x7f) {
        char szEscape[8];
        std::snprintf(szEscape, sizeof szEscape, "\\u%04x", ch);
        *psOut += szEscape;
      } else {
        *psOut += static_cast<char>(ch);
      }
      ++n;
      continue;
    }
    // The length of a well-formed sequence starting here, or 0.
    std::size_t nLength = ch >= 0xc2 && ch <= 0xdf   ? 2
                          : ch >= 0xe0 && ch <= 0xef ? 3
                          : ch >= 0xf0 && ch <= 0xf4 ? 4
                                                     : 0;
    if (n + nLength > sText.size()) nLength = 0;
    for (std::size_t nAt = 1; nAt < nLength; ++nAt) {
      const unsigned char chNext = static_cast<unsigned char>(sText[n + nAt]);
      bool bGood = (chNext & 0xc0) == 0x80;
      // Overlong forms, surrogates and code points beyond U+10FFFF.
      if (nAt == 1 && ch == 0xe0) bGood = bGood && chNext >= 0xa0;
      if (nAt == 1 && ch == 0xed) bGood = bGood && chNext < 0xa0;
      if (nAt == 1 && ch == 0xf0) bGood = bGood && chNext >= 0x90;
      if (nAt == 1 && ch == 0xf4) bGood = bGood && chNext < 0x90;
      if (!bGood) nLength = 0;
    }
    if (nLength == 0) {
      *psOut += "\xef\xbf\xbd";
      ++n;
    } else {
      psOut->append(sText.data() + n, nLength);
      n += nLength;
    }
  }
  *psOut += '"';
}

// A number that reads back as the same double; JSON has no "nan" or "inf",
// so those are null (the texts beside them say what they are).
void AppendNumber(std::string *psOut, double dValue) {
  if (!std::isfinite(dValue)) {
    *psOut += "null";
    return;
  }
  char szNumber[32];
  std::snprintf(szNumber, sizeof szNumber, "%.17g", dValue);
  *psOut += szNumber;
}

// A member's name; a leading comma goes before it, outside the quotes.
void AppendKey(std::string *psOut, const char *pchKey) {
  if (*pchKey == ',') *psOut += *pchKey++;
  AppendString(psOut, pchKey);
  *psOut += ':';
}

void AppendBool(std::string *psOut, bool bValue) {
  *psOut += bValue ? "true" : "false";
}

std::string sFixed(double dValue, int nDecimals) {
  std::string sText;
  kelvaron::AppendFixed(&sText, dValue, nDecimals);
  return sText;
}

}  // namespace kelvaron_web
