// Text made safe to echo on a terminal: every byte value once.
#include <gtest/gtest.h>
#include <kelvaron/console-text.h>

#include <string>

namespace {

// The control bytes 0x00 to 0x1F and DEL as "\x" and two upper-case hex
// digits, written out by hand for the bytes a terminal acts on; every other
// byte, UTF-8 or not, as it is.
TEST(ConsoleTextTest, ControlBytesAreEscapedAndEveryOtherByteKept) {
  const struct {
    unsigned char chByte;
    const char *pchShown;
  } aoCases[] = {
      {0x00, "\\x00"}, {0x07, "\\x07"}, {0x08, "\\x08"}, {0x09, "\\x09"},
      {0x0A, "\\x0A"}, {0x0D, "\\x0D"}, {0x1B, "\\x1B"}, {0x1F, "\\x1F"},
      {0x7F, "\\x7F"}, {0x20, " "},     {0x41, "A"},     {0x7E, "~"},
      {0x80, "\x80"},  {0x9B, "\x9B"},  {0xC3, "\xC3"},  {0xFF, "\xFF"},
  };
  for (const auto &oCase : aoCases) {
    EXPECT_EQ(
        kelvaron::ConsoleText(std::string(1, static_cast<char>(oCase.chByte))),
        oCase.pchShown)
        << static_cast<unsigned>(oCase.chByte);
  }
  for (unsigned nByte = 0; nByte < 256; ++nByte) {
    const std::string sShown =
        kelvaron::ConsoleText(std::string(1, static_cast<char>(nByte)));
    const bool bControl = nByte < 0x20u || nByte == 0x7Fu;
    EXPECT_EQ(sShown.size(), bControl ? 4u : 1u) << nByte;
  }
  EXPECT_EQ(kelvaron::ConsoleText("Sloop \xC3\xA9t\xE9\x1B[2J"),
            "Sloop \xC3\xA9t\xE9\\x1B[2J");
  std::string sAppended = "'";
  kelvaron::AppendConsoleText(&sAppended, "a\tb");
  EXPECT_EQ(sAppended, "'a\\x09b");
}

}  // namespace
