// The fatal-check facility: the line it writes, and a harness taking over.
#include <gtest/gtest.h>

#include <string>

#include "model/froude-number.h"
#include "stages/fatal.h"
#include "stages/froude.h"
#include "test_util.h"

namespace {

// A handler that throws turns a failed check into an exception, so the test can read the check's
// expression, file and line. Without a handler the same kind of failure ends the process, which
// the death test sees as status 1.
struct TakenOver {
  std::string sText;
  std::string sFile;
  int nLine;
};

[[noreturn]] void Throw(const char *pchExpression, const char *pchFile,
                        int nLine) {
  throw TakenOver{pchExpression, pchFile, nLine};
}

TEST(CheckTest, HarnessCanTakeOverAFailedCheck) {
  SetFatalCheckHandler(Throw);
  try {
    dCalcFroudeNumber(-1.0, 10.0);
    ADD_FAILURE() << "the check did not fire";
  } catch (const TakenOver &oCheck) {
    EXPECT_EQ(oCheck.sText, "dV >= 0.0");
    EXPECT_EQ(oCheck.sFile, "froude.cpp");
    EXPECT_EQ(oCheck.nLine, 27);
  }
  // Removes the throwing handler, so that it does not outlive this test.
  SetFatalCheckHandler(nullptr);
  // A check that holds calls nothing.
  EXPECT_EQ(dCalcFroudeNumber(0.0, 10.0), 0.0);
}

TEST(CheckDeathTest, WithoutAHandlerTheRunEndsWithStatus1) {
  EXPECT_EXIT(dCalcFroudeNumber(1.0, -10.0), ::testing::ExitedWithCode(1),
              CheckFailure("dLwl > 0.0", "froude.cpp", 28));
}

}  // namespace
