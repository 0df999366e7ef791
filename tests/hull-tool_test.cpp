// kelvaron-hull as a user runs it: hull files written here, the program
// started in a scratch folder, its output, exit status and files checked.
#include <gtest/gtest.h>
#include <kelvaron/hull-file.h>
#include <kelvaron/hull-report.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hull-meshes.h"
#include "hull-tool-run.h"
#include "test_util.h"

namespace kelvaron {
namespace {

using testing::AsciiStl;
using testing::BinaryStl;
using testing::Obj;
using testing::WigleyHull;
using testing::WigleyMesh;

// A yacht-like hull within the resistance regression's range: Lwl/Bwl
// 3.5, Bwl/Tc 5, fine ends (Cp below 0.589), the breadth fuller aft (LCB
// aft of the middle).
WigleyHull YachtHull() {
  WigleyHull h;
  h.dL = 10.0;
  h.dB = 2.9;
  h.dT = 0.58;
  h.dA = -0.3;
  h.dPower = 1.5;
  return h;
}

using HullToolTest = TempDirTest;

// The three mesh formats of one hull give one set of values, printed as
// the project file writes them, and the same as the model's on the mesh.
TEST_F(HullToolTest, MeshFormatsGiveTheModelsValues) {
  const HullMesh oMesh = WigleyMesh(YachtHull(), 80, 32);
  const Hydrostatics oWant =
      ComputeHydrostatics(oMesh, HullFrame(), FloatAtDraft(0.58));
  ASSERT_EQ(oWant.nFault, HullFault::kNone) << oWant.sMessage;
  WriteFile("hull.stl", BinaryStl(oMesh));
  WriteFile("ascii.stl", AsciiStl(oMesh));
  WriteFile("hull.obj", Obj(oMesh));
  for (const char *pchFile : {"hull.stl", "ascii.stl", "hull.obj"}) {
    const RunResult o = RunHull(std::string(pchFile) + " --draft 0.58");
    ASSERT_EQ(o.nStatus, 0) << pchFile << ": " << o.sErr;
    EXPECT_EQ(o.sOut.rfind("[HULL_DATA]\nLwl=", 0), 0u) << o.sOut;
    std::map<std::string, double> oGot = Values(o.sOut);
    EXPECT_EQ(oGot.size(), 10u) << o.sOut;
    // Six digits, and single precision in the binary file.
    EXPECT_NEAR(oGot["DisplV"], oWant.dDisplV, 1e-5 * oWant.dDisplV);
    EXPECT_NEAR(oGot["Cp"], oWant.dCp, 1e-5 * oWant.dCp);
    EXPECT_NEAR(oGot["LCB"], oWant.dLcb, 1e-4);
    EXPECT_NEAR(oGot["WettedArea"], oWant.dWettedArea,
                1e-5 * oWant.dWettedArea);
    EXPECT_NE(o.sOut.find("; bow: the +x end, x = 5 m in the file"),
              std::string::npos)
        << o.sOut;
    EXPECT_NE(o.sOut.find("; check closed below the waterline: yes"),
              std::string::npos)
        << o.sOut;
  }
}

// A binary STL larger than a project file may be (64 MiB) is read whole:
// the Wigley hull y = B/2 (1 - xi^2)(1 - zeta^2) in 1.4 million triangles
// (70 000 084 bytes), at its draft T, has the closed form's values:
// DisplV = 4/9 L B T = 2.77778 m3, Aw = 2/3 L B = 6.66667 m2, Cp 2/3,
// Cm 2/3, Lwl L, Bwl B, LCB 0.
TEST_F(HullToolTest, ABinaryStlOver64MiBIsRead) {
  const WigleyHull h;  // L 10, B 1, T 0.625
  const std::string sStl = BinaryStl(WigleyMesh(h, 700, 500));
  ASSERT_EQ(sStl.size(), 84u + 50u * 1400000u);
  ASSERT_GT(sStl.size(), std::size_t{64} << 20);
  if (sStl.size() > nLargestHullFile()) {
    GTEST_SKIP() << "this machine's memory holds hull files up to "
                 << (nLargestHullFile() >> 20) << " MiB only";
  }
  WriteFile("large.stl", sStl);
  const RunResult o = RunHull("large.stl --draft 0.625");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  std::map<std::string, double> oGot = Values(o.sOut);
  EXPECT_NEAR(oGot["DisplV"], 4.0 / 9.0 * 10 * 1 * 0.625, 1e-4);
  EXPECT_NEAR(oGot["Aw"], 2.0 / 3.0 * 10 * 1, 1e-4);
  EXPECT_NEAR(oGot["Cp"], 2.0 / 3.0, 1e-4);
  EXPECT_NEAR(oGot["Lwl"], 10.0, 1e-6);
  EXPECT_NEAR(oGot["Bwl"], 1.0, 1e-6);
  EXPECT_NEAR(oGot["LCB"], 0.0, 1e-4);
  // All but the few at the ends, where both sides meet on the centre plane
  // and their triangles cancel or have no area.
  const std::size_t nAt = o.sOut.find("; triangles used: ");
  ASSERT_NE(nAt, std::string::npos) << o.sOut;
  EXPECT_GT(std::atol(o.sOut.c_str() + nAt + 18), 1399000L) << o.sOut;
}

// A hull that the memory cannot hold is a message and status 255, never
// an abort: the tool run under limits of its address space from below what
// the reader needs for the file's 400,000 triangles (20 MB) to more than
// the whole computation takes. Where the reader runs short it says so for
// the file's triangles; later, the surface's welding, edges and sections.
TEST_F(HullToolTest, MemoryTooShortIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit";
#endif
#endif
  WriteFile("hull.stl", BinaryStl(WigleyMesh(WigleyHull(), 400, 250)));
  int nShort = 0, nComputed = 0;
  for (int nMiB = 16; nMiB <= 120; nMiB += 4) {
    const RunResult o =
        RunProgram("/bin/sh", "-c \"ulimit -v " + std::to_string(nMiB * 1024) +
                                  " && exec '" KELVARON_HULL_EXE
                                  "' hull.stl --draft 0.625\"");
    ASSERT_TRUE(o.nStatus == 0 || o.nStatus == 255)
        << nMiB << " MiB: status " << o.nStatus << ": " << o.sErr;
    if (o.nStatus == 255) {
      EXPECT_NE(o.sErr.find("the memory is too short"), std::string::npos)
          << nMiB << " MiB: " << o.sErr;
      ++nShort;
    } else {
      ++nComputed;
    }
  }
  EXPECT_GT(nShort, 0);
  EXPECT_GT(nComputed, 0);
}

// Exit 1 for a surface that gives no canoe body, 255 for a file that
// cannot be read or is no hull, each with a message naming the cause.
TEST_F(HullToolTest, StatusAndMessageForBadInput) {
  HullMesh oOpen = WigleyMesh(YachtHull(), 20, 8);
  oOpen.anTriangle.resize(oOpen.anTriangle.size() - 3 * 40);
  WriteFile("open.stl", BinaryStl(oOpen));
  WriteFile("hull.stl", BinaryStl(WigleyMesh(YachtHull(), 20, 8)));
  std::string sClaim(80, ' ');
  sClaim += std::string("\x00\xe1\xf5\x05", 4);  // 100 000 000 triangles
  sClaim += std::string(1024 - sClaim.size(), '\x01');
  WriteFile("claims.stl", sClaim);
  HullMesh oInsideOut = WigleyMesh(YachtHull(), 20, 8);
  for (std::size_t i = 0; i < oInsideOut.anTriangle.size(); i += 3) {
    std::swap(oInsideOut.anTriangle[i + 1], oInsideOut.anTriangle[i + 2]);
  }
  WriteFile("inside-out.stl", BinaryStl(oInsideOut));
  WriteFile("words.stl", "this is no mesh at all\n");
  WriteFile("notes.txt", "nothing\n");
  const struct {
    const char *pchArgs;
    int nStatus;
    const char *pchSays;
  } aoCases[] = {
      {"open.stl --draft 0.5", 1, "open below the waterline"},
      {"hull.stl --draft 2", 1, "at or above the hull's top"},
      {"hull.stl --displacement 1000", 1, "cannot be reached"},
      {"hull.stl --units mm --draft 0.5", 1, "--units m)"},
      {"claims.stl --draft 0.5", 255,
       "claiming 100000000 triangles (5000000084 bytes) in 1024 bytes"},
      {"words.stl --draft 0.5", 255, "neither binary nor ASCII STL"},
      {"notes.txt --draft 0.5", 255, "is not a hull format"},
      {"missing.stl --draft 0.5", 255, "cannot read 'missing.stl'"},
      {"hull.stl", 255, "give one of --draft"},
      {"hull.stl --draft 0.5 --up +w", 255, "cannot use '--up +w'"},
      // The cause, not the volume's range, whatever floats the hull.
      {"inside-out.stl --draft 0.5", 1, "the surface faces inward"},
      {"inside-out.stl --displacement 1", 1, "the surface faces inward"},
      // A numeric option says what is wrong with its value.
      {"hull.stl --draft 0,55", 255,
       "'--draft 0,55': \"0,55\" is not a number: write 0.55 with a "
       "decimal point"},
      {"hull.stl --displacement=9,0", 255,
       "'--displacement=9,0': \"9,0\" is not a number: write 9.0 with"},
      {"hull.stl --waterline 1,5e-1", 255, "write 1.5e-1 with a decimal"},
      {"hull.stl --waterline half", 255,
       "'--waterline half': \"half\" is not a number\n"},
      {"hull.stl --draft 1,2,3", 255, "\"1,2,3\" is not a number\n"},
      {"hull.stl --draft=", 255, "'--draft=': a number must follow"},
      {"hull.stl --draft 0.5 --vcg 0,5 --heel 10", 255,
       "--vcg needs a number, the coordinate in the file's frame and units: "
       "\"0,5\" is not a number: write 0.5 with a decimal point"},
      {"hull.stl --draft 0.5 --vcg 0.5 --lcg=-0,2 --heel 10", 255,
       "\"-0,2\" is not a number: write -0.2 with a decimal point"},
      {"hull.stl --draft", 255, "'--draft': a number must follow"},
      // A flag takes no value: "--half=no" is not one side.
      {"hull.stl --draft 0.5 --half=no", 255, "cannot use '--half=no'"},
      {"hull.stl --draft 0.5 --half=0", 255, "cannot use '--half=0'"},
      {"hull.stl --draft 0.5 --half=false", 255, "cannot use '--half=false'"},
      {"hull.stl --draft 0.5 --half=", 255, "cannot use '--half='"},
  };
  for (const auto &c : aoCases) {
    const RunResult o = RunHull(c.pchArgs);
    EXPECT_EQ(o.nStatus, c.nStatus) << c.pchArgs << ": " << o.sErr;
    EXPECT_NE(o.sErr.find(c.pchSays), std::string::npos)
        << c.pchArgs << ": " << o.sErr;
    EXPECT_EQ(o.sOut, "") << c.pchArgs;
  }
}

// Malformed meshes, replayed through the readers and the model: each is
// refused or computed, never a crash, a hang or a huge allocation.
TEST(HullFileTest, MalformedMeshesAreRefusedOrComputed) {
  std::string sShortStl(80, 'x');
  sShortStl += std::string("\x02\x00\x00\x00", 4) + std::string(60, '\0');
  std::string sNanStl(80, ' ');
  sNanStl += std::string("\x01\x00\x00\x00", 4);
  const float afNan[12] = {0, 0, 0, NAN, 0, 0, 1, 0, 0, 0, 1, 0};
  sNanStl.append(reinterpret_cast<const char *>(afNan), sizeof afNan);
  sNanStl.append(2, '\0');
  const struct {
    const char *pchCase;
    std::string sBytes;
    HullFormat nFormat;
  } aoCases[] = {
      {"empty STL", "", HullFormat::kStl},
      {"short binary STL", sShortStl, HullFormat::kStl},
      {"NaN in binary STL", sNanStl, HullFormat::kStl},
      {"ASCII STL cut short",
       "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1",
       HullFormat::kStl},
      {"OBJ index past the end", "v 0 0 0\nv 1 0 0\nf 1 2 9\n",
       HullFormat::kObj},
      {"OBJ negative index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -7\n",
       HullFormat::kObj},
      {"OBJ huge numbers",
       "v 1e308 1e308 1e308\nv -1e308 0 0\nv 0 1e308 0\n"
       "f 1 2 3\nf 1 3 2\n",
       HullFormat::kObj},
      {"OBJ only lines", "v 0 0 0\nv 1 0 0\nl 1 2\n", HullFormat::kObj},
      {"PLY claiming a billion faces",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
       "element face 1000000000\nend_header\n0\n",
       HullFormat::kPly},
      {"binary bytes as OBJ", std::string("\x00\xff\x10v f\x01", 7),
       HullFormat::kObj},
  };
  for (const auto &c : aoCases) {
    HullMesh oMesh;
    std::string sMessage;
    if (!ReadMeshBytes(c.sBytes, c.nFormat, &oMesh, &sMessage)) {
      EXPECT_FALSE(sMessage.empty()) << c.pchCase;
      continue;
    }
    const Hydrostatics o =
        ComputeHydrostatics(oMesh, HullFrame(), FloatAtDisplacement(1.0));
    EXPECT_NE(o.nFault, HullFault::kNone) << c.pchCase;
    EXPECT_FALSE(o.sMessage.empty()) << c.pchCase;
  }
}

// --into puts the ten values into the project's [HULL_DATA], the rest of
// the file kept, the previous file backed up; kelvaron then completes a
// run on it.
TEST_F(HullToolTest, IntoProjectThenARun) {
  WriteFile("hull.stl", BinaryStl(WigleyMesh(YachtHull(), 80, 32)));
  const std::string sSloop = ReadFile(Example("sloop.kvp"));
  WriteFile("boat.kvp", sSloop);
  const RunResult o =
      RunHull("hull.stl --draft 0.58 --into boat.kvp --svg lines.svg");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  EXPECT_EQ(ReadFile("boat.bak"), sSloop);
  const std::string sNew = ReadFile("boat.kvp");
  EXPECT_NE(o.sOut.find("; into boat.kvp (the previous file is boat.bak):\n"
                        ";   Lwl 10 -> 10\n"),
            std::string::npos)
      << o.sOut;
  // Every line but the ten values' is the sloop's.
  std::vector<std::string> asOld = Lines(sSloop), asNew = Lines(sNew);
  ASSERT_EQ(asOld.size(), asNew.size());
  int nChanged = 0;
  for (std::size_t i = 0; i < asOld.size(); ++i) {
    if (asOld[i] == asNew[i]) continue;
    ++nChanged;
    EXPECT_EQ(asOld[i].substr(0, asOld[i].find('=')),
              asNew[i].substr(0, asNew[i].find('=')));
  }
  EXPECT_EQ(nChanged, 9) << sNew;  // Lwl=10 stays as it was
  EXPECT_NE(sNew.find("\nT=1.8\n"), std::string::npos);
  const RunResult oRun = RunKelvaron("boat.kvp");
  EXPECT_EQ(oRun.nStatus, 0) << oRun.sOut << oRun.sErr;
  EXPECT_TRUE(FileExists("drag.prn"));
  const std::string sSvg = ReadFile("lines.svg");
  EXPECT_EQ(sSvg.rfind("<?xml", 0), 0u);
  EXPECT_NE(sSvg.find(">bow</text>"), std::string::npos);
  EXPECT_NE(sSvg.find("LCB = "), std::string::npos);
}

// The shipped canoe body read as it is drawn has no note on its ends;
// drawn in millimetres with the bow at -x (mirrored fore and aft, which
// turns it inside out, so every triangle turned back) and read with the
// default bow, it gets the note naming the option; with that option, none.
TEST_F(HullToolTest, BowAtTheWrongEndIsNoted) {
  HullMesh oCanoe;
  std::string sMessage;
  ASSERT_TRUE(ReadMeshBytes(ReadFile(Example("canoe-body.obj")),
                            HullFormat::kObj, &oCanoe, &sMessage))
      << sMessage;
  HullMesh oBackwards = testing::Moved(oCanoe, [](testing::Vec3 p) {
    return testing::Vec3{-1000 * p[0], 1000 * p[1], 1000 * p[2]};
  });
  for (std::size_t i = 0; i < oBackwards.anTriangle.size(); i += 3) {
    std::swap(oBackwards.anTriangle[i + 1], oBackwards.anTriangle[i + 2]);
  }
  WriteFile("backwards.stl", BinaryStl(oBackwards));
  const struct {
    std::string sArgs;
    const char *pchNote;  // nullptr: none
  } aoCases[] = {
      {Example("canoe-body.obj") + " --draft 0.55", nullptr},
      {Example("canoe-body.obj") + " --displacement 6", nullptr},
      {"backwards.stl --units mm --draft 0.55",
       "; check bow end: the -x end looks like the bow: "},
      {"backwards.stl --units mm --forward -x --draft 0.55", nullptr},
  };
  for (const auto &c : aoCases) {
    const RunResult o = RunHull(c.sArgs);
    ASSERT_EQ(o.nStatus, 0) << c.sArgs << ": " << o.sErr;
    const std::size_t nAt = o.sOut.find("; check bow end");
    if (c.pchNote == nullptr) {
      EXPECT_EQ(nAt, std::string::npos) << c.sArgs << ": " << o.sOut;
      continue;
    }
    EXPECT_NE(o.sOut.find(c.pchNote), std::string::npos) << o.sOut;
    EXPECT_NE(o.sOut.find("; if the bow is at -x, give --forward -x\n"),
              std::string::npos)
        << o.sOut;
  }
}

// --help names the backup --into writes, and --into writes that one: the
// extension replaced by .bak, or .bak added to a name without one.
TEST_F(HullToolTest, HelpNamesTheBackupIntoWrites) {
  const RunResult oHelp = RunHull("--help");
  ASSERT_EQ(oHelp.nStatus, 0);
  EXPECT_EQ(oHelp.sOut.find("PROJECT.bak"), std::string::npos) << oHelp.sOut;
  EXPECT_NE(oHelp.sOut.find("my-yacht.kvp: my-yacht.bak"), std::string::npos)
      << oHelp.sOut;
  EXPECT_NE(oHelp.sOut.find("without one gets .bak added"), std::string::npos)
      << oHelp.sOut;
  WriteFile("hull.stl", BinaryStl(WigleyMesh(YachtHull(), 20, 8)));
  const std::string sSloop = ReadFile(Example("sloop.kvp"));
  for (const char *pchProject : {"my-yacht.kvp", "my-yacht"}) {
    WriteFile(pchProject, sSloop);
    const RunResult o =
        RunHull(std::string("hull.stl --draft 0.5 --into ") + pchProject);
    ASSERT_EQ(o.nStatus, 0) << pchProject << ": " << o.sErr;
    EXPECT_EQ(ReadFile("my-yacht.bak"), sSloop) << pchProject;
    EXPECT_FALSE(FileExists(std::string(pchProject) + ".kvp.bak"));
    ASSERT_EQ(std::remove("my-yacht.bak"), 0) << pchProject;
  }
}

// Each run's output files in a folder of the test's own, apart from the
// tests running beside it.
using HullManualTest = TempDirTest;

// The manual page has a section of each kind a reader looks for and an
// entry for every option the usage names (an option added to the usage
// and not to the page fails here).
TEST_F(HullManualTest, NamesEveryOptionOfTheUsage) {
  const std::string sPage = ReadFile(Example("../man/kelvaron-hull.1"));
  ASSERT_FALSE(sPage.empty());
  for (const char *pchSection :
       {".SH SYNOPSIS", ".SH OPTIONS", ".SH OUTPUT", ".SH EXIT STATUS",
        ".SH FILES", ".SH EXAMPLES"}) {
    EXPECT_NE(sPage.find(std::string("\n") + pchSection + "\n"),
              std::string::npos)
        << pchSection;
  }
  // The lines that open an entry (after ".TP"), each dash written "\\-".
  std::vector<std::string> asEntries;
  for (std::size_t n = sPage.find(".TP\n"); n != std::string::npos;
       n = sPage.find(".TP\n", n + 4)) {
    const std::size_t nLine = n + 4;
    asEntries.push_back(sPage.substr(nLine, sPage.find('\n', nLine) - nLine) +
                        " ");
  }
  const RunResult oHelp = RunProgram(KELVARON_HULL_EXE, "--help");
  int nOptions = 0;
  for (std::size_t n = oHelp.sOut.find("--"); n != std::string::npos;
       n = oHelp.sOut.find("--", n + 2)) {
    std::size_t nEnd = n + 2;
    while (nEnd < oHelp.sOut.size() &&
           (std::islower(static_cast<unsigned char>(oHelp.sOut[nEnd])) ||
            oHelp.sOut[nEnd] == '-')) {
      ++nEnd;
    }
    const std::string sOption = oHelp.sOut.substr(n, nEnd - n);
    std::string sTroff;
    for (char ch : sOption) sTroff += ch == '-' ? "\\-" : std::string(1, ch);
    bool bFound = false;
    for (const std::string &sEntry : asEntries) {
      const std::size_t nAt = sEntry.find(sTroff);
      bFound = bFound || (nAt != std::string::npos &&
                          !std::islower(static_cast<unsigned char>(
                              sEntry[nAt + sTroff.size()])));
    }
    EXPECT_TRUE(bFound) << sOption << " has no entry in the manual page";
    ++nOptions;
  }
  EXPECT_GE(nOptions, 9) << oHelp.sOut;
}

// A project in inches and feet gets inches, square and cubic feet; one
// without the keys gets them added at its section's end.
TEST(HullReportTest, IntoProjectConvertsAndAdds) {
  Hydrostatics oHull;
  oHull.dLwl = 0.254;                  // 10 in
  oHull.dAw = 0.09290304;              // 1 ft2
  oHull.dDisplV = 0.028316846592 * 2;  // 2 ft3
  oHull.dCp = 0.55;
  oHull.dLcb = -2.5;
  std::string sChanges;
  const std::string sImperial =
      "[SYSTEM]\r\nInputUnits=Imperial\r\n[HULL_DATA]\r\nLwl=400\r\n"
      "Aw = 3\r\nT=70\r\n\r\n[KEEL_DATA]\r\nWettedArea=5\r\n";
  // Only the value changes; the blanks around "=" stay.
  const std::string sOut = IntoProject(sImperial, oHull, &sChanges);
  EXPECT_EQ(sOut,
            "[SYSTEM]\r\nInputUnits=Imperial\r\n[HULL_DATA]\r\nLwl=10\r\n"
            "Aw = 1\r\nT=70\r\nLoa=0\r\nBwl=0\r\nBoa=0\r\nTc=0\r\nCp=0.55\r\n"
            "LCB=-2.5\r\nDisplV=2\r\nWettedArea=0\r\n\r\n[KEEL_DATA]\r\n"
            "WettedArea=5\r\n");
  EXPECT_NE(sChanges.find("Lwl 400 -> 10 in\n"), std::string::npos);
  EXPECT_NE(sChanges.find("Aw 3 -> 1 ft2\n"), std::string::npos);
  EXPECT_NE(sChanges.find("DisplV (new) -> 2 ft3\n"), std::string::npos);
  const std::string sBare =
      IntoProject("[SYSTEM]\nInputUnits=Metric", oHull, &sChanges);
  EXPECT_EQ(sBare,
            "[SYSTEM]\nInputUnits=Metric\n\n[HULL_DATA]\nLwl=0.254\nLoa=0\n"
            "Bwl=0\nBoa=0\nTc=0\nAw=0.092903\nCp=0.55\nLCB=-2.5\n"
            "DisplV=0.0566337\nWettedArea=0\n");
}

// The value alone is replaced: a comment after it, the blanks around it and
// a value the reader would misread ("10,5", an empty one) go as a whole
// word, the rest of the line stays byte for byte.
TEST(HullReportTest, IntoProjectReplacesTheValueOnly) {
  Hydrostatics oHull;
  oHull.dLwl = 9.5;
  oHull.dLoa = 10.25;
  oHull.dBwl = 3.1;
  oHull.dTc = 0.5;
  oHull.dCp = 0.56;
  std::string sChanges;
  const std::string sOut = IntoProject(
      "[SYSTEM]\nInputUnits=Metric\n[HULL_DATA]\n"
      "Lwl=10 ; measured at the yard\n"
      "  Loa = 11\t; over the pulpit\n"
      "Bwl=3;beam\r\n"
      "Tc=10,5 m\n"
      "Cp=\n"
      "; Lwl=12 a comment line stays\n",
      oHull, &sChanges);
  EXPECT_EQ(sOut.substr(0, sOut.find("Boa=")),
            "[SYSTEM]\nInputUnits=Metric\n[HULL_DATA]\n"
            "Lwl=9.5 ; measured at the yard\n"
            "  Loa = 10.25\t; over the pulpit\n"
            "Bwl=3.1;beam\r\n"
            "Tc=0.5 m\n"
            "Cp=0.56\n"
            "; Lwl=12 a comment line stays\n")
      << sOut;
  EXPECT_NE(sChanges.find("Lwl 10 -> 9.5\n"), std::string::npos) << sChanges;
  EXPECT_NE(sChanges.find("Tc 10,5 -> 0.5\n"), std::string::npos) << sChanges;
  // Read back, the project holds the hull's values.
  const Project oRead = ParseProject(sOut);
  EXPECT_EQ(oRead.oHD.dLwl, 9.5);
  EXPECT_EQ(oRead.oHD.dLoa, 10.25);
  EXPECT_EQ(oRead.oHD.dBwl, 3.1);
}

// Outputs that are one file with the hull file, the project or its
// backup, by any name: refused with status 255 before anything is
// written, every file as it was.
TEST_F(HullToolTest, OutputsThatAreOneFileAreRefused) {
  const std::string sHull = BinaryStl(WigleyMesh(YachtHull(), 20, 8));
  const std::string sSloop = ReadFile(Example("sloop.kvp"));
  WriteFile("hull.stl", sHull);
  WriteFile("boat.kvp", sSloop);
  WriteFile("boat.bak", "older\n");
  ASSERT_EQ(std::system("mkdir sub && ln hull.stl hard.stl && "
                        "ln -s boat.kvp link.kvp"),
            0);
  const struct {
    const char *pchArgs;
    const char *pchSays;
  } aoCases[] = {
      {"--into boat.bak", "the project's backup would be the project itself"},
      {"--into ./boat.bak", "the project itself: './boat.bak'"},
      {"--svg boat.kvp --into boat.kvp", "--svg names the project of --into"},
      {"--svg ./sub/../boat.kvp --into boat.kvp", "--svg names the project"},
      {"--svg link.kvp --into boat.kvp", "--svg names the project"},
      {"--svg hull.stl", "--svg names the hull file"},
      {"--svg hard.stl", "--svg names the hull file: 'hard.stl'"},
      {"--into hard.stl", "--into names the hull file"},
      {"--svg boat.bak --into boat.kvp", "backup would be the drawing"},
      {"--svg sub/../new.bak --into new.kvp", "backup would be the drawing"},
  };
  WriteFile("new.kvp", sSloop);
  for (const auto &c : aoCases) {
    const RunResult o =
        RunHull(std::string("hull.stl --draft 0.5 ") + c.pchArgs);
    EXPECT_EQ(o.nStatus, 255) << c.pchArgs << ": " << o.sErr;
    EXPECT_NE(o.sErr.find(c.pchSays), std::string::npos)
        << c.pchArgs << ": " << o.sErr;
    EXPECT_EQ(o.sOut, "") << c.pchArgs;
    EXPECT_EQ(ReadFile("hull.stl"), sHull) << c.pchArgs;
    EXPECT_EQ(ReadFile("boat.kvp"), sSloop) << c.pchArgs;
    EXPECT_EQ(ReadFile("boat.bak"), "older\n") << c.pchArgs;
    EXPECT_FALSE(FileExists("new.bak")) << c.pchArgs;
  }
}

// The backup is as private as the project: a 0600 project gives a 0600
// backup whatever the umask lets a new file have.
TEST_F(HullToolTest, IntoBackupTakesTheProjectsBits) {
  WriteFile("hull.stl", BinaryStl(WigleyMesh(YachtHull(), 20, 8)));
  WriteFile("boat.kvp", ReadFile(Example("sloop.kvp")));
  ASSERT_EQ(::chmod("boat.kvp", 0600), 0);
  const mode_t nUmask = ::umask(022);
  const RunResult o = RunHull("hull.stl --draft 0.5 --into boat.kvp");
  ::umask(nUmask);
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  struct stat oStat;
  ASSERT_EQ(::stat("boat.bak", &oStat), 0);
  EXPECT_EQ(oStat.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat("boat.kvp", &oStat), 0);
  EXPECT_EQ(oStat.st_mode & 0777, 0600u);
}

// The hull file's name is drawn as the pictures draw a project's name:
// read as UTF-8, a Latin-1 byte, U+FFFE and a control byte shown as
// U+FFFD, so the drawing stays well-formed XML.
TEST_F(HullToolTest, HullFileNameIsEscapedInTheDrawing) {
  const std::string sName = "h\xe9<\xef\xbf\xbe\x01>.stl";
  WriteFile(sName, BinaryStl(WigleyMesh(YachtHull(), 20, 8)));
  const RunResult o = RunHull("'" + sName + "' --draft 0.5 --svg lines.svg");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  const std::string sSvg = ReadFile("lines.svg");
  const std::string sFffd = "\xef\xbf\xbd";
  EXPECT_NE(sSvg.find("h" + sFffd + "&lt;" + sFffd + sFffd + "&gt;.stl"),
            std::string::npos)
      << sSvg;
  EXPECT_EQ(sSvg.find("\xe9"), std::string::npos);
  EXPECT_EQ(sSvg.find("\xef\xbf\xbe"), std::string::npos);
  if (std::system("command -v xmllint > /dev/null") == 0) {
    EXPECT_EQ(std::system("xmllint --noout lines.svg"), 0);
  }
}

}  // namespace
}  // namespace kelvaron
