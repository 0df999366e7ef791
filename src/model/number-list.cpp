// Lists of numbers from a command line: single numbers and ranges
// start:stop:step, separated by commas.
#include <kelvaron/console-text.h>
#include <kelvaron/number-list.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/project-reader.h"

namespace kelvaron {
namespace {

// The result is a view into the caller's text, so it is valid only as long as that text; a text of
// blanks alone comes back empty.
std::string_view Trimmed(std::string_view sText) {
  while (!sText.empty() && IsReaderBlank(sText.front())) sText.remove_prefix(1);
  while (!sText.empty() && IsReaderBlank(sText.back())) sText.remove_suffix(1);
  return sText;
}

// A number, digits with a decimal point, the whole text.
bool bReadNumber(std::string_view sText, double *pd) {
  // The copy gives dReadReal a terminated string: the view ends at a comma or colon, not at a null
  // character.
  const std::string sNumber(Trimmed(sText));
  // An empty item or part, as in "10,,20" or "0::5", is refused here.
  if (sNumber.empty() || sNumber.find('\0') != std::string::npos) return false;
  const char *pchEnd = nullptr;
  *pd = dReadReal(sNumber.c_str(), &pchEnd);
  // The number must use up the whole text, so "30x" fails, as does a value that is infinite or not
  // a number. *pd is written even then.
  return pchEnd == sNumber.c_str() + sNumber.size() && std::isfinite(*pd);
}

bool bInRange(double d, const ListForm &oForm) {
  return (oForm.bLowestIncluded ? d >= oForm.dLowest : d > oForm.dLowest) &&
         d <= oForm.dHighest;
}

// One item of the list, added to *padValue; the error's words, or empty.
std::string sAddItem(std::string_view sItem, const ListForm &oForm,
                     std::vector<double> *padValue) {
  const std::string sShown = "\"" + ConsoleText(sItem) + "\"";
  const std::string sNoList =
      sShown + " is no " + oForm.pchList + ": " + oForm.pchHow;
  std::vector<std::string_view> asParts;
  std::size_t nAt = 0;
  while (true) {
    const std::size_t nColon = sItem.find(':', nAt);
    asParts.push_back(sItem.substr(nAt, nColon - nAt));
    if (nColon == std::string_view::npos) break;
    nAt = nColon + 1;
  }
  double adPart[3] = {0.0, 0.0, 0.0};
  // Two parts, as in "0:90", are refused: a range has no default step.
  if (asParts.size() != 1 && asParts.size() != 3) return sNoList;
  // Start and stop are both held to the form's range, so the numbers generated between them need
  // no check of their own.
  for (std::size_t n = 0; n < asParts.size(); ++n) {
    // The step, the third part, is above 0 whatever the numbers' range.
    if (!bReadNumber(asParts[n], &adPart[n]) ||
        !(n == 2 ? adPart[n] > 0.0 : bInRange(adPart[n], oForm))) {
      return sNoList + oForm.pchEach;
    }
  }
  if (asParts.size() == 1) {
    padValue->push_back(adPart[0]);
  } else {
    const double dStart = adPart[0], dStop = adPart[1], dStep = adPart[2];
    if (dStop < dStart) {
      return sShown +
             " runs downwards: write start:stop:step with the start "
             "at or below the stop";
    }
    // The stop counts when the steps reach it but for rounding.
    const double dSteps = std::floor((dStop - dStart) / dStep + 1e-9);
    // N steps give N + 1 numbers, hence ">=". Comparing as doubles, before the cast to int, keeps
    // a huge quotient from a tiny step out of the cast and the loop.
    if (dSteps >= static_cast<double>(oForm.nMost)) {
      return sShown + " gives more than " + std::to_string(oForm.nMost) + " " +
             oForm.pchPlural + ": take a larger step";
    }
    for (int n = 0; n <= static_cast<int>(dSteps); ++n) {
      // Each number is computed from the start, so rounding does not add up; fmin keeps the last
      // from passing the stop. 0:10:4 gives 0, 4, 8.
      padValue->push_back(std::fmin(dStart + n * dStep, dStop));
    }
  }
  // The vector also holds the earlier items' numbers, so this limits the whole list.
  if (padValue->size() > oForm.nMost) {
    return "the list gives more than " + std::to_string(oForm.nMost) + " " +
           oForm.pchPlural + ": list fewer";
  }
  return "";
}

}  // namespace

NumberList ParseNumberList(std::string_view sList, const ListForm &oForm) {
  NumberList oList;
  if (Trimmed(sList).empty()) {
    oList.sError = std::string(oForm.pchNone) + ": " + oForm.pchHow;
    return oList;
  }
  // Items keep their order and duplicates. The first error ends the walk, and a trailing comma
  // leaves an empty last item, which is an error.
  std::size_t nAt = 0;
  while (oList.sError.empty()) {
    const std::size_t nComma = sList.find(',', nAt);
    oList.sError =
        sAddItem(sList.substr(nAt, nComma - nAt), oForm, &oList.adValue);
    if (nComma == std::string_view::npos) break;
    nAt = nComma + 1;
  }
  // A failed list hands back no numbers, not those read before the error.
  if (!oList.sError.empty()) oList.adValue.clear();
  return oList;
}

NumberList ParseHeelList(std::string_view sList) {
  static const ListForm oForm = {
      "no heel angles given",
      "heel list",
      "write a heel angle in degrees (30), angles separated by commas "
      "(0,10,20) or start:stop:step (0:90:5)",
      ", each a number of degrees from 0 to 180, a step above 0",
      "angles",
      0.0,
      true,
      180.0,
      1000};
  return ParseNumberList(sList, oForm);
}

}  // namespace kelvaron
