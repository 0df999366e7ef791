// IGES and STEP surfaces of an analytic hull, written here with the CAD
// kernel itself, read by kelvaron-hull: the closed form's values.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <Geom_BezierSurface.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>
#include <map>
#include <string>

#include "test_util.h"

namespace {

// The Wigley-type hull y = B/2 f(xi) g(zeta) with f = (1 - xi^2)(1 + a xi)
// and g = 1 - zeta^2 is a polynomial patch: with xi = 2u - 1, f = 4[(1-a)u
// + (3a-1)u^2 - 2a u^3], whose Bernstein coefficients of degree 3 are
// 0, (4/3)(1-a), (4/3)(1-a) + ... (below), 0, and g = 4v(1-v), with 0, 2, 0
// of degree 2. x and z are linear in u and v. So one Bezier patch a side
// is the surface exactly.
constexpr double dL = 10.0, dB = 1.0, dT = 0.625, dA = 0.5;

TopoDS_Shape WigleySolid() {
  const double c1 = 4 * (1 - dA), c2 = 4 * (3 * dA - 1), c3 = -8 * dA;
  const double adF[4] = {0.0, c1 / 3, 2 * c1 / 3 + c2 / 3, c1 + c2 + c3};
  const double adG[3] = {0.0, 2.0, 0.0};
  BRepBuilderAPI_Sewing oSewing(1e-7);
  for (double dSide : {1.0, -1.0}) {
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
    oSewing.Add(BRepBuilderAPI_MakeFace(oSurface, 1e-9).Face());
  }
  oSewing.Perform();
  return oSewing.SewedShape();
}

std::map<std::string, double> Values(const std::string &sOut) {
  std::map<std::string, double> o;
  for (const std::string &sLine : Lines(sOut)) {
    const std::size_t nEq = sLine.find('=');
    if (sLine.empty() || sLine[0] == ';' || nEq == std::string::npos) continue;
    o[sLine.substr(0, nEq)] = std::atof(sLine.c_str() + nEq + 1);
  }
  return o;
}

using HullCadTest = TempDirTest;

// The closed forms as in the mesh tests: DisplV = 4/9 L B T, Aw = 2/3 L B,
// LCB = 10 a % of Lwl, Cp = (2/3) / fmax with fmax = f(xi*), xi* =
// (sqrt(1 + 3a^2) - 1) / (3a).
TEST_F(HullCadTest, IgesAndStepGiveTheClosedForm) {
  const TopoDS_Shape oShape = WigleySolid();
  STEPControl_Writer oStep;
  ASSERT_EQ(oStep.Transfer(oShape, STEPControl_AsIs), IFSelect_RetDone);
  ASSERT_EQ(oStep.Write("hull.stp"), IFSelect_RetDone);
  IGESControl_Controller::Init();
  Interface_Static::SetCVal("write.iges.unit", "M");
  IGESControl_Writer oIges("M", 1);
  ASSERT_TRUE(oIges.AddShape(oShape));
  oIges.ComputeModel();
  ASSERT_TRUE(oIges.Write("hull.igs"));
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
                {"Cp", 2.0 / 3 / dFMax}};
  for (const char *pchFile : {"hull.stp", "hull.igs"}) {
    const RunResult o =
        RunProgram(KELVARON_HULL_EXE, std::string(pchFile) + " --draft 0.625");
    ASSERT_EQ(o.nStatus, 0) << pchFile << ": " << o.sErr << o.sOut;
    std::map<std::string, double> oGot = Values(o.sOut);
    for (const auto &w : aoWant) {
      EXPECT_NEAR(oGot[w.pchKey], w.dWant, 1e-3 * w.dWant)
          << pchFile << ": " << w.pchKey << "\n"
          << o.sOut;
    }
    EXPECT_NEAR(oGot["LCB"], 10 * dA, 0.01) << pchFile;
  }
}

}  // namespace
