// IGES and STEP surfaces of an analytic hull, written here with the CAD
// kernel itself, read by kelvaron-hull: the closed form's values.
#include <gtest/gtest.h>
#include <kelvaron/stability.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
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

// The stability curve of the exact Wigley-type hull is its tessellation's:
// within 1e-3 m (a thousandth of the beam) of the curve of a mesh of 100 x
// 40 panels a side of the same hull, which the mesh tests hold to the
// closed forms, and said to be the tessellation's.
TEST_F(HullCadTest, StabilityCurveIsTheTessellations) {
  WriteStep(WigleyHull(true, 1.0), "hull.stp");
  kelvaron::testing::WigleyHull oHull;
  oHull.dA = dA;
  kelvaron::StabilityOptions oOptions;
  oOptions.dVcg = -0.15;
  oOptions.adHeel = {0, 30, 60, 90};
  const kelvaron::StabilityCurve oWant = kelvaron::ComputeStability(
      kelvaron::testing::WigleyMesh(oHull, 100, 40), kelvaron::HullFrame(),
      kelvaron::FloatAtDraft(dT), oOptions);
  const RunResult o = RunProgram(
      KELVARON_HULL_EXE, "hull.stp --draft 0.625 --vcg -0.15 --heel 0:90:30");
  ASSERT_EQ(o.nStatus, 0) << o.sErr;
  const std::size_t nAt = o.sOut.find("\nGZ=");
  ASSERT_NE(nAt, std::string::npos) << o.sOut;
  double adGz[4];
  ASSERT_EQ(std::sscanf(o.sOut.c_str() + nAt, "\nGZ=0:%lf,30:%lf,60:%lf,90:%lf",
                        &adGz[0], &adGz[1], &adGz[2], &adGz[3]),
            4)
      << o.sOut;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(adGz[i], oWant.aoPoints[i].dGz, 1e-3) << 30 * i;
  }
  EXPECT_NE(o.sOut.find("; stability from the surface's tessellation, "),
            std::string::npos)
      << o.sOut;
}

}  // namespace
