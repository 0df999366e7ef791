// The polar's other outputs and inputs: the routing layout of
// --polar-format orc and a sail coefficient file in place of the Hazen set.
#include <gtest/gtest.h>
#include <kelvaron/polar.h>
#include <kelvaron/sail-coefficients.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace {

using kelvaron::PolarKind;
using kelvaron::PolarPoint;
using kelvaron::SailKind;

PolarPoint Point(PolarKind nKind, double dTws, double dTwa, double dSpeed,
                 double dVmg) {
  PolarPoint o;
  o.nKind = nKind;
  o.dTwsKnots = dTws;
  o.dTwa = dTwa;
  o.bSolved = dSpeed > 0.0;
  o.dSpeedKnots = dSpeed;
  o.dVmgKnots = dVmg;
  return o;
}

TEST(PolarOrcTest, TheTableOfSpeedsWithTheOptimaAroundIt) {
  // Two wind speeds, as ComputePolar orders them: the angles, the beat, the
  // run. 7.5 kn has no equilibrium at 150 degrees and none on the run.
  kelvaron::Polar oPolar;
  oPolar.aoPoints = {
      Point(PolarKind::kPoint, 7.5, 52.5, 5.214, 3.174),
      Point(PolarKind::kPoint, 7.5, 150, 0.0, 0.0),
      Point(PolarKind::kBeat, 7.5, 43.24, 4.9, 3.569),
      Point(PolarKind::kRun, 7.5, 150, 0.0, 0.0),
      Point(PolarKind::kPoint, 12, 52.5, 6.1, 3.714),
      Point(PolarKind::kPoint, 12, 150, 7.996, -6.925),
      Point(PolarKind::kBeat, 12, 41.06, 6.2, 4.677),
      Point(PolarKind::kRun, 12, 179.96, 6.5, -6.5),
  };
  // Speeds and VMGs to two decimals, the optima's angles to one, the wind
  // speeds and the lines' angles without trailing zeros; the run's VMG
  // positive; a point without an equilibrium 0.
  EXPECT_EQ(kelvaron::FormatPolarOrc(oPolar),
            "twa/tws;7.5;12\n"
            "Beat angle;43.2;41.1\n"
            "Beat VMG;3.57;4.68\n"
            "52.5;5.21;6.10\n"
            "150;0;8.00\n"
            "Run angle;0;180.0\n"
            "Run VMG;0;6.50\n");
}

class PolarOutputRunTest : public TempDirTest {
 protected:
  void SetUp() override {
    WriteFile("sloop.kvp", ReadFile(Example("sloop.kvp")));
    WriteFile("sloop.sails", ReadFile(Example("sloop.sails")));
    WriteFile("hazen.coefficients", ReadFile(Example("hazen.coefficients")));
  }
};

// A field of a CSV line.
std::string sField(const std::string &sLine, int nField) {
  std::size_t nAt = 0;
  for (int n = 0; n < nField; ++n) nAt = sLine.find(',', nAt) + 1;
  return sLine.substr(nAt, sLine.find(',', nAt) - nAt);
}

TEST_F(PolarOutputRunTest, TheRoutingLayoutHoldsTheCsvsFigures) {
  const RunResult oCsv =
      RunKelvaron("--polar sloop.sails --tws 10 --twa 90 sloop.kvp");
  ASSERT_EQ(oCsv.nStatus, 0) << oCsv.sErr;
  const std::vector<std::string> asCsv = Lines(oCsv.sOut);
  ASSERT_EQ(asCsv.size(), 4u);
  const RunResult oOrc = RunKelvaron(
      "--polar sloop.sails --tws 10 --twa 90 --polar-format orc sloop.kvp");
  EXPECT_EQ(oOrc.nStatus, 0);
  EXPECT_EQ(oOrc.sErr, oCsv.sErr);  // the same assumptions, nothing more
  // The CSV's speed 7.421 is the table's 7.42, its beat angle 44.12 the
  // line's 44.1, the run's VMG -5.173 the line's 5.17: each figure the
  // CSV's to the layout's decimals.
  auto Rounded = [](const std::string &sFigure, const char *pchFormat,
                    double dSign) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pchFormat, dSign * std::stod(sFigure));
    return std::string(sz);
  };
  const std::vector<std::string> asExpected = {
      "twa/tws;10",
      "Beat angle;" + Rounded(sField(asCsv[2], 2), "%.1f", 1.0),
      "Beat VMG;" + Rounded(sField(asCsv[2], 4), "%.2f", 1.0),
      "90;" + Rounded(sField(asCsv[1], 3), "%.2f", 1.0),
      "Run angle;" + Rounded(sField(asCsv[3], 2), "%.1f", 1.0),
      "Run VMG;" + Rounded(sField(asCsv[3], 4), "%.2f", -1.0)};
  EXPECT_EQ(Lines(oOrc.sOut), asExpected);
}

TEST_F(PolarOutputRunTest, FormatsAndTheirRefusals) {
  struct Case {
    const char *pchArgs;
    int nStatus;
    const char *pchOut;  // the whole standard output, or nullptr
    const char *pchErr;  // a line standard error holds, or nullptr
  };
  const Case aoCases[] = {
      // 1 kn of wind drives her below Fn 0.125 at every angle: every value
      // is the layout's 0, and standard error counts them (the point, the
      // beat and the run).
      {"--polar sloop.sails --tws 1 --twa 90 --polar-format orc sloop.kvp", 1,
       "twa/tws;1\nBeat angle;0\nBeat VMG;0\n90;0\nRun angle;0\nRun VMG;0\n",
       "kelvaron: --polar-format orc: 3 points without an equilibrium written "
       "as 0, the speed routing software takes for an angle not sailed.\n"},
      {"--polar sloop.sails --polar-format xml sloop.kvp", 255, "",
       "kelvaron: --polar-format: \"xml\" is no format: write csv (the "
       "default) or orc.\n"},
      {"--polar sloop.sails --polar-format", 255, "",
       "kelvaron: --polar-format needs a FORMAT, csv or orc.\n"},
      {"--polar sloop.sails --sail-coefficients", 255, "",
       "kelvaron: --sail-coefficients needs a FILE.\n"},
      {"--polar sloop.sails --sail-coefficients none.coefficients sloop.kvp",
       255, "",
       "kelvaron: could not open sail coefficient file "
       "'none.coefficients'.\n"},
      {"--polar sloop.sails sloop.kvp --polar-format orc", 255, "",
       "'--polar-format' after the project file"},
  };
  for (const Case &o : aoCases) {
    const RunResult oRun = RunKelvaron(o.pchArgs);
    EXPECT_EQ(oRun.nStatus, o.nStatus) << o.pchArgs << "\n" << oRun.sErr;
    if (o.pchOut != nullptr) {
      EXPECT_EQ(oRun.sOut, o.pchOut) << o.pchArgs;
    }
    if (o.pchErr != nullptr) {
      EXPECT_NE(oRun.sErr.find(o.pchErr), std::string::npos)
          << o.pchArgs << "\n"
          << oRun.sErr;
    }
  }
  // csv is the default, byte for byte.
  const RunResult oDefault =
      RunKelvaron("--polar sloop.sails --tws 10 --twa 60,150 sloop.kvp");
  const RunResult oCsv = RunKelvaron(
      "--polar sloop.sails --tws 10 --twa 60,150 --polar-format csv sloop.kvp");
  EXPECT_EQ(oCsv.sOut, oDefault.sOut);
  EXPECT_EQ(oCsv.nStatus, oDefault.nStatus);
}

TEST(CoefficientFileTest, TheShippedFileIsTheHazenSet) {
  const kelvaron::CoefficientFileCheck oFile =
      kelvaron::ReadSailCoefficients(ReadFile(Example("hazen.coefficients")));
  ASSERT_TRUE(oFile.bUsable) << kelvaron::FormatCoefficientCheck(oFile, "f");
  for (SailKind nSail :
       {SailKind::kMain, SailKind::kJib, SailKind::kSpinnaker}) {
    for (double dAngle = -5.0; dAngle <= 190.0; dAngle += 0.25) {
      const kelvaron::SailCoefficients oFromFile =
          kelvaron::CoefficientsOf(oFile.oSet, nSail, dAngle);
      const kelvaron::SailCoefficients oBuiltIn =
          kelvaron::HazenCoefficients(nSail, dAngle);
      ASSERT_EQ(oFromFile.dLift, oBuiltIn.dLift) << dAngle;
      ASSERT_EQ(oFromFile.dDrag, oBuiltIn.dDrag) << dAngle;
    }
  }
}

TEST(CoefficientFileTest, ALookupBetweenAndBeyondTheAngles) {
  const kelvaron::CoefficientFileCheck oFile = kelvaron::ReadSailCoefficients(
      "[MAIN]\nAngles=10,30\nLift=1,2\nDrag=0.1,0.3\n"
      "[JIB]\nAngles=0,180\nLift=0,0\nDrag=0,0\n"
      "[SPINNAKER]\nAngles=0,180\nLift=0,0\nDrag=0,0\n");
  ASSERT_TRUE(oFile.bUsable) << kelvaron::FormatCoefficientCheck(oFile, "f");
  struct Case {
    double dAngle, dLift, dDrag;
  };
  // Halfway (20) the mean; below the first angle no lift and the first
  // drag; beyond the last its values; an angle to port as to starboard.
  const Case aoCases[] = {{20, 1.5, 0.2}, {25, 1.75, 0.25}, {5, 0.0, 0.1},
                          {40, 2.0, 0.3}, {-20, 1.5, 0.2},  {10, 1.0, 0.1},
                          {30, 2.0, 0.3}};
  for (const Case &o : aoCases) {
    const kelvaron::SailCoefficients oC =
        kelvaron::CoefficientsOf(oFile.oSet, SailKind::kMain, o.dAngle);
    EXPECT_NEAR(oC.dLift, o.dLift, 1e-12) << o.dAngle;
    EXPECT_NEAR(oC.dDrag, o.dDrag, 1e-12) << o.dAngle;
  }
}

TEST(CoefficientFileTest, ProblemsNameTheirLineSectionAndKey) {
  // A usable file, lines 1 to 12; each case changes one line of it.
  const std::vector<std::string> asGood = {
      "[MAIN]",      "Angles=0,90,180", "Lift=1,1,0", "Drag=0.1,0.4,1",
      "[JIB]",       "Angles=10,90",    "Lift=1,0.5", "Drag=0.05,0.7",
      "[SPINNAKER]", "Angles=30,180",   "Lift=1,0",   "Drag=0.1,1.1"};
  struct Case {
    int nLine;  // 1-based, the line replaced
    std::string sLine;
    const char *pchProblem;
  };
  const Case aoCases[] = {
      {2, "Angles=0,100,90",
       "f:2: [MAIN] Angles: the angles must rise from "
       "value to value: 90 after 100"},
      {2, "Angles=0,90,190", "f:2: [MAIN] Angles: 190 lies outside 0 to 180"},
      {3, "Lift=1,1", "f:3: [MAIN] Lift: 2 values for 3 angles"},
      {4, "Drag=0.1,x,1",
       "f:4: [MAIN] Drag: write numbers separated by "
       "commas"},
      {4, "Drag=0.1,0.4 1",
       "f:4: [MAIN] Drag: values are separated by "
       "commas"},
      {4, "Drag=0.1,1e999,1", "f:4: [MAIN] Drag: a value is no finite number"},
      {4, "Drag=0.1,-0.4,1",
       "f:4: [MAIN] Drag: -0.4 lies outside any sail's "
       "drag"},
      {7, "Lift=1,50", "f:7: [JIB] Lift: 50 lies beyond any sail's lift"},
      {6, "Angles=10", "f:6: [JIB] Angles: a table needs at least two angles"},
      {7, "Lift=", "f:7: [JIB] Lift: the line gives no values"},
      {7, "Lfit=1,0.5", "f:7: [JIB]: names no key of [JIB]"},
      {11, "; Lift=1,0", "f:0: [SPINNAKER] Lift: not given"},
      {11, "Lift=" + std::string(130, '1'),
       "f:11: [SPINNAKER] Lift: the line is longer than 126 characters"},
  };
  for (const Case &o : aoCases) {
    std::vector<std::string> asLines = asGood;
    asLines[static_cast<std::size_t>(o.nLine - 1)] = o.sLine;
    std::string sText;
    for (const std::string &s : asLines) sText += s + "\n";
    const kelvaron::CoefficientFileCheck oFile =
        kelvaron::ReadSailCoefficients(sText);
    const std::string sCheck = kelvaron::FormatCoefficientCheck(oFile, "f");
    EXPECT_FALSE(oFile.bUsable) << o.sLine;
    EXPECT_NE(sCheck.find(std::string("  ") + o.pchProblem), std::string::npos)
        << o.sLine << "\n"
        << sCheck;
  }
}

TEST_F(PolarOutputRunTest, AFilesSetDrivesThePolarAndItsCheckSaysWhatIsWrong) {
  // The shipped file of the Hazen set gives the default polar, byte for
  // byte.
  const RunResult oDefault = RunKelvaron("--polar sloop.sails sloop.kvp");
  const RunResult oFile = RunKelvaron(
      "--polar sloop.sails --sail-coefficients hazen.coefficients sloop.kvp");
  EXPECT_EQ(oFile.nStatus, 0) << oFile.sErr;
  EXPECT_EQ(oFile.sOut, oDefault.sOut);
  // Sails that neither lift nor drag drive her nowhere: the file's set,
  // not the Hazen one, reaches the forces.
  WriteFile("still.coefficients",
            "[MAIN]\nAngles=0,180\nLift=0,0\nDrag=0,0\n[JIB]\nAngles=0,180\n"
            "Lift=0,0\nDrag=0,0\n[SPINNAKER]\nAngles=0,180\nLift=0,0\n"
            "Drag=0,0\n");
  const RunResult oStill = RunKelvaron(
      "--polar sloop.sails --tws 10 --twa 90 --sail-coefficients "
      "still.coefficients sloop.kvp");
  EXPECT_EQ(oStill.nStatus, 1);
  EXPECT_NE(Lines(oStill.sOut)[1].find("no equilibrium"), std::string::npos)
      << oStill.sOut;
  // A file with a problem: no polar, and the check lists it by line.
  WriteFile("bad.coefficients", "[MAIN]\nAngles=0,180\nLift=1\nDrag=0,1\n");
  const RunResult oBad = RunKelvaron(
      "--polar sloop.sails --sail-coefficients bad.coefficients sloop.kvp");
  EXPECT_EQ(oBad.nStatus, 255);
  EXPECT_EQ(oBad.sOut, "");
  EXPECT_NE(oBad.sErr.find("bad.coefficients:3: [MAIN] Lift: 1 values for 2 "
                           "angles"),
            std::string::npos)
      << oBad.sErr;
  EXPECT_NE(oBad.sErr.find("bad.coefficients:0: [JIB] Angles: not given"),
            std::string::npos);
  RunResult oCheck = RunKelvaron(
      "--check sloop.kvp --sails sloop.sails --sail-coefficients "
      "bad.coefficients");
  EXPECT_EQ(oCheck.nStatus, 1);
  EXPECT_NE(oCheck.sOut.find("\nSail coefficients bad.coefficients:\n  "
                             "bad.coefficients:3: [MAIN] Lift:"),
            std::string::npos)
      << oCheck.sOut;
  oCheck = RunKelvaron(
      "--check sloop.kvp --sails sloop.sails --sail-coefficients "
      "hazen.coefficients");
  EXPECT_EQ(oCheck.nStatus, 0);
  EXPECT_NE(oCheck.sOut.find("Sail coefficients hazen.coefficients:\n  no "
                             "problems\n"),
            std::string::npos);
  oCheck = RunKelvaron(
      "--check sloop.kvp --sails sloop.sails --sail-coefficients none");
  EXPECT_EQ(oCheck.nStatus, 255);
  EXPECT_FALSE(FileExists("Kelvaron.kvp"));  // none of them writes a file
}

}  // namespace
