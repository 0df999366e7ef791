// kelvaron-plot: reading the result files, the pictures, and the command
// lines of both programs.
#include <gtest/gtest.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "prn-read.h"
#include "sloop-worked.h"
#include "svg-plot.h"
#include "svg-writer.h"
#include "test_util.h"

namespace {

using PlotTest = TempDirTest;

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
  // The Fn 0.300 row as printed, worked by hand in sloop-worked.txt.
  const kelvaron::ResistanceRow &oRow = aoRows[7];
  const auto Printed = [](std::size_t nCell) {
    return std::stod(sWorkedCell("fn0300.drag_prn", nCell));
  };
  EXPECT_EQ(oRow.dFroude, 0.3);
  EXPECT_EQ(oRow.dSpeed, Printed(1));
  EXPECT_EQ(oRow.dSpeedKnots, Printed(3));
  EXPECT_EQ(oRow.dHullFriction, Printed(4));
  EXPECT_EQ(oRow.dResiduary, Printed(8));
  EXPECT_EQ(oRow.dTotal, Printed(10));

  OptimumPrnGrid oGrid;
  ASSERT_TRUE(bReadOptimum("optimum.prn", &oGrid, &sError)) << sError;
  ASSERT_EQ(oGrid.adCp.size(), 26u);
  ASSERT_EQ(oGrid.adLcb.size(), 25u);
  EXPECT_EQ(oGrid.adCp.front(), 0.52);
  EXPECT_EQ(oGrid.adCp.back(), 0.6);
  EXPECT_EQ(oGrid.adLcb.front(), 0.0);
  EXPECT_EQ(oGrid.adLcb.back(), -6.0);
  // The report's optimum (sloop-worked.txt).
  std::size_t nCp = 99, nLcb = 99;
  ASSERT_TRUE(bFindMinimum(oGrid, &nCp, &nLcb));
  EXPECT_EQ(nCp, static_cast<std::size_t>(dWorked("optimum.row")));
  EXPECT_EQ(nLcb, static_cast<std::size_t>(dWorked("optimum.column")));
  EXPECT_EQ(oGrid.aadTotal[nCp][nLcb], dWorked("optimum.total_shown"));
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
  // Fn 0.300, 671.7 N x 2.97 m/s = 1994.949 W (sloop-worked.txt's row).
  EXPECT_NEAR(aoRows[7].dEffectivePower,
              std::stod(sWorkedCell("fn0300.drag_prn", 10)) *
                  std::stod(sWorkedCell("fn0300.drag_prn", 1)),
              1e-9);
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
      // The Froude column names each row's place on the speed axis.
      {"drag.prn",
       sHeader + sRow +
           "nan, 1.49, 4.88, 2.89, 76.0, 12.8, 5.4, 3.1, 17.0, 9.6, 124.0\n",
       "drag.prn:3: the Froude number nan is not a number"},
      {"drag.prn",
       sHeader +
           "0.150, 1.49, 4.88, 2.89, 76.0, 12.8, 5.4, 3.1, 17.0, 9.6, "
           "124.0\n" +
           sRow,
       "drag.prn:3: the Froude number 0.125 is not above the line before's: "
       "the rows are out of order"},
      {"drag.prn", sHeader + sRow + sRow,
       "drag.prn:3: the Froude number 0.125 is not above the line before's: "
       "the rows are out of order"},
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
  RunResult oRun = RunProgram(KELVARON_PLOT_EXE, "--full");
  EXPECT_EQ(oRun.nStatus, 0) << oRun.sErr;
  EXPECT_EQ(oRun.sOut, "     - Wrote 'drag.svg' and 'optimum.svg'.\n");

  std::string sDrag = ReadFile("drag.svg");
  ExpectWellFormed("drag.svg");
  // The whole table: the model's curve, 8 points a row over the 25 steps
  // from Fn 0.125 to 0.750 and the last, for the total and the power; each
  // row a mark; six stacked components.
  EXPECT_EQ(nCount(sPointsOf(sDrag, "total"), ","), 201u);
  EXPECT_EQ(nCount(sPointsOf(sDrag, "power"), ","), 201u);
  EXPECT_EQ(nCount(sDrag, "class=\"row\""), 26u);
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
  // For the sloop, worked by hand in sloop-worked.txt.
  EXPECT_EQ(dCp, dWorked("optimum.cp"));
  EXPECT_EQ(dLcb, dWorked("optimum.lcb"));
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
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "--full").nStatus, 0);
  const std::string sDrag = ReadFile("drag.svg");
  // Speed axis from 2 knots, the round figure below the slowest row's 2.43
  // (steps of 2: 12.02 / 8 is above 1), to 16 over x 90..860; Fn 0.450 is
  // 8.66 knots: 90 + 6.66 / 14 x 770 = 456.30.
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "data-froude"), "0.450");
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "x"), "456.30");
  EXPECT_EQ(sAttributeOf(sDrag, "beyond-range", "width"), "403.70");
  // The speed axis' labels stand 20 px below it, at y 550.
  EXPECT_NE(sDrag.find("<text x=\"90.00\" y=\"550.00\" "
                       "text-anchor=\"middle\">2</text>"),
            std::string::npos);
  EXPECT_EQ(sDrag.find("y=\"550.00\" text-anchor=\"middle\">0</text>"),
            std::string::npos);
  // BoatSpeed 0.3 on the 0.025 step; the Fn 0.300 row of the table
  // (sloop-worked.txt): its knots and total as printed.
  const std::string sKnots = sWorkedCell("fn0300.drag_prn", 3);
  const std::string sTotal = sWorkedCell("fn0300.drag_prn", 10);
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-froude"), "0.300");
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-knots"), sKnots);
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-total"), sTotal);
  // BoatSpeed is the optimizer's row here, and the picture says so.
  EXPECT_NE(sDrag.find(">design Fn 0.300, " + sKnots + " knots<"),
            std::string::npos);
  EXPECT_NE(sDrag.find(">" + sTotal + " N at BoatSpeed, the<"),
            std::string::npos);
  EXPECT_NE(sDrag.find(">optimizer&apos;s row (optimum.svg)<"),
            std::string::npos);
  EXPECT_EQ(nCount(sDrag, "id=\"optimizer-row\""), 0u);

  const std::string sOptimum = ReadFile("optimum.svg");
  // The report's lowest against the design's total at Fn 0.300, and the
  // saving, worked in sloop-worked.txt.
  EXPECT_NE(
      sOptimum.find(">at Froude number 0.300, " + sKnots + " knots: design " +
                    sTotal + " N, lowest " + sWorked("optimum.total_shown") +
                    " N, saving " + sWorked("optimum.saving_shown") + " %<"),
      std::string::npos);
  EXPECT_EQ(sAttributeOf(sOptimum, "design", "data-total"), sTotal);
  EXPECT_NE(sOptimum.find(">the optimizer&apos;s row, as the console "
                          "reports: BoatSpeed itself (drag.svg)<"),
            std::string::npos);
  EXPECT_NE(sOptimum.find(">design: Cp 0.5500, LCB -2.50 %: " + sTotal + " N<"),
            std::string::npos);

  // Without the saved project nothing is known of the design; the range is
  // the table's own.
  std::filesystem::remove("Kelvaron.kvp");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "--full").nStatus, 0);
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
// +-3.27, +-13.15 and +-94.30 N there. The fitted picture's resistance axis
// (sloop-worked.txt: 0..5000 N) runs over y 530..90, 440 / 5000 = 0.088 px
// per N. Below dBandMinPixels, 3 px, the band is drawn 3 px wide: +-3.27 N
// is 0.29 px, +-13.15 N 1.16 px, so both are 1.5 px each side; +-94.30 N is
// 8.30 px. Each y is rounded to 0.005 px: a half-width read back is within
// 0.005 / 0.088 = 0.06 N.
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
  // The model's samples up to Fn 0.450: 13 rows of 8 and the last.
  constexpr std::size_t nBand = 13 * 8 + 1;
  const double dPixelsPerNewton = 440.0 / dWorked("picture.fitted_top");
  for (const auto &oCase : aoCases) {
    ASSERT_EQ(RunKelvaron("'" + Example(oCase.pchProject) + "'").nStatus, 0);
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
    const std::string sDrag = ReadFile("drag.svg");
    ExpectWellFormed("drag.svg");
    const auto aoTotal = aPointsOf(sPointsOf(sDrag, "total"));
    const auto aoBand = aPointsOf(sPointsOf(sDrag, "measured-band"));
    ASSERT_GT(aoTotal.size(), nBand) << oCase.pchWhat;
    // One pair per sample to Fn 0.450: above the total from left to right,
    // below it back.
    ASSERT_EQ(aoBand.size(), 2 * nBand) << oCase.pchWhat;
    EXPECT_EQ(sAttributeOf(sDrag, "measured-band", "data-froude"), "0.450");
    EXPECT_EQ(sAttributeOf(sDrag, "measured-band", "class"), "measured-band");
    for (std::size_t n = 0; n < nBand; ++n) {
      const auto &oAbove = aoBand[n], &oBelow = aoBand[2 * nBand - 1 - n];
      EXPECT_EQ(oAbove.first, aoTotal[n].first) << n;
      EXPECT_EQ(oBelow.first, aoTotal[n].first) << n;
      EXPECT_LT(oAbove.second, oBelow.second) << n;
      // Centred on the total, within the rounding of the three.
      EXPECT_NEAR((oAbove.second + oBelow.second) / 2, aoTotal[n].second, 0.011)
          << n;
      EXPECT_GE(oBelow.second - oAbove.second, 3.0 - 0.011) << n;
    }
    const struct {
      std::size_t nSample;
      double dPixels;
    } aoWidth[] = {{0, 1.5}, {7 * 8, 1.5}, {13 * 8, 94.30 * dPixelsPerNewton}};
    for (const auto &oWidth : aoWidth) {
      const double dHalf = (aoBand[2 * nBand - 1 - oWidth.nSample].second -
                            aoBand[oWidth.nSample].second) /
                           2.0;
      EXPECT_NEAR(dHalf, oWidth.dPixels, 0.006)
          << oCase.pchWhat << " sample " << oWidth.nSample;
    }
    EXPECT_NE(sDrag.find(">\u00b194.3 N<"), std::string::npos);
    EXPECT_NE(sDrag.find(">Measured RMS of residuary (\u00b1N)<"),
              std::string::npos);
    // At the design, Fn 0.300, the band's size is written beside it.
    EXPECT_EQ(sAttributeOf(sDrag, "design-band", "data-newtons"), "13.2");
    EXPECT_NE(sDrag.find(">\u00b113.2 N measured RMS<"), std::string::npos);
    // Beyond Fn 0.450 the tank has no runs: the region says so, from where
    // the shading starts. The speed axis runs from 2 knots (below the
    // slowest row's 2.43, steps of 1) to Fn 0.475, 9.14 knots (drag.prn);
    // Fn 0.450 is 8.66 knots: x 90 + 6.66 / 7.14 x 770, within the rounding
    // of the knots, 0.005 / 7.14 x 770 = 0.54 px each.
    EXPECT_EQ(sAttributeOf(sDrag, "no-measured-data", "class"),
              "no-measured-data");
    EXPECT_EQ(sAttributeOf(sDrag, "no-measured-data", "data-froude"), "0.450");
    EXPECT_NEAR(std::stod(sAttributeOf(sDrag, "beyond-range", "x")),
                90 + 6.66 / 7.14 * 770, 1.1);
    const std::size_t nRegion = sDrag.find("id=\"no-measured-data\"");
    ASSERT_NE(nRegion, std::string::npos);
    const std::string sRegion =
        sDrag.substr(nRegion, sDrag.find("</g>", nRegion) - nRegion);
    EXPECT_NE(sRegion.find("<rect x=\"" +
                           sAttributeOf(sDrag, "beyond-range", "x") + "\""),
              std::string::npos)
        << sRegion;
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
  // Nor is the model: straight lines through the rows to Fn 0.475, 9.14
  // knots, where the speed axis ends, and the legend says so.
  EXPECT_EQ(aPointsOf(sPointsOf(sDrag, "total")).size(), 15u);
  EXPECT_EQ(nCount(sDrag, "class=\"row\""), 0u);
  EXPECT_NE(sDrag.find(">Straight lines between rows: no saved project<"),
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

// Above Fn 0.450 the regression's upper table has no tank runs behind it:
// the drag picture says its figures there are not to be trusted, and so
// does the map of a grid at such a Froude number; 0.450 is the tank's last.
TEST_F(PlotTest, PicturesSayTheUpperTableIsNotToBeTrusted) {
  const struct {
    const char *pchBoatSpeed;
    bool bBeyond;
  } aoCases[] = {
      {"0.3", false}, {"0.45", false}, {"0.475", true}, {"0.5", true}};
  for (const auto &o : aoCases) {
    SCOPED_TRACE(o.pchBoatSpeed);
    std::string sText = ReadFile(Example("sloop.kvp"));
    sText.replace(sText.find("BoatSpeed=0.3"), 13,
                  std::string("BoatSpeed=") + o.pchBoatSpeed);
    WriteFile("p.kvp", sText);
    ASSERT_EQ(RunKelvaron("p.kvp").nStatus, 0);
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "").nStatus, 0);
    const std::string sDrag = ReadFile("drag.svg");
    EXPECT_NE(sDrag.find(">Fn above 0.45:<"), std::string::npos);
    EXPECT_NE(sDrag.find(">extrapolated, not<"), std::string::npos);
    EXPECT_NE(sDrag.find(">to be trusted<"), std::string::npos);
    const std::string sOptimum = ReadFile("optimum.svg");
    ExpectWellFormed("optimum.svg");
    if (!o.bBeyond) {
      EXPECT_EQ(sOptimum.find("id=\"beyond-tank\""), std::string::npos);
      continue;
    }
    const std::string sFroude =
        std::stod(o.pchBoatSpeed) > 0.49 ? "0.500" : "0.475";
    EXPECT_EQ(sAttributeOf(sOptimum, "beyond-tank", "data-froude"), sFroude);
    EXPECT_NE(sOptimum.find(">Fn " + sFroude +
                            " lies above 0.45, beyond the towing tank&apos;s "
                            "runs: these totals are extrapolated, not to be "
                            "trusted<"),
              std::string::npos);
  }
}

TEST_F(PlotTest, ShadingFollowsTheRowsFroudeNumbers) {
  const std::string sHeader = kelvaron::DragPrnHeader() + "\n";
  const struct {
    const char *pchRows;
    const char *pchX;  // of the shading, "" for none
  } aoCases[] = {
      // Knots 8 at Fn 0.4 and 10 at 0.5: 9 knots at 0.45; the axis from the
      // slowest row, 8..10, over 90..860: 90 + 0.5 x 770 = 475.
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n",
       "475.00"},
      // A table that ends at 0.45 has nothing beyond it.
      {"0.400, 4, 13, 8, 1, 1, 1, 1, 1, 1, 6\n"
       "0.450, 4.5, 15, 9, 1, 1, 1, 1, 1, 1, 6\n",
       ""},
      // One row, at 10 knots, Fn 0.5: the axis 10..11, every speed shown
      // beyond 0.45 (9 knots, in proportion), shaded from the axis' start.
      {"0.500, 5, 16, 10, 1, 1, 1, 1, 1, 1, 6\n", "90.00"},
  };
  for (const auto &oCase : aoCases) {
    std::vector<kelvaron::ResistanceRow> aoRows;
    std::string sError;
    ASSERT_TRUE(bParseDrag(sHeader + oCase.pchRows + "\n(Newton)", "drag.prn",
                           &aoRows, &sError))
        << sError;
    DragOptions oFull;
    oFull.bFull = true;
    const std::string sSvg =
        sDragSvg(aoRows, "t", DesignMarks{}, MeasuredBand{}, oFull);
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
  DragOptions oOptions;
  oOptions.oModel = oCheck.oCompleted;
  EXPECT_EQ(sDragSvgOf(kelvaron::ComputeResistance(oCheck.oCompleted),
                       oRead.szProjectName, oMarks, BandOf(oCheck.oCompleted),
                       oOptions),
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

// The sloop with its BoatSpeed, as a run saves it, in a folder of its own.
void RunSloopIn(const std::string &sFolder, const std::string &sFrom = "",
                const std::string &sTo = "") {
  std::string sText = ReadFile(Example("sloop.kvp"));
  if (!sFrom.empty()) sText.replace(sText.find(sFrom), sFrom.size(), sTo);
  std::filesystem::create_directory(sFolder);
  WriteFile(sFolder + "/p.kvp", sText);
  ASSERT_EQ(RunProgram("sh", "-c \"cd '" + sFolder + "' && exec '" +
                                 std::string(KELVARON_EXE) + "' p.kvp\"")
                .nStatus,
            0)
      << sFolder;
}

// A name's bytes as the pictures show them: read as UTF-8 the way a
// browser reads it (each ill-formed sequence, as long as it could be the
// start of a character, one U+FFFD), the characters XML 1.0 forbids U+FFFD
// too, markup as entities.
TEST(PlotXmlTest, TextIsXmlWhateverItsBytes) {
  const std::string sR = "\xef\xbf\xbd";  // U+FFFD
  std::string sEacute;
  for (int n = 0; n < 19; ++n) sEacute += "\xc3\xa9";
  const struct {
    std::string sIn, sOut;
  } aoCases[] = {
      {"Sj\xc3\xb6"
       "fr\xc3\xa5"
       "n \xe2\x82\xac \xf0\x9f\x9a\xa4",
       "Sj\xc3\xb6"
       "fr\xc3\xa5"
       "n \xe2\x82\xac \xf0\x9f\x9a\xa4"},
      {"a\xff"
       "b",
       "a" + sR + "b"},
      {"Sj\xf6"
       "fr\xe5"
       "n",
       "Sj" + sR + "fr" + sR + "n"},  // Latin-1
      // 20 x "e acute" cut at 39 bytes: the last one's lead byte alone.
      {sEacute + "\xc3", sEacute + sR},
      {"\xe2\x82"
       "A",
       sR + "A"},                               // cut before another character
      {"\xf0\x9f\x9a", sR},                     // cut at the end
      {"\xc0\xaf", sR + sR},                    // overlong
      {"\xed\xa0\x80", sR + sR + sR},           // a surrogate
      {"\xf4\x90\x80\x80", sR + sR + sR + sR},  // above U+10FFFF
      {"\xef\xbf\xbe", sR},                     // U+FFFE, not an XML character
      {"\x1b]0;x\x07\x01\x0b\x0c\x1f", sR + "]0;x" + sR + sR + sR + sR + sR},
      {std::string("a\0b", 3), "a" + sR + "b"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},  // allowed in XML
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"]]>", "]]&gt;"},
      {"\"a\" & 'b'", "&quot;a&quot; &amp; &apos;b&apos;"},
  };
  for (const auto &oCase : aoCases) {
    EXPECT_EQ(svg::sEscape(oCase.sIn), oCase.sOut) << oCase.sIn;
  }
}

// Every picture kelvaron-plot writes is well-formed XML whatever bytes the
// saved project's name holds.
TEST_F(PlotTest, PicturesAreXmlWhateverTheProjectName) {
  const std::string asNames[] = {
      "\xff",
      "Sj\xf6"
      "fr\xe5"
      "n",
      std::string(38, 'x') + "\xc3\xa9",  // cut by the name's room
      "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
      "\xc3\xa9"
      "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
      "\xc3\xa9",
      "esc \x1b[2J bell \x07",
      "<script>alert(1)</script>",
      "]]> a",
      "\"quoted\" 'too'",
  };
  for (const std::string &sName : asNames) {
    std::filesystem::remove_all("run");
    RunSloopIn("run", "ProjectName=Example sloop", "ProjectName=" + sName);
    RunSloopIn("other");
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "run").nStatus, 0);
    ExpectWellFormed("run/drag.svg");
    ExpectWellFormed("run/optimum.svg");
    // A name in a comparison's legend and data attribute as well.
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "other run").nStatus, 0);
    ExpectWellFormed("compare.svg");
    const std::string sDrag = ReadFile("run/drag.svg");
    EXPECT_EQ(sDrag.find("<script"), std::string::npos);
  }
}

// The design at BoatSpeed's own Froude number, between the rows: 0.31 is
// 0.31 x sqrt(9.80665 x 10) = 3.0699 m/s, 5.97 knots; its total lies
// between the totals of the rows 0.300 and 0.325 (sloop-worked.txt) and is
// the model's at that speed. The optimizer's map stays at its row, 0.300.
TEST_F(PlotTest, TheDesignIsMarkedAtItsOwnSpeed) {
  RunSloopIn("run", "BoatSpeed=0.3", "BoatSpeed=0.31");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "run").nStatus, 0);
  const std::string sDrag = ReadFile("run/drag.svg");
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-froude"), "0.310");
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-knots"), "5.97");
  const std::optional<kelvaron::Project> oModel =
      CheckedModelOf(kelvaron::ParseProject(ReadFile("run/Kelvaron.kvp")));
  ASSERT_TRUE(oModel.has_value());
  const double dTotal = kelvaron::SpeedPointAtFroude(*oModel, 0.31).oRow.dTotal;
  EXPECT_GT(dTotal, std::stod(sWorkedCell("fn0300.drag_prn", 10)));
  EXPECT_LT(dTotal, std::stod(sWorkedCell("fn0325.drag_prn", 10)));
  char szTotal[32];
  std::snprintf(szTotal, sizeof szTotal, "%.1f", dTotal);
  EXPECT_EQ(sAttributeOf(sDrag, "design-froude", "data-total"), szTotal);
  const std::string sOptimum = ReadFile("run/optimum.svg");
  EXPECT_NE(sOptimum.find(">at Froude number 0.300, "), std::string::npos);
  // Each picture says which figure it shows and gives the other: the drag
  // picture the design at BoatSpeed and the optimizer's row, the Fn 0.300
  // row of the table (sloop-worked.txt), ringed on the total; the map its
  // row and BoatSpeed's own figures.
  const std::string sExact = "Fn 0.310, 5.97 knots: " + std::string(szTotal);
  EXPECT_NE(sDrag.find(">design at BoatSpeed<"), std::string::npos);
  EXPECT_NE(sDrag.find(">" + sExact + " N<"), std::string::npos);
  EXPECT_NE(sDrag.find(">optimizer&apos;s row (optimum.svg):<"),
            std::string::npos);
  const std::string sRowKnots = sWorkedCell("fn0300.drag_prn", 3);
  const std::string sRowTotal = sWorkedCell("fn0300.drag_prn", 10);
  EXPECT_NE(
      sDrag.find(">Fn 0.300, " + sRowKnots + " knots: " + sRowTotal + " N<"),
      std::string::npos);
  EXPECT_EQ(sAttributeOf(sDrag, "optimizer-row", "data-froude"), "0.300");
  EXPECT_EQ(sAttributeOf(sDrag, "optimizer-row", "data-total"), sRowTotal);
  EXPECT_NE(sOptimum.find(">the optimizer&apos;s row, as the console reports; "
                          "at BoatSpeed itself, " +
                          sExact + " N (drag.svg)<"),
            std::string::npos);
}

// The model's curve passes through every row of the table and, between
// them, is not the straight line: at least somewhere between two rows it
// lies more than a pixel from the chord.
TEST_F(PlotTest, TheCurvesAreTheModelsThroughTheRows) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "--full").nStatus, 0);
  const std::string sDrag = ReadFile("drag.svg");
  const auto aoTotal = aPointsOf(sPointsOf(sDrag, "total"));
  ASSERT_EQ(aoTotal.size(), 201u);
  std::vector<std::pair<double, double>> aoRows;
  for (std::size_t nAt = sDrag.find("class=\"row\""); nAt != std::string::npos;
       nAt = sDrag.find("class=\"row\"", nAt + 1)) {
    double dX = 0, dY = 0;
    const std::size_t nCx = sDrag.find("cx=\"", nAt);
    ASSERT_EQ(
        std::sscanf(sDrag.c_str() + nCx, "cx=\"%lf\" cy=\"%lf\"", &dX, &dY), 2);
    aoRows.emplace_back(dX, dY);
  }
  ASSERT_EQ(aoRows.size(), 26u);
  double dMostOff = 0.0;
  for (std::size_t nRow = 0; nRow < aoRows.size(); ++nRow) {
    // drag.prn's total has one decimal: 0.05 N is 0.0014 px at 0.0275 px
    // per N; the knots' two, 0.005 of 2..16 over 770 px, 0.275 px.
    const auto &oSample = aoTotal[nRow * 8];
    EXPECT_NEAR(oSample.first, aoRows[nRow].first, 0.28) << nRow;
    EXPECT_NEAR(oSample.second, aoRows[nRow].second, 0.02) << nRow;
    if (nRow == 0) continue;
    for (std::size_t n = 1; n < 8; ++n) {
      const auto &oLow = aoTotal[(nRow - 1) * 8], &oHigh = aoTotal[nRow * 8];
      const auto &oMid = aoTotal[(nRow - 1) * 8 + n];
      const double dChord = oLow.second + (oMid.first - oLow.first) /
                                              (oHigh.first - oLow.first) *
                                              (oHigh.second - oLow.second);
      dMostOff = std::max(dMostOff, std::fabs(oMid.second - dChord));
    }
  }
  EXPECT_GT(dMostOff, 1.0);
  EXPECT_NE(sDrag.find(">Rows of the table (drag.prn)<"), std::string::npos);
}

// By default the picture fits the speeds a yacht sails at: the sloop's
// design total at Fn 0.300 on the fitted axis (sloop-worked.txt: 671.7 N
// of 0..5000 N) stands 13 % up the picture, against 4 % of the whole
// table's 0..16000 N. A
// design faster than Fn 0.450 takes the axes with it: 0.5 + 0.025, then
// one row further, Fn 0.550 (10.59 knots in drag.prn).
TEST_F(PlotTest, TheAxesFitTheSpeedsAYachtSailsAt) {
  RunSloopIn("run");
  RunSloopIn("fast", "BoatSpeed=0.3", "BoatSpeed=0.5");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "run").nStatus, 0);
  const std::string sFitted = ReadFile("run/drag.svg");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "--full run").nStatus, 0);
  const std::string sFull = ReadFile("run/drag.svg");
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "fast").nStatus, 0);
  const std::string sFast = ReadFile("fast/drag.svg");
  auto Height = [](const std::string &sSvg) {
    const std::size_t nAt = sSvg.find("id=\"design-froude\"");
    const std::size_t nCircle = sSvg.find("<circle cx=\"", nAt);
    double dX = 0, dY = 0;
    std::sscanf(sSvg.c_str() + nCircle, "<circle cx=\"%lf\" cy=\"%lf\"", &dX,
                &dY);
    return (530.0 - dY) / 440.0;
  };
  const double dDesign = std::stod(sWorkedCell("fn0300.drag_prn", 10));
  EXPECT_NEAR(Height(sFitted), dDesign / dWorked("picture.fitted_top"), 0.001);
  EXPECT_NEAR(Height(sFull), dDesign / dWorked("picture.full_top"), 0.001);
  EXPECT_NE(sFitted.find(">" + sWorked("picture.fitted_top") + "<"),
            std::string::npos);
  EXPECT_EQ(sFitted.find(">0.500<"), std::string::npos);
  EXPECT_NE(sFull.find(">0.750<"), std::string::npos);
  // The fast design's speed axis runs from 2 knots (below 2.43, steps of 2)
  // to 10.59: its last tick, 10, is 90 + 8 / 8.59 x 770 = 807.1 (within the
  // knots' rounding, 0.45 px).
  EXPECT_EQ(sFast.find(">12<"), std::string::npos);
  const std::size_t nTen = sFast.find(">10</text>");
  ASSERT_NE(nTen, std::string::npos);
  const std::size_t nX = sFast.rfind("<text x=\"", nTen);
  EXPECT_NEAR(std::stod(sFast.substr(nX + 9)), 90 + 8 / 8.59 * 770, 0.5);
  EXPECT_EQ(sAttributeOf(sFast, "design-froude", "data-froude"), "0.500");
}

// The region without measured data is hatched grey, not in the band's
// colour, and it is named in the plot, never in the legend.
TEST_F(PlotTest, TheRegionWithoutDataIsNoLegendEntry) {
  ASSERT_EQ(RunKelvaron("'" + Example("sloop.kvp") + "'").nStatus, 0);
  for (const char *pchArgs : {"", "--full"}) {
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, pchArgs).nStatus, 0);
    const std::string sDrag = ReadFile("drag.svg");
    const std::size_t nRegion = sDrag.find("id=\"no-measured-data\"");
    ASSERT_NE(nRegion, std::string::npos) << pchArgs;
    const std::string sRegion =
        sDrag.substr(nRegion, sDrag.find("</g>", nRegion) - nRegion);
    EXPECT_NE(sRegion.find("fill=\"url(#no-data-hatch)\""), std::string::npos)
        << sRegion;
    EXPECT_EQ(sRegion.find("#00a0c8"), std::string::npos) << sRegion;
    EXPECT_EQ(nCount(sDrag, ">no measured data<"), 1u) << pchArgs;
    // Inside the plot area: right of where the shading starts, or, where
    // the strip is narrow and the curves fill it (the fitted picture, 52 px),
    // left of it with a leader that reaches into it.
    const double dX0 = std::stod(sAttributeOf(sDrag, "beyond-range", "x"));
    const std::size_t nText = sRegion.find("<text x=\"");
    ASSERT_NE(nText, std::string::npos);
    const double dTextX = std::stod(sRegion.substr(nText + 9));
    EXPECT_LT(dTextX, 860.0) << pchArgs;
    EXPECT_GT(dTextX, 90.0) << pchArgs;
    const std::size_t nLeader = sRegion.find("class=\"leader\" d=\"M");
    if (dTextX < dX0) {
      ASSERT_NE(nLeader, std::string::npos) << sRegion;
      double dFrom = 0, dY = 0, dTo = 0;
      ASSERT_EQ(
          std::sscanf(sRegion.c_str() + nLeader,
                      "class=\"leader\" d=\"M%lf,%lfH%lf", &dFrom, &dY, &dTo),
          3);
      EXPECT_LT(dFrom, dX0) << sRegion;
      EXPECT_GT(dTo, dX0) << sRegion;
    } else {
      EXPECT_EQ(nLeader, std::string::npos) << sRegion;
    }
  }
}

// Several run folders: their totals on one picture, each in its own
// colour, and their figures side by side at the first one's design speed
// and two more. The figures are the model's at those speeds.
TEST_F(PlotTest, SeveralRunsAreComparedOnOnePicture) {
  RunSloopIn("a");
  RunSloopIn("b", "Lwl=10", "Lwl=10.6");
  RunSloopIn("c", "ProjectName=Example sloop", "ProjectName=<b>light</b>");
  {
    std::string sText = ReadFile("c/p.kvp");
    sText.replace(sText.find("DisplV=6"), 8, "DisplV=5.4");
    WriteFile("c/p.kvp", sText);
    ASSERT_EQ(RunProgram("sh", "-c \"cd c && exec '" +
                                   std::string(KELVARON_EXE) + "' p.kvp\"")
                  .nStatus,
              0);
  }
  RunResult oRun = RunProgram(KELVARON_PLOT_EXE, "--at 5,7 a b c");
  ASSERT_EQ(oRun.nStatus, 0) << oRun.sErr;
  ExpectWellFormed("compare.svg");
  const std::string sSvg = ReadFile("compare.svg");
  EXPECT_EQ(nCount(sSvg, "class=\"variant\""), 2u);
  EXPECT_EQ(sAttributeOf(sSvg, "variant-1", "data-name"), "b: Example sloop");
  EXPECT_EQ(sAttributeOf(sSvg, "variant-2", "data-name"),
            "c: &lt;b&gt;light&lt;/b&gt;");
  EXPECT_NE(sAttributeOf(sSvg, "variant-1", "stroke"),
            sAttributeOf(sSvg, "variant-2", "stroke"));
  EXPECT_EQ(sSvg.find("<b>"), std::string::npos);
  EXPECT_FALSE(FileExists("a/drag.svg"));

  // The table: a line for each design at each of 5, the sloop's design
  // speed in knots (5.77, sloop-worked.txt) and 7 knots, ascending, each total
  // the model's at that speed.
  std::vector<std::string> asLines;
  std::istringstream oOut(oRun.sOut);
  for (std::string sLine; std::getline(oOut, sLine);) asLines.push_back(sLine);
  ASSERT_EQ(asLines.size(), 3u + 9u) << oRun.sOut;
  EXPECT_EQ(asLines[0], "     - Wrote 'compare.svg'.");
  EXPECT_EQ(asLines[2].rfind("Speed (kn)  Design", 0), 0u) << asLines[2];
  const char *const apchFolder[] = {"a", "b", "c"};
  const double adKnots[] = {5.0, std::stod(sWorkedCell("fn0300.drag_prn", 3)),
                            7.0};
  constexpr std::size_t nDesign = 1;  // adKnots' design speed
  for (std::size_t nSpeed = 0; nSpeed < 3; ++nSpeed) {
    double dFirst = 0.0;
    for (std::size_t n = 0; n < 3; ++n) {
      const std::string &sLine = asLines[3 + nSpeed * 3 + n];
      const std::optional<kelvaron::Project> oModel =
          CheckedModelOf(kelvaron::ParseProject(
              ReadFile(std::string(apchFolder[n]) + "/Kelvaron.kvp")));
      ASSERT_TRUE(oModel.has_value());
      // The design speed is BoatSpeed's: 0.3 x sqrt(9.80665 x 10) m/s.
      const double dSpeed =
          nSpeed == nDesign
              ? 0.3 * std::sqrt(9.80665 * 10.0)
              : kelvaron::dKnotsToMetresPerSecond(adKnots[nSpeed]);
      const kelvaron::SpeedPoint oAt =
          kelvaron::ResistanceAtSpeed(*oModel, dSpeed);
      if (n == 0) dFirst = oAt.oRow.dTotal;
      double dKnots = 0, dTotal = 0, dKw = 0;
      char szName[64];
      ASSERT_EQ(std::sscanf(sLine.c_str(), "%lf %63[^0-9] %lf %lf", &dKnots,
                            szName, &dTotal, &dKw),
                4)
          << sLine;
      EXPECT_NEAR(dKnots, adKnots[nSpeed], 0.005) << sLine;
      EXPECT_NEAR(dTotal, oAt.oRow.dTotal,
                  0.05 + 0.002 * oAt.oRow.dTotal * (nSpeed == nDesign))
          << sLine;
      EXPECT_NEAR(dKw, oAt.oRow.dEffectivePower / 1000.0,
                  0.0005 + 0.002 * dKw * (nSpeed == nDesign))
          << sLine;
      if (n > 0) {
        char szDiff[32];
        std::snprintf(szDiff, sizeof szDiff, "%+.1f", oAt.oRow.dTotal - dFirst);
        EXPECT_NE(sLine.find(szDiff), std::string::npos) << sLine << szDiff;
      }
    }
  }
  EXPECT_NE(asLines[3 + 1].find("b: Example sloop"), std::string::npos);
  EXPECT_NE(asLines[3 + 2].find("c: <b>light</b>"), std::string::npos);

  // Without --at: one knot either side of the design speed, in the order
  // of the speeds; given ones in any order, and twice, are sorted once.
  const double dDesign = adKnots[1];
  const struct {
    const char *pchArgs;
    std::vector<double> adKnots;
  } aoOrders[] = {{"a b", {dDesign - 1.0, dDesign, dDesign + 1.0}},
                  {"--at 8,4.5,8 a b", {4.5, dDesign, 8.0}}};
  for (const auto &oOrder : aoOrders) {
    oRun = RunProgram(KELVARON_PLOT_EXE, oOrder.pchArgs);
    ASSERT_EQ(oRun.nStatus, 0) << oRun.sErr;
    std::istringstream oLines(oRun.sOut);
    std::vector<double> adSeen;
    for (std::string sLine; std::getline(oLines, sLine);) {
      double dKnots = 0;
      char chA = 0;
      if (std::sscanf(sLine.c_str(), "%lf %c:", &dKnots, &chA) == 2 &&
          chA == 'a') {
        adSeen.push_back(dKnots);
      }
    }
    ASSERT_EQ(adSeen.size(), oOrder.adKnots.size()) << oRun.sOut;
    for (std::size_t n = 0; n < adSeen.size(); ++n) {
      EXPECT_NEAR(adSeen[n], oOrder.adKnots[n], 0.005) << oRun.sOut;
    }
  }
  EXPECT_NE(oRun.sOut.find("\n      8.00  b: Example sloop"), std::string::npos)
      << oRun.sOut;
  // One folder's options without a comparison, or speeds that are not
  // speeds, are a wrong command line.
  for (const char *pchArgs : {"--at 5,7 a", "-o x.svg a", "--at 5,x a b",
                              "--at 5, a b", "--at -1 a b", "--fast a"}) {
    EXPECT_EQ(RunProgram(KELVARON_PLOT_EXE, pchArgs).nStatus, 2) << pchArgs;
  }
  // The picture goes where -o says, and the first folder's own pictures are
  // left as they were.
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "-o b/both.svg a b").nStatus, 0);
  EXPECT_TRUE(FileExists("b/both.svg"));
  EXPECT_FALSE(FileExists("a/drag.svg"));
}

}  // namespace

namespace {

// A text element of a picture, its box estimated from its font size and
// characters as the sans-serif face draws them: glyphs 0.56 em wide on
// average (bold 0.62), 0.8 em above the baseline and 0.25 em below.
struct TextOf {
  std::string sText;
  double dX0, dY0, dX1, dY1;
};

std::string sBetween(const std::string &sTag, const std::string &sFrom,
                     char chTo) {
  const std::size_t nAt = sTag.find(sFrom);
  if (nAt == std::string::npos) return "";
  const std::size_t nStart = nAt + sFrom.size();
  return sTag.substr(nStart, sTag.find(chTo, nStart) - nStart);
}

// Every text that is not turned, with its box.
std::vector<TextOf> aTextsOf(const std::string &sSvg) {
  std::vector<TextOf> aoTexts;
  for (std::size_t nAt = sSvg.find("<text "); nAt != std::string::npos;
       nAt = sSvg.find("<text ", nAt + 1)) {
    const std::size_t nEnd = sSvg.find('>', nAt);
    const std::string sTag = sSvg.substr(nAt, nEnd - nAt);
    if (sTag.find("transform=") != std::string::npos) continue;
    std::string sWords =
        sSvg.substr(nEnd + 1, sSvg.find("</text>", nEnd) - nEnd - 1);
    std::size_t nChars = 0;
    for (std::size_t n = 0; n < sWords.size(); ++n) {
      if (sWords[n] == '&') n = sWords.find(';', n);  // an entity is one
      if ((static_cast<unsigned char>(sWords[n]) & 0xc0) != 0x80) ++nChars;
    }
    const std::string sSize = sBetween(sTag, "font-size:", 'p');
    const double dSize = sTag.find("class=\"title\"") != std::string::npos ? 17
                         : sSize.empty()                                   ? 13
                                         : std::stod(sSize);
    const bool bBold = sTag.find("font-weight:bold") != std::string::npos;
    const double dWidth =
        static_cast<double>(nChars) * dSize * (bBold ? 0.62 : 0.56);
    const double dX = std::stod(sBetween(sTag, " x=\"", '"'));
    const double dY = std::stod(sBetween(sTag, " y=\"", '"'));
    const std::string sAnchor = sBetween(sTag, "text-anchor=\"", '"');
    const double dLeft = sAnchor == "end"      ? dX - dWidth
                         : sAnchor == "middle" ? dX - dWidth / 2
                                               : dX;
    aoTexts.push_back(TextOf{sWords, dLeft, dY - 0.8 * dSize, dLeft + dWidth,
                             dY + 0.25 * dSize});
  }
  return aoTexts;
}

// The points of every curve as drawn, each segment at 1 px steps: the
// stacked components, the totals, the power, the band, the rows' marks.
std::vector<std::pair<double, double>> aCurvePointsOf(const std::string &sSvg) {
  std::vector<std::pair<double, double>> aoAll;
  for (const char *pchElement : {"<polyline ", "<polygon "}) {
    for (std::size_t nAt = sSvg.find(pchElement); nAt != std::string::npos;
         nAt = sSvg.find(pchElement, nAt + 1)) {
      const std::string sTag = sSvg.substr(nAt, sSvg.find('>', nAt) - nAt);
      const auto aoPoints = aPointsOf(sBetween(sTag, "points=\"", '"'));
      for (std::size_t n = 0; n < aoPoints.size(); ++n) {
        aoAll.push_back(aoPoints[n]);
        if (n == 0) continue;
        const auto &oA = aoPoints[n - 1], &oB = aoPoints[n];
        const double dLength =
            std::hypot(oB.first - oA.first, oB.second - oA.second);
        for (double dT = 1.0; dT < dLength; dT += 1.0) {
          aoAll.emplace_back(
              oA.first + (oB.first - oA.first) * dT / dLength,
              oA.second + (oB.second - oA.second) * dT / dLength);
        }
      }
    }
  }
  for (std::size_t nAt = sSvg.find("<circle "); nAt != std::string::npos;
       nAt = sSvg.find("<circle ", nAt + 1)) {
    const std::string sTag = sSvg.substr(nAt, sSvg.find('>', nAt) - nAt);
    aoAll.emplace_back(std::stod(sBetween(sTag, "cx=\"", '"')),
                       std::stod(sBetween(sTag, "cy=\"", '"')));
  }
  return aoAll;
}

int nRgbDistance(const std::string &sA, const std::string &sB) {
  unsigned nA = 0, nB = 0;
  std::sscanf(sA.c_str(), "#%x", &nA);
  std::sscanf(sB.c_str(), "#%x", &nB);
  double dSum = 0;
  for (int nShift : {16, 8, 0}) {
    const double d = static_cast<double>((nA >> nShift & 0xff)) -
                     static_cast<double>((nB >> nShift & 0xff));
    dSum += d * d;
  }
  return static_cast<int>(std::sqrt(dSum));
}

}  // namespace

// Every word of the drag picture stands where nothing else is drawn: no two
// texts' boxes overlap, and none covers a point of a curve, a fill's edge
// or a mark. The design's words stand beside its line above the curves,
// not at its foot over them; the strip's words on white, not turned in the
// strip; the band's size not on the design's words (in --full they met).
TEST_F(PlotTest, WordsStandWhereNothingElseIsDrawn) {
  RunSloopIn("a");
  RunSloopIn("between", "BoatSpeed=0.3", "BoatSpeed=0.31");
  RunSloopIn("fast", "BoatSpeed=0.3", "BoatSpeed=0.5");
  RunSloopIn("b", "Lwl=10", "Lwl=10.6");
  RunSloopIn("c", "DisplV=6", "DisplV=5.4");
  const struct {
    const char *pchArgs, *pchPicture;
  } aoCases[] = {
      {"a", "a/drag.svg"},
      {"--full a", "a/drag.svg"},
      {"between", "between/drag.svg"},
      {"--full between", "between/drag.svg"},
      {"fast", "fast/drag.svg"},
      {"a b c", "compare.svg"},
      {"--full a b c", "compare.svg"},
  };
  for (const auto &oCase : aoCases) {
    ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, oCase.pchArgs).nStatus, 0)
        << oCase.pchArgs;
    const std::string sSvg = ReadFile(oCase.pchPicture);
    const std::vector<TextOf> aoTexts = aTextsOf(sSvg);
    const auto aoPoints = aCurvePointsOf(sSvg);
    ASSERT_GT(aoPoints.size(), 1000u) << oCase.pchArgs;
    std::size_t nInside = 0;
    for (std::size_t n = 0; n < aoTexts.size(); ++n) {
      const TextOf &oA = aoTexts[n];
      for (std::size_t m = n + 1; m < aoTexts.size(); ++m) {
        const TextOf &oB = aoTexts[m];
        EXPECT_FALSE(oA.dX0 < oB.dX1 && oB.dX0 < oA.dX1 && oA.dY0 < oB.dY1 &&
                     oB.dY0 < oA.dY1)
            << oCase.pchArgs << ": \"" << oA.sText << "\" on \"" << oB.sText
            << "\"";
      }
      // Within the plot area: not the axes' words.
      if (!(oA.dX0 > 90 && oA.dX1 < 860 && oA.dY0 > 90 && oA.dY1 < 530)) {
        continue;
      }
      ++nInside;
      for (const auto &oPoint : aoPoints) {
        const bool bCovered = oPoint.first > oA.dX0 && oPoint.first < oA.dX1 &&
                              oPoint.second > oA.dY0 && oPoint.second < oA.dY1;
        EXPECT_FALSE(bCovered)
            << oCase.pchArgs << ": \"" << oA.sText << "\" covers ("
            << oPoint.first << ", " << oPoint.second << ")";
        if (bCovered) break;
      }
    }
    // The legend's words and the labels: the design's, the strip's, the
    // band's.
    EXPECT_GE(nInside, 15u) << oCase.pchArgs;
  }
}

// A variant's total stays apart from every fill it is drawn over (the
// residuary resistance's red above all), from the first design's black
// total, the band and the design's mark, and from the other variants.
TEST_F(PlotTest, VariantsStandApartFromTheFills) {
  const char *const apchFolders[] = {"a", "b", "c", "d", "e", "f"};
  const char *const apchLwl[] = {"10", "10.2", "10.4", "10.6", "9.8", "9.6"};
  std::string sArgs;
  for (std::size_t n = 0; n < 6; ++n) {
    RunSloopIn(apchFolders[n], "Lwl=10", std::string("Lwl=") + apchLwl[n]);
    sArgs += std::string(" ") + apchFolders[n];
  }
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, sArgs).nStatus, 0);
  const std::string sSvg = ReadFile("compare.svg");
  std::vector<std::string> asFills = {"#000000", "#00a0c8", "#ff2d55"};
  for (std::size_t nAt = sSvg.find("class=\"component\" fill=\"");
       nAt != std::string::npos;
       nAt = sSvg.find("class=\"component\" fill=\"", nAt + 1)) {
    asFills.push_back(sSvg.substr(nAt + 25, 7));
  }
  ASSERT_EQ(asFills.size(), 3u + 6u);
  std::vector<std::string> asVariants;
  for (std::size_t n = 1; n <= 5; ++n) {
    asVariants.push_back(
        sAttributeOf(sSvg, "variant-" + std::to_string(n), "stroke"));
    for (const std::string &sFill : asFills) {
      EXPECT_GE(nRgbDistance(asVariants.back(), sFill), 90)
          << asVariants.back() << " against " << sFill;
    }
  }
  for (std::size_t n = 0; n < asVariants.size(); ++n) {
    for (std::size_t m = n + 1; m < asVariants.size(); ++m) {
      EXPECT_GE(nRgbDistance(asVariants[n], asVariants[m]), 90)
          << asVariants[n] << " against " << asVariants[m];
    }
  }
}
