// kelvaron-hull's stability curve as a user asks for it: --heel, --vcg and
// --lcg on a box whose righting arm is known, the [STABILITY] section, the
// drawing, and the command lines refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "hull-meshes.h"
#include "hull-tool-run.h"
#include "test_util.h"

namespace kelvaron {
namespace {

using testing::AddQuad;
using testing::BoxMesh;
using testing::Obj;
using testing::Vec3;

// The GZ= line's pairs, degrees to metres.
std::map<double, double> GzLine(const std::string &sOut) {
  std::map<double, double> o;
  const std::size_t nAt = sOut.find("\nGZ=");
  if (nAt == std::string::npos) return o;
  const std::string sLine =
      sOut.substr(nAt + 4, sOut.find('\n', nAt + 1) - nAt - 4);
  std::size_t n = 0;
  while (n < sLine.size()) {
    const std::size_t nColon = sLine.find(':', n);
    const std::size_t nComma = sLine.find(',', n);
    o[std::atof(sLine.substr(n, nColon - n).c_str())] =
        std::atof(sLine.substr(nColon + 1, nComma - nColon - 1).c_str());
    n = nComma == std::string::npos ? sLine.size() : nComma + 1;
  }
  return o;
}

// A 10 x 3 x 2 m box at draft 1, G 0.8 above the bottom: GM 0.45, BM
// 0.75, GZ = sin(phi) (GM + BM tan^2(phi) / 2) up to the deck edge's
// immersion at 33.69 degrees.
double dWallSided(double dDegrees) {
  const double dPhi = dDegrees * std::acos(-1.0) / 180;
  return std::sin(dPhi) * (0.45 + 0.375 * std::tan(dPhi) * std::tan(dPhi));
}

using HullStabilityToolTest = TempDirTest;

TEST_F(HullStabilityToolTest, BoxCurveFollowsTheHullDataAndIsDrawn) {
  WriteFile("b&<x>.obj", Obj(BoxMesh({-5, -1.5, 0}, {5, 1.5, 2})));
  // In millimetres with the bow along -y and up along +x: file = 1000
  // (z, -x, -y).
  WriteFile("mm.obj",
            Obj(testing::Moved(BoxMesh({-5, -1.5, 0}, {5, 1.5, 2}), [](Vec3 p) {
              return Vec3{1000 * p[2], -1000 * p[0], -1000 * p[1]};
            })));
  const RunResult o =
      RunHull("'b&<x>.obj' --draft 1 --vcg 0.8 --heel 0:30:10,45 --svg gz.svg");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  const std::size_t nHull = o.sOut.find("[HULL_DATA]\n");
  const std::size_t nCurve = o.sOut.find("\n[STABILITY]\nGZ=0:0,10:");
  ASSERT_NE(nCurve, std::string::npos) << o.sOut;
  EXPECT_LT(nHull, nCurve);
  const std::map<double, double> oGz = GzLine(o.sOut);
  ASSERT_EQ(oGz.size(), 5u) << o.sOut;
  for (double d : {0.0, 10.0, 20.0, 30.0}) {
    // Six significant digits.
    EXPECT_NEAR(oGz.at(d), dWallSided(d), 1e-6 + 1e-5 * dWallSided(d)) << d;
  }
  EXPECT_GT(oGz.at(45), oGz.at(30));
  EXPECT_NE(o.sOut.find("; GM 0.45 m from the upright waterplane, 0.45 m "
                        "from the slope at 0\n"),
            std::string::npos)
      << o.sOut;
  EXPECT_NE(o.sOut.find("; heel 45: GZ "), std::string::npos);
  EXPECT_NE(o.sOut.find("deck edge in the water"), std::string::npos);
  const std::string sSvg = ReadFile("gz.svg");
  EXPECT_NE(sSvg.find("GZ (m) against heel (degrees)"), std::string::npos);
  EXPECT_NE(sSvg.find("b&amp;&lt;x&gt;.obj"), std::string::npos);
  EXPECT_EQ(sSvg.find("b&<"), std::string::npos);

  const RunResult oMm = RunHull(
      "mm.obj --units mm --forward -y --up +x --draft 1 --vcg 800 "
      "--heel=0:30:10,45");
  ASSERT_EQ(oMm.nStatus, 0) << oMm.sErr;
  const std::map<double, double> oGzMm = GzLine(oMm.sOut);
  ASSERT_EQ(oGzMm.size(), oGz.size());
  for (const auto &oPair : oGz) {
    EXPECT_NEAR(oGzMm.at(oPair.first), oPair.second, 1e-5) << oPair.first;
  }
}

// The box without a deck: beyond 33.69 degrees the opening is in the
// water; those angles are left out of the GZ line and say why.
TEST_F(HullStabilityToolTest, OpenBodysFloodedAnglesSayWhy) {
  HullMesh oMesh;
  auto p = [](int i, int j, int k) {
    return Vec3{i ? 5.0 : -5.0, j ? 1.5 : -1.5, k ? 2.0 : 0.0};
  };
  AddQuad(&oMesh, p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0));
  AddQuad(&oMesh, p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1));
  AddQuad(&oMesh, p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0));
  AddQuad(&oMesh, p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0));
  AddQuad(&oMesh, p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1));
  WriteFile("open.obj", Obj(oMesh));
  const RunResult o = RunHull("open.obj --draft 1 --vcg 0.8 --heel 0,30,40");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  EXPECT_EQ(GzLine(o.sOut).size(), 2u) << o.sOut;
  EXPECT_NE(o.sOut.find("; heel 40: no GZ: the surface is open above the "
                        "waterline"),
            std::string::npos)
      << o.sOut;
  EXPECT_NE(o.sOut.find("area under GZ not known"), std::string::npos);
}

TEST_F(HullStabilityToolTest, IncompleteOrBadCurveOptionsAreRefused) {
  WriteFile("box.obj", Obj(BoxMesh({-5, -1.5, 0}, {5, 1.5, 2})));
  const struct {
    const char *pchArgs;
    const char *pchSays;
  } aoCases[] = {
      {"--heel 0:90:5", "--heel needs the centre of gravity's height"},
      {"--vcg 0.8", "--vcg and --lcg go with --heel"},
      {"--lcg 0 --heel 0:90:5", "--heel needs the centre of gravity"},
      {"--vcg 0.8 --heel 0:200:5", "each a number of degrees from 0 to 180"},
      {"--vcg 0.8 --heel 0:90:0", "a step above 0"},
      {"--vcg 0.8 --heel ten", "\"ten\" is no heel list"},
      {"--vcg high --heel 10", "--vcg needs a number"},
      {"--vcg 0.8 --lcg nan --heel 10", "--lcg needs a number"},
  };
  for (const auto &oCase : aoCases) {
    const RunResult o =
        RunHull(std::string("box.obj --draft 1 ") + oCase.pchArgs);
    EXPECT_EQ(o.nStatus, 255) << oCase.pchArgs;
    EXPECT_NE(o.sErr.find(oCase.pchSays), std::string::npos)
        << oCase.pchArgs << ": " << o.sErr;
    EXPECT_EQ(o.sOut, "") << oCase.pchArgs;
  }
}

}  // namespace
}  // namespace kelvaron
