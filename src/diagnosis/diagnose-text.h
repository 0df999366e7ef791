// Text helpers of the project diagnosis: file text made fit for one console
// line, numbers as a designer reads them, and how much of a text the reader
// takes as a number.
#ifndef KELVARON_DIAGNOSE_TEXT_H_
#define KELVARON_DIAGNOSE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "model/project-reader.h"  // IsReaderBlank

namespace kelvaron {

// sText without the reader's blanks at either end.
std::string_view TrimBlanks(std::string_view sText);

// sText as it can stand in a console line: a tab as "\t", other control
// bytes as "\xNN", cut with "..." where more would take more than nMax
// characters on the terminal (an escape takes as many as it prints; a
// UTF-8 sequence one, and it is never split), so that no file can break
// the layout.
std::string PlainText(std::string_view sText, std::size_t nMax);

// dValue with up to nDigits significant digits, as "%.<nDigits>g" prints it.
std::string Number(double dValue, int nDigits = 6);

// dValue with nDecimals decimals, as "%.<nDecimals>f" prints it.
std::string Fixed(double dValue, int nDecimals);

// How much of sText the reader takes as a decimal number (dReadReal's own
// rules): 0 when it finds no digit (the value then reads as 0).
std::size_t NumberLength(std::string_view sText);

// How much of sText the reader takes as a whole number (nReadInteger's
// rules), and in *pnDigits how many digits that holds.
std::size_t IntegerLength(std::string_view sText, std::size_t *pnDigits);

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSE_TEXT_H_
