// The page's polar: its picture (kelvaron-plot's, the project's name in it
// as text) and its table's cells.
#include <gtest/gtest.h>

#include <string>

#include "json.h"
#include "test_util.h"

extern "C" const char *kelvaron_polar(const char *pchProject, int nProject,
                                      const char *szProjectName,
                                      const char *pchSails, int nSails,
                                      const char *szSailsName,
                                      const char *szTws, const char *szTwa,
                                      int bExtrapolate);

namespace {

class PagePolarPictureTest : public TempDirTest {};

// The page draws no polar of its own: what it shows is kelvaron-plot
// --polar --narrow's file for the same files and options, byte for byte,
// a project name of markup in it as text. The picture's geometry is the
// library's, checked by hand in plot-polar_test.cpp.
TEST_F(PagePolarPictureTest, ThePictureIsKelvaronPlotsNarrowOne) {
  std::string sProject = ReadFile(Example("sloop.kvp"));
  sProject.replace(sProject.find("ProjectName=Example sloop"), 25,
                   "ProjectName=<b>R&D</b>");
  const std::string sSails = ReadFile(Example("sloop.sails"));
  WriteFile("named.kvp", sProject);
  WriteFile("sloop.sails", sSails);
  const RunResult oRun = RunProgram(KELVARON_PLOT_EXE,
                                    "--polar sloop.sails --tws 10,14 --twa "
                                    "60,90 --narrow -o p.svg named.kvp");
  ASSERT_EQ(oRun.nStatus, 0) << oRun.sErr;
  const std::string sFile = ReadFile("p.svg");
  EXPECT_NE(sFile.find(">Speed polar of &lt;b&gt;R&amp;D&lt;/b&gt;</text>"),
            std::string::npos);
  EXPECT_EQ(sFile.find("<b>"), std::string::npos);
  std::string sWant = ",\"svg\":";
  kelvaron_web::AppendString(&sWant, sFile);
  const std::string sJson = kelvaron_polar(
      sProject.data(), static_cast<int>(sProject.size()), "named.kvp",
      sSails.data(), static_cast<int>(sSails.size()), "sloop.sails", "10,14",
      "60,90", 0);
  EXPECT_NE(sJson.find(sWant + "}"), std::string::npos) << sJson;
}

// At 60 kn and 10 degrees the fins would need a leeway far beyond their
// linear lift: the CSV quotes those words, comma and all, and the table's
// last cell holds them whole.
TEST(PagePolarTest, KeepsTheWordsOfAPointWithoutEquilibriumInOneCell) {
  const std::string sProject = ReadFile(Example("sloop.kvp"));
  const std::string sSails = ReadFile(Example("sloop.sails"));
  const std::string sJson = kelvaron_polar(
      sProject.data(), static_cast<int>(sProject.size()), "sloop.kvp",
      sSails.data(), static_cast<int>(sSails.size()), "sloop.sails", "60", "10",
      0);
  const std::size_t nAt = sJson.find(
      ",\"\",\"no equilibrium: the side force would need a leeway of ");
  ASSERT_NE(nAt, std::string::npos) << sJson;
  // The cell ends the row after the comma of the words, not at it.
  const std::size_t nEnd =
      sJson.find(" degrees, beyond the fins' linear lift\"]}", nAt);
  ASSERT_NE(nEnd, std::string::npos) << sJson.substr(nAt);
  EXPECT_GT(sJson.find("\",\"", nAt + 4), nEnd) << sJson.substr(nAt);
  EXPECT_NE(sJson.find("\"status\":1,"), std::string::npos);
}

}  // namespace
