// The hull check's rules as Python explains them (see hull-ranges.h: to be
// taken from the model's table of hull rules once it publishes one).
#include "hull-ranges.h"

#include <cmath>
#include <cstring>

namespace kelvaron_python {
namespace {

// The console message without its line ends, indentation and label.
std::string PlainMessage(const std::string &sMessage) {
  std::string sText = sMessage;
  std::size_t nFirst = sText.find_first_not_of("\n -");
  sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
  for (const char *pchLabel : {"ERROR:", "WARNING:"}) {
    if (sText.rfind(pchLabel, 0) == 0) {
      nFirst = sText.find_first_not_of(' ', std::strlen(pchLabel));
      sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
    }
  }
  while (!sText.empty() && (sText.back() == '\n' || sText.back() == ' ')) {
    sText.pop_back();
  }
  return sText;
}

}  // namespace

CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage) {
  static const struct {
    std::int16_t nCode;
    const char *pchKey;
  } aoKeys[] = {{1, "Lwl"},
                {2, "Loa"},
                {3, "Bwl"},
                {4, "Boa"},
                {5, "Tc"},
                {6, "T"},
                {8, "Aw"},
                {11, "DisplV"},
                {100, "Bwl"},
                {101, "Tc"},
                {102, "DisplV"},
                {200, "LCB"},
                {201, "Cp"},
                {300, "Loa"},
                {301, "Boa"},
                {302, "T"},
                {400, "WaterDensity"}};
  CodeMeaning oMeaning{"", ""};
  for (const auto &oKey : aoKeys) {
    if (oKey.nCode == nCode) oMeaning.pchKey = oKey.pchKey;
  }
  oMeaning.sText = PlainMessage(sMessage);
  if (nCode >= 1 && nCode <= 11) {
    oMeaning.sText = std::string(oMeaning.pchKey) +
                     " is not given (missing or 0) in [HULL_DATA]";
  } else if (nCode == 302) {
    oMeaning.sText = "T is not below Tc: no keel below the canoe body";
  }
  return oMeaning;
}

std::vector<HullRange> HullRanges(const kelvaron::HD &oHD) {
  auto Range = [](const char *pchName, double dValue, double dLow, double dHigh,
                  const char *pchKey) {
    HullRange oHull;
    kelvaron::RangeValue &oRange = oHull.oRange;
    oRange.sName = pchName;
    oRange.dValue = dValue;
    oRange.dLow = dLow;
    oRange.dHigh = dHigh;
    oRange.bInRange = dValue >= dLow && dValue <= dHigh;  // false for "nan"
    oHull.pchKey = pchKey;
    return oHull;
  };
  // The ratios as the hull check forms them, each with the key to change.
  return {Range("Lwl/Bwl", oHD.dLwl / oHD.dBwl, 2.76, 5.0, "Bwl"),
          Range("Bwl/Tc", oHD.dBwl / oHD.dTc, 2.46, 19.32, "Tc"),
          Range("Lwl/vol^(1/3)", oHD.dLwl / std::cbrt(oHD.dDisplV), 4.34, 8.5,
                "DisplV"),
          Range("Cp", oHD.dCp, 0.52, 0.60, "Cp"),
          Range("LCB", oHD.dLcb, -6.0, 0.0, "LCB")};
}

}  // namespace kelvaron_python
