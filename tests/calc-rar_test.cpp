// The resistance table and its export to "drag.prn".
#include "stages/calc-rar.h"

#include <gtest/gtest.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/project-reader.h"
#include "sloop-worked.h"
#include "stages/2-metric.h"
#include "stages/outp-rar.h"
#include "stages/read-prj.h"
#include "test_util.h"

namespace {

using CalcRarTest = TempDirTest;

// Reads a project file and computes its table as a run does.
void TableOf(const std::string &sFile, RD *pRD) {
  ProjectRecord oRead, oWorking;
  InitProject(&oRead.oPD);
  InitProject(&oWorking.oPD);
  ReadProject(&oRead.oPD, sFile.c_str());
  ConvertToMetric(&oRead.oPD, &oWorking.oPD);
  ClearResistance(pRD);
  CalcResistance(pRD, &oWorking.oPD);
}

// Computes the example sloop's table and writes it to "drag.prn".
void WriteSloopDragFile() {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  RD aoTable[nResistanceRows];
  ClearResistance(aoTable);
  CalcResistance(aoTable, &oSloop.oPD);
  WriteResistance(aoTable, &oSloop.oPD);
}

TEST_F(CalcRarTest, DragFileOfTheExampleSloop) {
  WriteSloopDragFile();

  std::string sFile = ReadFile("drag.prn");
  std::vector<std::string> asLines = Lines(sFile);
  ASSERT_EQ(asLines.size(), 29u);
  EXPECT_EQ(asLines[0],
            "\"Froude\",\"m/s\",\"f/s\",\"knots\",\"Hull frict.\",\"Keel "
            "frict.\",\"Rudder frict.\",\"Heeling\",\"Residuary\","
            "\"Roughness\",\"R_Total\"");
  // The rows of Fn 0.125, 0.300 and 0.500, worked by hand in
  // sloop-worked.txt.
  EXPECT_EQ(asLines[1], sWorked("fn0125.drag_prn"));
  EXPECT_EQ(asLines[8], sWorked("fn0300.drag_prn"));
  EXPECT_EQ(asLines[16], sWorked("fn0500.drag_prn"));
  EXPECT_EQ(asLines[26].rfind("0.750, ", 0), 0u);
  EXPECT_EQ(asLines[27], "");
  // The unit note closes the file without a line end.
  EXPECT_EQ(sFile.substr(sFile.size() - 10), "\n\n(Newton)");
}

// The example sloop's table as the model computes it.
kelvaron::ResistanceTable SloopTable() {
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(kelvaron::ToMetric(
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")))));
  EXPECT_EQ(oCheck.nCode, 0);
  return kelvaron::ComputeResistance(oCheck.oCompleted);
}

TEST(DragTableTest, HeaderIsTheOneEveryRunWrote) {
  const std::string sRecord = ReadFile(std::string(KELVARON_CHARACTERIZATION) +
                                       "/expected/arg-example-sloop.txt");
  const std::size_t nAt = sRecord.find("== drag.prn (");
  ASSERT_NE(nAt, std::string::npos);
  const std::size_t nStart = sRecord.find('\n', nAt) + 1;
  EXPECT_EQ(sRecord.substr(nStart, sRecord.find('\n', nStart) - nStart),
            kelvaron::DragPrnHeader());
  // The file's columns first, each with its header; the library's own after
  // them, without one. Every name once.
  std::set<std::string> asNames;
  for (int n = 0; n < kelvaron::nDragColumns; ++n) {
    const kelvaron::DragColumn &oColumn = kelvaron::aoDragColumns[n];
    EXPECT_EQ(oColumn.pchHeader != nullptr, n < kelvaron::nDragPrnColumns)
        << oColumn.pchName;
    EXPECT_TRUE(asNames.insert(oColumn.pchName).second) << oColumn.pchName;
  }
}

TEST(DragTableTest, ComponentsAddUpToTheTotalInTheirOrder) {
  // The columns marked as components, summed left to right, are the total
  // to the last bit: the six and the order of the sum.
  for (const kelvaron::ResistanceRow &oRow : SloopTable().aoRows) {
    double dSum = 0.0;
    int nParts = 0;
    for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
      if (!oColumn.bComponent) continue;
      dSum += oRow.*oColumn.pdValue;
      ++nParts;
    }
    EXPECT_EQ(nParts, 6);
    EXPECT_EQ(dSum, oRow.dTotal) << oRow.dFroude;
  }
}

TEST(DragTableTest, EffectivePowerIsTotalTimesSpeed) {
  // Fn 0.300 of the example sloop, its power worked in sloop-worked.txt.
  const kelvaron::ResistanceTable oTable = SloopTable();
  const kelvaron::ResistanceRow &oRow = oTable.aoRows[7];
  EXPECT_NEAR(oRow.dFroude, 0.3, 1e-12);
  EXPECT_NEAR(oRow.dEffectivePower, dWorked("fn0300.power"), 0.01);
  // A single point is the table's row, its power included.
  const kelvaron::ResistanceRow oAt = kelvaron::ResistanceAt(
      kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(
                              ReadFile(Example("sloop.kvp")))))
          .oCompleted,
      oRow.dFroude);
  EXPECT_EQ(oAt.dEffectivePower, oRow.dEffectivePower);
}

TEST(DragTableTest, EveryColumnHasOneValueHeldOrDerived) {
  // The power in kW is derived from the row: at Fn 0.300 of the sloop
  // the worked power / 1000 (above); under its old name it is the row's W.
  const kelvaron::ResistanceRow oRow = SloopTable().aoRows[7];
  const kelvaron::DragColumn &oKilowatts =
      kelvaron::aoDragColumns[kelvaron::nDragColumnNamed("effective_power_kw")];
  EXPECT_EQ(oKilowatts.pdValue, nullptr);
  EXPECT_STREQ(oKilowatts.pchUnit, "kW");
  EXPECT_NEAR(kelvaron::dColumnValue(oKilowatts, oRow),
              dWorked("fn0300.power") / 1000.0, 1e-5);
  const kelvaron::DragColumn &oWatts =
      kelvaron::aoDragColumns[kelvaron::nDragColumnNamed("effective_power")];
  EXPECT_TRUE(oWatts.bDeprecated);
  EXPECT_NEAR(kelvaron::dColumnValue(oWatts, oRow), dWorked("fn0300.power"),
              0.01);
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    // Held or derived, never both.
    EXPECT_NE(oColumn.pdValue == nullptr, oColumn.fnDerived == nullptr)
        << oColumn.pchName;
    if (oColumn.pdValue != nullptr) {
      EXPECT_EQ(kelvaron::dColumnValue(oColumn, oRow), oRow.*oColumn.pdValue);
    }
  }
}

TEST_F(CalcRarTest, EveryRowFollowsTheGrid) {
  WriteSloopDragFile();
  std::vector<std::string> asLines = Lines(ReadFile("drag.prn"));
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
    char szFroude[16];
    std::snprintf(szFroude, sizeof szFroude, "%.3f, ", 0.125 + 0.025 * nRow);
    EXPECT_EQ(asLines[1 + nRow].rfind(szFroude, 0), 0u) << asLines[1 + nRow];
    // Each total is the sum of the components, to the printed digits.
    std::istringstream oCells(asLines[1 + nRow]);
    std::vector<double> adCells;
    std::string sCell;
    while (std::getline(oCells, sCell, ','))
      adCells.push_back(std::stod(sCell));
    ASSERT_EQ(adCells.size(), 11u);
    double dSum = 0.0;
    for (int n = 4; n < 10; ++n) dSum += adCells[n];
    EXPECT_NEAR(adCells[10], dSum, 0.35) << asLines[1 + nRow];
  }
}

TEST_F(CalcRarTest, HullWithoutKeelRudderOrHeel) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  oSloop.oPD.pKD->dWettedArea = 0.0;
  oSloop.oPD.pRuD->dWettedArea = 0.0;
  oSloop.oPD.dHeelAngle = 0.0;
  RD aoTable[nResistanceRows];
  ClearResistance(aoTable);
  CalcResistance(aoTable, &oSloop.oPD);
  for (const RD &oRow : aoTable) {
    EXPECT_EQ(oRow.dKeelFriction, 0.0);
    EXPECT_EQ(oRow.dRudderFriction, 0.0);
    EXPECT_EQ(oRow.dHeeling, 0.0);
    EXPECT_DOUBLE_EQ(oRow.dRoughness, 0.1 * oRow.dHullFriction);
  }
}

TEST_F(CalcRarTest, NegativeHeelComesBackPositive) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  oSloop.oPD.dHeelAngle = -20.0;
  RD aoNegative[nResistanceRows], aoPositive[nResistanceRows];
  CalcResistance(aoNegative, &oSloop.oPD);
  EXPECT_EQ(oSloop.oPD.dHeelAngle, 20.0);
  CalcResistance(aoPositive, &oSloop.oPD);
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
    EXPECT_EQ(aoNegative[nRow].dHeeling, aoPositive[nRow].dHeeling);
  }
}

// The displacement mass comes from the metric volume, whatever the units
// and the order of the sections.
TEST_F(CalcRarTest, UnitsAndSectionOrderDoNotChangeTheTable) {
  RD aoMetric[nResistanceRows], aoImperial[nResistanceRows],
      aoReordered[nResistanceRows];
  TableOf(Example("sloop.kvp"), aoMetric);
  TableOf(Example("sloop-imperial.kvp"), aoImperial);
  TableOf(TestData("sloop-environment-first.kvp"), aoReordered);
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
    const RD &oM = aoMetric[nRow];
    EXPECT_EQ(oM.dResiduary, aoReordered[nRow].dResiduary) << nRow;
    EXPECT_EQ(oM.dHullFriction, aoReordered[nRow].dHullFriction) << nRow;
    // The imperial inputs carry eight digits: agreement to about 1e-6.
    const RD &oI = aoImperial[nRow];
    for (auto pdField :
         {&RD::dHullFriction, &RD::dKeelFriction, &RD::dRudderFriction,
          &RD::dHeeling, &RD::dResiduary, &RD::dRoughness}) {
      EXPECT_NEAR(oI.*pdField, oM.*pdField, 1e-5 * oM.*pdField) << nRow;
    }
  }
}

TEST_F(CalcRarTest, HullOutsideTheRangeLeavesTheTableUntouched) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  oSloop.oPD.pHD->dCp = 0.62;
  RD aoTable[nResistanceRows];
  ClearResistance(aoTable);
  aoTable[3].dResiduary = 7.0;
  testing::internal::CaptureStdout();
  CalcResistance(aoTable, &oSloop.oPD);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n     - ERROR:     Cp larger than 0.60.\n"
            "Data error 201 detected before resistance calculations");
  EXPECT_EQ(aoTable[3].dResiduary, 7.0);
  EXPECT_EQ(aoTable[0].dHullFriction, 0.0);
}

TEST_F(CalcRarTest, DragFileThatCannotBeCreatedIsReported) {
  std::filesystem::create_directory("drag.prn");
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  RD aoTable[nResistanceRows];
  ClearResistance(aoTable);
  testing::internal::CaptureStdout();
  WriteResistance(aoTable, &oSloop.oPD);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not open file for ASCII export of resistance data");
}

using CalcRarDeathTest = CalcRarTest;

TEST_F(CalcRarDeathTest, FatalChecks) {
  ProjectRecord oSloop;
  MakeSloop(&oSloop.oPD);
  RD aoTable[nResistanceRows];
  EXPECT_EXIT(WriteResistance(nullptr, &oSloop.oPD),
              ::testing::ExitedWithCode(1),
              CheckFailure("pRD != NULL", "outp-rar.cpp", 35));
  EXPECT_EXIT(WriteResistance(aoTable, nullptr), ::testing::ExitedWithCode(1),
              CheckFailure("pPD != NULL", "outp-rar.cpp", 36));
}

}  // namespace
