// The page's own STL and OBJ reader against the mesh library's reading of
// the same bytes: the same triangles, so the same values and the same lines
// drawing, and the same refusals.
#include <gtest/gtest.h>
#include <kelvaron/hull-file.h>
#include <kelvaron/hull-report.h>
#include <kelvaron/mesh-read.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hull-meshes.h"
#include "test_util.h"

namespace kelvaron {
namespace {

using Triangle = std::array<double, 9>;

// The triangles as corner coordinates, in a fixed order: the mesh library
// groups and numbers vertices its own way.
std::vector<Triangle> Triangles(const HullMesh &oMesh) {
  std::vector<Triangle> ao;
  for (std::size_t i = 0; i + 2 < oMesh.anTriangle.size(); i += 3) {
    Triangle o;
    for (int c = 0; c < 3; ++c) {
      for (int k = 0; k < 3; ++k) {
        o[3 * c + k] = oMesh.adVertex[3 * oMesh.anTriangle[i + c] + k];
      }
    }
    ao.push_back(o);
  }
  std::sort(ao.begin(), ao.end());
  return ao;
}

struct BothReadings {
  bool bLibrary = false, bPlain = false;
  std::string sLibrary, sPlain;  // the messages
  HullMesh oLibrary, oPlain;
};

BothReadings ReadBoth(const std::string &sBytes, HullFormat nFormat) {
  BothReadings o;
  o.bLibrary = ReadMeshBytes(sBytes, nFormat, &o.oLibrary, &o.sLibrary);
  o.bPlain = ReadPlainMesh(sBytes, nFormat, &o.oPlain, &o.sPlain);
  return o;
}

// Text numbers: the mesh library rounds its single-precision sums as it
// goes, the plain reader once; they may part in the last bit.
void ExpectSameTriangles(const HullMesh &oLibrary, const HullMesh &oPlain,
                         double dUlps, const char *pchCase) {
  const std::vector<Triangle> aoA = Triangles(oLibrary),
                              aoB = Triangles(oPlain);
  ASSERT_EQ(aoA.size(), aoB.size()) << pchCase;
  double dWorst = 0.0;
  for (std::size_t i = 0; i < aoA.size(); ++i) {
    for (int k = 0; k < 9; ++k) {
      const double dUlp = std::fmax(std::fabs(aoA[i][k]), 1e-30) * FLT_EPSILON;
      dWorst = std::fmax(dWorst, std::fabs(aoA[i][k] - aoB[i][k]) / dUlp);
    }
  }
  EXPECT_LE(dWorst, dUlps) << pchCase;
}

std::string Example(const char *pchName) {
  return ReadFile(std::string(KELVARON_EXAMPLES) + "/" + pchName);
}

// The example canoe body as a designer's files: the OBJ shipped, and a
// binary and an ASCII STL of the hull it holds; a small OBJ in the forms
// a modeller writes (quads, negative numbers, texture and normal numbers,
// CRLF, comments). Each read both ways gives the same triangles, the same
// [HULL_DATA] to the last printed digit and the same drawing.
TEST(MeshReadTest, TheSameHullAsTheMeshLibraryReadsIt) {
  const std::string sCanoe = Example("canoe-body.obj");
  HullMesh oCanoe;
  std::string sMessage;
  ASSERT_TRUE(ReadMeshBytes(sCanoe, HullFormat::kObj, &oCanoe, &sMessage))
      << sMessage;
  const std::string sBox =
      "# a box 2 x 1 x 1, quads\r\nv 0 0 0\r\nv 2 0 0\r\nv 2 1 0\r\n"
      "v 0 1 0\r\nv 0 0 1\r\nv 2 0 1\r\nv 2 1 1\r\nv 0 1 1\r\nvt 0 0\r\n"
      "vn 0 0 1\r\ng box\r\nusemtl hull\r\nf 1/1/1 4/1/1 3/1/1 2/1/1\r\n"
      "f -4//1 -3//1 -2//1 -1//1\r\nf 1 2 6 5\r\nf 4 8 7 3\r\n"
      "f 1 5 8 4\r\n# the +x end\r\nf 2 3 7 6\r\nl 1 7\r\n";
  const struct {
    const char *pchCase;
    std::string sBytes;
    HullFormat nFormat;
    double dDraft;
    double dUlps;  // how far text numbers may part
  } aoCases[] = {
      {"canoe-body.obj", sCanoe, HullFormat::kObj, 0.55, 1},
      {"binary STL", testing::BinaryStl(oCanoe), HullFormat::kStl, 0.55, 0},
      {"ASCII STL", testing::AsciiStl(oCanoe), HullFormat::kStl, 0.55, 1},
      {"box OBJ", sBox, HullFormat::kObj, 0.4, 0},
  };
  for (const auto &c : aoCases) {
    const BothReadings o = ReadBoth(c.sBytes, c.nFormat);
    ASSERT_TRUE(o.bLibrary) << c.pchCase << ": " << o.sLibrary;
    ASSERT_TRUE(o.bPlain) << c.pchCase << ": " << o.sPlain;
    ExpectSameTriangles(o.oLibrary, o.oPlain, c.dUlps, c.pchCase);
    const HullFrame oFrame;
    const Hydrostatics oA =
        ComputeHydrostatics(o.oLibrary, oFrame, FloatAtDraft(c.dDraft));
    const Hydrostatics oB =
        ComputeHydrostatics(o.oPlain, oFrame, FloatAtDraft(c.dDraft));
    ASSERT_EQ(oA.nFault, HullFault::kNone) << c.pchCase << ": " << oA.sMessage;
    EXPECT_EQ(FormatHullData(oB, oFrame), FormatHullData(oA, oFrame))
        << c.pchCase;
    EXPECT_EQ(HullLinesSvg(o.oPlain, oFrame, oB, "hull"),
              HullLinesSvg(o.oLibrary, oFrame, oA, "hull"))
        << c.pchCase;
  }
  // The example by its design: 10 m by 3.2 m on the waterline at its
  // draft of 0.55 m (examples/make-canoe-body.py).
  HullMesh oPlain;
  ASSERT_TRUE(ReadPlainMesh(sCanoe, HullFormat::kObj, &oPlain, &sMessage));
  const Hydrostatics o =
      ComputeHydrostatics(oPlain, HullFrame(), FloatAtDraft(0.55));
  EXPECT_NEAR(o.dLwl, 10.0, 1e-6);
  EXPECT_NEAR(o.dBwl, 3.2, 1e-6);
  EXPECT_NEAR(o.dTc, 0.55, 1e-6);
}

// Every corner its own vertex, at the mesh's positions: the mesh as a
// reader that welds nothing gives it.
HullMesh Soup(const HullMesh &oMesh) {
  HullMesh o;
  for (std::uint32_t n : oMesh.anTriangle) {
    for (int k = 0; k < 3; ++k) o.adVertex.push_back(oMesh.adVertex[3 * n + k]);
    o.anTriangle.push_back(static_cast<std::uint32_t>(o.anTriangle.size()));
  }
  return o;
}

// Binary STL's corners of equal bits are read as one vertex; the values,
// the drawing and every message must be what the corners read apart give,
// in every frame: the hydrostatics weld by position and number vertices as
// the corners first come, so a reader that merged corners of different
// bits (-0 and +0, which the Wigley hull's centre plane has both of), or
// numbered them in another order, would show here. A corner that is no
// number keeps the whole file unwelded, so that its message names the
// vertex as the file numbers it.
TEST(MeshReadTest, BinaryStlWeldedGivesWhatItsCornersApartGive) {
  testing::WigleyHull oWigley;
  const HullMesh oHalf = testing::WigleyMesh(oWigley, 12, 6, true);
  HullMesh oCanoe;
  std::string sMessage;
  ASSERT_TRUE(ReadMeshBytes(Example("canoe-body.obj"), HullFormat::kObj,
                            &oCanoe, &sMessage));
  HullMesh oNan = testing::WigleyMesh(oWigley, 12, 6);
  oNan.adVertex[3 * oNan.anTriangle[40] + 1] = std::nan("");
  // A triangle of one vertex far ahead: the message names that corner.
  HullMesh oStray = testing::WigleyMesh(oWigley, 12, 6);
  testing::AddTriangle(&oStray, {1e6, 0, 0}, {0.5, 0, 0}, {0.5, 0.1, 0});
  HullFrame oMetres, oHalfFrame, oTurned;
  oHalfFrame.bHalf = true;
  oTurned.nForward = HullAxis::kMinusX;
  const struct {
    const char *pchCase;
    HullMesh oMesh;
    HullFrame oFrame;
    HullFloat oFloat;
  } aoCases[] = {
      {"Wigley", testing::WigleyMesh(oWigley, 12, 6), oMetres,
       FloatAtDraft(0.3)},
      {"Wigley by displacement", testing::WigleyMesh(oWigley, 12, 6), oMetres,
       FloatAtDisplacement(0.05)},
      {"one side", oHalf, oHalfFrame, FloatAtDraft(0.3)},
      {"canoe body", oCanoe, oMetres, FloatAtDraft(0.55)},
      {"canoe body stern first", oCanoe, oTurned, FloatAtWaterline(0.2)},
      {"a corner no number", oNan, oMetres, FloatAtDraft(0.3)},
      {"a stray vertex", oStray, oMetres, FloatAtDraft(0.3)},
  };
  for (const auto &c : aoCases) {
    const std::string sStl = testing::BinaryStl(c.oMesh);
    HullMesh oWelded;
    ASSERT_TRUE(ReadPlainMesh(sStl, HullFormat::kStl, &oWelded, &sMessage))
        << c.pchCase << ": " << sMessage;
    // As the file has the corners: single precision, apart.
    HullMesh oApart = Soup(oWelded);
    ASSERT_EQ(oApart.anTriangle.size(), c.oMesh.anTriangle.size());
    for (std::size_t i = 0; i < oApart.adVertex.size(); ++i) {
      const double d = static_cast<double>(static_cast<float>(
          c.oMesh.adVertex[3 * c.oMesh.anTriangle[i / 3] + i % 3]));
      ASSERT_TRUE(std::memcmp(&d, &oApart.adVertex[i], sizeof d) == 0)
          << c.pchCase << " corner " << i / 3;
    }
    const bool bNan = std::string(c.pchCase) == "a corner no number";
    const bool bFault = bNan || std::string(c.pchCase) == "a stray vertex";
    EXPECT_EQ(oWelded.adVertex.size() < oApart.adVertex.size() / 4, !bNan)
        << c.pchCase;
    const Hydrostatics oA = ComputeHydrostatics(oWelded, c.oFrame, c.oFloat);
    const Hydrostatics oB = ComputeHydrostatics(oApart, c.oFrame, c.oFloat);
    EXPECT_EQ(oA.nFault, oB.nFault) << c.pchCase;
    EXPECT_EQ(oA.sMessage, oB.sMessage) << c.pchCase;
    EXPECT_EQ(bFault, oA.nFault != HullFault::kNone) << c.pchCase;
    if (oA.nFault != HullFault::kNone) continue;
    EXPECT_EQ(FormatHullData(oA, c.oFrame), FormatHullData(oB, c.oFrame))
        << c.pchCase;
    EXPECT_EQ(HullLinesSvg(oWelded, c.oFrame, oA, "hull"),
              HullLinesSvg(oApart, c.oFrame, oB, "hull"))
        << c.pchCase;
  }
}

// Broken files: refused by both readers, the plain one saying why; a file
// the mesh library reads is read the same.
TEST(MeshReadTest, RefusesWhatCannotBeAHull) {
  std::string sClaim(80, ' ');
  sClaim += std::string("\x00\xe1\xf5\x05", 4);  // 100 000 000 triangles
  sClaim += std::string(1024 - sClaim.size(), '\x01');
  std::string sEmpty(80, ' ');
  sEmpty += std::string(4, '\0');
  const struct {
    const char *pchCase;
    std::string sBytes;
    HullFormat nFormat;
    const char *pchSays;
  } aoCases[] = {
      {"binary STL claiming 10^8 triangles in 1 kB", sClaim, HullFormat::kStl,
       "claiming 100000000 triangles (5000000084 bytes) in 1024 bytes"},
      {"no STL", "this is no mesh at all\n", HullFormat::kStl,
       "neither binary nor ASCII STL"},
      {"empty", "", HullFormat::kStl, "neither binary nor ASCII STL"},
      {"binary STL of no triangles", sEmpty, HullFormat::kStl,
       "no triangles in it"},
      {"ASCII STL cut short",
       "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1",
       HullFormat::kStl, "line 5: a vertex without three numbers"},
      {"ASCII STL of a square facet",
       "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
       "vertex 1 1 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid x\n",
       HullFormat::kStl, "line 7: a facet of more than three vertices"},
      {"OBJ vertex past the end", "v 0 0 0\nv 1 0 0\nf 1 2 9\n",
       HullFormat::kObj, "a face names vertex 9 of 2"},
      {"OBJ negative index before the first", "v 0 0 0\nv 1 0 0\nf -1 -2 -7\n",
       HullFormat::kObj, "line 3: no vertex '-7'"},
      {"OBJ words for numbers", "v 0 0 zero\n", HullFormat::kObj,
       "line 1: a vertex without three numbers"},
      {"OBJ of lines only", "v 0 0 0\nv 1 0 0\nl 1 2\n", HullFormat::kObj,
       "no triangles in it"},
      {"PLY", "ply\nformat ascii 1.0\nend_header\n", HullFormat::kPly,
       "STL and OBJ only"},
  };
  for (const auto &c : aoCases) {
    const BothReadings o = ReadBoth(c.sBytes, c.nFormat);
    EXPECT_FALSE(o.bPlain) << c.pchCase;
    EXPECT_NE(o.sPlain.find(c.pchSays), std::string::npos)
        << c.pchCase << ": " << o.sPlain;
    if (o.bLibrary) {
      // What the mesh library makes of it is no hull either.
      const Hydrostatics oHull =
          ComputeHydrostatics(o.oLibrary, HullFrame(), FloatAtDraft(0.5));
      EXPECT_NE(oHull.nFault, HullFault::kNone) << c.pchCase;
    }
  }
}

// Any bytes: the example's files cut at many lengths and with bytes
// flipped at random. The plain reader refuses or reads, never more than
// the bytes hold, and what it reads the model takes.
TEST(MeshReadTest, AnyBytesAreReadOrRefused) {
  HullMesh oCanoe;
  std::string sMessage;
  const std::string sObj = Example("canoe-body.obj");
  ASSERT_TRUE(ReadPlainMesh(sObj, HullFormat::kObj, &oCanoe, &sMessage));
  // Whole files of a few hundred triangles, uncut.
  oCanoe.adVertex.resize(3 * 900);
  oCanoe.anTriangle.resize(900);
  const std::string asFile[] = {testing::Obj(oCanoe),
                                testing::BinaryStl(oCanoe),
                                testing::AsciiStl(oCanoe)};
  std::mt19937 oRandom(22);
  int nRead = 0, nRefused = 0;
  for (int nTry = 0; nTry < 600; ++nTry) {
    std::string s = asFile[nTry % 3];
    if (nTry % 2 == 1) {
      s.resize(
          std::uniform_int_distribution<std::size_t>(0, s.size())(oRandom));
    }
    for (int k = 0; k < nTry % 7 && !s.empty(); ++k) {
      s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(oRandom)] =
          static_cast<char>(oRandom());
    }
    for (HullFormat nFormat : {HullFormat::kStl, HullFormat::kObj}) {
      HullMesh oMesh;
      if (!ReadPlainMesh(s, nFormat, &oMesh, &sMessage)) {
        EXPECT_FALSE(sMessage.empty());
        ++nRefused;
        continue;
      }
      ++nRead;
      // At most one vertex for every four bytes a text corner takes.
      EXPECT_LE(oMesh.adVertex.size() / 3, s.size() / 2);
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDisplacement(1.0));
    }
  }
  EXPECT_GT(nRead, 50);
  EXPECT_GT(nRefused, 50);
}

}  // namespace
}  // namespace kelvaron
