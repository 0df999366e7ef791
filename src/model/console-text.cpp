// Text from a file or the command line made safe to echo on a terminal.
#include <kelvaron/console-text.h>

namespace kelvaron {

void AppendConsoleText(std::string *psOut, std::string_view sText) {
  static const char achHex[] = "0123456789ABCDEF";
  for (const char chByte : sText) {
    const unsigned char ch = static_cast<unsigned char>(chByte);
    if (ch < 0x20u || ch == 0x7Fu) {
      *psOut += "\\x";
      *psOut += achHex[ch >> 4];
      *psOut += achHex[ch & 0x0Fu];
    } else {
      *psOut += chByte;
    }
  }
}

std::string ConsoleText(std::string_view sText) {
  std::string sOut;
  sOut.reserve(sText.size());
  AppendConsoleText(&sOut, sText);
  return sOut;
}

}  // namespace kelvaron
