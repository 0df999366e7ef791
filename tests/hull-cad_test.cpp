// IGES and STEP surfaces of an analytic hull, written here with the CAD
// kernel itself, read by kelvaron-hull: the closed form's values.
#include <gtest/gtest.h>
#include <kelvaron/stability.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Geom_BezierSurface.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>
#include <cstdio>
#include <gp_Trsf.hxx>
#include <map>
#include <string>

#include "hull-meshes.h"
#include "test_util.h"

namespace {

// The Wigley-type hull y = B/2 f(xi) g(zeta) with f = (1 - xi^2)(1 + a xi)
// and g = 1 - zeta^2 is a polynomial patch: with xi = 2u - 1, f = 4[(1-a)u
// + (3a-1)u^2 - 2a u^3], whose Bernstein coefficients of degree 3 are
// 0, (4/3)(1-a), (4/3)(1-a) + ... (below), 0, and g = 4v(1-v), with 0, 2, 0
// of degree 2. x and z are linear in u and v. So one Bezier patch a side
// is the surface exactly.
constexpr double dL = 10.0, dB = 1.0, dT = 0.625, dA = 0.5;

// The hull's sides (port, or both), the patches reaching up to v = dVTop
// of their height 2T (1: closed along the top at z = T, less: open above
// the waterline), sewn.
TopoDS_Shape WigleyHull(bool bBothSides, double dVTop) {
  const double c1 = 4 * (1 - dA), c2 = 4 * (3 * dA - 1), c3 = -8 * dA;
  const double adF[4] = {0.0, c1 / 3, 2 * c1 / 3 + c2 / 3, c1 + c2 + c3};
  const double adG[3] = {0.0, 2.0, 0.0};
  BRepBuilderAPI_Sewing oSewing(1e-7);
  for (double dSide : {1.0, -1.0}) {
    if (dSide < 0 && !bBothSides) continue;
    // Port runs z then x, starboard x then z: both face outward.
    const bool bPort = dSide > 0;
    TColgp_Array2OfPnt aoPoles(1, bPort ? 3 : 4, 1, bPort ? 4 : 3);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 3; ++j) {
        const gp_Pnt oP(-dL / 2 + dL * i / 3.0,
                        dSide * dB / 2 * adF[i] * adG[j], -dT + dT * j);
        if (bPort) {
          aoPoles.SetValue(j + 1, i + 1, oP);
        } else {
          aoPoles.SetValue(i + 1, j + 1, oP);
        }
      }
    }
    Handle(Geom_BezierSurface) oSurface = new Geom_BezierSurface(aoPoles);
    oSewing.Add(
        bPort ? BRepBuilderAPI_MakeFace(oSurface, 0, dVTop, 0, 1, 1e-9).Face()
              : BRepBuilderAPI_MakeFace(oSurface, 0, 1, 0, dVTop, 1e-9).Face());
  }
  oSewing.Perform();
  return oSewing.SewedShape();
}

// The hull as a file in millimetres with the bow at -x and up along +y:
// the model's (x, y, z) is the file's (-x, z, y) / 1000.
TopoDS_Shape TurnedToMillimetres(const TopoDS_Shape &oShape) {
  gp_Trsf oTurn;
  oTurn.SetValues(-1000, 0, 0, 0, 0, 0, 1000, 0, 0, 1000, 0, 0);
  return BRepBuilderAPI_Transform(oShape, oTurn, Standard_True).Shape();
}

// The file declares the unit its coordinates are in: metres unless said.
// The shape's numbers multiplied by dFactor (metres to inches: 1 / 0.0254).
TopoDS_Shape Scaled(const TopoDS_Shape &oShape, double dFactor) {
  gp_Trsf oScale;
  oScale.SetScale(gp_Pnt(0, 0, 0), dFactor);
  return BRepBuilderAPI_Transform(oShape, oScale, Standard_True).Shape();
}

void WriteStep(const TopoDS_Shape &oShape, const char *pchName,
               const char *pchUnit = "M") {
  STEPControl_Controller::Init();
  // The shape's numbers are in the unit written.
  Interface_Static::SetCVal("xstep.cascade.unit", pchUnit);
  Interface_Static::SetCVal("write.step.unit", pchUnit);
  STEPControl_Writer oStep;
  ASSERT_EQ(oStep.Transfer(oShape, STEPControl_AsIs), IFSelect_RetDone);
  ASSERT_EQ(oStep.Write(pchName), IFSelect_RetDone);
}

void WriteIges(const TopoDS_Shape &oShape, const char *pchName,
               const char *pchUnit = "M") {
  IGESControl_Controller::Init();
  Interface_Static::SetCVal("xstep.cascade.unit", pchUnit);
  Interface_Static::SetCVal("write.iges.unit", pchUnit);
  IGESControl_Writer oIges(pchUnit, 1);
  ASSERT_TRUE(oIges.AddShape(oShape));
  oIges.ComputeModel();
  ASSERT_TRUE(oIges.Write(pchName));
}

// The printed values by key, as printed.
std::map<std::string, std::string> Texts(const std::string &sOut) {
  std::map<std::string, std::string> o;
  for (const std::string &sLine : Lines(sOut)) {
    const std::size_t nEq = sLine.find('=');
    if (sLine.empty() || sLine[0] == ';' || nEq == std::string::npos) continue;
    o[sLine.substr(0, nEq)] = sLine.substr(nEq + 1);
  }
  return o;
}

using HullCadTest = TempDirTest;

// The closed forms as in the mesh tests: DisplV = 4/9 L B T, Aw = 2/3 L B,
// LCB = 10 a % of Lwl, Cp = (2/3) / fmax with fmax = f(xi*), xi* =
// (sqrt(1 + 3a^2) - 1) / (3a), Bwl = B fmax; the wetted area 2 int int
// sqrt(1 + y_x^2 + y_z^2) dx dz below z = 0 by Gauss-Legendre quadrature
// (60 and 120 points a direction agree to 12 digits): 14.9370407779 m2.
// From the exact surfaces the printed six digits are the closed form's
// own, so no finer evaluation can change them; the tool's second
// evaluation at tolerances a hundred times finer says so too. The same
// hull turned and in millimetres, given as one side, open above the
// waterline, or floated by its displacement gives the same.
TEST_F(HullCadTest, IgesAndStepGiveTheClosedFormToThePrintedDigits) {
  WriteStep(WigleyHull(true, 1.0), "hull.stp");
  WriteIges(WigleyHull(true, 1.0), "hull.igs");
  WriteStep(TurnedToMillimetres(WigleyHull(true, 1.0)), "turned.stp", "MM");
  WriteStep(WigleyHull(false, 1.0), "port.stp");
  WriteIges(WigleyHull(true, 0.75), "open-above.igs");
  // The length unit is the file's own: the same hull in inches and in
  // millimetres, whatever --units says.
  WriteIges(Scaled(WigleyHull(true, 1.0), 1 / 0.0254), "inches.igs", "INCH");
  WriteStep(Scaled(WigleyHull(true, 1.0), 1 / 0.0254), "inches.stp", "INCH");
  WriteStep(Scaled(WigleyHull(true, 1.0), 1000), "mm.stp", "MM");
  const double dXi = (std::sqrt(1 + 3 * dA * dA) - 1) / (3 * dA);
  const double dFMax = (1 - dXi * dXi) * (1 + dA * dXi);
  const struct {
    const char *pchKey;
    double dWant;
  } aoWant[] = {{"Lwl", dL},
                {"Bwl", dB * dFMax},
                {"Tc", dT},
                {"Aw", 2.0 / 3 * dL * dB},
                {"DisplV", 4.0 / 9 * dL * dB * dT},
                {"Cp", 2.0 / 3 / dFMax},
                {"LCB", 10 * dA},
                {"WettedArea", 14.9370407779}};
  const struct {
    const char *pchArgs;
    const char *pchAlso;  // a further line the output must hold
  } aoCase[] = {
      {"hull.stp --draft 0.625", "; waterline: z = 0 m in the file"},
      {"hull.igs --draft 0.625", "; bow: the +x end, x = 5 m"},
      {"hull.stp --waterline 0", "; check facing outward: yes (volume 2.77778"},
      {"hull.igs --displacement 2.7777777777777777", "; check closed below"},
      {"turned.stp --units mm --forward -x --up +y --draft 0.625",
       "; bow: the -x end, x = -5000 mm"},
      {"port.stp --half --draft 0.625", "mirrored about the centre plane, as"},
      {"port.stp --draft 0.625", "the surface is one side, open only there"},
      {"open-above.igs --draft 0.625", "; check above the waterline: open"},
      {"inches.igs --draft 0.625", "; units: in, as the file declares them"},
      {"inches.stp --units in --draft 0.625", "; bow: the +x end, x = 196.85"},
      {"mm.stp --units in --draft 0.625",
       "the units given, in, are not used for IGES and STEP"},
  };
  for (const auto &c : aoCase) {
    const RunResult o = RunProgram(KELVARON_HULL_EXE, c.pchArgs);
    ASSERT_EQ(o.nStatus, 0) << c.pchArgs << ": " << o.sErr << o.sOut;
    std::map<std::string, std::string> oGot = Texts(o.sOut);
    for (const auto &w : aoWant) {
      char achWant[32];
      std::snprintf(achWant, sizeof achWant, "%.6g", w.dWant);
      EXPECT_EQ(oGot[w.pchKey], achWant)
          << c.pchArgs << ": " << w.pchKey << "\n"
          << o.sOut;
    }
    EXPECT_NE(o.sOut.find("; surface: exact from the B-rep, integrated to "
                          "1e-10 and again to 1e-12: the values stay as "
                          "printed"),
              std::string::npos)
        << c.pchArgs << "\n"
        << o.sOut;
    EXPECT_NE(o.sOut.find(c.pchAlso), std::string::npos) << c.pchArgs << "\n"
                                                         << o.sOut;
  }
}

// A fault of the surface is the tessellation's to find, before anything
// is integrated: the hull open above z = T/2 floated higher.
TEST_F(HullCadTest, AWaterlineAboveTheOpenTopIsRefused) {
  WriteStep(WigleyHull(true, 0.75), "open-above.stp");
  const RunResult o = RunProgram(KELVARON_HULL_EXE, "open-above.stp --draft 1");
  EXPECT_EQ(o.nStatus, 1) << o.sOut;
  EXPECT_NE(o.sErr.find("is at or above the hull's top, 0.3125"),
            std::string::npos)
      << o.sErr;
}

// The hull written with its metres as millimetres: 10 mm long in the unit
// the file declares, which no option changes; the refusal says so rather
// than name --units.
TEST_F(HullCadTest, AWrongDeclaredUnitIsTheFilesFault) {
  WriteStep(WigleyHull(true, 1.0), "wrong-unit.stp", "MM");
  const RunResult o =
      RunProgram(KELVARON_HULL_EXE, "wrong-unit.stp --units m --draft 0.625");
  EXPECT_EQ(o.nStatus, 1) << o.sOut;
  EXPECT_NE(o.sErr.find("the hull is 0.01 m long read in mm, far outside any "
                        "yacht's length; read in m it is 10 m: the file "
                        "declares its unit as mm, which is wrong"),
            std::string::npos)
      << o.sErr;
}

// A STEP and an IGES file (a box's, a few bytes changed) on which the CAD
// kernel's reader ends by a segmentation fault: that ends its own process,
// and the tool says so with status 255, in good time.
TEST_F(HullCadTest, AReaderThatCrashesIsAMessage) {
  for (const char *pchFile :
       {"hull-crashes-reader.stp", "hull-crashes-reader.igs"}) {
    const std::string sPath = std::string(KELVARON_TEST_DATA) + "/" + pchFile;
    const RunResult o = RunProgram(KELVARON_HULL_EXE, sPath + " --draft 1");
    EXPECT_EQ(o.nStatus, 255) << pchFile << ": " << o.sErr;
    const std::string sFormat =
        std::string(pchFile).back() == 'p' ? "STEP" : "IGES";
    // Under the sanitizers the fault is reported and the reader fails.
    EXPECT_NE(
        o.sErr.find("': not a readable " + sFormat + " file (its reader "),
        std::string::npos)
        << o.sErr;
    EXPECT_EQ(o.sOut, "");
  }
}

// Half a unit of the sixth significant digit of d: how far a value printed
// with six digits may lie from the one computed.
double dHalfDigit(double d) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(d))) - 5);
}

// The GZ= line's angles and arms.
std::map<double, double> GzLine(const std::string &sOut) {
  std::map<double, double> o;
  const std::size_t nAt = sOut.find("\nGZ=");
  if (nAt == std::string::npos) return o;
  const char *pch = sOut.c_str() + nAt + 4;
  double dHeel = 0, dGz = 0;
  int nUsed = 0;
  while (std::sscanf(pch, "%lf:%lf%n", &dHeel, &dGz, &nUsed) == 2) {
    o[dHeel] = dGz;
    pch += nUsed;
    if (*pch != ',') break;
    ++pch;
  }
  return o;
}

// The exact Wigley-type hull floating at 0.5 m of its 1.25 m (freeboard
// above the waterline) against the closed form's meshes: a mesh of panels
// h errs by c h^2, so that two meshes, h and h/2, extrapolate to the
// surface's own GZ, (4 GZ(h/2) - GZ(h)) / 3; the two extrapolations from
// 100 x 40 and 200 x 80, and 200 x 80 and 400 x 160 panels a side, agree
// to 1.2e-7 m, the finer of them nearer still, and the exact curve is
// held to it within half a unit of the printed digit and 2e-8 m. At 90
// degrees the body under water is symmetric about the upright hull's
// middle height, z = 0: GZ = -VCG = 0.15 m whatever the draft. Fuller
// forward, she trims by the stern as she heels (-0.0476 degrees at 30),
// as the meshes extrapolate to. GM from the waterplane and from the slope
// agree; the note says how it was found.
TEST_F(HullCadTest, StabilityCurveIsTheExactSurfaces) {
  WriteStep(WigleyHull(true, 1.0), "hull.stp");
  WriteIges(WigleyHull(true, 1.0), "hull.igs");
  kelvaron::testing::WigleyHull oHull;
  oHull.dA = dA;
  kelvaron::StabilityOptions oOptions;
  oOptions.dVcg = -0.15;
  oOptions.adHeel = {0, 30, 60, 90, 120};
  const auto fnCurve = [&](int nX, int nZ) {
    return kelvaron::ComputeStability(
        kelvaron::testing::WigleyMesh(oHull, nX, nZ), kelvaron::HullFrame(),
        kelvaron::FloatAtDraft(0.5), oOptions);
  };
  const kelvaron::StabilityCurve oCoarse = fnCurve(200, 80);
  const kelvaron::StabilityCurve oFine = fnCurve(400, 160);
  for (const char *pchFile : {"hull.stp", "hull.igs"}) {
    const RunResult o =
        RunProgram(KELVARON_HULL_EXE, std::string(pchFile) +
                                          " --draft 0.5 --vcg -0.15 "
                                          "--heel 0:120:30");
    ASSERT_EQ(o.nStatus, 0) << o.sErr;
    const std::map<double, double> aoGz = GzLine(o.sOut);
    ASSERT_EQ(aoGz.size(), 5u) << o.sOut;
    for (std::size_t i = 0; i < 5; ++i) {
      const double dWant =
          (4 * oFine.aoPoints[i].dGz - oCoarse.aoPoints[i].dGz) / 3;
      EXPECT_NEAR(aoGz.at(30.0 * i), dWant, dHalfDigit(dWant) + 2e-8)
          << pchFile << " " << 30 * i;
    }
    EXPECT_EQ(aoGz.at(90.0), 0.15) << pchFile;
    // Free trim: the ends differ, and she trims by the stern as she heels.
    for (std::size_t i : {1, 2}) {
      const std::string sAt = "\n; heel " + std::to_string(30 * i) + ": GZ ";
      const std::size_t nAt = o.sOut.find(sAt);
      ASSERT_NE(nAt, std::string::npos) << o.sOut;
      double dGz = 0, dTrim = 0;
      ASSERT_EQ(std::sscanf(o.sOut.c_str() + nAt + sAt.size(),
                            "%lf m, trim %lf", &dGz, &dTrim),
                2);
      const double dWant =
          (4 * oFine.aoPoints[i].dTrim - oCoarse.aoPoints[i].dTrim) / 3;
      EXPECT_LT(dWant, -0.04);
      EXPECT_NEAR(dTrim, dWant, dHalfDigit(dWant) + 1e-7) << pchFile << i;
    }
    double dGm = 0, dSlope = 0;
    const std::size_t nGm = o.sOut.find("\n; GM ");
    ASSERT_NE(nGm, std::string::npos) << o.sOut;
    ASSERT_EQ(std::sscanf(o.sOut.c_str() + nGm,
                          "\n; GM %lf m from the upright waterplane, %lf", &dGm,
                          &dSlope),
              2);
    const double dWantGm = (4 * oFine.dGm - oCoarse.dGm) / 3;
    EXPECT_NEAR(dGm, dWantGm, dHalfDigit(dWantGm) + 2e-8) << pchFile;
    EXPECT_EQ(dSlope, dGm) << pchFile;
    EXPECT_NE(o.sOut.find("\n; displacement 1.95556 m3"), std::string::npos)
        << o.sOut;
    EXPECT_NE(o.sOut.find("\n; stability: on the exact surface, each angle "
                          "from its tessellation's equilibrium"),
              std::string::npos)
        << o.sOut;
  }
}

// A box's faces are planes, its curve a closed form. The box 10 x 2 x 2 m
// at a draft of 1 m with G 0.6 m up: KB = 0.5, BM = B^2 / (12 T) = 1/3,
// GM = 0.5 + 1/3 - 0.6 = 0.233333 m; wall-sided until the deck edge
// reaches the water at 45 degrees, GZ = sin(phi) (GM + BM tan^2(phi) / 2):
// 0.0873562 m at 20 degrees, 0.144444 m at 30; at 90 degrees she lies on
// her side, the half y < 0 under water with B 1 m up the upright frame:
// GZ = 1 - 0.6 = 0.4 m.
TEST_F(HullCadTest, BoxCurveIsTheClosedForm) {
  WriteStep(BRepPrimAPI_MakeBox(gp_Pnt(-5, -1, 0), 10, 2, 2).Shape(),
            "box.stp");
  const RunResult o = RunProgram(
      KELVARON_HULL_EXE, "box.stp --draft 1 --vcg 0.6 --heel 0,20,30,90");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  const std::map<double, double> aoGz = GzLine(o.sOut);
  ASSERT_EQ(aoGz.size(), 4u) << o.sOut;
  const double dGm = 0.5 + 1.0 / 3 - 0.6, dBm = 1.0 / 3;
  for (double dHeel : {0.0, 20.0, 30.0}) {
    const double dPhi = dHeel * std::acos(-1.0) / 180;
    const double dTan = std::tan(dPhi);
    const double dWant = std::sin(dPhi) * (dGm + dBm * dTan * dTan / 2);
    EXPECT_NEAR(aoGz.at(dHeel), dWant, dHeel == 0 ? 0 : dHalfDigit(dWant))
        << dHeel;
  }
  EXPECT_EQ(aoGz.at(90.0), 0.4);
  EXPECT_NE(o.sOut.find("\n; GM 0.233333 m from the upright waterplane, "
                        "0.233333 m from the slope at 0"),
            std::string::npos)
      << o.sOut;
}

}  // namespace
