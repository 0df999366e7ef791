// Project file reader: the format's rules, one small file per case.
#include "stages/read-prj.h"

#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>

#include <functional>
#include <string>

#include "model/project-reader.h"
#include "test_util.h"

namespace {

// Runs the reader on real files. WriteFile and ReadProject are given the same bare file name, so
// both must work in the same current directory.
class ReadPrjTest : public TempDirTest {
 protected:
  // Reads sContent as a project file into a freshly initialised record.
  void Read(const std::string &sContent) {
    WriteFile("case.kvp", sContent);
    // The start values must be set before each read: a line that sets nothing leaves its field
    // alone, and oProject is shared by the cases of a loop, so a value from the case before would
    // otherwise pass for one just read.
    InitProject(&oProject.oPD);
    ReadProject(&oProject.oPD, "case.kvp");
  }
  ProjectRecord oProject;
};

// One row of the table below: a whole project file, and the one field of the record to look at
// after reading it. A function picks the field, so that fields of the PD and of its parts, real or
// integer, fit the same table.
struct RealCase {
  const char *pchLabel;
  std::string sContent;
  std::function<double(const PD &)> fnField;
  double dExpected;
};

// These accessors all return double, so that integer fields such as nHullId compare in the same
// way as the real ones; a 16-bit value such as -32768 converts to double exactly.
double Lwl(const PD &oPD) { return oPD.pHD->dLwl; }
double Loa(const PD &oPD) { return oPD.pHD->dLoa; }
double Tc(const PD &oPD) { return oPD.pHD->dTc; }
double T(const PD &oPD) { return oPD.pHD->dT; }
double Heel(const PD &oPD) { return oPD.dHeelAngle; }
double HullId(const PD &oPD) { return oPD.pHD->nHullId; }
double KeelArea(const PD &oPD) { return oPD.pKD->dWettedArea; }
double RudderArea(const PD &oPD) { return oPD.pRuD->dWettedArea; }
double HullArea(const PD &oPD) { return oPD.pHD->dWettedArea; }
double Mass(const PD &oPD) { return oPD.pHD->dDisplMass; }
double InputMetric(const PD &oPD) { return oPD.nInputMetric; }
double OutputMetric(const PD &oPD) { return oPD.nOutputMetric; }

// A key is searched for inside the text before the first =, which is why "my Lwl" counts as Lwl; T
// alone is matched with its =, or Tc would set it too. Where a line names two sections the table's
// order decides, not the place in the line: [HULL_DATA] beats [SYSTEM] though it stands first. An
// empty value before a line end reads as 0, but with nothing at all after the = the field keeps
// its value.
TEST_F(ReadPrjTest, NumericFieldsFollowTheFormatRules) {
  const std::string sHull = "[HULL_DATA]\n";
  // 121 x's and "Lwl=7" make 126 characters, where the first piece of an overlong line has to end
  // for both values to be read; "Loa=3" then starts the second piece. In one piece the 3 would lie
  // behind a second =, where a value has already ended.
  const std::string sLong = std::string(121, 'x') + "Lwl=7" + "Loa=3\n";
  // Expected values are the numbers as written in each case, or 0 where the
  // rule says the line changes nothing. 70000 - 65536 = 4464; 32768 wraps to
  // -32768; 123456789012345678901234567890 mod 65536 = 2770.
  const RealCase aoCases[] = {
      {"comment line", sHull + ";Lwl=5\n", Lwl, 0.0},
      {"line before any section", "Lwl=5\n" + sHull, Lwl, 0.0},
      {"section name inside a line", "x [HULL_DATA] y\nLwl=5\n", Lwl, 5.0},
      {"later section name in table order wins",
       "[HULL_DATA] [SYSTEM]\nLwl=5\n", Lwl, 5.0},
      {"section line is also a key line", "[HULL_DATA] Lwl=5\n", Lwl, 5.0},
      {"key by substring", sHull + "  my Lwl=5\n", Lwl, 5.0},
      {"Tc sets Tc", sHull + "Tc=0.4\n", Tc, 0.4},
      {"Tc does not set T", sHull + "Tc=0.4\n", T, 0.0},
      {"T= sets T", sHull + "T=1.6\n", T, 1.6},
      {"T with blanks is no key", sHull + "T = 1.6\n", T, 0.0},
      {"blanks around =", sHull + "Lwl = 9.5\n", Lwl, 9.5},
      {"leading = passed over", sHull + "==Lwl==9.5\n", Lwl, 9.5},
      {"empty value reads 0", sHull + "Lwl=5\nLwl=\n", Lwl, 0.0},
      {"key without = leaves field", sHull + "Lwl=5\nLwl 6\n", Lwl, 5.0},
      {"= at end of file leaves field", sHull + "Lwl=5\nLwl=", Lwl, 5.0},
      {"trailing text ignored", sHull + "Lwl=9.5 m\n", Lwl, 9.5},
      {"sign and exponent", sHull + "Lwl=-.5e1x\n", Lwl, -5.0},
      {"plus sign", sHull + "Lwl=+2\n", Lwl, 2.0},
      {"exponent without digits", sHull + "Lwl=2e\n", Lwl, 2.0},
      {"not a number", sHull + "Lwl=abc\n", Lwl, 0.0},
      {"nan is not a number", sHull + "Lwl=nan\n", Lwl, 0.0},
      {"inf is not a number", sHull + "Lwl=inf\n", Lwl, 0.0},
      {"hexadecimal reads its 0", sHull + "Lwl=0x10\n", Lwl, 0.0},
      {"too large reads 0", sHull + "Lwl=1e999\n", Lwl, 0.0},
      {"too small reads 0", sHull + "Lwl=1e-999\n", Lwl, 0.0},
      {"16-bit wrap", sHull + "HullId=70000\n", HullId, 4464.0},
      {"16-bit wrap to negative", sHull + "HullId=32768\n", HullId, -32768.0},
      {"negative integer", sHull + "HullId=-7\n", HullId, -7.0},
      {"integer of many digits",
       sHull + "HullId=123456789012345678901234567890\n", HullId, 2770.0},
      {"integer stops at the point", sHull + "HullId=12.7\n", HullId, 12.0},
      {"key in the wrong section", "[KEEL_DATA]\nLwl=5\n", Lwl, 0.0},
      {"key given twice", sHull + "Lwl=5\nLwl=6\n", Lwl, 6.0},
      {"long line: first piece", sHull + sLong, Lwl, 7.0},
      {"long line: second piece", sHull + sLong, Loa, 3.0},
      {"CRLF line", sHull + "Lwl=5\r\nLoa=6\r\n", Loa, 6.0},
      {"CR before end of file", sHull + "Lwl=5\r", Lwl, 5.0},
      {"NUL ends the line's text", sHull + std::string("Lw\0l=5\n", 7), Lwl,
       0.0},
      {"wetted area per section (hull)",
       sHull + "WettedArea=21\n[KEEL_DATA]\nWettedArea=2\n"
               "[RUDDER_DATA]\nWettedArea=1\n",
       HullArea, 21.0},
      {"wetted area per section (keel)",
       sHull + "WettedArea=21\n[KEEL_DATA]\nWettedArea=2\n"
               "[RUDDER_DATA]\nWettedArea=1\n",
       KeelArea, 2.0},
      {"wetted area per section (rudder)",
       sHull + "WettedArea=21\n[KEEL_DATA]\nWettedArea=2\n"
               "[RUDDER_DATA]\nWettedArea=1\n",
       RudderArea, 1.0},
      {"environment", "[ENVIRONMENT]\nHeelAngle=-20\n", Heel, -20.0},
      {"InputUnits Metric", "[SYSTEM]\nInputUnits=Metric\n", InputMetric, 1.0},
      {"InputUnits lower case is not metric", "[SYSTEM]\nInputUnits=metric\n",
       InputMetric, 0.0},
      {"OutputUnits Metric", "[SYSTEM]\nOutputUnits=Metric\n", OutputMetric,
       1.0},
      {"units key after a split sees only the key part",
       "[SYSTEM]\nProjectName=InputUnits Metric\n", InputMetric, 0.0},
      // 1025 kg/m3 x 6 m3 = 6150 kg; with the volume not yet read, 0.
      {"displacement mass from the volume read before",
       sHull + "DisplV=6\n[ENVIRONMENT]\nWaterDensity=1025\n", Mass, 6150.0},
      {"displacement mass before the volume",
       "[ENVIRONMENT]\nWaterDensity=1025\n" + sHull + "DisplV=6\n", Mass, 0.0},
  };
  for (const RealCase &oCase : aoCases) {
    Read(oCase.sContent);
    // Exact comparison is meant: the number read must be the very double the compiler makes of the
    // same digits. The label tells which row failed.
    EXPECT_EQ(oCase.fnField(oProject.oPD), oCase.dExpected) << oCase.pchLabel;
  }
}

// The value runs from the first = to the next one or the line end, so "a=b" gives "a". Blanks are
// part of a name, unlike in front of a number: " Sloop 28" keeps its first one. Both characters of
// a CRLF go, and a last line without a line end still counts.
TEST_F(ReadPrjTest, ProjectNameIsTheValueWithoutItsLineEnd) {
  const struct {
    std::string sLine;
    const char *pchName;
  } aoCases[] = {
      {"ProjectName=Sloop 28\n", "Sloop 28"},
      {"ProjectName=a=b\n", "a"},
      {"ProjectName = Sloop 28\n", " Sloop 28"},
      {"ProjectName=\n", ""},
      {"ProjectName=Sloop\r\n", "Sloop"},
      {"ProjectName=Sloop", "Sloop"},
      {"ProjectName=" + std::string(50, 'n') + "\n",
       "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},  // cut to 39
  };
  for (const auto &oCase : aoCases) {
    // The header has to come first, since a key line before any section changes nothing.
    Read("[SYSTEM]\n" + oCase.sLine);
    EXPECT_STREQ(oProject.oPD.szProjectName, oCase.pchName) << oCase.sLine;
  }
}

// A name longer than 39 bytes keeps its first 39, less a UTF-8 character
// that they would cut in two; a byte that only looks like the start of one
// (Latin-1 text) is kept. "\xC3\xA9" is UTF-8 "e acute" (2 bytes),
// "\xE2\x82\xAC" the euro sign (3), "\xF0\x9F\x98\x80" a smiling face (4);
// "\xE9" alone is Latin-1 "e acute".
TEST(ReadPrjNameTest, LongNameIsCutBeforeAUtf8CharacterItWouldSplit) {
  // Repeats a byte sequence, not a character: 20 times the two-byte e acute is 40 bytes, one over
  // the limit.
  auto Repeated = [](const std::string &sText, int nTimes) {
    std::string sOut;
    for (int n = 0; n < nTimes; ++n) sOut += sText;
    return sOut;
  };
  const std::string sEmoji = "\xF0\x9F\x98\x80";
  // Fills indices 0 to 35, so whatever is appended starts at index 36 with three bytes left of the
  // 39. The row where the face just fits needs it one byte earlier: "aaa" and the 32 left by
  // substr(4) make 35, and the face takes indices 35 to 38.
  const std::string sA36(36, 'a');
  // Dropping bytes at the cut takes both a lead byte and all the continuation bytes it asks for.
  // \xE2\x82 followed by z or the line end lacks its third byte, so \xE2 stays, as does \xE9
  // before another \xE9. A name of exactly 39 bytes is not cut at all, and its last \xC3 stays.
  const struct {
    const char *pchLabel;
    std::string sName;
    std::string sKept;
  } aoCases[] = {
      // 20 x 2 bytes: the 20th starts at byte 39 (index 38) and is left out.
      {"20 UTF-8 e acute", Repeated("\xC3\xA9", 20), Repeated("\xC3\xA9", 19)},
      {"19 UTF-8 e acute and a", Repeated("\xC3\xA9", 19) + "abc",
       Repeated("\xC3\xA9", 19) + "a"},
      // The 4-byte face at indices 35..38 fits; from 36, 37 or 38 it would
      // be cut after 3, 2 or 1 of its bytes.
      {"emoji ends at byte 39", "aaa" + sA36.substr(4) + sEmoji + "zz",
       "aaa" + sA36.substr(4) + sEmoji},
      {"emoji over bytes 37..40", sA36 + sEmoji + "zz", sA36},
      {"emoji over bytes 38..41", sA36 + "a" + sEmoji + "zz", sA36 + "a"},
      {"emoji over bytes 39..42", sA36 + "aa" + sEmoji + "zz", sA36 + "aa"},
      {"euro over bytes 38..40", sA36 + "a\xE2\x82\xAC!", sA36 + "a"},
      // Not completed by the bytes after the cut: no UTF-8 character.
      {"lead and continuation, then a", sA36 + "aa\xE2\x82z", sA36 + "aa\xE2"},
      {"lead and continuation at the end", sA36 + "aa\xE2\x82",
       sA36 + "aa\xE2"},
      {"45 Latin-1 e acute", std::string(45, '\xE9'), std::string(39, '\xE9')},
      {"Latin-1 e acute at byte 39", sA36 + "aa\xE9\xE9z", sA36 + "aa\xE9"},
      {"Latin-1 e acute and a continuation-like byte", sA36 + "a\xE9\xA9z",
       sA36 + "a\xE9\xA9"},
      {"45 ASCII", std::string(45, 'x'), std::string(39, 'x')},
      {"39 bytes ending in a lead byte", sA36 + "aa\xC3", sA36 + "aa\xC3"},
  };
  for (const auto &oCase : aoCases) {
    // Parses from memory, with no file. The longest name here, 45 bytes, makes a line of 57 with
    // its key, well below the length at which lines are split, so the cut seen is the name's own.
    const kelvaron::Project oRead = kelvaron::ParseProject(
        "[SYSTEM]\nProjectName=" + oCase.sName + "\n[HULL_DATA]\n");
    // The string is built up to the first NUL, so this also checks that the name ends right after
    // the bytes kept.
    EXPECT_EQ(std::string(oRead.szProjectName), oCase.sKept) << oCase.pchLabel;
  }
}

// Both ways of missing a key are covered: a section with no keys in it, and one where another key
// is present.
TEST_F(ReadPrjTest, MissingKeysKeepTheirStartValues) {
  Read("[SYSTEM]\n[HULL_DATA]\nLwl=10\n");
  EXPECT_STREQ(oProject.oPD.szProjectName, "Unnamed");
  EXPECT_EQ(oProject.oPD.nInputMetric, 0);
  EXPECT_EQ(oProject.oPD.pHD->dLoa, 0.0);
}

TEST_F(ReadPrjTest, ReadsTheExampleSloop) {
  InitProject(&oProject.oPD);
  ReadProject(&oProject.oPD, Example("sloop.kvp").c_str());
  const PD &oPD = oProject.oPD;
  EXPECT_STREQ(oPD.szProjectName, "Example sloop");
  EXPECT_EQ(oPD.nInputMetric, 1);
  EXPECT_EQ(oPD.pHD->nHullId, 1);
  EXPECT_EQ(oPD.pHD->dLwl, 10.0);
  EXPECT_EQ(oPD.pHD->dLoa, 11.0);
  EXPECT_EQ(oPD.pHD->dBwl, 3.0);
  EXPECT_EQ(oPD.pHD->dBoa, 3.2);
  EXPECT_EQ(oPD.pHD->dTc, 0.5);
  EXPECT_EQ(oPD.pHD->dT, 1.8);
  // A hull area of 0 is passed on as it stands; dCalcHullFriction fills it in later.
  EXPECT_EQ(oPD.pHD->dWettedArea, 0.0);
  EXPECT_EQ(oPD.pHD->dAw, 22.0);
  EXPECT_EQ(oPD.pHD->dCp, 0.55);
  EXPECT_EQ(oPD.pHD->dLcb, -2.5);
  EXPECT_EQ(oPD.pHD->dDisplV, 6.0);
  // No key sets the mass. It is worked out when WaterDensity is read, 1025 x 6 = 6150, so the file
  // must give DisplV before it; the other way round the mass stays 0.
  EXPECT_EQ(oPD.pHD->dDisplMass, 6150.0);
  EXPECT_EQ(oPD.pKD->dMeanChord, 1.0);
  EXPECT_EQ(oPD.pKD->dWettedArea, 2.6);
  EXPECT_EQ(oPD.pKD->dWeight, 2000.0);
  EXPECT_EQ(oPD.pRuD->dMeanChord, 0.4);
  EXPECT_EQ(oPD.pRuD->dVolume, 0.02);
  EXPECT_EQ(oPD.dHeelAngle, 20.0);
  EXPECT_EQ(oPD.dWaterDensity, 1025.0);
  // A Froude number despite the field's name: 0.3 on this 10 m waterline is about 2.97 m/s.
  EXPECT_EQ(oPD.dBoatSpeed, 0.3);
}

using ReadPrjDeathTest = ReadPrjTest;

// Each EXPECT_EXIT runs its call in a child process, so the exit leaves this test running and the
// second case still gets its turn.
TEST_F(ReadPrjDeathTest, FileThatCannotBeReadEndsTheRunWithStatus255) {
  InitProject(&oProject.oPD);
  EXPECT_EXIT(ReadProject(&oProject.oPD, "missing.kvp"),
              ::testing::ExitedWithCode(255), "");
  // A folder fails differently from a missing file: on Linux it can be opened for reading, and the
  // error comes with the first read.
  std::filesystem::create_directory("folder.kvp");
  EXPECT_EXIT(ReadProject(&oProject.oPD, "folder.kvp"),
              ::testing::ExitedWithCode(255), "");
}

// Status 1 tells a failed check from the 255 of an unreadable file. The expected messages carry
// the line numbers of the checks in read-prj.cpp, so moving those checks means changing the
// numbers here.
TEST_F(ReadPrjDeathTest, FatalChecks) {
  InitProject(&oProject.oPD);
  EXPECT_EXIT(ReadProject(&oProject.oPD, nullptr), ::testing::ExitedWithCode(1),
              CheckFailure("pchFile != NULL", "read-prj.cpp", 53));
  // x.kvp need not exist: the null record must be caught before the file is opened, or the status
  // would be 255.
  EXPECT_EXIT(ReadProject(nullptr, "x.kvp"), ::testing::ExitedWithCode(1),
              CheckFailure("pPD != NULL", "read-prj.cpp", 54));
}

}  // namespace
