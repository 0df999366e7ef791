// Hostile and unusual hull files through kelvaron-hull's readers: the
// libraries' readers in their own process (a crash, a hang or a limit
// there is status 255 and a message), PLY's lengths held against the
// file, OBJ's material files never opened, concave faces split properly,
// and ordinary variants of STL and OBJ read as the plain ones.
#include <gtest/gtest.h>
#include <kelvaron/mesh-read.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "hull-file.h"
#include "hull-meshes.h"
#include "hull-tool-run.h"
#include "test_util.h"

namespace kelvaron {
namespace {

using testing::BinaryStl;
using testing::BoxMesh;
using testing::Obj;

// A box 10 x 3 x 2 m floating at 1 m: DisplV 10*3*1 = 30 m3, Aw 30 m2,
// wetted 30 (bottom) + 2*10*1 + 2*3*1 = 56 m2.
HullMesh Box() { return BoxMesh({0, -1.5, 0}, {10, 1.5, 2}); }

using HullReadersTest = TempDirTest;

// Each hostile file ends with status 255 and the reason, in good time:
// before, the first two took the program down (an assertion and a
// segmentation fault in the mesh library), the PLY lists allocated without
// bound, and the header with end_header inside a word kept it busy.
TEST_F(HullReadersTest, HostileFilesAreRefusedWithTheReason) {
  const std::string sPlyHead =
      "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
      "property float y\nproperty float z\nelement face 2\n"
      "property list uchar int vertex_indices\nend_header\n"
      "0 0 0\n1 0 0\n0 1 0\n";
  WriteFile("empty-face.ply", sPlyHead + "3 0 1 2\n0\n");
  WriteFile("long-list.ply",
            "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
            "property float y\nproperty float z\nelement face 1\n"
            "property list uint int vertex_indices\nend_header\n"
            "0 0 0\n1 0 0\n0 1 0\n1000000000 0 1 2\n");
  WriteFile("word.ply",
            "ply\nformat ascii 1.0\ncomment xend_headerx\n0 0 0 1 1 1\n");
  WriteFile("stray.obj", "v 1 0 0\na\nmtllib x\n");
  ::mkfifo("fifo.stl", 0600);
  const struct {
    const char *pchFile;
    const char *pchSays;
  } aoCase[] = {
      {"empty-face.ply", "'empty-face.ply': not a readable PLY file"},
      {"long-list.ply", "a PLY list of 1000000000 items"},
      {"word.ply", "no PLY header"},
      {"stray.obj", "not a readable OBJ file (no triangles in it)"},
      {"fifo.stl", "not a regular file"},
  };
  for (const auto &c : aoCase) {
    const auto oStart = std::chrono::steady_clock::now();
    const RunResult o = RunHull(std::string(c.pchFile) + " --draft 0.5");
    EXPECT_EQ(o.nStatus, 255) << c.pchFile << ": " << o.sErr;
    EXPECT_NE(o.sErr.find(c.pchSays), std::string::npos)
        << c.pchFile << ": " << o.sErr;
    EXPECT_LT(std::chrono::steady_clock::now() - oStart,
              std::chrono::seconds(20))
        << c.pchFile;
  }
}

// A reader that outlives its time is killed, and says so: the reader's
// process with a limit no CAD file can be read in.
TEST_F(HullReadersTest, AReaderOutOfTimeIsAMessage) {
  std::string sPly =
      "ply\nformat ascii 1.0\nelement vertex 3\n"
      "property float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\n"
      "end_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  WriteFile("tri.ply", sPly);
  HullFrame oFrame;
  HullMesh oMesh;
  Hydrostatics oHull;
  std::string sNote, sMessage;
  HullReadLimits oLimits;
  oLimits.dSeconds = 1e-4;
  EXPECT_FALSE(ReadHullFile("tri.ply", sPly, HullFormat::kPly, &oFrame,
                            FloatAtDraft(0.5), &oMesh, &oHull, &sNote,
                            &sMessage, oLimits));
  EXPECT_EQ(sMessage,
            "not a readable PLY file (its reader took longer than 0.0001 s)");
  // With its time the same file is read: one triangle.
  EXPECT_TRUE(ReadHullFile("tri.ply", sPly, HullFormat::kPly, &oFrame,
                           FloatAtDraft(0.5), &oMesh, &oHull, &sNote,
                           &sMessage))
      << sMessage;
  EXPECT_EQ(oMesh.anTriangle.size(), 3u);
}

// An OBJ's mtllib names a file the reader never opens: a FIFO (which
// would block), a file whose first line would have been quoted.
TEST_F(HullReadersTest, MaterialFilesAreNeverOpened) {
  ::mkfifo("pipe.mtl", 0600);
  WriteFile("secret.mtl", "SECRET LINE\n");
  WriteFile("fifo.obj", "mtllib pipe.mtl\n" + Obj(Box()));
  WriteFile("secret.obj", "mtllib secret.mtl\nusemtl x\n" + Obj(Box()));
  for (const char *pchFile : {"fifo.obj", "secret.obj"}) {
    const RunResult o = RunHull(std::string(pchFile) + " --draft 1");
    EXPECT_EQ(o.nStatus, 0) << pchFile << ": " << o.sErr;
    EXPECT_EQ(o.sErr.find("SECRET"), std::string::npos) << o.sErr;
    EXPECT_DOUBLE_EQ(Values(o.sOut)["DisplV"], 30.0) << pchFile;
  }
}

// A star of n = 10 points (20 corners, tips at R = 2, notches at r = 1) as
// the top and bottom of a prism 2 m high, floating at 1 m. The star's
// area is 2n triangles of R r sin(pi/n) / 2: n R r sin(pi/n) = 6.18034 m2;
// its perimeter 2n sqrt(R^2 + r^2 - 2 R r cos(pi/n)) = 21.8703 m. Wetted
// area: the bottom and the sides to 1 m, 28.0506 m2. A fan from the first
// corner covers ground outside the star and some twice: more.
TEST_F(HullReadersTest, AConcaveFaceIsSplitIntoItsOwnArea) {
  const int n = 10;
  const double dR = 2.0, dr = 1.0, dPi = std::acos(-1.0);
  std::string sObj;
  for (double dZ : {0.0, 2.0}) {
    for (int i = 0; i < 2 * n; ++i) {
      const double dRad = i % 2 == 0 ? dR : dr, dAt = i * dPi / n;
      char ach[96];
      std::snprintf(ach, sizeof ach, "v %.17g %.17g %.17g\n",
                    dRad * std::cos(dAt), dRad * std::sin(dAt), dZ);
      sObj += ach;
    }
  }
  std::string sTop = "f", sBottom = "f";
  for (int i = 0; i < 2 * n; ++i) {
    sTop += " " + std::to_string(2 * n + 1 + i);
    sBottom += " " + std::to_string(2 * n - i);
    const int a = i + 1, b = (i + 1) % (2 * n) + 1;
    sObj += "f " + std::to_string(a) + " " + std::to_string(b) + " " +
            std::to_string(b + 2 * n) + " " + std::to_string(a + 2 * n) + "\n";
  }
  sObj += sTop + "\n" + sBottom + "\n";
  WriteFile("star.obj", sObj);
  const double dArea = n * dR * dr * std::sin(dPi / n);
  const double dSide =
      2 * n * std::sqrt(dR * dR + dr * dr - 2 * dR * dr * std::cos(dPi / n));
  const RunResult o = RunHull("star.obj --draft 1");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  std::map<std::string, double> oGot = Values(o.sOut);
  EXPECT_NEAR(oGot["WettedArea"], dArea + dSide, 1e-4) << o.sOut;
  EXPECT_NEAR(oGot["DisplV"], dArea, 1e-5) << o.sOut;
  EXPECT_NEAR(oGot["Aw"], dArea, 1e-5) << o.sOut;
  // The plain reader is the page's: the same triangles there.
  HullMesh oMesh;
  std::string sMessage;
  ASSERT_TRUE(ReadPlainMesh(sObj, HullFormat::kObj, &oMesh, &sMessage));
  const Hydrostatics oHull =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(1.0));
  EXPECT_NEAR(oHull.dWettedArea, dArea + dSide, 1e-5);
}

// Files that are plainly the box, written as some programs write them:
// the box's values, from the tool and from the plain reader alike.
TEST_F(HullReadersTest, OrdinaryVariantsReadAsTheBox) {
  const std::string sBinary = BinaryStl(Box());
  std::string sZeroCount = sBinary, sSmallCount = sBinary;
  sZeroCount.replace(80, 4, std::string(4, '\0'));
  sSmallCount.replace(80, 4, std::string("\x02\x00\x00\x00", 4));
  std::string sAscii = testing::AsciiStl(Box());
  std::string sCapitals;
  for (char ch : sAscii) {
    sCapitals += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
  }
  std::string sNoEnd = sAscii.substr(0, sAscii.rfind("endsolid"));
  std::string sIndented;
  const std::string sObj = Obj(Box());
  for (std::size_t n = 0; n < sObj.size();) {
    const std::size_t nEnd = sObj.find('\n', n);
    sIndented += "  \t" + sObj.substr(n, nEnd - n + 1);
    n = nEnd + 1;
  }
  const struct {
    const char *pchFile;
    std::string sBytes;
  } aoCase[] = {
      {"zero-count.stl", sZeroCount},
      {"small-count.stl", sSmallCount},
      {"trailing.stl", sBinary + std::string(7, '\0')},
      {"capitals.stl", sCapitals},
      {"no-end.stl", sNoEnd},
      {"indented.obj", sIndented},
  };
  for (const auto &c : aoCase) {
    WriteFile(c.pchFile, c.sBytes);
    const RunResult o = RunHull(std::string(c.pchFile) + " --draft 1");
    ASSERT_EQ(o.nStatus, 0) << c.pchFile << ": " << o.sErr;
    std::map<std::string, double> oGot = Values(o.sOut);
    EXPECT_DOUBLE_EQ(oGot["DisplV"], 30.0) << c.pchFile;
    EXPECT_DOUBLE_EQ(oGot["WettedArea"], 56.0) << c.pchFile;
    EXPECT_DOUBLE_EQ(oGot["Loa"], 10.0) << c.pchFile;
    HullMesh oMesh;
    std::string sMessage;
    ASSERT_TRUE(ReadPlainMesh(c.sBytes,
                              HullFormatOf(c.pchFile, c.sBytes.substr(0, 80)),
                              &oMesh, &sMessage))
        << c.pchFile << ": " << sMessage;
    EXPECT_EQ(oMesh.anTriangle.size(), 36u) << c.pchFile;
  }
}

// One size rule: a mesh of any size the machine holds is read (a binary
// STL of 65 MiB, 1.4 million triangles, was refused as unreadable); a file
// past an eighth of the memory is refused saying so, before it is read.
// Both files are sparse: all zeros, taking no disk.
TEST_F(HullReadersTest, OneSizeRuleSaidInTheMessage) {
  const std::uint64_t nLarge = std::uint64_t{65} << 20;
  for (const auto &o : {std::make_pair("large.stl", nLarge),
                        std::make_pair("huge.stl", nLargestHullFile() + 1)}) {
    WriteFile(o.first, "");
    ASSERT_EQ(::truncate(o.first, static_cast<off_t>(o.second)), 0);
  }
  // Every corner at the origin: read, then no triangle with an area.
  const RunResult oLarge = RunHull("large.stl --draft 0.5");
  EXPECT_EQ(oLarge.nStatus, 1) << oLarge.sErr;
  EXPECT_NE(oLarge.sErr.find("no triangle"), std::string::npos) << oLarge.sErr;
  const RunResult oHuge = RunHull("huge.stl --draft 0.5");
  EXPECT_EQ(oHuge.nStatus, 255) << oHuge.sErr;
  EXPECT_NE(oHuge.sErr.find("more than a hull file may be on this machine"),
            std::string::npos)
      << oHuge.sErr;
  EXPECT_NE(oHuge.sErr.find("an eighth of its memory"), std::string::npos);
}

// Each run's output files in a folder of the test's own, apart from the
// tests running beside it.
using HullCorpusTest = TempDirTest;

// The fuzzers' seeds of every hull format, and the inputs that found a
// fault, through the tool: each read (0), no canoe body (1) or refused
// (255), with a message whenever it is not read.
TEST_F(HullCorpusTest, EveryInputIsReadOrRefused) {
  for (const char *pchCorpus :
       {"hull-corpus", "hull-ply-corpus", "hull-cad-corpus"}) {
    const std::filesystem::path oDir =
        std::filesystem::path(KELVARON_TEST_DATA) / ".." / "fuzz" / pchCorpus;
    for (const auto &oEntry : std::filesystem::directory_iterator(oDir)) {
      const std::string sFile = oEntry.path().string();
      const RunResult o = RunHull("'" + sFile + "' --draft 0.5");
      EXPECT_TRUE(o.nStatus == 0 || o.nStatus == 1 || o.nStatus == 255)
          << sFile << ": " << o.nStatus << " " << o.sErr;
      EXPECT_EQ(o.nStatus == 0, o.sErr.empty()) << sFile << ": " << o.sErr;
    }
  }
}

}  // namespace
}  // namespace kelvaron
