// The values the reader took: each with its line, as read and in metric
// units, what its text says beyond the number the reader takes, and keys
// given more than once.
#include <kelvaron/kelvaron.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "diagnosis/keys.h"
#include "model/project-reader.h"

namespace kelvaron {
namespace {

// The most bytes of a name that are kept; CheckValueTexts measures names against it.
constexpr std::size_t nNameLength = nProjectNameSize - 1;

// The words for a value that reads as 0, which means not given.
std::string WriteInstead(const Diagnoser &oD, const Field &oField) {
  return std::string(Meaning(oField)) +
         (oD.Units(oField).empty() ? "" : " " + oD.Units(oField));
}

// Tells what is wrong with the text of a real value, or returns an empty string when it is a plain
// number. An empty text and one with no number at its start end the check at once. The later tests
// need the number's length, and what they find is gathered in one text.
std::string RealTextProblem(const Diagnoser &oD, const TracedKey &oKey,
                            std::string_view sText) {
  const Field &oField = *oKey.pField;
  const std::string sKey = oField.pchKey;
  const std::string sShown = PlainText(sText, 20);
  if (sText.empty()) {
    return sKey + " has no value after \"=\" and reads as 0, which means " +
           "not given: write " + WriteInstead(oD, oField) + ".";
  }
  const std::size_t nLength = NumberLength(sText);
  if (nLength == 0) {
    return "\"" + sShown +
           "\" is not a number (the reader takes digits with a decimal "
           "point only), so " +
           sKey + " reads as 0, which means not given: write " +
           WriteInstead(oD, oField) + ", in digits.";
  }
  // Tells a written zero from a number that was lost. Only digits before the exponent count, so
  // "0e5" is a true zero, while "1e-999" stored as 0 is reported as out of range.
  bool bNonZero = false;
  for (char ch : sText.substr(0, nLength)) {
    if (ch == 'e' || ch == 'E') break;
    if (ch >= '1' && ch <= '9') bNonZero = true;
  }
  std::string sProblem;
  if (bNonZero && oKey.dValue == 0.0) {
    sProblem = "\"" + sShown +
               "\" is beyond the range of a number and reads as 0, which "
               "means not given: write " +
               WriteInstead(oD, oField) + ".";
  }
  const std::string_view sRest = TrimBlanks(sText.substr(nLength));
  if (!sRest.empty()) {
    // A comma followed by a digit is taken for a decimal comma: "10,5" is read as 10, and the text
    // proposes "10.5". In "10, about" no digit follows, so it gets the general advice below.
    const bool bComma = sRest.size() > 1 && sRest[0] == ',' &&
                        sRest[1] >= '0' && sRest[1] <= '9';
    if (bComma) {
      sProblem += "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
                  ": the reader stops at the comma; write " +
                  std::string(TrimBlanks(sText.substr(0, nLength))) + "." +
                  PlainText(sRest.substr(1), 12) + " with a decimal point.";
    } else {
      // The reader stops at a remark as at any other text; this only chooses which advice to give.
      const bool bRemark =
          sRest[0] == ';' || sRest[0] == '#' || sRest.rfind("//", 0) == 0;
      sProblem += "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
                  ": the reader stops at \"" + PlainText(sRest, 12) +
                  (bRemark ? "\"; write the number alone, and a remark on "
                             "a line of its own that starts with \";\"."
                           : "\"; write the number alone (InputUnits "
                             "decides the units).");
    }
  }
  return sProblem;
}

// The counterpart for identifiers. It can return two findings in one text, one for the size and
// one for what follows the digits.
std::string IntegerTextProblem(const TracedKey &oKey, std::string_view sText) {
  const std::string sKey = oKey.pField->pchKey;
  std::size_t nDigits = 0;
  const std::size_t nLength = IntegerLength(sText, &nDigits);
  // Adds up the digits, which are the last nDigits of the nLength characters, so a sign in front
  // is left out. A double is used because a long row of digits would overflow an integer, while
  // here it just grows far past the limit.
  double dMagnitude = 0.0;
  for (char ch : sText.substr(nLength - nDigits, nDigits)) {
    dMagnitude = dMagnitude * 10.0 + (ch - '0');
  }
  const std::string sShown = PlainText(sText, 20);
  if (nDigits == 0) {
    return "\"" + sShown + "\" is not a whole number, so " + sKey +
           " reads as " + Number(oKey.dValue) +
           ": write the identifier as a whole number.";
  }
  std::string sProblem;
  if (dMagnitude > 32767.0) {
    sProblem = "\"" + sShown + "\" is read as " + Number(oKey.dValue) +
               ": an identifier is kept in 16 bits (-32768 to 32767); "
               "write a smaller one.";
  }
  // Anything left after the digits is reported even if the number is fine: "12.5" has a whole
  // number of length 2 in a text of 4 characters.
  if (nLength < sText.size()) {
    sProblem += std::string(sProblem.empty() ? "" : " ") + "\"" + sShown +
                "\" is read as " + Number(oKey.dValue) +
                ": an identifier is a whole number; write it alone.";
  }
  return sProblem;
}

}  // namespace

// Lists the values that were read, in file order. A first pass counts how often each field is
// given, because the second must know when it has reached a field's last value.
void CollectValues(Diagnoser &oD) {
  // A key's first values are listed, and its last, the one read.
  auto FieldIndex = [](const Field *pField) {
    return static_cast<std::size_t>(pField - aoFields);
  };
  const std::size_t nFields = static_cast<std::size_t>(nFieldCount);
  std::vector<std::size_t> anGiven(nFields, 0);
  for (const TracedKey &oKey : oD.oTrace.aoKeys) {
    if (oKey.bHasValue) ++anGiven[FieldIndex(oKey.pField)];
  }
  std::vector<std::size_t> anSeen(nFields, 0);
  for (const TracedKey &oKey : oD.oTrace.aoKeys) {
    if (!oKey.bHasValue) continue;
    const Field &oField = *oKey.pField;
    const std::size_t nGiven = anGiven[FieldIndex(&oField)];
    const std::size_t nSeen = ++anSeen[FieldIndex(&oField)];
    // Leaves out the middle of a long run of repeats. If nListedPerKind were 3, a key given six
    // times would be listed for its first, second, third and sixth value.
    if (nSeen > nListedPerKind && nSeen < nGiven) continue;
    ReadValue oValue;
    oValue.sKey = oField.pchKey;
    oValue.sSection = SectionWord(oField.nSection);
    oValue.nLine = oKey.nLine;
    std::string_view sText = oKey.sValue;
    if (oField.nKind == FieldKind::kName) {
      // A name can carry the end of its line with it, so it is cut there before the blanks are
      // trimmed.
      sText = sText.substr(0, sText.find('\n'));
    }
    oValue.sText = std::string(TrimBlanks(sText));
    oValue.bNumber =
        oField.nKind == FieldKind::kReal || oField.nKind == FieldKind::kInteger;
    oValue.dValue = oValue.bNumber ? oKey.dValue : 0.0;
    oValue.dMetric = oValue.dValue;
    if (oField.nKind == FieldKind::kReal) {
      // The model's own conversion, one field at a time.
      Project oOne;
      // The unit flag has to be copied along with the value. Otherwise ToMetric would convert by
      // the flag of a fresh Project and not by the file's.
      oOne.nInputMetric = oD.oRead.nInputMetric;
      *oField.fnReal(&oOne) = oKey.dValue;
      oValue.dMetric = dRealOf(oField, ToMetric(oOne));
    }
    oValue.sUnit = UnitOf(oField.nUnit, oD.bMetric);
    oValue.sMetricUnit = UnitOf(oField.nUnit, true);
    // The last of the first values listed carries the number left out: six values with a limit of
    // 3 give 6 - 3 - 1 = 2. With only one value beyond the limit nothing is left out, since that
    // one is the last.
    if (nSeen == nListedPerKind && nGiven > nListedPerKind + 1) {
      oValue.nMoreOfKey = nGiven - nListedPerKind - 1;
    }
    oD.oOut.aoValues.push_back(std::move(oValue));
  }
}

// Picks the check that suits the field's kind, then looks for text after a second "=" in the same
// piece. Both findings go into one problem, so a traced key gets at most one from here.
void CheckValueTexts(Diagnoser &oD) {
  for (std::size_t nKey = 0; nKey < oD.oTrace.aoKeys.size(); ++nKey) {
    const TracedKey &oKey = oD.oTrace.aoKeys[nKey];
    // A remark read as keys is named once, as a remark.
    if (!oKey.bHasValue || oD.abRemarkKeys[nKey]) continue;
    const Field &oField = *oKey.pField;
    const std::string sKey = oField.pchKey;
    std::string sProblem;
    const std::string_view sText = TrimBlanks(oKey.sValue);
    if (oField.nKind == FieldKind::kReal) {
      sProblem = RealTextProblem(oD, oKey, sText);
    } else if (oField.nKind == FieldKind::kInteger) {
      sProblem = IntegerTextProblem(oKey, sText);
    } else if (oField.nKind == FieldKind::kName) {
      const std::string_view sName =
          std::string_view(oKey.sValue).substr(0, oKey.sValue.find('\n'));
      // The reader's own cut, which leaves out a character it would split.
      const std::size_t nKept =
          nNameCut(sName.data(), sName.size(), nNameLength);
      // A cut at exactly the limit splits no character, so bytes can be spoken of as characters
      // cut off. Otherwise the cut falls short: with a limit of 39, a two-byte character on bytes
      // 39 and 40 is dropped whole and nKept is 38.
      if (sName.size() > nNameLength && nKept == nNameLength) {
        sProblem = "the name has " + std::to_string(sName.size()) +
                   " characters and is cut to its first " +
                   std::to_string(nNameLength) + " (\"" +
                   PlainText(sName.substr(0, nNameLength), 39) +
                   "\"): shorten it.";
      } else if (sName.size() > nNameLength) {
        sProblem = "the name has " + std::to_string(sName.size()) +
                   " bytes and is cut to its first " + std::to_string(nKept) +
                   " (\"" + PlainText(sName.substr(0, nKept), 39) +
                   "\"), leaving out the UTF-8 character that byte " +
                   std::to_string(nNameLength) + " would split: shorten it.";
      }
    }
    // Units keys are left out because the reader searches their whole line, so text after another
    // "=" is not ignored there.
    if (oField.nKind != FieldKind::kUnits) {
      std::string_view sAfter = SplitPiece(oD.PieceOf(oKey).sText).sAfter;
      // Strips "=" signs and blanks first, so that a line merely ending in them is not reported as
      // having a second value.
      while (!sAfter.empty() &&
             (sAfter.front() == '=' || IsReaderBlank(sAfter.front()))) {
        sAfter.remove_prefix(1);
      }
      if (!sAfter.empty()) {
        sProblem += std::string(sProblem.empty() ? "" : " ") +
                    "The value ends at the next \"=\", and the reader "
                    "ignores the rest (\"" +
                    PlainText(sAfter, 20) +
                    "\"): write one key a line, Key=value.";
      }
    }
    if (!sProblem.empty()) {
      oD.Add(oField.nSection, sKey, oKey.nLine, sProblem);
    }
  }
}

// Groups the keys by field and reports each field given more than once, at the line of its last
// value. The problems come in the order of the field table and not in that of the file.
void CheckRepeats(Diagnoser &oD) {
  // The keys given a value, by field, in one pass over the file's keys.
  std::vector<std::vector<const TracedKey *>> aapKeysOf(
      static_cast<std::size_t>(nFieldCount));
  // The built-in "<" gives no dependable answer for pointers into different arrays, but std::less
  // orders them all. Keys whose field lies outside aoFields are skipped before the subtraction
  // below, which is defined only within one array.
  const std::less<const Field *> fnBefore;
  for (const TracedKey &oKey : oD.oTrace.aoKeys) {
    if (!oKey.bHasValue || fnBefore(oKey.pField, aoFields) ||
        !fnBefore(oKey.pField, aoFields + nFieldCount)) {
      continue;
    }
    aapKeysOf[static_cast<std::size_t>(oKey.pField - aoFields)].push_back(
        &oKey);
  }
  for (int nField = 0; nField < nFieldCount; ++nField) {
    const Field &oField = aoFields[nField];
    const std::vector<const TracedKey *> &apKeys =
        aapKeysOf[static_cast<std::size_t>(nField)];
    if (apKeys.size() < 2) continue;
    // Many lines are named by the first few and the last.
    std::string sLines;
    for (std::size_t n = 0; n < apKeys.size(); ++n) {
      if (apKeys.size() > 6 && n >= 4 && n + 1 < apKeys.size()) {
        if (n == 4) sLines += ", ...";
        continue;
      }
      if (n > 0) sLines += n + 1 == apKeys.size() ? " and " : ", ";
      sLines += std::to_string(apKeys[n]->nLine);
    }
    // Each later value replaces the one before, so the last is what the run uses, and the text
    // shows it as stored for numbers and as written for the rest.
    const TracedKey &oLast = *apKeys.back();
    std::string sLast =
        oField.nKind == FieldKind::kReal || oField.nKind == FieldKind::kInteger
            ? Number(oLast.dValue)
            : "\"" + PlainText(TrimBlanks(oLast.sValue), 20) + "\"";
    oD.Add(oField.nSection, oField.pchKey, oLast.nLine,
           std::string(oField.pchKey) + " is given " +
               std::to_string(apKeys.size()) + " times in " +
               pchSectionName(oField.nSection) + " (lines " + sLines +
               "); the last, " + sLast +
               ", is the one read: keep one and delete the others.");
  }
}

}  // namespace kelvaron
