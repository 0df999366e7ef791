// The pieces every picture is written from.
#include "svg-writer.h"

#include <kelvaron/fixed-text.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace svg {

std::string sNum(const char *pchFormat, double dValue) {
  // "%.<n>f", nearly every number of a picture, by the model's own fixed
  // formatter: the same bytes, without printf's parser and its long
  // doubles (slow in the page's WebAssembly).
  if (pchFormat[0] == '%' && pchFormat[1] == '.' && pchFormat[2] >= '0' &&
      pchFormat[2] <= '9' && pchFormat[3] == 'f' && pchFormat[4] == '\0') {
    std::string sText;
    kelvaron::AppendFixed(&sText, dValue, pchFormat[2] - '0');
    return sText;
  }
  char szText[64];
  std::snprintf(szText, sizeof szText, pchFormat, dValue);
  return szText;
}

void Appendf(std::string *ps, const char *pchFormat, ...) {
  char szText[512];
  std::va_list oArgs;
  va_start(oArgs, pchFormat);
  std::va_list oAgain;
  va_copy(oAgain, oArgs);
  const int nLength = std::vsnprintf(szText, sizeof szText, pchFormat, oArgs);
  va_end(oArgs);
  if (nLength < 0) {
    va_end(oAgain);
    return;
  }
  const std::size_t nSize = static_cast<std::size_t>(nLength);
  if (nSize < sizeof szText) {
    ps->append(szText, nSize);
  } else {
    const std::size_t nAt = ps->size();
    ps->resize(nAt + nSize + 1);
    std::vsnprintf(&(*ps)[nAt], nSize + 1, pchFormat, oAgain);
    ps->resize(nAt + nSize);
  }
  va_end(oAgain);
}

std::string sXY(double dX, double dY) {
  std::string sText;
  kelvaron::AppendFixed(&sText, dX, 2);
  sText += ',';
  kelvaron::AppendFixed(&sText, dY, 2);
  return sText;
}

namespace {

const char *const pchReplacement = "\xef\xbf\xbd";  // U+FFFD in UTF-8

// The characters of XML 1.0's Char production (surrogates never arrive
// here: they are not UTF-8).
bool bXmlChar(std::uint32_t nCode) {
  if (nCode < 0x20) return nCode == 0x09 || nCode == 0x0a || nCode == 0x0d;
  return nCode != 0xfffe && nCode != 0xffff;
}

void AppendEscaped(std::string *psOut, std::uint32_t nCode,
                   const std::string &sBytes) {
  switch (nCode) {
    case '&':
      *psOut += "&amp;";
      return;
    case '<':
      *psOut += "&lt;";
      return;
    case '>':
      *psOut += "&gt;";
      return;
    case '"':
      *psOut += "&quot;";
      return;
    case '\'':
      *psOut += "&apos;";
      return;
    default:
      *psOut += bXmlChar(nCode) ? sBytes : pchReplacement;
  }
}

}  // namespace

// A UTF-8 decoder as the WHATWG Encoding Standard gives it, so that a name
// shows here as a browser shows the same bytes in a page: a byte that
// cannot continue the sequence ends it with one U+FFFD and is read again.
std::string sEscape(const std::string &sText) {
  std::string sOut;
  std::string sPending;  // the bytes of the character being read
  std::uint32_t nCode = 0;
  int nNeeded = 0;
  unsigned char chLower = 0x80, chUpper = 0xbf;
  for (std::size_t n = 0; n < sText.size();) {
    const unsigned char ch = static_cast<unsigned char>(sText[n]);
    if (nNeeded == 0) {
      ++n;
      if (ch < 0x80) {
        AppendEscaped(&sOut, ch, std::string(1, static_cast<char>(ch)));
      } else if (ch >= 0xc2 && ch <= 0xf4) {
        nNeeded = ch < 0xe0 ? 1 : ch < 0xf0 ? 2 : 3;
        nCode = ch & (ch < 0xe0 ? 0x1fu : ch < 0xf0 ? 0x0fu : 0x07u);
        if (ch == 0xe0) chLower = 0xa0;  // no overlong forms
        if (ch == 0xed) chUpper = 0x9f;  // no surrogates
        if (ch == 0xf0) chLower = 0x90;
        if (ch == 0xf4) chUpper = 0x8f;  // nothing above U+10FFFF
        sPending.assign(1, static_cast<char>(ch));
      } else {
        sOut += pchReplacement;
      }
      continue;
    }
    const bool bContinues = ch >= chLower && ch <= chUpper;
    chLower = 0x80;
    chUpper = 0xbf;
    if (!bContinues) {
      // Not a continuation here: the sequence so far is one error, and
      // this byte starts afresh.
      nNeeded = 0;
      sOut += pchReplacement;
      continue;
    }
    ++n;
    nCode = (nCode << 6) | (ch & 0x3fu);
    sPending += static_cast<char>(ch);
    if (static_cast<int>(sPending.size()) == nNeeded + 1) {
      AppendEscaped(&sOut, nCode, sPending);
      nNeeded = 0;
    }
  }
  if (nNeeded != 0) sOut += pchReplacement;  // cut at the end
  return sOut;
}

namespace {

const char *const pchStyle =
    "<style>text{font-family:DejaVu Sans,Arial,sans-serif;font-size:13px;"
    "fill:#222}.axis{stroke:#222;stroke-width:1}.grid{stroke:#ddd;"
    "stroke-width:1}.title{font-size:17px;font-weight:bold}</style>\n";

}  // namespace

std::string sHeader(int nWidth, int nHeight) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(nWidth) + "\" height=\"" + std::to_string(nHeight) +
         "\" viewBox=\"0 0 " + std::to_string(nWidth) + " " +
         std::to_string(nHeight) + "\">\n" + pchStyle +
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

std::string sText(double dX, double dY, const std::string &sContent,
                  const char *pchAnchor, const std::string &sExtra) {
  return "<text x=\"" + sNum("%.2f", dX) + "\" y=\"" + sNum("%.2f", dY) +
         "\" text-anchor=\"" + pchAnchor + "\"" + sExtra + ">" +
         sEscape(sContent) + "</text>\n";
}

std::string sLine(double dX0, double dY0, double dX1, double dY1,
                  const char *pchClass) {
  return "<line x1=\"" + sNum("%.2f", dX0) + "\" y1=\"" + sNum("%.2f", dY0) +
         "\" x2=\"" + sNum("%.2f", dX1) + "\" y2=\"" + sNum("%.2f", dY1) +
         "\" class=\"" + pchClass + "\"/>\n";
}

double dFiniteOr0(double dValue) { return std::isfinite(dValue) ? dValue : 0; }

std::string sColour(double dFraction) {
  static const int aanAnchor[][3] = {{68, 1, 84},
                                     {59, 82, 139},
                                     {33, 145, 140},
                                     {94, 201, 98},
                                     {253, 231, 37}};
  dFraction = std::min(1.0, std::max(0.0, dFraction));
  double dPos = dFraction * 4.0;
  int nLow = std::min(3, static_cast<int>(dPos));
  double dT = dPos - nLow;
  char szColour[8];
  int anRgb[3];
  for (int n = 0; n < 3; ++n) {
    anRgb[n] = static_cast<int>(
        std::lround(aanAnchor[nLow][n] +
                    dT * (aanAnchor[nLow + 1][n] - aanAnchor[nLow][n])));
  }
  std::snprintf(szColour, sizeof szColour, "#%02x%02x%02x", anRgb[0], anRgb[1],
                anRgb[2]);
  return szColour;
}

const char *const pchHaloStyle =
    " style=\"fill:white;font-weight:bold;paint-order:stroke;"
    "stroke:#222;stroke-width:3px\"";

// Tick labels without trailing noise: 0.0000001 steps never occur here.
std::string sTick(double dValue, double dStep) {
  if (std::fabs(dValue) < dStep * 1e-9) dValue = 0.0;
  int nDecimals = 0;
  for (double dS = dStep; nDecimals < 6 && std::fabs(dS - std::round(dS)) >
                                               1e-9 * std::max(1.0, dS);
       dS *= 10.0) {
    ++nDecimals;
  }
  char szFormat[16];
  std::snprintf(szFormat, sizeof szFormat, "%%.%df", nDecimals);
  return sNum(szFormat, dValue);
}

}  // namespace svg

std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted) {
  if (!(dHigh > dLow) || !std::isfinite(dLow) || !std::isfinite(dHigh)) {
    double dBase = std::isfinite(dLow) ? dLow : 0.0;
    return {dBase, dBase + 1.0};
  }
  double dRaw = (dHigh - dLow) / std::max(1, nWanted);
  double dPower = std::pow(10.0, std::floor(std::log10(dRaw)));
  double dStep = dPower * 10.0;
  for (double dFactor : {1.0, 2.0, 5.0, 10.0}) {
    if (dPower * dFactor >= dRaw) {
      dStep = dPower * dFactor;
      break;
    }
  }
  std::vector<double> adTicks;
  double dFirst = std::floor(dLow / dStep + 1e-9) * dStep;
  double dLast = std::ceil(dHigh / dStep - 1e-9) * dStep;
  for (int n = 0; dFirst + n * dStep <= dLast + dStep * 1e-9 && n < 100; ++n) {
    adTicks.push_back(dFirst + n * dStep);
  }
  return adTicks;
}
