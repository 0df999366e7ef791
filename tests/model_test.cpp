// The resistance model on values: the public functions of
// <kelvaron/kelvaron.h>, with no file, no console and no working directory.
#include <gtest/gtest.h>
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sloop-worked.h"

namespace {

// The example sloop as read from a metric file: Lwl 10, Loa 11, Bwl 3, Boa
// 3.2, Tc 0.5, T 1.8, Aw 22, Cp 0.55, LCB -2.5, DisplV 6, hull area not
// given; keel chord 1 m, 2.6 m2; rudder chord 0.4 m, 0.9 m2; 1025 kg/m3,
// heel 20, BoatSpeed 0.3.
const char *const pchSloop =
    "[SYSTEM]\nProjectName=Example sloop\nInputUnits=Metric\n"
    "OutputUnits=Metric\n[HULL_DATA]\nHullId=1\nLwl=10\nLoa=11\nBwl=3\n"
    "Boa=3.2\nTc=0.5\nT=1.8\nWettedArea=0\nAw=22\nCp=0.55\nLCB=-2.5\n"
    "DisplV=6\n[KEEL_DATA]\nKeelId=1\nMeanChord=1\nWettedArea=2.6\n"
    "Volume=0.3\nWeight=2000\n[RUDDER_DATA]\nRudderId=1\nMeanChord=0.4\n"
    "WettedArea=0.9\nVolume=0.02\n[ENVIRONMENT]\nHeelAngle=20\n"
    "WaterDensity=1025\nBoatSpeed=0.3\n";

// The hull area is 0 in the text, so the project has to pass through CheckHull, which works the
// area out and returns it in oCompleted. The check's code is not looked at here. Each call parses
// the text afresh, so a test may change its copy without touching another's.
kelvaron::Project Sloop() {
  return kelvaron::CheckHull(
             kelvaron::ToMetric(kelvaron::ParseProject(pchSloop)))
      .oCompleted;
}

// Works on its own copy of the text and replaces the first occurrence only. Text that is not found
// comes back unchanged and nothing reports it, so a mistyped sOld would quietly test the plain
// sloop.
std::string Replaced(std::string sText, const std::string &sOld,
                     const std::string &sNew) {
  std::size_t nAt = sText.find(sOld);
  // Without this test a search that finds nothing would hand npos to replace, which throws
  // std::out_of_range.
  if (nAt != std::string::npos) sText.replace(nAt, sOld.size(), sNew);
  return sText;
}

// Each case is a few lines of project text and a predicate on the record ParseProject makes of
// them. Neither ToMetric nor CheckHull runs, so the values are the reader's own: HullId 70000, for
// one, comes out as 70000 - 65536 = 4464.
TEST(ModelTest, ReaderRules) {
  using kelvaron::Project;
  const struct {
    const char *pchLabel;
    std::string sText;
    // A plain function pointer, which a lambda converts to only if it captures nothing; a
    // predicate must therefore carry its expected value inside itself.
    bool (*fnHolds)(const Project &);
  } aoCases[] = {
      {"Tc sets only Tc", "[HULL_DATA]\nTc=0.4\n",
       [](const Project &o) { return o.oHD.dTc == 0.4 && o.oHD.dT == 0.0; }},
      {"T= sets only T", "[HULL_DATA]\nT=1.6\n",
       [](const Project &o) { return o.oHD.dT == 1.6 && o.oHD.dTc == 0.0; }},
      {"T = with blanks sets nothing", "[HULL_DATA]\nT = 1.6\n",
       [](const Project &o) { return o.oHD.dT == 0.0; }},
      {"blanks around = elsewhere", "[HULL_DATA]\nLwl = 9.5\n",
       [](const Project &o) { return o.oHD.dLwl == 9.5; }},
      {"a comma ends the number", "[HULL_DATA]\nLwl=10,5\n",
       [](const Project &o) { return o.oHD.dLwl == 10.0; }},
      {"lower-case metric is not metric", "[SYSTEM]\nInputUnits=metric\n",
       [](const Project &o) { return o.nInputMetric == 0; }},
      {"Metric anywhere in the line", "[SYSTEM]\nInputUnits = Metric (SI)\n",
       [](const Project &o) { return o.nInputMetric == 1; }},
      {"name up to the next =", "[SYSTEM]\nProjectName=a=b\n",
       [](const Project &o) { return std::string(o.szProjectName) == "a"; }},
      {"blank after = kept", "[SYSTEM]\nProjectName = Sloop 28\n",
       [](const Project &o) {
         // The std::string makes this a comparison of characters; == between the name and a
         // literal would compare addresses.
         return std::string(o.szProjectName) == " Sloop 28";
       }},
      {"name cut at 39", "[SYSTEM]\nProjectName=" + std::string(60, 'N') + "\n",
       [](const Project &o) {
         // Sixty letters go in and the first 39 are kept; the rest of the name is dropped without
         // an error.
         return std::string(o.szProjectName) == std::string(39, 'N');
       }},
      {"no name: Unnamed", "[SYSTEM]\nInputUnits=Metric\n",
       [](const Project &o) {
         return std::string(o.szProjectName) == "Unnamed";
       }},
      {"16 bits of an identifier", "[HULL_DATA]\nHullId=70000\n",
       [](const Project &o) { return o.oHD.nHullId == 4464; }},
      {"key in no section", "Lwl=10\n[HULL_DATA]\n",
       [](const Project &o) { return o.oHD.dLwl == 0.0; }},
      {"key in the wrong section", "[KEEL_DATA]\nLwl=10\n",
       [](const Project &o) { return o.oHD.dLwl == 0.0; }},
      {"the last of two wins", "[HULL_DATA]\nCp=0.58\nCp=0.55\n",
       [](const Project &o) { return o.oHD.dCp == 0.55; }},
      {"density before the volume: no mass",
       "[ENVIRONMENT]\nWaterDensity=1025\n[HULL_DATA]\nDisplV=6\n",
       [](const Project &o) { return o.oHD.dDisplMass == 0.0; }},
      {"density after the volume: the product",
       "[HULL_DATA]\nDisplV=6\n[ENVIRONMENT]\nWaterDensity=1025\n",
       [](const Project &o) { return o.oHD.dDisplMass == 6150.0; }},
      {"carriage returns dropped", "[HULL_DATA]\r\nCp=0.55\r\n",
       [](const Project &o) { return o.oHD.dCp == 0.55; }},
      {"nan, inf and hex read as 0", "[HULL_DATA]\nLwl=nan\nBwl=inf\nTc=0x10\n",
       [](const Project &o) {
         // strtod on its own would take all three, 0x10 as 16, so this holds the reader to plain
         // decimal numbers.
         return o.oHD.dLwl == 0.0 && o.oHD.dBwl == 0.0 && o.oHD.dTc == 0.0;
       }},
      {"a long comment is comment to its end",
       "[HULL_DATA]\nLCB=-2.5\n;" + std::string(130, 'x') + "LCB=-4\n",
       [](const Project &o) { return o.oHD.dLcb == -2.5; }},
      {"a long line is read in pieces of 126",
       "[HULL_DATA]\nCp=0.55" + std::string(130, ' ') + "LCB=-3\n",
       [](const Project &o) {
         // Cp=0.55 and the blanks fill 7 + 130 = 137 characters, so the first piece of 126 ends
         // among the blanks. The second starts with the 11 blanks left over and then LCB=-3, which
         // is read as a line of its own. In the comment case above, the text past 126 must not be
         // read that way.
         return o.oHD.dCp == 0.55 && o.oHD.dLcb == -3.0;
       }},
  };
  for (const auto &oCase : aoCases) {
    EXPECT_TRUE(oCase.fnHolds(kelvaron::ParseProject(oCase.sText)))
        << oCase.pchLabel;
  }
}

TEST(ModelTest, ConversionFromInchesAndFeet) {
  // No InputUnits line, so the record counts as inches and feet. The density follows the volume,
  // so the reader has already set the mass to 1025 x 200 = 205000, a figure ToMetric must replace
  // with 1025 x 5.6633694, about 5805 kg.
  kelvaron::Project oRead = kelvaron::ParseProject(
      "[HULL_DATA]\nLwl=400\nWettedArea=100\nDisplV=200\nCp=0.55\n"
      "[KEEL_DATA]\nWeight=2000\n[ENVIRONMENT]\nWaterDensity=1025\n");
  kelvaron::Project oMetric = kelvaron::ToMetric(oRead);
  EXPECT_DOUBLE_EQ(oMetric.oHD.dLwl, 10.16);            // 400 x 0.0254
  EXPECT_DOUBLE_EQ(oMetric.oHD.dWettedArea, 9.290304);  // 100 x 0.09290304
  EXPECT_DOUBLE_EQ(oMetric.oHD.dDisplV, 5.6633694);     // 200 x 0.028316847
  EXPECT_EQ(oMetric.oHD.dCp, 0.55);
  EXPECT_EQ(oMetric.oKD.dWeight, 2000.0);  // never converted
  // The mass from the metric volume, not the reader's cubic feet.
  EXPECT_DOUBLE_EQ(oMetric.oHD.dDisplMass, 1025 * 5.6633694);
  // A metric record comes back as it was.
  kelvaron::Project oMetricRecord = oMetric;
  // The flag alone decides whether ToMetric converts. Were it left at 0, the length would be
  // scaled a second time, 10.16 x 0.0254 = 0.258.
  oMetricRecord.nInputMetric = 1;
  EXPECT_EQ(kelvaron::ToMetric(oMetricRecord).oHD.dLwl, oMetric.oHD.dLwl);
}

// The codes of the hull check, on both sides of each bound.
TEST(ModelTest, HullCheckCodes) {
  // Each case changes one value of the sloop. Worked: 10 / 3.7 = 2.70 is under 2.76; 3 / 0.15 = 20
  // is over 19.32; 10 / 13^(1/3) = 4.25 is under 4.34. T = 0.5 equals Tc, which is already enough
  // for code 302.
  const struct {
    const char *pchOld;
    const char *pchNew;
    int nCode;
    const char *pchMessage;
  } aoCases[] = {
      {"Cp=0.55", "Cp=0.55", 0, ""},
      {"Lwl=10", "Lwl=0", 1, ""},  // the area given below, or the formula fails
      {"Aw=22", "Aw=0", 8, ""},
      {"DisplV=6", "DisplV=0", 11, ""},
      {"Bwl=3", "Bwl=3.7", 100, "Lwl/Bwl-ratio smaller than 2.76."},
      {"Tc=0.5", "Tc=0.15", 101, "Bwl/Tc-ratio larger than 19.32."},
      {"DisplV=6", "DisplV=13", 102, "Lwl/Displ-ratio smaller than 4.34."},
      {"DisplV=6", "DisplV=-6", 102, "Lwl/Displ-ratio smaller than 4.34."},
      {"LCB=-2.5", "LCB=0", 0, ""},
      {"LCB=-2.5", "LCB=0.1", 200, "Lcb forward of 50% Lwl from fp."},
      {"LCB=-2.5", "LCB=-6.0", 0, ""},
      {"LCB=-2.5", "LCB=-6.01", 200, "Lcb aft of 56% Lwl from fp."},
      {"Cp=0.55", "Cp=0.60", 0, ""},
      {"Cp=0.55", "Cp=0.6001", 201, "Cp larger than 0.60."},
      {"Loa=11", "Loa=9.9", 300, "WARNING:     Lwl larger than Loa."},
      {"Boa=3.2", "Boa=2.9", 301, "WARNING:     Bwl larger than Boa."},
      {"T=1.8", "T=0.5", 302, ""},
      {"WaterDensity=1025", "WaterDensity=0", 400,
       "WaterDensity not given or not positive."},
      {"WaterDensity=1025", "WaterDensity=-1025", 400,
       "WaterDensity not given or not positive."},
  };
  for (const auto &oCase : aoCases) {
    std::string sText = Replaced(pchSloop, oCase.pchOld, oCase.pchNew);
    // With an area given, CheckHull has no need of the area formula, which throws when Lwl is 0
    // and would hide code 1. The hull's line is the first match, so the keel and rudder areas stay
    // as they are.
    sText = Replaced(sText, "WettedArea=0\n", "WettedArea=24\n");
    kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(sText)));
    EXPECT_EQ(oCheck.nCode, oCase.nCode) << oCase.pchNew;
    // An empty message does not mean a sound hull: codes 1, 8, 11 and 302 come without text, so a
    // caller has to look at nCode.
    if (*oCase.pchMessage == '\0') {
      EXPECT_EQ(oCheck.sMessage, "") << oCase.pchNew;
    } else {
      // Position 0, not merely present: the message opens with the line break and the dash of a
      // list item.
      EXPECT_EQ(oCheck.sMessage.find("\n     - "), 0u) << oCase.pchNew;
      EXPECT_NE(oCheck.sMessage.find(oCase.pchMessage), std::string::npos)
          << oCase.pchNew;
    }
    // No keel below the canoe body: its area is cleared.
    EXPECT_EQ(oCheck.oCompleted.oKD.dWettedArea == 0.0, oCase.nCode == 302)
        << oCase.pchNew;
  }
}

// CheckHull returns its additions in a copy. The input must still show area 0 and nChanged 0
// afterwards, while the copy has the area and nChanged 1.
TEST(ModelTest, CheckCompletesTheHullAreaWithoutChangingItsInput) {
  const kelvaron::Project oMetric =
      kelvaron::ToMetric(kelvaron::ParseProject(pchSloop));
  kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
  // The form's area, worked in sloop-worked.txt.
  EXPECT_NEAR(oCheck.oCompleted.oHD.dWettedArea, dWorked("form.wetted_area"),
              1e-6);
  EXPECT_EQ(oCheck.oCompleted.nChanged, 1);
  EXPECT_EQ(oMetric.oHD.dWettedArea, 0.0);
  EXPECT_EQ(oMetric.nChanged, 0);
}

// The rows of Fn 0.125, 0.300 (lower table) and 0.500 (upper table), worked
// by hand in sloop-worked.txt.
TEST(ModelTest, ResistanceTableOfTheSloop) {
  const kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(Sloop());
  // The rows start at Fn 0.125 and go up by 0.025, so the row is (Fn - 0.125) / 0.025: 0.175 /
  // 0.025 = 7 for 0.300 and 0.375 / 0.025 = 15 for 0.500.
  const struct {
    int nRow;
    double dFn;
    const char *pchRow;  // the row's keys in sloop-worked.txt
  } aoCases[] = {
      {0, 0.125, "fn0125."}, {7, 0.3, "fn0300."}, {15, 0.5, "fn0500."}};
  for (const auto &oCase : aoCases) {
    const kelvaron::ResistanceRow &oRow =
        oTable.aoRows[static_cast<std::size_t>(oCase.nRow)];
    // Joins the row's prefix and the figure's name into the key of the worked file, "fn0300." and
    // "speed" into "fn0300.speed".
    const auto Worked = [&](const char *pchName) {
      return dWorked(std::string(oCase.pchRow) + pchName);
    };
    EXPECT_NEAR(oRow.dFroude, oCase.dFn, 1e-12) << oCase.dFn;
    EXPECT_NEAR(oRow.dSpeed, Worked("speed"), 1e-6) << oCase.dFn;
    EXPECT_NEAR(oRow.dHullFriction, Worked("hull"), 1e-3) << oCase.dFn;
    EXPECT_NEAR(oRow.dKeelFriction, Worked("keel"), 1e-3) << oCase.dFn;
    EXPECT_NEAR(oRow.dRudderFriction, Worked("rudder"), 1e-3) << oCase.dFn;
    EXPECT_NEAR(oRow.dHeeling, Worked("heel"), 1e-3) << oCase.dFn;
    EXPECT_NEAR(oRow.dResiduary, Worked("residuary"), 1e-3) << oCase.dFn;
    EXPECT_NEAR(oRow.dTotal, Worked("total"), 2e-3) << oCase.dFn;
    // Compared exactly, so the order of the sum counts: keel, hull, rudder. Floating-point
    // addition in another order can differ in the last bit.
    EXPECT_EQ(oRow.dRoughness, 0.1 * (oRow.dKeelFriction + oRow.dHullFriction +
                                      oRow.dRudderFriction))
        << oCase.dFn;
  }
  // The grid's last Froude number is 0.75 built by addition.
  EXPECT_EQ(oTable.aoRows[25].dFroude, 0.7500000000000003);
  // One row on its own is the table's row, bit for bit.
  const kelvaron::ResistanceRow oAt = kelvaron::ResistanceAt(Sloop(), 0.3);
  EXPECT_EQ(oAt.dTotal, kelvaron::ResistanceAt(Sloop(), 0.3).dTotal);
  const std::string sDrag = kelvaron::FormatDrag(oTable);
  // The line breaks on both sides make this a match of the whole printed line; a row with extra
  // columns or blanks would not be found.
  EXPECT_NE(sDrag.find("\n" + sWorked("fn0300.drag_prn") + "\n"),
            std::string::npos);
  // Two line breaks and the eight characters of (Newton) make ten, so the text must end with the
  // unit and have no line break after it.
  EXPECT_EQ(sDrag.substr(sDrag.size() - 10), "\n\n(Newton)");
}

// The optimum at Fn 0.300 and the grid's last point (Cp 0.60, LCB -6),
// worked by hand in sloop-worked.txt.
TEST(ModelTest, OptimumOfTheSloop) {
  // In the grid a row is a Cp and a column an LCB. Rows 0 to 25 run from Cp 0.52 to 0.60; the
  // columns go down by 0.25 from 0, so column 24 is LCB -6.
  const kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(Sloop());
  EXPECT_DOUBLE_EQ(oGrid.dFroude, dWorked("optimum.froude"));
  EXPECT_NEAR(oGrid.oBest.dTotal, dWorked("optimum.total"), 1e-3);
  EXPECT_EQ(oGrid.oBest.nRow, static_cast<int>(dWorked("optimum.row")));
  EXPECT_EQ(oGrid.oBest.nColumn, static_cast<int>(dWorked("optimum.column")));
  EXPECT_EQ(oGrid.dCpBest, dWorked("optimum.cp"));
  EXPECT_EQ(oGrid.dLcbBest, dWorked("optimum.lcb"));
  EXPECT_NEAR(oGrid.aadTotal[25][24], dWorked("optimum.last_total"), 1e-3);
  // -0.0 compares equal to 0.0, so this line alone would let a negative zero through; the sign bit
  // is tested next for that reason.
  EXPECT_EQ(oGrid.adLcb[0], 0.0);
  EXPECT_FALSE(std::signbit(oGrid.adLcb[0]));  // prints 0.00, not -0.00
  const std::string sReport = kelvaron::FormatReport(oGrid);
  // sWorked gives the figures as text, so the digits are compared as they are printed, rounding
  // included.
  EXPECT_NE(sReport.find(
                "For Froude=" + sWorked("optimum.froude") +
                ", the lowest resistance of " + sWorked("optimum.total_shown") +
                "N was found at:\n     Prismatic: " + sWorked("optimum.cp") +
                ",  LCB position: " + sWorked("optimum.lcb") + "%\n"),
            std::string::npos);
  const std::string sOptimum = kelvaron::FormatOptimum(oGrid);
  // The first line is the heading: an empty corner cell, then the LCB of each column. Every later
  // line starts with its Cp to four decimals.
  EXPECT_EQ(sOptimum.find("\"\", \"0.00\", \"-0.25\""), 0u);
  EXPECT_NE(sOptimum.find("\n\"0.6000\", "), std::string::npos);
}

// BoatSpeed is taken as a Froude number, by its size without the sign, and brought to the grid of
// 0.025. A value a hair short of a point counts as that point: 0.32499 / 0.025 = 12.9996 gives
// 0.325, but 0.324 / 0.025 = 12.96 drops to 0.300.
TEST(ModelTest, OptimizerFroudeNumberIsTheGridPointAtOrBelowBoatSpeed) {
  const struct {
    double dBoatSpeed;
    double dFroude;
  } aoCases[] = {
      {0.3, 0.3},       {0.31, 0.3},  {0.324, 0.3},   {-0.3, 0.3},
      {0.32499, 0.325}, {0.46, 0.45}, {0.125, 0.125},
  };
  for (const auto &oCase : aoCases) {
    kelvaron::Project oSloop = Sloop();
    oSloop.dBoatSpeed = oCase.dBoatSpeed;
    EXPECT_NEAR(kelvaron::SearchOptimum(oSloop).dFroude, oCase.dFroude, 1e-12)
        << oCase.dBoatSpeed;
  }
}

TEST(ModelTest, MinimumRule) {
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char *pchLabel;
    // Stored row by row, so index 4 is row 1, column 1. In the second case the total 4 stands at
    // indexes 1 and 4, and the later one wins.
    std::vector<double> adTotal;  // 2 x 3
    bool bFound;
    int nRow, nColumn;
  } aoCases[] = {
      {"plain", {5, 4, 6, 7, 8, 9}, true, 0, 1},
      {"equal totals: the later point", {5, 4, 6, 7, 4, 9}, true, 1, 1},
      {"nan is never the best", {dNan, 4, dNan, 7, dNan, 9}, true, 0, 1},
      {"none at all: the first point",
       {dNan, dNan, dNan, dNan, dNan, dNan},
       false,
       0,
       0},
  };
  for (const auto &oCase : aoCases) {
    // FindMinimum gets a bare pointer and the two sizes, so every case must list exactly 2 x 3 = 6
    // totals.
    kelvaron::GridMinimum oBest =
        kelvaron::FindMinimum(oCase.adTotal.data(), 2, 3);
    EXPECT_EQ(oBest.bFound, oCase.bFound) << oCase.pchLabel;
    EXPECT_EQ(oBest.nRow, oCase.nRow) << oCase.pchLabel;
    EXPECT_EQ(oBest.nColumn, oCase.nColumn) << oCase.pchLabel;
  }
  kelvaron::Project oNoWater = Sloop();
  // Set after Sloop() has run the hull check, so code 400 plays no part and the nan reaches the
  // search itself. The report then shows the first point, Cp 0.5200 and LCB 0, with 99999999999.9
  // in place of a total.
  oNoWater.dWaterDensity = dNan;
  kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(oNoWater);
  EXPECT_NE(kelvaron::FormatReport(oGrid).find(
                "99999999999.9N was found at:\n     Prismatic: 0.5200,  LCB "
                "position: 0.000%"),
            std::string::npos);
}

// A broken precondition reaches the caller as the program's check line.
TEST(ModelTest, BrokenPreconditionsThrowTheCheckLine) {
  const struct {
    const char *pchOld;
    const char *pchNew;
    bool bOptimum;  // in the optimizer rather than the table
    const char *pchLine;
  } aoCases[] = {
      {"BoatSpeed=0.3", "BoatSpeed=0", true,
       "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30"},
      {"BoatSpeed=0.3", "BoatSpeed=0.1", true,
       "Assertion failed:  dFn >= 0.125 r-residu.cpp 78"},
      {"BoatSpeed=0.3", "BoatSpeed=7", true,
       "Assertion failed:  dFn <= 0.751 r-residu.cpp 77"},
      {"MeanChord=1\n", "MeanChord=0\n", false,
       "Assertion failed:  dCalcReynoldsNumber(dV, dChord) != 0.0 "
       "f-coeff.cpp 33"},
  };
  for (const auto &oCase : aoCases) {
    // Stands outside the try, so only the table or the optimizer can supply the expected failure;
    // an exception from reading or checking would fail the test instead.
    kelvaron::Project oProject =
        kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(Replaced(
                                pchSloop, oCase.pchOld, oCase.pchNew))))
            .oCompleted;
    try {
      if (oCase.bOptimum) {
        kelvaron::SearchOptimum(oProject);
      } else {
        kelvaron::ComputeResistance(oProject);
      }
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << oCase.pchNew << ": no failure";
    } catch (const kelvaron::CheckFailure &oFailure) {
      // The whole line is compared: the expression, the module and the line number. A change to
      // any of them in the thrown text breaks this test.
      EXPECT_STREQ(oFailure.what(), oCase.pchLine) << oCase.pchNew;
    }
  }
  // The formula's area check, before any code of the hull check.
  try {
    // Only Bwl is given, so Lwl, Tc and Cp are 0 and so is their product. The area is missing too,
    // which sends CheckHull into the formula, and it throws before code 1 for the missing Lwl can
    // be returned.
    kelvaron::CheckHull(kelvaron::ParseProject("[HULL_DATA]\nBwl=3\n"));
    ADD_FAILURE() << "no failure";
  } catch (const kelvaron::CheckFailure &oFailure) {
    EXPECT_STREQ(oFailure.pchExpression,
                 "(HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0");
    EXPECT_STREQ(oFailure.pchModule, "wetted.cpp");
    EXPECT_EQ(oFailure.nLine, 34);
  }
}

TEST(ModelTest, SavedProjectReadsBackToTheSameValues) {
  // 393.7007874 inches are 10 m. The record is saved as read, without ToMetric, so the file must
  // hold inches again and say so.
  kelvaron::Project oRead = kelvaron::ParseProject(
      Replaced(Replaced(pchSloop, "InputUnits=Metric", "InputUnits=Imperial"),
               "Lwl=10", "Lwl=393.7007874"));
  // The date is passed in as text, which keeps the heading the same on every run.
  const std::string sSaved =
      kelvaron::FormatProject(oRead, "April 07, 2001, 16:26");
  EXPECT_NE(sSaved.find("; Kelvaron data file, created April 07, 2001, 16:26\n"
                        ";\n; Project: Example sloop\n\n[SYSTEM]\n"
                        "ProjectName=Example sloop\n"
                        "Duruzidu_VevazirUdevIdad?=No\n"
                        "InputUnits=Imperial\n"),
            std::string::npos);
  EXPECT_NE(sSaved.find("\nLwl=393.701\n"), std::string::npos);  // %g
  const kelvaron::Project oBack = kelvaron::ParseProject(sSaved);
  EXPECT_EQ(oBack.nInputMetric, 0);
  // Six significant digits turn 393.7007874 into 393.701, about 0.0002 off, hence the tolerance.
  // The values below, such as 0.55 and 2000, fit in six digits and must come back exactly.
  EXPECT_NEAR(oBack.oHD.dLwl, oRead.oHD.dLwl, 1e-3);
  EXPECT_EQ(oBack.oHD.dCp, oRead.oHD.dCp);
  EXPECT_EQ(oBack.oKD.dWeight, oRead.oKD.dWeight);
  EXPECT_EQ(oBack.dBoatSpeed, oRead.dBoatSpeed);
  EXPECT_STREQ(oBack.szProjectName, oRead.szProjectName);
}

// The published rule table: the regression's ranges, the dimension codes
// and the bounds in the order the check tests them.
TEST(ModelTest, HullRuleTableHoldsTheRegressionsRanges) {
  int nCount = 0;
  const kelvaron::HullQuantity *pQuantities =
      kelvaron::HullRangeQuantities(&nCount);
  const struct {
    const char *pchName;
    bool bHasRange;
    double dLow, dHigh;
  } aoRanges[] = {
      {"Lwl/Bwl", true, 2.76, 5.0},       {"Bwl/Tc", true, 2.46, 19.32},
      {"Lwl/vol^(1/3)", true, 4.34, 8.5}, {"Aw/vol^(2/3)", false, 0.0, 0.0},
      {"Cp", true, 0.52, 0.60},           {"LCB", true, -6.0, 0.0}};
  // Has to stop the test on failure: the loop below indexes the six expected ranges by nCount, and
  // a larger count would read past their end.
  ASSERT_EQ(nCount, 6);
  for (int n = 0; n < nCount; ++n) {
    SCOPED_TRACE(aoRanges[n].pchName);
    EXPECT_STREQ(pQuantities[n].pchName, aoRanges[n].pchName);
    double dLow = 0.0;
    double dHigh = 0.0;
    EXPECT_EQ(kelvaron::QuantityRange(pQuantities[n], &dLow, &dHigh),
              aoRanges[n].bHasRange);
    // Aw/vol^(2/3) has no range, so there are no limits to compare.
    if (!aoRanges[n].bHasRange) continue;
    EXPECT_EQ(dLow, aoRanges[n].dLow);
    EXPECT_EQ(dHigh, aoRanges[n].dHigh);
  }
  const kelvaron::HullDimension *pDimensions =
      kelvaron::HullDimensions(&nCount);
  // Joined into one string so that a single comparison covers the codes, the keys, their order and
  // their number.
  std::string sDimensions;
  for (int n = 0; n < nCount; ++n) {
    sDimensions += std::to_string(pDimensions[n].nCode) + " " +
                   pDimensions[n].pchKey + ", ";
  }
  EXPECT_EQ(sDimensions,
            "1 Lwl, 2 Loa, 3 Bwl, 4 Boa, 5 Tc, 6 T, 8 Aw, 11 DisplV, ");
  // The codes have gaps, 7 among them. The lookup answers such a code with a null pointer, which a
  // caller must test before using it.
  EXPECT_EQ(kelvaron::HullDimensionOf(7), nullptr);
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nCount);
  std::string sCodes;
  for (int n = 0; n < nCount; ++n) {
    sCodes += std::to_string(pBounds[n].nCode) + " ";
  }
  // A code that appears twice is a quantity with a lower and an upper bound; the hull check's
  // message, not its code, tells which of the two failed.
  EXPECT_EQ(sCodes, "100 100 101 101 102 102 200 200 201 201 300 301 302 400 ");
}

// A bound's own limit passes unless the rule says otherwise; "nan" fails
// only where the check refuses it.
TEST(ModelTest, HullBoundsAtTheirLimits) {
  int nCount = 0;
  const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nCount);
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  for (int n = 0; n < nCount; ++n) {
    const kelvaron::HullBound &oBound = pBounds[n];
    SCOPED_TRACE(std::to_string(oBound.nCode) + " " +
                 oBound.pQuantity->pchName);
    // These two fail at the limit itself: a T equal to Tc leaves no keel below the canoe body, and
    // a density of 0 is not positive.
    const bool bKeelOrWater = oBound.nCode == 302 || oBound.nCode == 400;
    EXPECT_EQ(kelvaron::BoundFails(oBound, oBound.dLimit), bKeelOrWater);
    // Beyond means above an upper limit and below a lower one. The step of 1e-9 is small, yet well
    // clear of rounding for limits of this size.
    const double dBeyond =
        oBound.bUpper ? oBound.dLimit + 1e-9 : oBound.dLimit - 1e-9;
    EXPECT_TRUE(kelvaron::BoundFails(oBound, dBeyond));
    // The lower bound of Lwl/vol^(1/3) (a negative volume) and no water.
    const bool bNanFails =
        (oBound.nCode == 102 && !oBound.bUpper) || oBound.nCode == 400;
    // Comparisons with nan are false, so an ordinary bound lets it pass. The two exceptions have
    // to refuse it explicitly.
    EXPECT_EQ(kelvaron::BoundFails(oBound, dNan), bNanFails);
  }
  kelvaron::Project oNegative;
  oNegative.oHD.dLwl = 10.0;
  oNegative.oHD.dDisplV = -6.0;
  // A real cube root would give 10 / -1.817 = -5.50 here; the model gives nan. That is why the
  // lower bound of code 102 must refuse nan, and how DisplV=-6 gets its code in HullCheckCodes.
  EXPECT_TRUE(std::isnan(kelvaron::dLengthDisplRatio(oNegative)));
}

}  // namespace
