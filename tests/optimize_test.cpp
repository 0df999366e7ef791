// Search of prismatic coefficient and LCB for the least resistance.
#include "stages/optimize.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/wetted-area.h"
#include "sloop-worked.h"
#include "stages/chk-data.h"
#include "stages/wetted.h"
#include "test_util.h"

namespace {

// GoogleTest builds a new fixture for each test, so what one test changes in oSloop does not reach
// the next.
class OptimizeTest : public TempDirTest {
 protected:
  // The sloop as the run hands it over: wetted area completed by the check.
  void SetUp() override {
    MakeSloop(&oSloop.oPD);
    // Reads the hull data that MakeSloop fills in, so it has to come second.
    oSloop.oPD.pHD->dWettedArea = dCalcWettedArea(oSloop.oPD.pHD);
  }
  // Runs the optimizer; returns its console report.
  std::string Run() {
    testing::internal::CaptureStdout();
    Optimize(&oSloop.oPD);
    return testing::internal::GetCapturedStdout();
  }
  ProjectRecord oSloop;
};

// The grid's first point (Cp 0.52, LCB 0), its optimum and its last point
// (Cp 0.60, LCB -6) are worked by hand in sloop-worked.txt.
TEST_F(OptimizeTest, ReportAndGridOfTheExampleSloop) {
  EXPECT_EQ(Run(), SloopReport());

  std::vector<std::string> asLines = Lines(ReadFile("optimum.prn"));
  // One header and 26 Cp rows; asserted because the indexing up to 26 below depends on it.
  ASSERT_EQ(asLines.size(), 27u);
  std::string sHeader = "\"\"";
  for (const char *pchLcb :
       {"0.00",  "-0.25", "-0.50", "-0.75", "-1.00", "-1.25", "-1.50",
        "-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00", "-3.25",
        "-3.50", "-3.75", "-4.00", "-4.25", "-4.50", "-4.75", "-5.00",
        "-5.25", "-5.50", "-5.75", "-6.00"}) {
    sHeader += std::string(", \"") + pchLcb + "\"";
  }
  EXPECT_EQ(asLines[0], sHeader);
  // Searching backwards from position 0 can only match at the start of the line, so this is a
  // prefix test.
  EXPECT_EQ(asLines[1].rfind(
                "\"0.5200\", " + sWorked("optimum.first_shown") + ", ", 0),
            0u)
      << asLines[1];
  // The optimum lies in the first Cp row. The separators on both sides keep the figure from
  // matching part of a longer number.
  EXPECT_NE(asLines[1].find(", " + sWorked("optimum.total_shown") + ", "),
            std::string::npos);
  // 25 steps from 0.52 to 0.60 are 0.08 / 25 = 0.0032 each.
  EXPECT_EQ(asLines[2].rfind("\"0.5232\", ", 0), 0u);
  EXPECT_EQ(asLines[26].rfind("\"0.6000\", ", 0), 0u);
  const std::string sLast = ", " + sWorked("optimum.last_shown");
  EXPECT_EQ(asLines[26].substr(asLines[26].size() - sLast.size()), sLast);
  for (std::size_t n = 1; n < asLines.size(); ++n) {
    std::size_t nCommas = 0;
    for (char ch : asLines[n]) nCommas += ch == ',';
    // A Cp label and 25 totals make 26 cells, hence 25 separators.
    EXPECT_EQ(nCommas, 25u) << asLines[n];
  }
}

// The sign is dropped, and a speed a hair under a 0.025 step counts as on it: 0.32499 gives 0.325,
// while 0.324 falls back to 0.300.
TEST_F(OptimizeTest, FroudeNumberIsTheGridPointAtOrBelowBoatSpeed) {
  const struct {
    double dBoatSpeed;
    const char *pchFroude;
  } aoCases[] = {
      {0.3, "0.300"},     {0.31, "0.300"}, {0.324, "0.300"}, {-0.3, "0.300"},
      {0.32499, "0.325"}, {0.46, "0.450"}, {0.76, "0.750"},  {0.125, "0.125"},
  };
  for (const auto &oCase : aoCases) {
    // Only the speed changes between cases; the rest of the record is carried from one run to the
    // next.
    oSloop.oPD.dBoatSpeed = oCase.dBoatSpeed;
    std::string sReport = Run();
    EXPECT_NE(sReport.find(std::string("For Froude=") + oCase.pchFroude + ","),
              std::string::npos)
        << oCase.dBoatSpeed << "\n"
        << sReport;
  }
}

TEST_F(OptimizeTest, HullFormComesBackAsItWas) {
  oSloop.oPD.pHD->dWettedArea = 20.0;  // a measured area: corr != 1
  oSloop.oPD.dHeelAngle = -20.0;
  Run();
  // Compared exactly, so a value that came back with a rounding error would fail.
  EXPECT_EQ(oSloop.oPD.pHD->dCp, 0.55);
  EXPECT_EQ(oSloop.oPD.pHD->dLcb, -2.5);
  EXPECT_EQ(oSloop.oPD.pHD->dWettedArea, 20.0);
  EXPECT_EQ(oSloop.oPD.dHeelAngle, 20.0);  // the heel term keeps it positive
}

TEST_F(OptimizeTest, EqualTotalsNameTheLaterPoint) {
  // No water and no displacement: every total is 0.
  oSloop.oPD.dWaterDensity = 0.0;
  oSloop.oPD.pHD->dDisplMass = 0.0;
  // The grid's last point: a tie replaces the point found before it.
  EXPECT_EQ(Run(), Report("0.300", "0.0", "0.6000", "-6.000"));
}

TEST_F(OptimizeTest, NoTotalAtAllNamesTheFirstPoint) {
  // NaN compares false with every number, so no total displaces the starting minimum, which is
  // then printed.
  oSloop.oPD.dWaterDensity = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Run(), Report("0.300", "99999999999.9", "0.5200", "0.000"));
}

TEST_F(OptimizeTest, GridFileThatCannotBeCreatedIsSkippedSilently) {
  // A directory holding the name makes opening it for writing fail.
  std::filesystem::create_directory("optimum.prn");
  EXPECT_EQ(Run(), SloopReport());
}

using OptimizeDeathTest = OptimizeTest;

// EXPECT_EXIT runs its statement in a child process, so the test goes on after each exit.
TEST_F(OptimizeDeathTest, FatalChecks) {
  const auto Exit1 = ::testing::ExitedWithCode(1);
  EXPECT_EXIT(Optimize(nullptr), Exit1,
              CheckFailure("pPD != NULL", "optimize.cpp", 58));
  oSloop.oPD.dBoatSpeed = 0.0;
  EXPECT_EXIT(Optimize(&oSloop.oPD), Exit1,
              CheckFailure("dFN > 0.0", "fn-2-ms.cpp", 30));
  oSloop.oPD.dBoatSpeed = 0.1;
  EXPECT_EXIT(Optimize(&oSloop.oPD), Exit1,
              CheckFailure("dFn >= 0.125", "r-residu.cpp", 78));
  // Unlike 0.76, which drops to 0.750 and passes, 0.775 is itself a step and exceeds the limit.
  oSloop.oPD.dBoatSpeed = 0.775;
  EXPECT_EXIT(Optimize(&oSloop.oPD), Exit1,
              CheckFailure("dFn <= 0.751", "r-residu.cpp", 77));
}

}  // namespace
