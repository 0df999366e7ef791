// The polar picture: each point at its speed and angle, the optima marked,
// the band shaded at least a few pixels wide, the gaps of the points
// without an equilibrium; and kelvaron-plot --polar, which draws the
// model's polar.
#include <gtest/gtest.h>
#include <kelvaron/file-read.h>
#include <kelvaron/pictures.h>
#include <kelvaron/polar.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

using kelvaron::PolarKind;
using kelvaron::PolarPoint;

// The points attributes of the elements of a class, in the file's order.
std::vector<std::string> PointsOf(const std::string &sSvg,
                                  const std::string &sClass) {
  std::vector<std::string> as;
  for (std::size_t nAt = sSvg.find("class=\"" + sClass + "\"");
       nAt != std::string::npos;
       nAt = sSvg.find("class=\"" + sClass + "\"", nAt + 1)) {
    const std::size_t nStart = sSvg.find("points=\"", nAt) + 8;
    as.push_back(sSvg.substr(nStart, sSvg.find('"', nStart) - nStart));
  }
  return as;
}

PolarPoint Point(PolarKind nKind, double dTwa, double dSpeed, double dLow,
                 double dHigh) {
  PolarPoint o;
  o.nKind = nKind;
  o.dTwsKnots = 10.0;
  o.dTwa = dTwa;
  o.bSolved = dSpeed > 0.0;
  o.dSpeedKnots = dSpeed;
  o.bBand = dLow > 0.0;
  o.dLowKnots = dLow;
  o.dHighKnots = dHigh;
  return o;
}

TEST(PolarPictureTest, PointsLieAtTheirSpeedAndAngle) {
  kelvaron::Polar oPolar;
  oPolar.aoPoints = {
      Point(PolarKind::kPoint, 60, 5.0, 4.8, 5.2),
      Point(PolarKind::kPoint, 90, 4.5, 4.4, 4.6),
      Point(PolarKind::kPoint, 135, 0.0, 0.0, 0.0),  // no equilibrium
      Point(PolarKind::kPoint, 150, 3.0, 2.99, 3.01),
      Point(PolarKind::kBeat, 45, 4.0, 0.0, 0.0),
      Point(PolarKind::kRun, 180, 2.5, 2.45, 2.55),
  };
  const std::string sSvg = sPolarSvgOf(oPolar, sPolarTitle("A<&>"), {});
  // The fastest figure drawn, 5.2 kn, takes the rings to 6 kn at the
  // radius of 300 px: 50 px a knot from the centre (80, 374), the angle
  // from straight up. The beat, 4 kn at 45 degrees: 80 + 200 sin 45 =
  // 221.42, 374 - 200 cos 45 = 232.58. The run, 2.5 kn at 180: 125 px
  // straight down, a square of 8 px about (80, 499).
  EXPECT_NE(sSvg.find("<circle cx=\"221.42\" cy=\"232.58\" r=\"4.5\" "
                      "class=\"beat\""),
            std::string::npos);
  EXPECT_NE(sSvg.find("<rect x=\"76.00\" y=\"495.00\" width=\"8\" height=\"8\" "
                      "class=\"run\""),
            std::string::npos);
  // The curve in the angles' order, the beat's among them, broken at 135
  // degrees: 60 degrees at 5 kn is (80 + 250 sin 60, 374 - 250 cos 60).
  EXPECT_EQ(
      PointsOf(sSvg, "polar-curve"),
      (std::vector<std::string>{"221.42,232.58 296.51,249.00 305.00,374.00",
                                "155.00,503.90 80.00,499.00"}));
  // The band, out along the low speeds and back along the high ones; the
  // beat has none, so it starts at 60 degrees. At 150 degrees and on the
  // run the band is narrower than 6 px, so 3 px (0.06 kn) either side of
  // the speed: 2.94 and 3.06 kn, 2.44 and 2.56 kn.
  EXPECT_EQ(PointsOf(sSvg, "polar-band"),
            (std::vector<std::string>{
                "287.85,254.00 300.00,374.00 310.00,374.00 305.17,244.00",
                "153.50,501.31 80.00,496.00 80.00,502.00 156.50,506.50"}));
  // The rings 1 to 6 kn; the title escaped.
  EXPECT_EQ(nCount(sSvg, " 0 0 1 80.00,"), 6u);
  EXPECT_NE(sSvg.find(">Speed polar of A&lt;&amp;&gt;</text>"),
            std::string::npos);
  EXPECT_EQ(sSvg.find("reference"), std::string::npos);
  // A reference of the same wind speed: dashed in the same colour, its
  // optima hollow, its name escaped in the legend.
  PolarPictureOptions oOptions;
  oOptions.oReference = oPolar;
  oOptions.sReferenceName = "tank & \"sea\"";
  const std::string sWith = sPolarSvgOf(oPolar, "t", oOptions);
  EXPECT_EQ(PointsOf(sWith, "reference-curve"), PointsOf(sSvg, "polar-curve"));
  EXPECT_NE(sWith.find("class=\"reference-beat\" fill=\"white\""),
            std::string::npos);
  EXPECT_NE(sWith.find(">tank &amp; &quot;sea&quot; (optima hollow)</text>"),
            std::string::npos);
}

// Narrow, the polar lies where it does in the wide picture and the legend
// goes under it, the wind speeds four to a line.
TEST(PolarPictureTest, NarrowPutsTheLegendUnderThePolar) {
  kelvaron::Polar oPolar;
  for (double dTws : {6.0, 8.0, 10.0, 12.0, 14.0}) {
    for (PolarKind nKind : {PolarKind::kPoint, PolarKind::kRun}) {
      PolarPoint o = Point(nKind, nKind == PolarKind::kRun ? 170 : 90,
                           dTws / 2.0, dTws / 2.0 - 0.1, dTws / 2.0 + 0.1);
      o.dTwsKnots = dTws;
      oPolar.aoPoints.push_back(o);
    }
  }
  PolarPictureOptions oNarrow;
  oNarrow.bNarrow = true;
  const std::string sWide = sPolarSvgOf(oPolar, "t", {});
  const std::string sSvg = sPolarSvgOf(oPolar, "t", oNarrow);
  EXPECT_EQ(PointsOf(sSvg, "polar-curve"), PointsOf(sWide, "polar-curve"));
  EXPECT_EQ(PointsOf(sSvg, "polar-band"), PointsOf(sWide, "polar-band"));
  // The disc's bottom, 180 degrees, is labelled at 374 + 300 + 18 = 692;
  // the legend's heading 56 px under the disc at 730, its lines 19 px
  // apart: the first four wind speeds at 749, 96 px apart from x = 24, the
  // fifth at 768; 1.6 lines on, the polar's own line at 798.4, then the
  // beat, the run and the band's three lines down to 893.4, and one line
  // under that the picture's bottom: 913 px.
  EXPECT_NE(sSvg.find("width=\"420\" height=\"913\""), std::string::npos);
  EXPECT_NE(sSvg.find("<text x=\"24.00\" y=\"730.00\" text-anchor=\"start\">"
                      "true wind speed at 10 m"),
            std::string::npos);
  for (const char *pch :
       {"x1=\"24.00\" y1=\"745.00\"", "x1=\"120.00\" y1=\"745.00\"",
        "x1=\"216.00\" y1=\"745.00\"", "x1=\"312.00\" y1=\"745.00\"",
        "x1=\"24.00\" y1=\"764.00\"",
        "<text x=\"60.00\" y=\"893.40\" text-anchor=\"start\">at least 6"}) {
    EXPECT_NE(sSvg.find(pch), std::string::npos) << pch;
  }
  // The title over the middle of the narrow picture.
  EXPECT_NE(sSvg.find("<text x=\"210.00\" y=\"30.00\""), std::string::npos);
}

class PlotPolarTest : public TempDirTest {
 protected:
  void SetUp() override {
    WriteFile("sloop.kvp", ReadFile(Example("sloop.kvp")));
    WriteFile("sloop.sails", ReadFile(Example("sloop.sails")));
  }
};

TEST_F(PlotPolarTest, ThePictureIsTheModelsPolar) {
  const RunResult oRun =
      RunProgram(KELVARON_PLOT_EXE,
                 "--polar sloop.sails --tws 10,14 --twa 60,90 -o p.svg "
                 "sloop.kvp");
  ASSERT_EQ(oRun.nStatus, 0) << oRun.sErr;
  EXPECT_EQ(oRun.sOut, "     - Wrote 'p.svg'.\n");
  // The same request planned as kelvaron --polar plans it, drawn.
  kelvaron::PolarRequest oRequest;
  oRequest.oSails = {kelvaron::ReadStatus::kOk, ReadFile("sloop.sails")};
  oRequest.oProject = {kelvaron::ReadStatus::kOk, ReadFile("sloop.kvp")};
  oRequest.sTws = "10,14";
  oRequest.sTwa = "60,90";
  const kelvaron::PolarRun oPlan = kelvaron::PlanPolar(oRequest);
  const std::string sSvg = ReadFile("p.svg");
  EXPECT_EQ(sSvg, sPolarSvgOf(oPlan.oPolar, "Speed polar of Example sloop",
                              PolarPictureOptions{}));
  // Each wind speed one curve through its beat, both angles and its run,
  // with the two optima marked.
  EXPECT_EQ(PointsOf(sSvg, "polar-curve").size(), 2u);
  EXPECT_EQ(nCount(sSvg, "class=\"beat\""), 2u);
  EXPECT_EQ(nCount(sSvg, "class=\"run\""), 2u);
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system("xmllint --noout p.svg"), 0);
  }
}

// A hull outside the regression's range (Cp 0.48 below 0.52) drawn with
// --extrapolate: the picture says what lies outside, as standard error
// does; within the range it says nothing of it.
TEST_F(PlotPolarTest, AnExtrapolatedPictureSaysWhatLiesOutside) {
  std::string sWide = ReadFile("sloop.kvp");
  sWide.replace(sWide.find("Cp=0.55"), 7, "Cp=0.48");
  WriteFile("wide.kvp", sWide);
  const RunResult oRun = RunProgram(
      KELVARON_PLOT_EXE,
      "--polar sloop.sails --tws 10 --extrapolate -o wide.svg wide.kvp");
  ASSERT_EQ(oRun.nStatus, 0) << oRun.sErr;
  const std::string sSaid =
      "outside the resistance model's range: Cp 0.480 "
      "(range 0.520 to 0.600)";
  EXPECT_NE(oRun.sErr.find(sSaid), std::string::npos) << oRun.sErr;
  // Under the legend, a quantity a line.
  const std::string sSvg = ReadFile("wide.svg");
  EXPECT_NE(sSvg.find(">extrapolated, outside the resistance model's</"),
            std::string::npos);
  EXPECT_NE(sSvg.find(">Cp 0.480 (range 0.520 to 0.600)</text>"),
            std::string::npos);
  ASSERT_EQ(RunProgram(KELVARON_PLOT_EXE,
                       "--polar sloop.sails --tws 10 -o p.svg sloop.kvp")
                .nStatus,
            0);
  EXPECT_EQ(ReadFile("p.svg").find("extrapolated"), std::string::npos);
}

TEST_F(PlotPolarTest, RefusalsWriteNoPicture) {
  std::string sWide = ReadFile("sloop.kvp");
  sWide.replace(sWide.find("Cp=0.55"), 7, "Cp=0.48");
  WriteFile("wide.kvp", sWide);
  struct Case {
    const char *pchArgs;
    int nStatus;
    const char *pchErr;
  };
  const Case aoCases[] = {
      {"--polar none.sails sloop.kvp", 1, "could not open sail plan"},
      {"--polar sloop.sails wide.kvp", 1, "--extrapolate computes it"},
      {"--polar sloop.sails --tws 0 sloop.kvp", 1, "--tws"},
      {"--polar", 2, "Usage: kelvaron-plot"},
      {"--polar sloop.sails --bogus sloop.kvp", 2, "Usage: kelvaron-plot"},
      {"--polar sloop.sails sloop.kvp sloop.kvp", 2, "Usage: kelvaron-plot"},
      {"--polar sloop.sails -o", 2, "Usage: kelvaron-plot"},
  };
  for (const Case &o : aoCases) {
    const RunResult oRun = RunProgram(KELVARON_PLOT_EXE, o.pchArgs);
    EXPECT_EQ(oRun.nStatus, o.nStatus) << o.pchArgs;
    EXPECT_NE(oRun.sErr.find(o.pchErr), std::string::npos) << o.pchArgs << "\n"
                                                           << oRun.sErr;
  }
  EXPECT_FALSE(FileExists("polar.svg"));
}

}  // namespace
