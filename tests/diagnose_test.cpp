// Diagnosis of project files: good files pass clean, each broken file names
// its key and line, and what a run would do agrees with the recorded runs.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "diagnosis/diagnose-text.h"
#include "model/project-reader.h"
#include "sloop-worked.h"
#include "test_util.h"

namespace {

std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

// sText with the first sFrom replaced; sFrom must be there.
std::string Replace(std::string sText, const std::string &sFrom,
                    const std::string &sTo) {
  const std::size_t nAt = sText.find(sFrom);
  if (nAt == std::string::npos) {
    ADD_FAILURE() << "not in the text: " << sFrom;
    return sText;
  }
  return sText.replace(nAt, sFrom.size(), sTo);
}

std::string SloopWith(const std::string &sFrom, const std::string &sTo) {
  return Replace(Sloop(), sFrom, sTo);
}

std::string Listed(const kelvaron::Diagnosis &oDiagnosis) {
  std::string sOut;
  for (const kelvaron::Problem &oProblem : oDiagnosis.aoProblems) {
    sOut += "  [" + oProblem.sSection + "] " + oProblem.sKey + " line " +
            std::to_string(oProblem.nLine) + ": " + oProblem.sText + "\n";
  }
  return sOut;
}

// One section of a recorded characterization text: the bytes after
// "== NAME (N bytes)\n"; empty when it is absent.
std::string Recorded(const std::string &sText, const std::string &sName) {
  const std::string sHead = "== " + sName + " (";
  const std::size_t nAt = sText.find(sHead);
  if (nAt == std::string::npos) return std::string();
  const std::size_t nBytes = std::stoul(sText.substr(nAt + sHead.size()));
  return sText.substr(sText.find('\n', nAt) + 1, nBytes);
}

std::string Characterization(const std::string &sName) {
  return std::string(KELVARON_CHARACTERIZATION) + "/" + sName;
}

TEST(DiagnoseTest, GoodFilesGiveNoProblemAndComplete) {
  // The program's own saved project carries its extra SYSTEM line and
  // header comments; line ends of other systems and blanks around "=" are
  // part of the format.
  const std::string sSaved =
      Recorded(ReadFile(Characterization("expected/arg-example-sloop.txt")),
               "Kelvaron.kvp");
  ASSERT_FALSE(sSaved.empty());
  std::string sCrlf;
  for (char ch : Sloop())
    sCrlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const struct {
    const char *pchLabel;
    std::string sText;
  } aoCases[] = {
      {"examples/sloop.kvp", Sloop()},
      {"examples/sloop-imperial.kvp", ReadFile(Example("sloop-imperial.kvp"))},
      {"examples/template.kvp", ReadFile(Example("template.kvp"))},
      {"environment first", ReadFile(TestData("sloop-environment-first.kvp"))},
      {"saved by a run", sSaved},
      {"CR LF line ends", sCrlf},
      {"blanks around =",
       SloopWith("InputUnits=Metric", "InputUnits = Metric")},
      {"blanks around = of Lwl", SloopWith("Lwl=10\n", "Lwl = 10\n")},
      {"units named after Metric",
       SloopWith("InputUnits=Metric", "InputUnits=Metric units")},
      {"on the grid's last step", SloopWith("BoatSpeed=0.3", "BoatSpeed=0.75")},
      {"on the grid's first step",
       SloopWith("BoatSpeed=0.3", "BoatSpeed=0.125")},
      // Keys of the designer's own are ignored, and none is a slip of a
      // key: Cb and Cm are a letter from Cp.
      {"keys of one's own",
       Replace(SloopWith("Cp=0.55\n", "Cp=0.55\nCb=0.40\nCm=0.727\n"),
               "OutputUnits=Metric\n",
               "OutputUnits=Metric\nDesigner=A. N. Other\n")},
      {"no keel, no rudder",
       Replace(SloopWith("WettedArea=2.6", "WettedArea=0"), "WettedArea=0.9",
               "WettedArea=0")},
      // 24 m2 given against the form's 22.4 m2 (see the broken cases): a
      // hull measured from its lines differs from the estimate that much.
      {"a measured wetted area near the form's",
       SloopWith("WettedArea=0\n", "WettedArea=24\n")},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(oCase.sText);
    EXPECT_TRUE(oDiagnosis.aoProblems.empty()) << Listed(oDiagnosis);
    EXPECT_TRUE(oDiagnosis.bCompletes);
    EXPECT_TRUE(oDiagnosis.bCheckReached);
    EXPECT_EQ(oDiagnosis.nCheckCode, 0);
    EXPECT_EQ(oDiagnosis.sFailure, "");
    const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
    EXPECT_NE(sOut.find("\nProblems: none\n"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("A run would complete."), std::string::npos);
  }
}

struct BrokenCase {
  const char *pchLabel;
  std::string sText;
  const char *pchSection;  // of the problem that must be named
  const char *pchKey;
  int nLine;
  const char *pchSays;  // a phrase of its text
  bool bCompletes;
};

// Sloop lines: 6 InputUnits, 11 Lwl, 12 Loa, 13 Bwl, 15 Tc, 16 T, 19 Cp,
// 20 LCB, 21 DisplV, 25 and 26 the keel's MeanChord and WettedArea, 32 the
// rudder's MeanChord, 37 HeelAngle, 38 WaterDensity, 39 BoatSpeed.
TEST(DiagnoseTest, BrokenFilesNameTheKeyAndTheLine) {
  const std::string sDensityInHull =
      Replace(SloopWith("WaterDensity=1025\n", ""), "DisplV=6\n",
              "DisplV=6\nWaterDensity=1025\n");
  const BrokenCase aoCases[] = {
      // Keys the reader does not see.
      {"key in capitals", SloopWith("Lwl=10", "LWL=10"), "HULL_DATA", "Lwl", 11,
       "did you mean Lwl? Write Lwl=10.", false},
      {"LCB in small letters", SloopWith("LCB=-2.5", "Lcb=-2.5"), "HULL_DATA",
       "LCB", 20, "did you mean LCB?", true},
      {"a letter off", SloopWith("DisplV=6", "Displ=6"), "HULL_DATA", "DisplV",
       21, "did you mean DisplV?", false},
      {"T with blanks", SloopWith("T=1.8", "T = 1.8"), "HULL_DATA", "T", 16,
       "with no blank before \"=\": write T=1.8", false},
      {"key without =", SloopWith("Cp=0.55", "Cp 0.55"), "HULL_DATA", "Cp", 19,
       "no \"=\"", false},
      {"hull key under the keel",
       SloopWith("Weight=2000\n", "Weight=2000\nLoa=12\n"), "KEEL_DATA", "Loa",
       29, "move the line under [HULL_DATA]", true},
      {"density under the hull", sDensityInHull, "HULL_DATA", "WaterDensity",
       22, "move the line under [ENVIRONMENT]", false},
      {"section misspelled", ReadFile(TestData("check/section-misspelled.kvp")),
       "RUDDER_DATA", "", 36, "write [ENVIRONMENT]", false},
      {"keys before any section",
       ReadFile(TestData("check/before-section.kvp")), "", "BoatSpeed", 3,
       "before any section", false},
      {"key inside another word", SloopWith("Lwl=10\n", "Lwl=10\nLwlOld=9\n"),
       "HULL_DATA", "Lwl", 12, "finds the key Lwl inside this line", true},
      {"two keys on a line", SloopWith("Tc=0.5\nT=1.8\n", "Tc=0.5 T=1.8\n"),
       "HULL_DATA", "Tc", 15, "is read as 0.5", false},
      {"remark with blanks before ;",
       SloopWith("Boa=3.2\n", "Boa=3.2\n  ; Lwl=9.5 before the refit\n"),
       "HULL_DATA", "", 15, "takes Lwl=9.5 before the refit from it", true},
      {"old Mac line ends",
       [] {
         std::string sText = Sloop();
         for (char &ch : sText) {
           if (ch == '\n') ch = '\r';
         }
         return sText;
       }(),
       // 39 line ends; the reader drops the file's last CR itself.
       "", "", 1, "38 lines with a carriage return alone", false},
      // Values read otherwise than written.
      {"decimal comma", SloopWith("Loa=11", "Loa=11,5"), "HULL_DATA", "Loa", 12,
       "write 11.5 with a decimal point", true},
      {"unit after the number", SloopWith("Lwl=10", "Lwl=10 m"), "HULL_DATA",
       "Lwl", 11, "the reader stops at \"m\"", true},
      {"remark after the number", SloopWith("Lwl=10", "Lwl=10 ; at half load"),
       "HULL_DATA", "Lwl", 11, "a remark on a line of its own", true},
      {"not a number", SloopWith("Lwl=10", "Lwl=ten"), "HULL_DATA", "Lwl", 11,
       "is not a number", false},
      {"beyond a double", SloopWith("Bwl=3", "Bwl=3e999"), "HULL_DATA", "Bwl",
       13, "beyond the range of a number", false},
      {"identifier past 16 bits", SloopWith("HullId=1", "HullId=70000"),
       "HULL_DATA", "HullId", 10, "is read as 4464", true},
      {"given twice", SloopWith("DisplV=6\n", "DisplV=6\nCp=0.56\n"),
       "HULL_DATA", "Cp", 22, "given 2 times in [HULL_DATA] (lines 19 and 22)",
       true},
      {"line cut at 126", ReadFile(TestData("check/long-line.kvp")),
       "HULL_DATA", "", 22, "152 characters", false},
      {"second Lwl in the cut line's tail",
       ReadFile(TestData("check/long-line.kvp")), "HULL_DATA", "Lwl", 22,
       "(lines 12 and 22); the last, 12,", false},
      // Units.
      {"metric in small letters",
       SloopWith("InputUnits=Metric", "InputUnits=metric"), "SYSTEM",
       "InputUnits", 6, "read in inches, square feet and cubic feet", false},
      {"SI", SloopWith("InputUnits=Metric", "InputUnits=SI"), "SYSTEM",
       "InputUnits", 6, "write InputUnits=Metric", false},
      {"Metric inside another word",
       SloopWith("InputUnits=Metric", "InputUnits=Non-Metric"), "SYSTEM",
       "InputUnits", 6, "read as metric", true},
      {"no InputUnits", SloopWith("InputUnits=Metric\n", ""), "SYSTEM",
       "InputUnits", 0, "read in inches", false},
      {"feet in an imperial file",
       ReadFile(TestData("check/imperial-in-feet.kvp")), "HULL_DATA", "Lwl", 11,
       "write Lwl=393.6", false},
      // 64 lb/ft3 x 16.018463 = 1025.18 kg/m3.
      {"density in lb/ft3", SloopWith("WaterDensity=1025", "WaterDensity=64"),
       "ENVIRONMENT", "WaterDensity", 38, "write WaterDensity=1025", true},
      // BoatSpeed. 7 kn = 3.601108 m/s; sqrt(9.80665 x 10) = 9.902853;
      // Fn = 0.3636, whose 0.025 step is 0.350.
      {"speed in knots", SloopWith("BoatSpeed=0.3", "BoatSpeed=7"),
       "ENVIRONMENT", "BoatSpeed", 39,
       "write BoatSpeed=0.364 (the optimizer takes the 0.025 step at or below "
       "it, 0.350)",
       false},
      {"above the last Froude number",
       SloopWith("BoatSpeed=0.3", "BoatSpeed=0.76"), "ENVIRONMENT", "BoatSpeed",
       39, "the optimizer takes 0.750", true},
      {"below the first Froude number",
       SloopWith("BoatSpeed=0.3", "BoatSpeed=0.1"), "ENVIRONMENT", "BoatSpeed",
       39, "dFn >= 0.125 r-residu.cpp 78", false},
      {"negative", SloopWith("BoatSpeed=0.3", "BoatSpeed=-0.3"), "ENVIRONMENT",
       "BoatSpeed", 39, "takes its size, Fn 0.300", true},
      {"no BoatSpeed", SloopWith("BoatSpeed=0.3\n", ""), "ENVIRONMENT",
       "BoatSpeed", 0, "dFN > 0.0 fn-2-ms.cpp 30", false},
      // Appendages.
      {"keel without chord", SloopWith("MeanChord=1\n", "MeanChord=0\n"),
       "KEEL_DATA", "MeanChord", 25,
       "dCalcReynoldsNumber(dV, dChord) != 0.0 f-coeff.cpp 33", false},
      {"rudder with a negative chord",
       SloopWith("MeanChord=0.4", "MeanChord=-0.4"), "RUDDER_DATA", "MeanChord",
       32, "totals come out nan", true},
      {"keel with a negative area",
       SloopWith("WettedArea=2.6", "WettedArea=-2.6"), "KEEL_DATA",
       "WettedArea", 26, "negative", true},
      // The hull check: 10 / 1.8 = 5.556 > 5.0.
      {"too narrow", SloopWith("Bwl=3\n", "Bwl=1.8\n"), "HULL_DATA", "Lwl", 11,
       "Lwl/Bwl is 5.556", false},
      {"Loa below Lwl", SloopWith("Loa=11", "Loa=9"), "HULL_DATA", "Loa", 12,
       "hull check (code 300)", false},
      {"T not below Tc", SloopWith("T=1.8", "T=0.4"), "HULL_DATA", "T", 16,
       "hull check (code 302)", false},
      {"Cp out of range", SloopWith("Cp=0.55", "Cp=0.62"), "HULL_DATA", "Cp",
       19, "hull check (code 201)", false},
      {"Lwl not given", SloopWith("Lwl=10", "Lwl=0"), "HULL_DATA", "Lwl", 11,
       "wetted.cpp 34", false},
      {"no Aw", SloopWith("Aw=22\n", ""), "HULL_DATA", "Aw", 0,
       "add a line Aw= under [HULL_DATA] with the waterplane area in m2. A run "
       "stops here at the hull check (code 8).",
       false},
      {"heeled past 90", SloopWith("HeelAngle=20", "HeelAngle=120"),
       "ENVIRONMENT", "HeelAngle", 37, "degrees", true},
      // Values each possible alone. The sloop's form gives a wetted area of
      // (1.97 + 0.171 x 3 / 0.5) x (0.65 / Cm)^(1/3) x sqrt(6 x 10) with
      // Cm = 6 / (10 x 3 x 0.5 x 0.55) = 0.7273: 2.996 x 0.9637 x 7.746 =
      // 22.36 m2. Ten times that is another unit or more than the hull;
      // the keel's 2.6 m2 is another part's area.
      {"wetted area ten times the form's",
       SloopWith("WettedArea=0\n", "WettedArea=223.6\n"), "HULL_DATA",
       "WettedArea", 17, "is 10 times the 22.4 m2 that its form gives", true},
      {"the keel's area as the hull's",
       SloopWith("WettedArea=0\n", "WettedArea=2.6\n"), "HULL_DATA",
       "WettedArea", 17, "the keel's or the rudder's area", true},
      // T 1.8 against Tc 0.5: a keel 1.3 m deep, and no [KEEL_DATA].
      {"keel section missing",
       SloopWith("[KEEL_DATA]\nKeelId=1\nMeanChord=1\nWettedArea=2.6\n"
                 "Volume=0.3\nWeight=2000\n",
                 ""),
       "HULL_DATA", "T", 16, "implies a keel 1.3 m deep", true},
      {"keel header lost", SloopWith("[KEEL_DATA]\n", ""), "HULL_DATA", "T", 16,
       "the file gives no keel wetted area under [KEEL_DATA]", true},
      // 32.8 ft is 32.8 x 0.3048 = 9.997 m: the sloop in feet.
      {"lengths in feet", SloopWith("Lwl=10\n", "Lwl=32.8\n"), "HULL_DATA",
       "Lwl", 11, "in feet it would be 9.997 m", false},
  };
  for (const BrokenCase &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(oCase.sText);
    const kelvaron::Problem *pFound = nullptr;
    for (const kelvaron::Problem &oProblem : oDiagnosis.aoProblems) {
      if (oProblem.sSection == oCase.pchSection &&
          oProblem.sKey == oCase.pchKey && oProblem.nLine == oCase.nLine &&
          oProblem.sText.find(oCase.pchSays) != std::string::npos) {
        pFound = &oProblem;
      }
    }
    ASSERT_NE(pFound, nullptr) << Listed(oDiagnosis);
    EXPECT_EQ(oDiagnosis.bCompletes, oCase.bCompletes) << Listed(oDiagnosis);
    // The printed problem starts with where it is.
    // "line 12, [HULL_DATA] Loa: ", "line 36, [RUDDER_DATA]: ", "line 1: ",
    // "[HULL_DATA] Aw (on no line): ".
    std::string sName = *oCase.pchSection != '\0'
                            ? std::string("[") + oCase.pchSection + "]"
                            : std::string();
    if (*oCase.pchKey != '\0') {
      sName += (sName.empty() ? "" : " ") + std::string(oCase.pchKey);
    }
    std::string sWhere;
    if (oCase.nLine > 0) {
      sWhere = "line " + std::to_string(oCase.nLine) +
               (sName.empty() ? "" : ", " + sName) + ": ";
    } else {
      sWhere = sName + " (on no line): ";
    }
    const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
    EXPECT_NE(sOut.find(". " + sWhere), std::string::npos) << sOut;
    EXPECT_EQ(sOut.find("Problems: none"), std::string::npos);
  }
}

// A long yacht in metres is not taken for feet: 24 m is the longest the
// feet rule leaves alone, 78.8 is 24.02 m in feet, beyond it.
TEST(DiagnoseTest, FeetOnlyWhereTheyMakeAYacht) {
  for (const char *pchLwl : {"Lwl=24\n", "Lwl=78.8\n", "Lwl=12\n"}) {
    SCOPED_TRACE(pchLwl);
    const kelvaron::Diagnosis oDiagnosis =
        kelvaron::Diagnose(SloopWith("Lwl=10\n", pchLwl));
    EXPECT_EQ(Listed(oDiagnosis).find("in feet"), std::string::npos)
        << Listed(oDiagnosis);
  }
}

// A run without water computes 0 N everywhere; the check stops it.
TEST(DiagnoseTest, WaterDensityNotGivenIsCode400) {
  const struct {
    const char *pchLabel;
    std::string sText;
    int nLine;
    const char *pchSays;
  } aoCases[] = {
      {"missing", SloopWith("WaterDensity=1025\n", ""), 0,
       "add a line WaterDensity= under [ENVIRONMENT]"},
      {"zero", SloopWith("WaterDensity=1025", "WaterDensity=0"), 38,
       "WaterDensity is 0, which means not given"},
      {"negative", SloopWith("WaterDensity=1025", "WaterDensity=-1025"), 38,
       "WaterDensity is negative (-1025)"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(oCase.sText);
    EXPECT_TRUE(oDiagnosis.bCheckReached);
    EXPECT_EQ(oDiagnosis.nCheckCode, 400);
    EXPECT_NE(oDiagnosis.sCheckMessage.find("WaterDensity"), std::string::npos);
    EXPECT_FALSE(oDiagnosis.bCompletes);
    ASSERT_EQ(oDiagnosis.aoProblems.size(), 1u) << Listed(oDiagnosis);
    const kelvaron::Problem &oProblem = oDiagnosis.aoProblems[0];
    EXPECT_EQ(oProblem.sSection, "ENVIRONMENT");
    EXPECT_EQ(oProblem.sKey, "WaterDensity");
    EXPECT_EQ(oProblem.nLine, oCase.nLine);
    EXPECT_NE(oProblem.sText.find(oCase.pchSays), std::string::npos)
        << oProblem.sText;
    EXPECT_NE(oProblem.sText.find("hull check (code 400)"), std::string::npos)
        << oProblem.sText;
    const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
    EXPECT_NE(sOut.find("Hull check: the run stops here, code 400"),
              std::string::npos)
        << sOut;
  }
}

// The sloop's optimum, its Fn 0.300 row as drag.prn prints it, the saving
// and the form's wetted area, worked by hand in sloop-worked.txt. The
// ranges by hand: 1025 x 6 = 6150 kg; 10 / 6^(1/3) = 5.5032; 22 / 6^(2/3)
// = 6.6628.
TEST(DiagnoseTest, TheSloopsDesignAgainstItsBestGridPoint) {
  const std::string sKnots = sWorkedCell("fn0300.drag_prn", 3);
  const std::string sDesign = sWorkedCell("fn0300.drag_prn", 10);
  for (const char *pchFile : {"sloop.kvp", "sloop-imperial.kvp"}) {
    SCOPED_TRACE(pchFile);
    const kelvaron::Diagnosis oDiagnosis =
        kelvaron::Diagnose(ReadFile(Example(pchFile)));
    ASSERT_TRUE(oDiagnosis.bCompletes);
    EXPECT_NEAR(oDiagnosis.dFroude, dWorked("optimum.froude"), 1e-12);
    EXPECT_NEAR(oDiagnosis.dSpeedKnots, std::stod(sKnots), 0.005);
    EXPECT_NEAR(oDiagnosis.dDesignTotal, std::stod(sDesign), 0.05);
    EXPECT_NEAR(oDiagnosis.dBestTotal, dWorked("optimum.total_shown"), 0.05);
    EXPECT_NEAR(oDiagnosis.dBestCp, dWorked("optimum.cp"), 1e-12);
    EXPECT_NEAR(oDiagnosis.dBestLcb, dWorked("optimum.lcb"), 1e-12);
    EXPECT_NEAR(oDiagnosis.dSavingPercent, dWorked("optimum.saving_percent"),
                0.015);
    EXPECT_TRUE(oDiagnosis.bBestOnEdge);  // Cp 0.52, the grid's first row
    EXPECT_TRUE(oDiagnosis.bAreaComputed);
    EXPECT_NEAR(oDiagnosis.dWettedArea, dWorked("form.wetted_area"), 0.0005);
    EXPECT_NEAR(oDiagnosis.dDisplMass, 6150.0, 0.01);

    const struct {
      const char *pchName;
      double dValue;
      bool bHasRange;
    } aoRanges[] = {{"Lwl/Bwl", 10.0 / 3.0, true},
                    {"Bwl/Tc", 6.0, true},
                    {"Lwl/vol^(1/3)", 5.5032, true},
                    {"Aw/vol^(2/3)", 6.6628, false},
                    {"Cp", 0.55, true},
                    {"LCB", -2.5, true}};
    ASSERT_EQ(oDiagnosis.aoRanges.size(), 6u);
    for (std::size_t n = 0; n < 6; ++n) {
      const kelvaron::RangeValue &oRange = oDiagnosis.aoRanges[n];
      EXPECT_EQ(oRange.sName, aoRanges[n].pchName);
      EXPECT_NEAR(oRange.dValue, aoRanges[n].dValue, 1e-4) << oRange.sName;
      EXPECT_EQ(oRange.bHasRange, aoRanges[n].bHasRange) << oRange.sName;
      EXPECT_TRUE(oRange.bInRange) << oRange.sName;
    }

    const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, pchFile);
    const std::string asTexts[] = {
        "At Fn " + sWorked("optimum.froude") + " (" + sKnots +
            " kn) the design's own total resistance is " + sDesign + " N.",
        "Cp " + sWorked("optimum.cp") + " and LCB " + sWorked("optimum.lcb") +
            " % Lwl, has " + sWorked("optimum.total_shown") + " N:",
        sWorked("optimum.saving_shown") + "% less.",
        "lies on the edge of the grid (Cp 0.52)",
        "Lwl/Bwl            3.333      range 2.76 to 5.0       in range",
        "Cp                 0.55       range 0.52 to 0.60      in range",
        "LCB                -2.5 %     range 0 to -6 % Lwl     in range",
        "hull wetted area   22.354 m2  computed from the form"};
    for (const std::string &sText : asTexts) {
      EXPECT_NE(sOut.find(sText), std::string::npos) << sText << "\n" << sOut;
    }
  }
}

// Every value in the order of the file, as read and in metric units.
TEST(DiagnoseTest, ValuesAsReadAndInMetric) {
  const kelvaron::Diagnosis oDiagnosis =
      kelvaron::Diagnose(ReadFile(Example("sloop-imperial.kvp")));
  ASSERT_EQ(oDiagnosis.aoValues.size(), 27u);  // 3 + 12 + 5 + 4 + 3 keys
  for (std::size_t n = 1; n < oDiagnosis.aoValues.size(); ++n) {
    EXPECT_LT(oDiagnosis.aoValues[n - 1].nLine, oDiagnosis.aoValues[n].nLine);
  }
  // 393.70079 in x 0.0254 = 10.0000 m; 236.80603 ft2 x 0.09290304 = 22.0000
  // m2; 211.888 ft3 x 0.028316847 = 6.0000 m3; density, heel, Froude number
  // and the keel's weight as written.
  const struct {
    std::size_t nIndex;
    const char *pchSection, *pchKey;
    int nLine;
    const char *pchText;
    double dValue, dMetric;
    const char *pchUnit, *pchMetricUnit;
  } aoCases[] = {
      {1, "SYSTEM", "InputUnits", 6, "Imperial", 0.0, 0.0, "", ""},
      {4, "HULL_DATA", "Lwl", 11, "393.70079", 393.70079, 10.0, "in", "m"},
      {11, "HULL_DATA", "Aw", 18, "236.80603", 236.80603, 22.0, "ft2", "m2"},
      {14, "HULL_DATA", "DisplV", 21, "211.88800", 211.888, 6.0, "ft3", "m3"},
      {19, "KEEL_DATA", "Weight", 28, "2000", 2000.0, 2000.0, "", ""},
      {21, "RUDDER_DATA", "MeanChord", 32, "15.748031", 15.748031, 0.4, "in",
       "m"},
      {25, "ENVIRONMENT", "WaterDensity", 38, "1025", 1025.0, 1025.0, "kg/m3",
       "kg/m3"},
      {26, "ENVIRONMENT", "BoatSpeed", 39, "0.3", 0.3, 0.3, "", ""},
  };
  const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchKey);
    const kelvaron::ReadValue &oValue = oDiagnosis.aoValues[oCase.nIndex];
    EXPECT_EQ(oValue.sSection, oCase.pchSection);
    EXPECT_EQ(oValue.sKey, oCase.pchKey);
    EXPECT_EQ(oValue.nLine, oCase.nLine);
    EXPECT_EQ(oValue.sText, oCase.pchText);
    EXPECT_NEAR(oValue.dValue, oCase.dValue, 1e-9);
    EXPECT_NEAR(oValue.dMetric, oCase.dMetric, 1e-5);
    EXPECT_EQ(oValue.sUnit, oCase.pchUnit);
    EXPECT_EQ(oValue.sMetricUnit, oCase.pchMetricUnit);
  }
  EXPECT_NE(
      sOut.find("    11  HULL_DATA    Lwl           393.70079 in            "
                "10 m\n"),
      std::string::npos)
      << sOut;
  EXPECT_NE(sOut.find("not metric: inches, square feet, cubic feet"),
            std::string::npos);
  // A value read otherwise than written shows both.
  const std::string sComma = kelvaron::FormatDiagnosis(
      kelvaron::Diagnose(SloopWith("Loa=11", "Loa=11,5")), "x.kvp");
  EXPECT_NE(sComma.find("    12  HULL_DATA    Loa           11 m (written "
                        "\"11,5\")"),
            std::string::npos)
      << sComma;
}

// What a run would do, held against the recorded runs: the fatal-check
// line, the hull check's refusal, or the optimum and the drag file's row.
TEST(DiagnoseTest, AgreesWithEveryRecordedRun) {
  int nCompared = 0;
  for (const auto &oEntry :
       std::filesystem::directory_iterator(Characterization("cases"))) {
    const std::string sName = oEntry.path().stem().string();
    const bool bProjectCase = sName.rfind("arg-", 0) == 0 ||
                              sName.rfind("noarg-", 0) == 0 ||
                              sName.rfind("prior-", 0) == 0;
    if (!bProjectCase || oEntry.path().extension() != ".kvp") continue;
    SCOPED_TRACE(sName);
    const std::string sExpected =
        ReadFile(Characterization("expected/" + sName + ".txt"));
    const int nStatus = std::stoi(sExpected.substr(sExpected.find(' ', 3)));
    const kelvaron::Diagnosis oDiagnosis =
        kelvaron::Diagnose(ReadFile(oEntry.path().string()));
    const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, sName);
    ++nCompared;
    if (nStatus == 1) {
      std::string sLine = Recorded(sExpected, "stderr");
      if (!sLine.empty() && sLine.back() == '\n') sLine.pop_back();
      EXPECT_EQ(oDiagnosis.sFailure, sLine);
      EXPECT_FALSE(oDiagnosis.bCompletes);
      EXPECT_FALSE(oDiagnosis.aoProblems.empty());
      EXPECT_NE(sOut.find(sLine), std::string::npos) << sOut;
    } else if (nStatus == 255) {
      EXPECT_TRUE(oDiagnosis.bCheckReached);
      EXPECT_NE(oDiagnosis.nCheckCode, 0);
      EXPECT_EQ(oDiagnosis.sFailure, "");
      EXPECT_FALSE(oDiagnosis.bCompletes);
      EXPECT_FALSE(oDiagnosis.aoProblems.empty());
      EXPECT_NE(Recorded(sExpected, "stdout").find(oDiagnosis.sCheckMessage),
                std::string::npos);
    } else {
      // 2: the run completed, but no total on the grid is a number.
      ASSERT_TRUE(nStatus == 0 || nStatus == 2) << nStatus;
      ASSERT_TRUE(oDiagnosis.bCompletes) << Listed(oDiagnosis);
      EXPECT_EQ(oDiagnosis.sFailure, "");
      char szReport[200];
      std::snprintf(szReport, sizeof szReport,
                    "For Froude=%.3f, the lowest resistance of %.1fN was found "
                    "at:\n     Prismatic: %2.4f,  LCB position: %2.3f%%\n",
                    oDiagnosis.dFroude, oDiagnosis.dBestTotal,
                    oDiagnosis.dBestCp, oDiagnosis.dBestLcb);
      EXPECT_NE(Recorded(sExpected, "stdout").find(szReport), std::string::npos)
          << szReport;
      // The design's own total is the drag file's row at that Froude number.
      char szRow[32];
      std::snprintf(szRow, sizeof szRow, "\n%.3f, ", oDiagnosis.dFroude);
      const std::string sDrag = Recorded(sExpected, "drag.prn");
      const std::size_t nRow = sDrag.find(szRow);
      ASSERT_NE(nRow, std::string::npos);
      const std::size_t nEnd = sDrag.find('\n', nRow + 1);
      const std::size_t nLast = sDrag.rfind(", ", nEnd);
      char szTotal[64];
      std::snprintf(szTotal, sizeof szTotal, "%.1f", oDiagnosis.dDesignTotal);
      EXPECT_EQ(sDrag.substr(nLast + 2, nEnd - nLast - 2), szTotal);
    }
  }
  EXPECT_GT(nCompared, 400);
}

// Any bytes at all: no exception, and no line of the output that a file
// can stretch or break with control characters.
TEST(DiagnoseTest, AnyBytesKeepTheLayout) {
  std::vector<std::string> asTexts;
  for (const char *pchFolder : {"fuzz/corpus", "characterization/cases"}) {
    const std::string sFolder =
        std::string(KELVARON_CHARACTERIZATION) + "/../" + pchFolder;
    for (const auto &oEntry : std::filesystem::directory_iterator(sFolder)) {
      asTexts.push_back(ReadFile(oEntry.path().string()));
    }
  }
  std::string sNoise;
  for (int n = 0; n < 3000; ++n) {
    sNoise += static_cast<char>((n * 7919 + n / 13) % 256);
  }
  asTexts.push_back(sNoise);
  asTexts.push_back("[HULL_DATA]\nLwl=" + std::string(2000, '9') + "\n");
  asTexts.push_back("[SYSTEM]\nProjectName=\x1b[31m" + std::string(300, 'n') +
                    "\nInputUnits=\t\x1b[2J\n");
  // Escapes take the room they print: a value ending in control bytes.
  asTexts.push_back(
      SloopWith("Volume=0.3", "Volume=0.3" + std::string(9, '\x17')));
  ASSERT_GT(asTexts.size(), 400u);
  for (const std::string &sText : asTexts) {
    kelvaron::Diagnosis oDiagnosis;
    ASSERT_NO_THROW(oDiagnosis = kelvaron::Diagnose(sText));
    const std::string sOut =
        kelvaron::FormatDiagnosis(oDiagnosis, std::string(500, 'f') + "\x1b");
    for (const std::string &sLine : Lines(sOut)) {
      const bool bCheckLine = sLine.rfind("    Assertion failed:", 0) == 0;
      EXPECT_LE(sLine.size(), bCheckLine ? 130u : 100u) << sLine;
      for (char ch : sLine) {
        const unsigned char uch = static_cast<unsigned char>(ch);
        ASSERT_FALSE(uch < 0x20 || uch == 0x7F) << sLine;
      }
    }
    // Nothing that makes a run fail passes for a good file.
    if (!oDiagnosis.bCompletes) {
      EXPECT_FALSE(oDiagnosis.aoProblems.empty());
    }
  }
}

// The sloop with a given hull wetted area (so that a negative volume reaches
// the hull check) and the hull keys changed as listed.
std::string Hull(
    std::initializer_list<std::pair<const char *, const char *>> aoChanges) {
  std::string sText = SloopWith("WettedArea=0\n", "WettedArea=22\n");
  for (const auto &oChange : aoChanges) {
    const std::string sKey = std::string("\n") + oChange.first + "=";
    const std::size_t nAt = sText.find(sKey);
    if (nAt == std::string::npos) {
      ADD_FAILURE() << "no key " << oChange.first;
      continue;
    }
    const std::size_t nEnd = sText.find('\n', nAt + 1);
    sText.replace(nAt + sKey.size(), nEnd - nAt - sKey.size(), oChange.second);
  }
  return sText;
}

// Hulls at and just beyond each bound of the hull check: CheckHull gives the
// code, and the diagnosis names the same code at the same key as the one
// that stops a run. The sloop: Lwl 10, Bwl 3, Tc 0.5, DisplV 6, Loa 11,
// Boa 3.2, T 1.8, Cp 0.55, LCB -2.5.
TEST(DiagnoseTest, HullCheckAndDiagnosisAgreeAtEveryBound) {
  const struct {
    const char *pchLabel;
    std::string sText;
    int nCode;
    const char *pchKey;  // of the problem that stops the run
  } aoCases[] = {
      {"the sloop", Hull({}), 0, ""},
      // 10 / 2 = 5.0, the bound itself; 10 / 1.99 = 5.03; 10 / 3.7 = 2.70.
      {"Lwl/Bwl 5.0", Hull({{"Bwl", "2"}}), 0, ""},
      {"Lwl/Bwl above 5.0", Hull({{"Bwl", "1.99"}}), 100, "Lwl"},
      {"Lwl/Bwl below 2.76", Hull({{"Bwl", "3.7"}}), 100, "Lwl"},
      // 3 / 1.3 = 2.31; 3 / 0.15 = 20.
      {"Bwl/Tc below 2.46", Hull({{"Tc", "1.3"}}), 101, "Bwl"},
      {"Bwl/Tc above 19.32", Hull({{"Tc", "0.15"}}), 101, "Bwl"},
      // 8^(1/3) = 2, 17 / 2 = 8.5 the bound itself (Bwl, Boa 4, Loa 17 keep
      // the other rules); 10 / 15^(1/3) = 4.05; 10 / 1.5^(1/3) = 8.74.
      {"Lwl/vol^(1/3) 8.5",
       Hull({{"Lwl", "17"},
             {"Loa", "17"},
             {"Bwl", "4"},
             {"Boa", "4"},
             {"DisplV", "8"}}),
       0, ""},
      {"Lwl/vol^(1/3) below 4.34", Hull({{"DisplV", "15"}}), 102, "Lwl"},
      {"Lwl/vol^(1/3) above 8.5", Hull({{"DisplV", "1.5"}}), 102, "Lwl"},
      // No real cube root: refused as the lower bound, named at the volume.
      {"negative volume", Hull({{"DisplV", "-6"}}), 102, "DisplV"},
      {"LCB 0", Hull({{"LCB", "0"}}), 0, ""},
      {"LCB forward of 0", Hull({{"LCB", "0.1"}}), 200, "LCB"},
      {"LCB -6", Hull({{"LCB", "-6"}}), 0, ""},
      {"LCB aft of -6", Hull({{"LCB", "-6.01"}}), 200, "LCB"},
      {"Cp 0.52", Hull({{"Cp", "0.52"}}), 0, ""},
      {"Cp below 0.52", Hull({{"Cp", "0.5199"}}), 201, "Cp"},
      {"Cp 0.60", Hull({{"Cp", "0.60"}}), 0, ""},
      {"Cp above 0.60", Hull({{"Cp", "0.6001"}}), 201, "Cp"},
      {"Loa = Lwl", Hull({{"Loa", "10"}}), 0, ""},
      {"Loa < Lwl", Hull({{"Loa", "9.9"}}), 300, "Loa"},
      {"Boa = Bwl", Hull({{"Boa", "3"}}), 0, ""},
      {"Boa < Bwl", Hull({{"Boa", "2.9"}}), 301, "Boa"},
      // The keel's depth must be above 0: T = Tc is refused.
      {"T = Tc", Hull({{"T", "0.5"}}), 302, "T"},
      {"T just below Tc", Hull({{"T", "0.51"}}), 0, ""},
      {"no water density", Hull({{"WaterDensity", "0"}}), 400, "WaterDensity"},
      {"no Lwl", Hull({{"Lwl", "0"}}), 1, "Lwl"},
      {"no T", Hull({{"T", "0"}}), 6, "T"},
      {"no DisplV", Hull({{"DisplV", "0"}}), 11, "DisplV"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
        kelvaron::ToMetric(kelvaron::ParseProject(oCase.sText)));
    EXPECT_EQ(oCheck.nCode, oCase.nCode);
    const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(oCase.sText);
    EXPECT_TRUE(oDiagnosis.bCheckReached);
    EXPECT_EQ(oDiagnosis.nCheckCode, oCase.nCode);
    EXPECT_EQ(oDiagnosis.sCheckMessage, oCheck.sMessage);
    const std::string sStop = "A run stops here at the hull check (code " +
                              std::to_string(oCase.nCode) + ").";
    int nStops = 0;
    for (const kelvaron::Problem &oProblem : oDiagnosis.aoProblems) {
      if (oProblem.sText.find("at the hull check") == std::string::npos) {
        continue;
      }
      ++nStops;
      EXPECT_EQ(oProblem.sKey, oCase.pchKey);
      EXPECT_NE(oProblem.sText.find(sStop), std::string::npos)
          << oProblem.sText;
    }
    EXPECT_EQ(nStops, oCase.nCode == 0 ? 0 : 1) << Listed(oDiagnosis);
    // The ranges in range exactly when the check passes them.
    if (oCase.nCode == 0) {
      for (const kelvaron::RangeValue &oRange : oDiagnosis.aoRanges) {
        EXPECT_TRUE(oRange.bInRange) << oRange.sName;
      }
    }
  }
}

// A negative volume shows the check's own "nan" and is refused as it is,
// never a negative ratio that some other cube root would give.
TEST(DiagnoseTest, NegativeVolumeShowsTheChecksNan) {
  const kelvaron::Diagnosis oDiagnosis =
      kelvaron::Diagnose(Hull({{"DisplV", "-6"}}));
  ASSERT_EQ(oDiagnosis.aoRanges.size(), 6u);
  const kelvaron::RangeValue &oSlenderness = oDiagnosis.aoRanges[2];
  EXPECT_EQ(oSlenderness.sName, "Lwl/vol^(1/3)");
  EXPECT_TRUE(oSlenderness.bHasValue);
  EXPECT_TRUE(std::isnan(oSlenderness.dValue));
  EXPECT_FALSE(oSlenderness.bInRange);
  const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
  EXPECT_NE(sOut.find("  Lwl/vol^(1/3)      nan        range 4.34 to 8.5    "
                      "   OUTSIDE\n"),
            std::string::npos)
      << sOut;
  EXPECT_NE(
      Listed(oDiagnosis)
          .find("[HULL_DATA] DisplV line 21: DisplV is negative (-6): write "
                "the displaced volume of the canoe body in m3, a positive "
                "number. With DisplV negative, Lwl/vol^(1/3) has no value and "
                "the hull check takes it as below 4.34. A run stops here at "
                "the hull check (code 102)."),
      std::string::npos)
      << Listed(oDiagnosis);
  // Not given is another thing: not computed.
  const std::string sNone = kelvaron::FormatDiagnosis(
      kelvaron::Diagnose(Hull({{"DisplV", "0"}})), "x.kvp");
  EXPECT_NE(sNone.find("  Lwl/vol^(1/3)      -          range 4.34 to 8.5    "
                       "   not computed\n"),
            std::string::npos)
      << sNone;
}

// The check stops at the first failure; the diagnosis lists every one.
TEST(DiagnoseTest, EveryFailedRuleIsListed) {
  // 10 / 1.99 = 5.03 (100), Cp 0.7 (201), Loa 9.9 < Lwl 10 (300).
  const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(
      Hull({{"Bwl", "1.99"}, {"Cp", "0.7"}, {"Loa", "9.9"}}));
  EXPECT_EQ(oDiagnosis.nCheckCode, 100);
  const std::string sListed = Listed(oDiagnosis);
  for (const char *pchText :
       {"[HULL_DATA] Lwl line 11: Lwl/Bwl is 5.025 (Lwl 10 m (line 11), Bwl "
        "1.99 m (line 13)), above the regression's range 2.76 to 5 for the "
        "hull's length to beam: check both values and their units. A run "
        "stops here at the hull check (code 100).",
        "[HULL_DATA] Cp line 19: Cp 0.7 lies outside the regression's range "
        "0.52 to 0.60: write the prismatic coefficient, DisplV / (Lwl x the "
        "midship section's area). The hull check refuses this too (code "
        "201).",
        "[HULL_DATA] Loa line 12: Loa 9.9 m (line 12) is shorter than Lwl 10 "
        "m (line 11): Loa is the length over all, at least the waterline's. "
        "The hull check refuses this too (code 300)."}) {
    EXPECT_NE(sListed.find(pchText), std::string::npos) << pchText << "\n"
                                                        << sListed;
  }
}

// The diagnosis takes as much of a value for a number as the reader does.
TEST(DiagnoseTest, NumberLengthIsTheReadersOwn) {
  const struct {
    const char *pchText;
    std::size_t nLength;  // counted by hand
  } aoCases[] = {{"10", 2},   {"  -2.5e+3x", 9}, {".5", 2},  {"1.5e", 3},
                 {"1e-", 1},  {"e5", 0},         {"1,5", 1}, {"nan", 0},
                 {"0x10", 1}, {"+.", 0},         {"7.", 2},  {"", 0}};
  for (const auto &oCase : aoCases) {
    EXPECT_EQ(kelvaron::NumberLength(oCase.pchText), oCase.nLength)
        << oCase.pchText;
    const char *pchEnd = nullptr;
    kelvaron::dReadReal(oCase.pchText, &pchEnd);
    EXPECT_EQ(static_cast<std::size_t>(pchEnd - oCase.pchText), oCase.nLength)
        << oCase.pchText;
  }
  std::size_t nDigits = 0;
  EXPECT_EQ(kelvaron::IntegerLength("-70000 x", &nDigits), 6u);
  EXPECT_EQ(nDigits, 5u);
  EXPECT_EQ(kelvaron::IntegerLength("+", &nDigits), 0u);
  EXPECT_EQ(nDigits, 0u);
}

// A file of any size gives a report a designer can read: each kind of
// problem lists its first hundred and counts the rest, each key its first
// hundred values and its last.
TEST(DiagnoseTest, AtMostAHundredOfOneKind) {
  // 250 lines "Lwl=10,5" (a comma decimal each, read as 10), 150 section
  // names with a typo, and one Loa too short: three kinds, and the key
  // given 250 times once more.
  std::string sText = "[HULL_DATA]\n";
  for (int n = 0; n < 250; ++n) sText += "Lwl=10,5\n";
  for (int n = 0; n < 150; ++n) sText += "[HULL_DAT]\n";
  sText += "[HULL_DATA]\nLoa=9\n";
  const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sText);
  std::size_t nComma = 0, nSection = 0, nMoreComma = 0, nMoreSection = 0;
  for (const kelvaron::Problem &oProblem : oDiagnosis.aoProblems) {
    if (oProblem.sText.find("stops at the comma") != std::string::npos) {
      ++nComma;
      nMoreComma += oProblem.nMoreOfKind;
      // Lines 2 to 101: the first hundred, the count on the last of them.
      EXPECT_LE(oProblem.nLine, 101);
      EXPECT_EQ(oProblem.nMoreOfKind, oProblem.nLine == 101 ? 150u : 0u);
    }
    if (oProblem.sText.find("is no section name") != std::string::npos) {
      ++nSection;
      nMoreSection += oProblem.nMoreOfKind;
    }
  }
  EXPECT_EQ(nComma, 100u);
  EXPECT_EQ(nMoreComma, 150u);
  EXPECT_EQ(nSection, 100u);
  EXPECT_EQ(nMoreSection, 50u);
  EXPECT_EQ(oDiagnosis.nProblemsFound(),
            oDiagnosis.aoProblems.size() + 150u + 50u);
  // Values: lines 2 to 101, then the last one read, line 251.
  std::size_t nLwl = 0;
  for (const kelvaron::ReadValue &oValue : oDiagnosis.aoValues) {
    if (oValue.sKey != "Lwl") continue;
    ++nLwl;
    EXPECT_EQ(oValue.nMoreOfKey, nLwl == 100 ? 149u : 0u);
    if (nLwl == 101) {
      EXPECT_EQ(oValue.nLine, 251);
    }
  }
  EXPECT_EQ(nLwl, 101u);
  const std::string sOut = kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
  for (const char *pchText :
       {"     ... and 150 more of this kind, not listed.\n",
        "     ... and 50 more of this kind, not listed.\n",
        "        ... and 149 more values of [HULL_DATA] Lwl, not listed;",
        " follows:\n   251  HULL_DATA    Lwl ",
        " (at most the first 100 of each kind listed)\n"}) {
    EXPECT_NE(sOut.find(pchText), std::string::npos) << pchText;
  }
  char szCount[64];
  std::snprintf(szCount, sizeof szCount, "\nProblems: %zu (",
                oDiagnosis.nProblemsFound());
  EXPECT_NE(sOut.find(szCount), std::string::npos) << szCount;

  // A hundred and one of a kind: every value is listed.
  std::string sHundred = "[HULL_DATA]\n";
  for (int n = 0; n < 101; ++n) sHundred += "Lwl=10,5\n";
  const kelvaron::Diagnosis oHundred = kelvaron::Diagnose(sHundred);
  EXPECT_EQ(oHundred.aoValues.size(), 101u);
  for (const kelvaron::ReadValue &oValue : oHundred.aoValues) {
    EXPECT_EQ(oValue.nMoreOfKey, 0u);
  }
}

// The diagnosis takes time in proportion to the file: four times the file,
// about four times the time (its square would be sixteen), and a 50 MB
// file of one repeated key gives a short report.
TEST(DiagnoseTest, TimeAndReportGrowWithTheFileNotItsSquare) {
  auto Repeated = [](const std::string &sText, int nTimes) {
    std::string sOut;
    sOut.reserve(sText.size() * nTimes);
    for (int n = 0; n < nTimes; ++n) sOut += sText;
    return sOut;
  };
  auto Seconds = [](const std::string &sText) {
    double dBest = 1e300;
    for (int nTry = 0; nTry < 2; ++nTry) {
      const auto oStart = std::chrono::steady_clock::now();
      const kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sText);
      (void)kelvaron::FormatDiagnosis(oDiagnosis, "x.kvp");
      const std::chrono::duration<double> oTook =
          std::chrono::steady_clock::now() - oStart;
      dBest = std::min(dBest, oTook.count());
    }
    return dBest;
  };
  const double dSmall = Seconds(Repeated(Sloop(), 2000));
  const double dLarge = Seconds(Repeated(Sloop(), 8000));
  EXPECT_LT(dLarge, 8.0 * dSmall) << dSmall << " s, then " << dLarge << " s";

  const std::string sHuge =
      "[HULL_DATA]\n" + Repeated("Lwl=10 ", 50 * 1000 * 1000 / 7) + "\n";
  const kelvaron::Diagnosis oHuge = kelvaron::Diagnose(sHuge);
  EXPECT_GT(oHuge.nProblemsFound(), 390000u);
  EXPECT_LT(oHuge.aoProblems.size(), 300u);
  EXPECT_LT(oHuge.aoValues.size(), 200u);
  EXPECT_LT(kelvaron::FormatDiagnosis(oHuge, "x.kvp").size(), 100000u);
}

// The design at BoatSpeed itself beside the grid's row: at a row the curve
// is the row (drag.prn's Fn 0.300), between rows it lies between them (and
// Fn 0.325's), both worked in sloop-worked.txt.
TEST(DiagnoseTest, TheDesignAtItsExactFroudeNumber) {
  const std::string sKnots = sWorkedCell("fn0300.drag_prn", 3);
  const std::string sDesign = sWorkedCell("fn0300.drag_prn", 10);
  const double dNext = std::stod(sWorkedCell("fn0325.drag_prn", 10));
  const kelvaron::Diagnosis oRow = kelvaron::Diagnose(Sloop());
  ASSERT_TRUE(oRow.bExactInRange);
  EXPECT_EQ(oRow.dExactFroude, 0.3);
  // The grid's 0.300 is built by addition; the last bits of the speed differ.
  EXPECT_NEAR(oRow.dExactTotal, oRow.dDesignTotal, 1e-9);
  EXPECT_NE(kelvaron::FormatDiagnosis(oRow, "x.kvp")
                .find("  At BoatSpeed itself, Fn 0.3000 (" + sKnots +
                      " kn), it is " + sDesign + " N on the curve"),
            std::string::npos);

  const kelvaron::Diagnosis oBetween =
      kelvaron::Diagnose(SloopWith("BoatSpeed=0.3", "BoatSpeed=0.31"));
  ASSERT_TRUE(oBetween.bCompletes);
  ASSERT_TRUE(oBetween.bExactInRange);
  EXPECT_NEAR(oBetween.dFroude, 0.300, 1e-12);  // the grid's row
  EXPECT_NEAR(oBetween.dDesignTotal, std::stod(sDesign), 0.05);
  // Beyond the printed rows' rounding, 0.05 N.
  EXPECT_GT(oBetween.dExactTotal, std::stod(sDesign) + 0.05);
  EXPECT_LT(oBetween.dExactTotal, dNext - 0.05);
  // 0.31 x sqrt(9.80665 x 10) = 3.0699 m/s = 5.967 kn (1852 m an hour).
  EXPECT_NEAR(oBetween.dExactSpeedKnots, 5.967, 0.001);
  const std::string sOut = kelvaron::FormatDiagnosis(oBetween, "x.kvp");
  EXPECT_NE(
      sOut.find("At Fn 0.300 (" + sKnots +
                " kn) the design's own total resistance is " + sDesign +
                " N.\n  At BoatSpeed itself, Fn 0.3100 (5.97 kn), it is "),
      std::string::npos)
      << sOut;

  // Beyond the last row: the grid takes 0.750, the curve has no value.
  const kelvaron::Diagnosis oBeyond =
      kelvaron::Diagnose(SloopWith("BoatSpeed=0.3", "BoatSpeed=0.7505"));
  ASSERT_TRUE(oBeyond.bCompletes);
  EXPECT_FALSE(oBeyond.bExactInRange);
  EXPECT_NE(kelvaron::FormatDiagnosis(oBeyond, "x.kvp")
                .find("  BoatSpeed itself lies outside the model's Froude "
                      "numbers, 0.125 to 0.750:"),
            std::string::npos);
}

// A long ProjectName is named with the reader's own cut: 39 bytes, less a
// UTF-8 character those would split.
TEST(DiagnoseTest, ALongNameIsCutAsTheReaderCutsIt) {
  const struct {
    const char *pchLabel;
    std::string sName;
    const char *pchSays;
  } aoCases[] = {
      {"ASCII", std::string(45, 'n'),
       "the name has 45 characters and is cut to its first 39 (\""},
      // 20 x U+00E9 is 40 bytes; byte 39 is the lead byte of the 20th.
      {"UTF-8",
       [] {
         std::string s;
         for (int n = 0; n < 20; ++n) s += "\xC3\xA9";
         return s;
       }(),
       "the name has 40 bytes and is cut to its first 38 (\""},
      // Latin-1 e-acute, no continuation bytes: every byte a character.
      {"Latin-1", std::string(45, '\xE9'),
       "the name has 45 characters and is cut to its first 39 (\""},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const std::string sText =
        SloopWith("[SYSTEM]\n", "[SYSTEM]\nProjectName=" + oCase.sName + "\n");
    EXPECT_NE(Listed(kelvaron::Diagnose(sText)).find(oCase.pchSays),
              std::string::npos)
        << Listed(kelvaron::Diagnose(sText));
  }
  std::string sUtf8;
  for (int n = 0; n < 20; ++n) sUtf8 += "\xC3\xA9";
  EXPECT_NE(Listed(kelvaron::Diagnose(SloopWith(
                       "[SYSTEM]\n", "[SYSTEM]\nProjectName=" + sUtf8 + "\n")))
                .find("leaving out the UTF-8 character that byte 39 would "
                      "split: shorten it."),
            std::string::npos);
}

}  // namespace
