// Text from a file or the command line made safe to echo on a terminal.
#ifndef KELVARON_CONSOLE_TEXT_H_
#define KELVARON_CONSOLE_TEXT_H_

#include <string>
#include <string_view>

namespace kelvaron {

// Appends sText to *psOut with each control byte (0x00 to 0x1F and 0x7F) as
// "\x" and two upper-case hex digits and every other byte as it is, so that
// a file name holding ESC or BEL cannot retitle, recolour or clear the
// user's terminal.
void AppendConsoleText(std::string *psOut, std::string_view sText);

// sText so escaped.
std::string ConsoleText(std::string_view sText);

}  // namespace kelvaron

#endif  // KELVARON_CONSOLE_TEXT_H_
