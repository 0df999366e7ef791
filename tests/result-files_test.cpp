// Result files of one run or of several: drag.prn's and optimum.prn's
// figures against the model's run of the saved project, the words that
// say which file is not of that run, and kelvaron-plot refusing to draw
// files of two runs together.
#include <gtest/gtest.h>
#include <kelvaron/design.h>
#include <kelvaron/result-files.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "prn-read.h"
#include "recorded.h"
#include "test_util.h"

namespace {

std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

std::string With(std::string sText, const std::string &sFrom,
                 const std::string &sTo) {
  const std::size_t nAt = sText.find(sFrom);
  if (nAt != std::string::npos) sText.replace(nAt, sFrom.size(), sTo);
  return sText;
}

kelvaron::DesignRun RunOf(const std::string &sProject) {
  return kelvaron::RunDesign(
      kelvaron::ToMetric(kelvaron::ParseProject(sProject)));
}

// A run's files as the plot reads them back, and its saved project.
struct RunFiles {
  std::vector<kelvaron::ResistanceRow> aoRows;
  OptimumPrnGrid oGrid;
  std::string sSaved;
};

RunFiles FilesOf(const std::string &sProject) {
  RunFiles oFiles;
  const kelvaron::DesignRun oRun = RunOf(sProject);
  std::string sError;
  if (oRun.oTable.has_value()) {
    EXPECT_TRUE(bParseDrag(kelvaron::FormatDrag(*oRun.oTable), "drag.prn",
                           &oFiles.aoRows, &sError))
        << sError;
  }
  if (oRun.oGrid.has_value()) {
    EXPECT_TRUE(bParseOptimum(kelvaron::FormatOptimum(*oRun.oGrid),
                              "optimum.prn", &oFiles.oGrid, &sError))
        << sError;
  }
  oFiles.sSaved = kelvaron::FormatProject(kelvaron::ParseProject(sProject),
                                          "April 07, 2001, 16:26");
  return oFiles;
}

kelvaron::ResultFileVerdict OptimumOf(const kelvaron::DesignRun &oRun,
                                      const OptimumPrnGrid &oGrid) {
  return kelvaron::OptimumOfRun(oRun, oGrid.adCp, oGrid.adLcb, oGrid.aadTotal);
}

// A figure as printed lies within half a unit of its last digit of the
// model's; the saved project's six digits may move the model's by up to
// 1e-4 of the forces in play (the scale).
TEST(ResultFilesTest, FiguresAgreeWithinTheirPrintedDigits) {
  const double dInf = std::numeric_limits<double>::infinity();
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double dFile, dModel;
    int nDecimals;
    double dScale;
    bool bAgrees;
  } aoCases[] = {
      // The sloop's total at Fn 0.300, 671.7352 N, printed 671.7.
      {671.7, 671.7352, 1, 0.0, true},
      // 0.05 + 1e-4 x 671.81 = 0.1172 N: 0.11 N off agrees, 0.13 N not.
      {671.7, 671.81, 1, 0.0, true},
      {671.7, 671.83, 1, 0.0, false},
      {671.8, 671.7352, 1, 0.0, true},
      {671.9, 671.7352, 1, 0.0, false},
      // A residuary of 4.66 N in a row of 1061.1 N printed 4.6: 0.06 N off,
      // within 0.05 + 0.1061 N of the row, not within 0.05 + 0.0005 N of
      // itself.
      {4.6, 4.66, 1, 1061.1, true},
      {4.6, 4.66, 1, 0.0, false},
      // The sloop's residuary at Fn 0.125, 12.0233 N in 87.968 N: 12.2
      // lies 0.18 N off, beyond 0.05 + 0.0088 N.
      {12.0, 12.0233, 1, 87.968, true},
      {12.2, 12.0233, 1, 87.968, false},
      // Speeds at two decimals: 2.97 for 2.970856, not 2.98.
      {2.97, 2.970856, 2, 0.0, true},
      {2.98, 2.970856, 2, 0.0, false},
      // Not numbers: alike or not at all; a scale that is none is ignored.
      {dNan, dNan, 1, 0.0, true},
      {dNan, 1.0, 1, 0.0, false},
      {1.0, dNan, 1, 0.0, false},
      {dInf, dInf, 1, 0.0, true},
      {-dInf, dInf, 1, 0.0, false},
      {1e308, dInf, 1, 0.0, false},
      {12.2, 12.0233, 1, dInf, false},
      {-1e308, 1e308, 1, 0.0, false},
  };
  for (const auto &o : aoCases) {
    EXPECT_EQ(kelvaron::bFigureAgrees(o.dFile, o.dModel, o.nDecimals, o.dScale),
              o.bAgrees)
        << o.dFile << " against " << o.dModel << " at " << o.nDecimals
        << " decimals, scale " << o.dScale;
  }
}

// The sloop's files held against a saved project: the same, one whose run
// stops before the grid, one optimized at another speed, another design,
// one the hull check refuses, and one read with more digits than it keeps.
TEST(ResultFilesTest, EachFileAgainstTheSavedProjectsRun) {
  const struct {
    const char *pchCase;
    std::string sWrote;  // the project whose run wrote the .prn files
    std::string sSaved;  // the project saved beside them
    bool bDrag, bOptimum;
    const char *pchDragWhy, *pchOptimumWhy;
  } aoCases[] = {
      {"one run", Sloop(), Sloop(), true, true, "", ""},
      // BoatSpeed in knots: the table is written, the grid's check fails.
      {"BoatSpeed in knots", Sloop(),
       With(Sloop(), "BoatSpeed=0.3", "BoatSpeed=6.5"), true, false, "",
       "the saved project's run stops at a fatal check before the "
       "optimizer's grid (Assertion failed:  dFn <= 0.751 r-residu.cpp 77): "
       "BoatSpeed in [ENVIRONMENT] is the Froude number to optimize at, from "
       "0.125 to 0.750, not a speed in knots"},
      // BoatSpeed moves the grid only.
      {"another speed", Sloop(),
       With(Sloop(), "BoatSpeed=0.3", "BoatSpeed=0.35"), true, false, "",
       "its total at Cp 0.5200, LCB 0.00 % is "},
      // A longer waterline moves every figure, first the speed of the
      // first row: 0.125 x sqrt(9.80665 x 10.5) = 1.268 m/s.
      {"another design", Sloop(), With(Sloop(), "Lwl=10", "Lwl=10.5"), false,
       false, "its total at Fn 0.125 is 88.0 N where the saved project gives ",
       "its total at Cp 0.5200, LCB 0.00 % is "},
      {"refused", Sloop(), With(Sloop(), "Cp=0.55", "Cp=0.62"), false, false,
       "the hull check refuses the saved project (code ",
       "the hull check refuses the saved project (code "},
      // The saved file keeps six digits: 10.0000049 m is saved as 10.
      {"seven digits read", With(Sloop(), "Lwl=10", "Lwl=10.0000049"),
       With(Sloop(), "Lwl=10", "Lwl=10.0000049"), true, true, "", ""},
  };
  for (const auto &o : aoCases) {
    SCOPED_TRACE(o.pchCase);
    const RunFiles oWritten = FilesOf(o.sWrote);
    const RunFiles oSaved = FilesOf(o.sSaved);
    const kelvaron::DesignRun oRun = RunOf(oSaved.sSaved);
    const kelvaron::ResultFileVerdict oDrag =
        kelvaron::DragOfRun(oRun, oWritten.aoRows);
    const kelvaron::ResultFileVerdict oOptimum =
        OptimumOf(oRun, oWritten.oGrid);
    EXPECT_EQ(oDrag.bOfTheRun, o.bDrag) << oDrag.sWhy;
    EXPECT_EQ(oOptimum.bOfTheRun, o.bOptimum) << oOptimum.sWhy;
    EXPECT_EQ(oDrag.sWhy.rfind(o.pchDragWhy, 0), 0u) << oDrag.sWhy;
    EXPECT_EQ(oOptimum.sWhy.rfind(o.pchOptimumWhy, 0), 0u) << oOptimum.sWhy;
  }
  // The figures named are the file's and the model's: the design at Fn
  // 0.350 on the grid's first point.
  const kelvaron::DesignRun oFaster =
      RunOf(With(Sloop(), "BoatSpeed=0.3", "BoatSpeed=0.35"));
  const RunFiles oSloop = FilesOf(Sloop());
  ASSERT_TRUE(oFaster.oGrid.has_value());
  char szWhy[160];
  std::snprintf(szWhy, sizeof szWhy,
                "its total at Cp 0.5200, LCB 0.00 %% is %.1f N where the saved "
                "project gives %.1f N at Fn 0.350",
                oSloop.oGrid.aadTotal[0][0], oFaster.oGrid->aadTotal[0][0]);
  EXPECT_EQ(OptimumOf(oFaster, oSloop.oGrid).sWhy, szWhy);
  // A file of fewer rows or another grid is no file of the run.
  std::vector<kelvaron::ResistanceRow> aoShort = oSloop.aoRows;
  aoShort.pop_back();
  EXPECT_EQ(kelvaron::DragOfRun(RunOf(Sloop()), aoShort).sWhy,
            "it has 25 rows where the saved project's table has 26");
  OptimumPrnGrid oNarrow = oSloop.oGrid;
  oNarrow.aadTotal[3].pop_back();
  EXPECT_FALSE(OptimumOf(RunOf(Sloop()), oNarrow).bOfTheRun);
}

// Every recorded run: the files it wrote are of the run that saved its
// project, whatever the units, digits and hull, and whatever it found no
// optimum in; a run that stopped at a fatal check before the grid has none
// of its own.
TEST(ResultFilesTest, EveryRecordedRunsFilesAreOfItsRun) {
  const RunFiles oSloop = FilesOf(Sloop());
  int nRuns = 0, nStopped = 0;
  for (const std::string &sFile : RecordedCases()) {
    const std::string sCase = sFile.substr(0, sFile.rfind('.'));
    const std::string sSaved = Recorded(sCase, "Kelvaron.kvp");
    const std::string sDrag = Recorded(sCase, "drag.prn");
    // Where the run saved nothing the project beside the files is an
    // earlier one's, or none.
    if (sSaved == "absent" || sDrag == "absent" ||
        RecordedStatus(sCase) == 255) {
      continue;
    }
    SCOPED_TRACE(sCase);
    const kelvaron::DesignRun oRun = RunOf(sSaved);
    std::vector<kelvaron::ResistanceRow> aoRows;
    std::string sError;
    // A file the plot refuses to read is drawn with nothing at all.
    if (!bParseDrag(sDrag, "drag.prn", &aoRows, &sError)) continue;
    const kelvaron::ResultFileVerdict oDrag = kelvaron::DragOfRun(oRun, aoRows);
    EXPECT_TRUE(oDrag.bOfTheRun) << oDrag.sWhy;
    const std::string sOptimum = Recorded(sCase, "optimum.prn");
    if (sOptimum == "absent") {
      // The sloop's grid left from before is not of this run.
      ++nStopped;
      EXPECT_NE(OptimumOf(oRun, oSloop.oGrid).sWhy.find("fatal check"),
                std::string::npos);
      continue;
    }
    OptimumPrnGrid oGrid;
    if (!bParseOptimum(sOptimum, "optimum.prn", &oGrid, &sError)) continue;
    const kelvaron::ResultFileVerdict oOptimum = OptimumOf(oRun, oGrid);
    EXPECT_TRUE(oOptimum.bOfTheRun) << oOptimum.sWhy;
    ++nRuns;
  }
  EXPECT_GE(nRuns, 300);
  EXPECT_GE(nStopped, 1);
}

TEST(ResultFilesTest, LinesNameTheFileNotOfTheRunAndThoseThatAre) {
  const kelvaron::ResultFileVerdict oOf{true, ""};
  const kelvaron::ResultFileVerdict oNotDrag{false, "drag's why"};
  const kelvaron::ResultFileVerdict oNotGrid{false, "grid's why"};
  const struct {
    kelvaron::ResultFileVerdict oDrag, oOptimum;
    bool bOptimumRead;
    const char *pchFolder;
    std::vector<std::string> asLines;
  } aoCases[] = {
      {oOf, oOf, true, "", {}},
      {oOf,
       oNotGrid,
       true,
       "",
       {"optimum.prn is not of the run that wrote drag.prn and saved "
        "Kelvaron.kvp: grid's why"}},
      {oNotDrag,
       oOf,
       true,
       "run/",
       {"run/drag.prn is not of the run that wrote run/optimum.prn and saved "
        "run/Kelvaron.kvp: drag's why"}},
      {oNotDrag,
       oNotGrid,
       true,
       "",
       {"drag.prn is not of the run that saved Kelvaron.kvp: drag's why",
        "optimum.prn is not of the run that saved Kelvaron.kvp: grid's why"}},
      // A comparison reads drag.prn only.
      {oNotDrag,
       oNotGrid,
       false,
       "b/",
       {"b/drag.prn is not of the run that saved b/Kelvaron.kvp: drag's why"}},
      {oOf, oNotGrid, false, "b/", {}},
  };
  for (const auto &o : aoCases) {
    EXPECT_EQ(kelvaron::MixedRunLines(o.oDrag, o.oOptimum, o.bOptimumRead,
                                      o.pchFolder),
              o.asLines);
  }
}

using ResultFilesRunTest = TempDirTest;

RunResult RunIn(const std::string &sFolder, const std::string &sProject) {
  std::filesystem::create_directories(sFolder);
  WriteFile(sFolder + "/p.kvp", sProject);
  return RunProgram("sh", "-c \"cd '" + sFolder + "' && exec '" +
                              std::string(KELVARON_EXE) + "' p.kvp\"");
}

// A run that stops at its fatal check after the table leaves the previous
// design's optimum.prn: the pictures are not drawn from the two, and the
// message says which file is not of the run. The run's files stay as
// they are.
TEST_F(ResultFilesRunTest, PlotRefusesFilesOfTwoRuns) {
  ASSERT_EQ(RunIn("run", Sloop()).nStatus, 0);
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE, "run").nStatus, 0);
  const std::string sOldDrag = ReadFile("run/drag.svg");
  const std::string sOldOptimum = ReadFile("run/optimum.svg");
  ASSERT_EQ(
      RunIn("run", With(Sloop(), "BoatSpeed=0.3", "BoatSpeed=6.5")).nStatus, 1);
  const std::string asFiles[] = {"drag.prn", "optimum.prn", "Kelvaron.kvp",
                                 "Kelvaron.bak"};
  std::vector<std::string> asBefore;
  for (const std::string &sFile : asFiles) {
    asBefore.push_back(ReadFile("run/" + sFile));
  }
  RunResult oPlot = RunProgram(KELVARON_PLOT_EXE, "run");
  EXPECT_EQ(oPlot.nStatus, 3);
  EXPECT_EQ(oPlot.sOut, "");
  EXPECT_EQ(oPlot.sErr,
            "kelvaron-plot: run/optimum.prn is not of the run that wrote "
            "run/drag.prn and saved run/Kelvaron.kvp: the saved project's run "
            "stops at a fatal check before the optimizer's grid (Assertion "
            "failed:  dFn <= 0.751 r-residu.cpp 77): BoatSpeed in "
            "[ENVIRONMENT] is the Froude number to optimize at, from 0.125 to "
            "0.750, not a speed in knots.\n"
            "kelvaron-plot: the files are of different runs, so nothing was "
            "drawn; run kelvaron on the project again (mending what stops it "
            "first).\n");
  EXPECT_EQ(ReadFile("run/drag.svg"), sOldDrag);
  EXPECT_EQ(ReadFile("run/optimum.svg"), sOldOptimum);
  for (std::size_t n = 0; n < std::size(asFiles); ++n) {
    EXPECT_EQ(ReadFile("run/" + asFiles[n]), asBefore[n]) << asFiles[n];
  }
  // Mended and run again, the files are of one run.
  ASSERT_EQ(
      RunIn("run", With(Sloop(), "BoatSpeed=0.3", "BoatSpeed=0.325")).nStatus,
      0);
  EXPECT_EQ(RunProgram(KELVARON_PLOT_EXE, "run").nStatus, 0);

  // A saved project edited after its run, in a comparison: its drag.prn is
  // of another design.
  ASSERT_EQ(RunIn("b", Sloop()).nStatus, 0);
  WriteFile("b/Kelvaron.kvp",
            With(ReadFile("b/Kelvaron.kvp"), "Lwl=10", "Lwl=10.5"));
  oPlot = RunProgram(KELVARON_PLOT_EXE, "run b");
  EXPECT_EQ(oPlot.nStatus, 3);
  EXPECT_EQ(oPlot.sErr.rfind("kelvaron-plot: b/drag.prn is not of the run "
                             "that saved b/Kelvaron.kvp: its total at Fn "
                             "0.125 is 88.0 N where the saved project gives ",
                             0),
            0u)
      << oPlot.sErr;
  EXPECT_FALSE(FileExists("compare.svg"));
  // Without a saved project there is nothing to hold the files against.
  std::filesystem::remove("b/Kelvaron.kvp");
  EXPECT_EQ(RunProgram(KELVARON_PLOT_EXE, "run b").nStatus, 0);
}

}  // namespace
