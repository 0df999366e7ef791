// Text helpers of the project diagnosis.
#include "diagnosis/diagnose-text.h"

#include <kelvaron/console-text.h>

#include <cstdio>

#include "model/appendf.h"

namespace kelvaron {

std::string_view TrimBlanks(std::string_view sText) {
  while (!sText.empty() && IsReaderBlank(sText.front())) sText.remove_prefix(1);
  while (!sText.empty() && IsReaderBlank(sText.back())) sText.remove_suffix(1);
  return sText;
}

std::string PlainText(std::string_view sText, std::size_t nMax) {
  std::string sOut;
  std::size_t nShown = 0;
  for (std::size_t n = 0; n < sText.size(); ++n) {
    const unsigned char ch = static_cast<unsigned char>(sText[n]);
    // A UTF-8 sequence counts as one character and is never split.
    const bool bContinuation = (ch & 0xC0u) == 0x80u;
    // A control byte takes the room of its escape, "\t" or "\xNN".
    const std::size_t nWidth = bContinuation               ? 0
                               : ch == '\t'                ? 2
                               : ch < 0x20u || ch == 0x7Fu ? 4
                                                           : 1;
    if (nWidth > 0 && nShown + nWidth > nMax) {
      sOut += "...";
      return sOut;
    }
    if (ch == '\t') {
      sOut += "\\t";
    } else {
      AppendConsoleText(&sOut, sText.substr(n, 1));
    }
    nShown += nWidth;
  }
  return sOut;
}

std::string Number(double dValue, int nDigits) {
  std::string sOut;
  AppendFormat(&sOut, "%.*g", nDigits, dValue);
  return sOut;
}

// Cut at 63 characters: a number beyond any yacht still fits its line.
std::string Fixed(double dValue, int nDecimals) {
  char szText[64];
  std::snprintf(szText, sizeof szText, "%.*f", nDecimals, dValue);
  return szText;
}

// The reader reads a line's text up to its terminator: a copy gives it one.
std::size_t NumberLength(std::string_view sText) {
  const std::string sLine(sText);
  const char *pchEnd = sLine.c_str();
  (void)dReadReal(sLine.c_str(), &pchEnd);
  return static_cast<std::size_t>(pchEnd - sLine.c_str());
}

std::size_t IntegerLength(std::string_view sText, std::size_t *pnDigits) {
  const std::string sLine(sText);
  const char *pchEnd = sLine.c_str();
  (void)nReadInteger(sLine.c_str(), &pchEnd);
  const std::size_t nLength = static_cast<std::size_t>(pchEnd - sLine.c_str());
  std::size_t nDigits = 0;
  for (std::size_t n = 0; n < nLength; ++n) {
    if (sLine[n] >= '0' && sLine[n] <= '9') ++nDigits;
  }
  *pnDigits = nDigits;
  return nLength;
}

}  // namespace kelvaron
