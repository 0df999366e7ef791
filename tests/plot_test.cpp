// kelvaron-plot: reading the result files, the pictures, and the command
// lines of both programs.
#include <gtest/gtest.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "prn-read.h"
#include "svg-plot.h"
#include "test_util.h"

namespace {

using PlotTest = TempDirTest;

std::size_t nCount(const std::string &sText, const std::string &sPart) {
  std::size_t nFound = 0;
  for (std::size_t nAt = sText.find(sPart); nAt != std::string::npos;
       nAt = sText.find(sPart, nAt + 1)) {
    ++nFound;
  }
  return nFound;
}

// The points attribute of the element with the given id.
std::string sPointsOf(const std::string &sSvg, const std::string &sId) {
  std::size_t nAt = sSvg.find("id=\"" + sId + "\"");
  if (nAt == std::string::npos) return "";
  std::size_t nStart = sSvg.find("points=\"", nAt) + 8;
  return sSvg.substr(nStart, sSvg.find('"', nStart) - nStart);
}

// Well-formed XML, checked with a real parser where the machine has one.
void ExpectWellFormed(const std::string &sFile) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no xmllint (Debian's libxml2-utils)";
  }
  std::string sCommand = "xmllint --noout '" + sFile + "' 2>xmllint.err";
  EXPECT_EQ(std::system(sCommand.c_str()), 0) << ReadFile("xmllint.err");
}

TEST_F(PlotTest, ReadsTheProgramsOwnOutput) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  std::vector<kelvaron::ResistanceRow> aoRows;
  std::string sError;
  ASSERT_TRUE(bReadDrag("drag.prn", &aoRows, &sError)) << sError;
  ASSERT_EQ(aoRows.size(), 26u);
  // The Fn 0.300 row, worked by hand in calc-rar_test.cpp.
  const kelvaron::ResistanceRow &oRow = aoRows[7];
  EXPECT_EQ(oRow.dFroude, 0.3);
  EXPECT_EQ(oRow.dSpeed, 2.97);
  EXPECT_EQ(oRow.dSpeedKnots, 5.77);
  EXPECT_EQ(oRow.dHullFriction, 268.2);
  EXPECT_EQ(oRow.dResiduary, 234.5);
  EXPECT_EQ(oRow.dTotal, 671.7);

  OptimumPrnGrid oGrid;
  ASSERT_TRUE(bReadOptimum("optimum.prn", &oGrid, &sError)) << sError;
  ASSERT_EQ(oGrid.adCp.size(), 26u);
  ASSERT_EQ(oGrid.adLcb.size(), 25u);
  EXPECT_EQ(oGrid.adCp.front(), 0.52);
  EXPECT_EQ(oGrid.adCp.back(), 0.6);
  EXPECT_EQ(oGrid.adLcb.front(), 0.0);
  EXPECT_EQ(oGrid.adLcb.back(), -6.0);
  // The report's optimum: 634.9 N at Cp 0.5200, LCB -2.750 %.
  std::size_t nCp = 99, nLcb = 99;
  ASSERT_TRUE(bFindMinimum(oGrid, &nCp, &nLcb));
  EXPECT_EQ(nCp, 0u);
  EXPECT_EQ(nLcb, 11u);
  EXPECT_EQ(oGrid.aadTotal[nCp][nLcb], 634.9);
}

TEST(PlotReadTest, ReadsEveryColumnTheModelWrites) {
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(kelvaron::ToMetric(
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")))));
  ASSERT_EQ(oCheck.nCode, 0);
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(oCheck.oCompleted);
  std::vector<kelvaron::ResistanceRow> aoRows;
  std::string sError;
  ASSERT_TRUE(
      bParseDrag(kelvaron::FormatDrag(oTable), "drag.prn", &aoRows, &sError))
      << sError;
  ASSERT_EQ(aoRows.size(), oTable.aoRows.size());
  // Each column lands in its own member, at the file's precision.
  for (std::size_t nRow = 0; nRow < aoRows.size(); ++nRow) {
    for (int n = 0; n < kelvaron::nDragPrnColumns; ++n) {
      const kelvaron::DragColumn &oColumn = kelvaron::aoDragColumns[n];
      char szPrinted[64];
      std::snprintf(szPrinted, sizeof szPrinted, "%.*f", oColumn.nDecimals,
                    oTable.aoRows[nRow].*oColumn.pdValue);
      EXPECT_EQ(aoRows[nRow].*oColumn.pdValue, std::strtod(szPrinted, nullptr))
          << oColumn.pchName << " in row " << nRow;
    }
  }
  // The effective power from the printed figures, as the picture draws it:
  // Fn 0.300, 671.7 N x 2.97 m/s = 1994.949 W.
  EXPECT_NEAR(aoRows[7].dEffectivePower, 1994.949, 1e-9);
}

TEST_F(PlotTest, PicturesReplaceTheirFilesWhole) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  // A link named like a picture is replaced by the picture; the file it
  // points at is left alone.
  WriteFile("elsewhere.txt", "not a picture");
  std::filesystem::create_symlink("elsewhere.txt", "drag.svg");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
  EXPECT_FALSE(std::filesystem::is_symlink("drag.svg"));
  EXPECT_EQ(ReadFile("drag.svg").rfind("<?xml", 0), 0u);
  EXPECT_EQ(ReadFile("elsewhere.txt"), "not a picture");

  // A write that fails leaves the old pictures as they were, and no
  // temporary file: files limited to 1 KiB, the drag picture is larger.
  WriteFile("drag.svg", "old picture");
  const std::string sOptimum = ReadFile("optimum.svg");
  RunResult oRun = RunProgram("sh", "-c \"ulimit -f 1; trap '' XFSZ; exec '" +
                                        std::string(KELVARON_PLOT_EXE) + "'\"");
  EXPECT_EQ(oRun.nStatus, 1);
  EXPECT_EQ(oRun.sErr,
            "kelvaron-plot: drag.svg or optimum.svg: cannot be written\n");
  EXPECT_EQ(ReadFile("drag.svg"), "old picture");
  EXPECT_EQ(ReadFile("optimum.svg"), sOptimum);
  for (const auto &oEntry :
       std::filesystem::directory_iterator(oTempDir.Path())) {
    const std::string sName = oEntry.path().filename().string();
    EXPECT_NE(sName.front(), '.') << sName;
  }
}

TEST_F(PlotTest, BrokenFilesAreRefusedWithFileAndLine) {
  const std::string sHeader = kelvaron::DragPrnHeader() + "\n";
  const std::string sRow =
      "0.125, 1.24, 4.06, 2.41, 54.0, 9.1, 3.9, 2.2, 12.0, 6.7, 88.0\n";
  const struct {
    const char *pchFile;
    std::string sContent;
    const char *pchError;
  } aoCases[] = {
      {"drag.prn", "", "drag.prn:1: empty file"},
      {"drag.prn", "Froude\n",
       "drag.prn:1: not the header line of a "
       "resistance table"},
      {"drag.prn", sHeader + sRow + "0.150, 1.49\n",
       "drag.prn:3: expected 11 values"},
      {"drag.prn",
       sHeader + "0.125, 1.24, x, 2.41, 54.0, 9.1, 3.9, 2.2, "
                 "12.0, 6.7, 88.0\n",
       "drag.prn:2: value 3 is not a number"},
      {"drag.prn", sHeader + sRow + "\n(Pounds)",
       "drag.prn:4: expected "
       "(Newton)"},
      {"drag.prn", sHeader + "\n(Newton)", "drag.prn:3: no data lines"},
      {"optimum.prn", "\"\", 0.00\n",
       "optimum.prn:1: LCB 1 is not a quoted "
       "number"},
      {"optimum.prn", "Cp, \"0.00\"\n",
       "optimum.prn:1: not the LCB header "
       "line of an optimum grid"},
      {"optimum.prn", "\"\", \"0.00\", \"-0.25\"\n\"0.5200\", 1.0\n",
       "optimum.prn:2: expected a Cp and 2 totals"},
      {"optimum.prn", "\"\", \"0.00\"\n0.52, 1.0\n",
       "optimum.prn:2: Cp is not a quoted number"},
      {"optimum.prn", "\"\", \"0.00\"\n", "optimum.prn:1: no Cp lines"},
  };
  for (const auto &oCase : aoCases) {
    WriteFile(oCase.pchFile, oCase.sContent);
    std::string sError;
    std::vector<kelvaron::ResistanceRow> aoRows;
    OptimumPrnGrid oGrid;
    bool bRead = std::string(oCase.pchFile) == "drag.prn"
                     ? bReadDrag(oCase.pchFile, &aoRows, &sError)
                     : bReadOptimum(oCase.pchFile, &oGrid, &sError);
    EXPECT_FALSE(bRead) << oCase.pchError;
    EXPECT_EQ(sError, oCase.pchError);
  }
}

TEST_F(PlotTest, PicturesOfTheExampleRun) {
  RunResult oKelvaron = RunKelvaron("'" + Example("sloop.kvp") + "'");
  ASSERT_EQ(oKelvaron.nStatus, 0);
  RunResult oRun = RunProgram(KELVARON_PLOT_EXE, "");
  EXPECT_EQ(oRun.nStatus, 0) << oRun.sErr;
  EXPECT_EQ(oRun.sOut, "     - Wrote 'drag.svg' and 'optimum.svg'.\n");

  std::string sDrag = ReadFile("drag.svg");
  ExpectWellFormed("drag.svg");
  // One point per Froude number for the total and the power; six stacked
  // components.
  EXPECT_EQ(nCount(sPointsOf(sDrag, "total"), ","), 26u);
  EXPECT_EQ(nCount(sPointsOf(sDrag, "power"), ","), 26u);
  EXPECT_EQ(nCount(sDrag, "class=\"component\""), 6u);
  EXPECT_NE(sDrag.find("Calm-water resistance of Example sloop"),
            std::string::npos);
  for (const char *pchText :
       {">Boat speed (knots)<", ">Resistance (N)<", ">Effective power (kW)<",
        ">Froude number<", ">0.125<", ">0.750<", ">Residuary<"}) {
    EXPECT_NE(sDrag.find(pchText), std::string::npos) << pchText;
  }

  std::string sOptimum = ReadFile("optimum.svg");
  ExpectWellFormed("optimum.svg");
  EXPECT_EQ(nCount(sOptimum, "class=\"cell\""), 650u);
  // The marked optimum is the one the console report names.
  double dCp = 0, dLcb = 0, dTotal = 0;
  std::size_t nAt = oKelvaron.sOut.find("the lowest resistance of ");
  ASSERT_NE(nAt, std::string::npos);
  ASSERT_EQ(std::sscanf(oKelvaron.sOut.c_str() + nAt,
                        "the lowest resistance of %lfN was found at:\n"
                        "     Prismatic: %lf,  LCB position: %lf%%",
                        &dTotal, &dCp, &dLcb),
            3);
  char szMarker[160];
  std::snprintf(szMarker, sizeof szMarker,
                "<circle id=\"optimum\" data-cp=\"%.4f\" data-lcb=\"%.2f\" "
                "data-total=\"%.1f\"",
                dCp, dLcb, dTotal);
  EXPECT_NE(sOptimum.find(szMarker), std::string::npos) << szMarker;
  // For the sloop, worked by hand in optimize_test.cpp.
  EXPECT_EQ(dCp, 0.52);
  EXPECT_EQ(dLcb, -2.75);
  EXPECT_NE(sOptimum.find("<g id=\"design\" data-cp=\"0.5500\" "
                          "data-lcb=\"-2.50\""),
            std::string::npos);
}

// The attribute sName of the element with the given id.
std::string sAttributeOf(const std::string &sSvg, const std::string &sId,
                         const std::string &sName) {
  std::size_t nAt = sSvg.find("id=\"" + sId + "\"");
  if (nAt == std::string::npos) return "";
  std::size_t nStart = sSvg.find(sName + "=\"", nAt);
  if (nStart == std::string::npos || nStart > sSvg.find('>', nAt)) return "";
  nStart += sName.size() + 2;
  return sSvg.substr(nStart, sSvg.find('"', nStart) - nStart);
}

TEST_F(PlotTest, PicturesMarkTheDesignAndTheValidatedRange) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
  const std::string sDrag = ReadFile("drag.svg");
  // Speed axis 0..16 knots over x 90..860; Fn 0.450 is 8.66 knots:
  // 90 + 8.66 / 16 x 770 = 506.76.
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "data-froude"), "0.450");
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "x"), "506.76");
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "width"), "353.24");
  // BoatSpeed 0.3 on the 0.025 step; the Fn 0.300 row of the table
  // (calc-rar_test.cpp): 5.77 knots, 671.7 N.
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-froude"), "0.300");
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-knots"), "5.77");
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-total"), "671.7");
  EXPECT_NE(sDrag.find(">design Fn 0.300, 5.77 knots: 671.7 N<"),
            std::string::npos);

  const std::string sOptimum = ReadFile("optimum.svg");
  // The report's lowest, 634.9 N; the design's 671.74 N at Fn 0.300:
  // (671.74 - 634.9) / 671.74 = 5.48 %.
  EXPECT_NE(sOptimum.find(">at Froude number 0.300, 5.77 knots: design "
                          "671.7 N, lowest 634.9 N, saving 5.5 %<"),
            std::string::npos);
  EXPECT_EQ(sAttributeOf(sOptimum, "design", "data-total"), "671.7");
  EXPECT_NE(sOptimum.find(">design: Cp 0.5500, LCB -2.50 %: 671.7 N<"),
            std::string::npos);

  // Without the saved project nothing is known of the design; the range is
  // the table's own.
  std::filesystem::remove("Kelvaron.kvp");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
  EXPECT_EQ(nCount(ReadFile("drag.svg"), "id=\"design-froude\""), 0u);
  EXPECT_EQ(nCount(ReadFile("drag.svg"), "id=\"beyond-range\""), 1u);
  EXPECT_EQ(nCount(ReadFile("optimum.svg"), "id=\"saving\""), 0u);
  EXPECT_EQ(nCount(ReadFile("optimum.svg"), "id=\"design\""), 0u);
}

// The points of a points attribute as (x, y) pairs.
std::vector<std::pair<double, double>> aPointsOf(const std::string &sPoints) {
  std::vector<std::pair<double, double>> aoPoints;
  double dX = 0, dY = 0;
  int nUsed = 0;
  for (const char *pch = sPoints.c_str();
       std::sscanf(pch, " %lf,%lf%n", &dX, &dY, &nUsed) == 2; pch += nUsed) {
    aoPoints.emplace_back(dX, dY);
  }
  return aoPoints;
}

// The example sloop's drag picture with the residuary regression's measured
// error around the total. By hand: its weight is 6150 kg x 9.80665 / 1000 =
// 60.311 N per unit of S; the report's RMS of S (validation/froude.csv) is
// 0.0542 at Fn 0.125, 0.2181 at 0.300, 1.5636 at 0.450, so the band is
// +-3.27, +-13.15 and +-94.30 N there. The axis runs 0..16000 N over y
// 530..90, 440 / 16000 = 0.0275 px per N; each y is rounded to 0.005 px, so
// a half-width read back is within 0.005 / 0.0275 = 0.18 N.
TEST_F(PlotTest, TheTotalLiesInTheBandOfTheTanksMeasuredError) {
  const struct {
    const char *pchProject;
    const char *pchWhat;
  } aoCases[] = {
      {"sloop.kvp", "metric"},
      // The same yacht in inches and cubic feet: 211.888 ft3 is 6.000 m3,
      // so the same band (the displacement is taken metric).
      {"sloop-imperial.kvp", "imperial"},
  };
  for (const auto &oCase : aoCases) {
    ASSERT_EQ(RunKelvaron("'" + Example(oCase.pchProject) + "'").nStatus, 0);
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
    const std::string sDrag = ReadFile("drag.svg");
    ExpectWellFormed("drag.svg");
    const auto aoTotal = aPointsOf(sPointsOf(sDrag, "total"));
    const auto aoBand = aPointsOf(sPointsOf(sDrag, "measured-band"));
    ASSERT_EQ(aoTotal.size(), 26u) << oCase.pchWhat;
    // One pair per Froude number 0.125 to 0.450: 14 above the total from
    // left to right, 14 below it back.
    ASSERT_EQ(aoBand.size(), 28u) << oCase.pchWhat;
    EXPECT_EQ(sAttributeOf(sDrag, "measured-band", "data-froude"), "0.450");
    EXPECT_EQ(sAttributeOf(sDrag, "measured-band", "class"), "measured-band");
    for (std::size_t n = 0; n < 14; ++n) {
      const auto &oAbove = aoBand[n], &oBelow = aoBand[27 - n];
      EXPECT_EQ(oAbove.first, aoTotal[n].first) << n;
      EXPECT_EQ(oBelow.first, aoTotal[n].first) << n;
      EXPECT_LT(oAbove.second, oBelow.second) << n;
      // Centred on the total, within the rounding of the three.
      EXPECT_NEAR((oAbove.second + oBelow.second) / 2, aoTotal[n].second, 0.011)
          << n;
    }
    const struct {
      std::size_t nRow;
      double dNewtons;
    } aoWidth[] = {{0, 3.27}, {7, 13.15}, {13, 94.30}};
    for (const auto &oWidth : aoWidth) {
      const double dHalf =
          (aoBand[27 - oWidth.nRow].second - aoBand[oWidth.nRow].second) / 2.0 /
          0.0275;
      EXPECT_NEAR(dHalf, oWidth.dNewtons, 0.2)
          << oCase.pchWhat << " row " << oWidth.nRow;
    }
    EXPECT_NE(sDrag.find(">\u00b194.3 N<"), std::string::npos);
    EXPECT_NE(sDrag.find(">Measured RMS of residuary (\u00b1N)<"),
              std::string::npos);
    // Beyond Fn 0.450 the tank has no runs: the strip says so, from where
    // the shading starts (Fn 0.450 is 8.66 knots, x 506.76).
    EXPECT_EQ(sAttributeOf(sDrag, "no-measured-data", "class"),
              "no-measured-data");
    EXPECT_EQ(sAttributeOf(sDrag, "no-measured-data", "data-froude"), "0.450");
    const std::size_t nRegion = sDrag.find("id=\"no-measured-data\"");
    ASSERT_NE(nRegion, std::string::npos);
    const std::string sRegion =
        sDrag.substr(nRegion, sDrag.find("</g>", nRegion) - nRegion);
    EXPECT_NE(sRegion.find("<rect x=\"506.76\""), std::string::npos) << sRegion;
    EXPECT_NE(sRegion.find(">no measured data</text>"), std::string::npos)
        << sRegion;
  }

  // Without the saved project the displacement is not known: no band, the
  // legend says so, and the region beyond the runs is still marked.
  std::filesystem::remove("Kelvaron.kvp");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
  const std::string sDrag = ReadFile("drag.svg");
  ExpectWellFormed("drag.svg");
  EXPECT_EQ(nCount(sDrag, "measured-band"), 0u);
  EXPECT_EQ(nCount(sDrag, "id=\"no-measured-data\""), 1u);
  EXPECT_NE(sDrag.find(">no measured data<"), std::string::npos);
  EXPECT_NE(sDrag.find(">No measured band: displacement unknown<"),
            std::string::npos);
}

// The band covers the rows the tank has runs at and the strip the range
// beyond them, whatever rows the table has.
TEST_F(PlotTest, TheBandStopsWhereTheTanksRunsStop) {
  const std::string sHeader = kelvaron::DragPrnHeader() + "\n";
  kelvaron::Project oYacht;
  oYacht.oHD.dDisplMass = 6150;
  const struct {
    const char *pchRows;
    std::size_t nPoints;  // of the band, 0 for none
    bool bRegion;
  } aoCases[] = {
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n",
       2, true},
      // A table that ends at 0.45 has its last row in the band, nothing
      // beyond it.
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.450, 4.5, 15, 9, 1, 1, 1, 1, 1, 1, 6\n",
       4, false},
      // Below the slowest runs (0.125) and above the fastest: no band.
      {"0.100, 1, 3, 2, 1, 1, 1, 1, 1, 1, 6\n"
       "0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n",
       0, true},
  };
  for (const auto &oCase : aoCases) {
    std::vector<kelvaron::ResistanceRow> aoRows;
    std::string sError;
    ASSERT_TRUE(bParseDrag(sHeader + oCase.pchRows + "\n(Newton)", "drag.prn",
                           &aoRows, &sError))
        << sError;
    const std::string sSvg =
        sDragSvg(aoRows, "t", DesignMarks{}, BandOf(oYacht));
    EXPECT_EQ(aPointsOf(sPointsOf(sSvg, "measured-band")).size(), oCase.nPoints)
        << oCase.pchRows;
    EXPECT_EQ(nCount(sSvg, "id=\"no-measured-data\""), oCase.bRegion ? 1u : 0u)
        << oCase.pchRows;
  }
  // A yacht of no displacement has no band to draw.
  EXPECT_FALSE(BandOf(kelvaron::Project{}).bKnown);
  EXPECT_TRUE(BandOf(oYacht).bKnown);
}

TEST_F(PlotTest, ShadingFollowsTheRowsFroudeNumbers) {
  const std::string sHeader = kelvaron::DragPrnHeader() + "\n";
  const struct {
    const char *pchRows;
    const char *pchX;  // of the shading, "" for none
  } aoCases[] = {
      // Knots 8 at Fn 0.4 and 10 at 0.5: 9 knots at 0.45; axis 0..10 over
      // 90..860: 90 + 0.9 x 770 = 783.
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n",
       "783.00"},
      // A table that ends at 0.45 has nothing beyond it.
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.450, 4.5, 15, 9, 1, 1, 1, 1, 1, 1, 6\n",
       ""},
      // One row: speed in proportion to the Froude number, 9 knots at 0.45
      // of 10 at 0.5; the same axis.
      {"0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n", "783.00"},
  };
  for (const auto &oCase : aoCases) {
    std::vector<kelvaron::ResistanceRow> aoRows;
    std::string sError;
    ASSERT_TRUE(bParseDrag(sHeader + oCase.pchRows + "\n(Newton)", "drag.prn",
                           &aoRows, &sError))
        << sError;
    const std::string sSvg = sDragSvg(aoRows, "t", DesignMarks{});
    EXPECT_EQ(sAttributeOf(sSvg, "beyond-range", "x"), oCase.pchX)
        << oCase.pchRows;
  }
}

TEST_F(PlotTest, TheModelsValuesDrawWhatTheToolDrawsFromTheFiles) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
  const kelvaron::Project oRead =
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")));
  const kelvaron::HullCheck oCheck =
      kelvaron::CheckHull(kelvaron::ToMetric(oRead));
  ASSERT_EQ(oCheck.nCode, 0);
  const kelvaron::OptimumGrid oGrid =
      kelvaron::SearchOptimum(oCheck.oCompleted);
  const DesignMarks oMarks = MarksOf(oCheck.oCompleted, oGrid);
  ASSERT_TRUE(oMarks.bKnown);
  EXPECT_EQ(oMarks.dTotal,
            kelvaron::ResistanceAt(oCheck.oCompleted, oGrid.dFroude).dTotal);
  EXPECT_EQ(sDragSvgOf(kelvaron::ComputeResistance(oCheck.oCompleted),
                       oRead.szProjectName, oMarks, BandOf(oCheck.oCompleted)),
            ReadFile("drag.svg"));
  EXPECT_EQ(sOptimumSvgOf(oGrid, DesignOf(oRead), oRead.szProjectName, oMarks),
            ReadFile("optimum.svg"));
}

TEST_F(PlotTest, NoMarksWhereTheModelCannotPlaceTheDesign) {
  const std::string sSloop = ReadFile(Example("sloop.kvp"));
  auto With = [&](const std::string &sFrom, const std::string &sTo) {
    std::string sText = sSloop;
    sText.replace(sText.find(sFrom), sFrom.size(), sTo);
    return kelvaron::ParseProject(sText);
  };
  // Refused by the hull check, or no Froude number to optimize at.
  EXPECT_FALSE(MarksOf(With("Cp=0.55", "Cp=0.62")).bKnown);
  EXPECT_FALSE(MarksOf(With("BoatSpeed=0.3", "BoatSpeed=0")).bKnown);
  EXPECT_FALSE(MarksOf(With("BoatSpeed=0.3", "BoatSpeed=6")).bKnown);
  // 0.31 is taken to 0.300, the step at or below it.
  const DesignMarks oMarks = MarksOf(With("BoatSpeed=0.3", "BoatSpeed=0.31"));
  ASSERT_TRUE(oMarks.bKnown);
  EXPECT_NEAR(oMarks.dFroude, 0.3, 1e-12);
  // Without Cp the design's form is unknown, whatever the rest.
  EXPECT_FALSE(DesignOf(With("Cp=0.55", "Cp=0")).bKnown);
  EXPECT_TRUE(DesignOf(kelvaron::ParseProject(sSloop)).bKnown);
}

TEST_F(PlotTest, BrokenResultFileEndsWithStatus1) {
  WriteFile("drag.prn", "not a table\n");
  RunResult oRun = RunProgram(KELVARON_PLOT_EXE, "");
  EXPECT_EQ(oRun.nStatus, 1);
  EXPECT_EQ(oRun.sErr,
            "kelvaron-plot: drag.prn:1: not the header line of a resistance "
            "table\n");
  EXPECT_FALSE(FileExists("drag.svg"));

  oRun = RunProgram(KELVARON_PLOT_EXE, "no-such-folder");
  EXPECT_EQ(oRun.nStatus, 1);
  EXPECT_EQ(oRun.sErr,
            "kelvaron-plot: no-such-folder/drag.prn: cannot be opened\n");
}

TEST_F(PlotTest, TickValuesAreRound) {
  const struct {
    double dLow, dHigh;
    int nWanted;
    std::vector<double> adTicks;
  } aoCases[] = {
      {0.0, 14.44, 8, {0, 2, 4, 6, 8, 10, 12, 14, 16}},
      {0.0,
       14121.2,
       8,
       {0, 2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000}},
      {634.9, 808.8, 6, {600, 650, 700, 750, 800, 850}},
      {5.0, 5.0, 6, {5.0, 6.0}},  // no range: a unit step
  };
  for (const auto &oCase : aoCases) {
    std::vector<double> adTicks =
        NiceTicks(oCase.dLow, oCase.dHigh, oCase.nWanted);
    ASSERT_EQ(adTicks.size(), oCase.adTicks.size()) << oCase.dHigh;
    for (std::size_t n = 0; n < adTicks.size(); ++n) {
      EXPECT_NEAR(adTicks[n], oCase.adTicks[n], 1e-9) << oCase.dHigh;
    }
  }
}

TEST_F(PlotTest, HelpAndVersionTouchNoFile) {
  for (const char *pchProgram : {KELVARON_EXE, KELVARON_PLOT_EXE}) {
    for (const char *pchArg : {"-h", "--help", "--version"}) {
      RunResult oRun = RunProgram(pchProgram, pchArg);
      EXPECT_EQ(oRun.nStatus, 0) << pchProgram << " " << pchArg;
      EXPECT_EQ(oRun.sErr, "");
      EXPECT_NE(oRun.sOut.find(std::string(pchArg) == "--version" ? "0.9.0\n"
                                                                  : "Usage: "),
                std::string::npos)
          << oRun.sOut;
      EXPECT_TRUE(std::filesystem::is_empty(oTempDir.Path())) << pchArg;
    }
  }
  // Any other first argument still names the project file.
  RunResult oRun = RunKelvaron("-v");
  EXPECT_EQ(oRun.nStatus, 255);
  EXPECT_NE(oRun.sOut.find("Could not open project data file '-v'"),
            std::string::npos);
}

}  // namespace
