// Text helpers of the project diagnosis: file text made fit for one console
// line, numbers as a designer reads them, and the reader's number syntax.
#ifndef KELVARON_DIAGNOSE_TEXT_H_
#define KELVARON_DIAGNOSE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaron {

// The reader's blanks: space, tab, line feed, vertical tab, form feed, CR.
bool IsReaderBlank(char ch);

// sText without the reader's blanks at either end.
std::string_view TrimBlanks(std::string_view sText);

// sText as it can stand in a console line: a tab as "\t", other control
// bytes as "\xNN", cut after nMax characters with "..." (never inside a
// UTF-8 sequence), so that no file can break the layout.
std::string PlainText(std::string_view sText, std::size_t nMax);

// dValue with up to nDigits significant digits, as "%.<nDigits>g" prints it.
std::string Number(double dValue, int nDigits = 6);

// How much of sText the reader takes as a decimal number: leading blanks,
// sign, digits with one decimal point, an exponent only when digits follow
// it. 0 when it finds no digit (the value then reads as 0).
std::size_t NumberLength(std::string_view sText);

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSE_TEXT_H_
