// Fuzz entry of the sail plan: any bytes as a sail plan beside the example
// sloop, read and checked, and when usable one point of its polar; and as a
// sail coefficient file. It must never throw or crash, and a point it calls
// solved must balance.
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The example sloop, metric (examples/sloop.kvp), as CheckHull completes it.
kelvaron::Project Sloop() {
  static const char achSloop[] =
      "[SYSTEM]\nInputUnits=Metric\n[HULL_DATA]\nLwl=10\nLoa=11\nBwl=3\n"
      "Boa=3.2\nTc=0.5\nT=1.8\nWettedArea=0\nAw=22\nCp=0.55\nLCB=-2.5\n"
      "DisplV=6\n[KEEL_DATA]\nMeanChord=1\nWettedArea=2.6\n[RUDDER_DATA]\n"
      "MeanChord=0.4\nWettedArea=0.9\n[ENVIRONMENT]\nHeelAngle=20\n"
      "WaterDensity=1025\nBoatSpeed=0.3\n";
  return kelvaron::CheckHull(
             kelvaron::ToMetric(kelvaron::ParseProject(achSloop)))
      .oCompleted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData,
                                      std::size_t nSize) {
  static const kelvaron::Project oHull = Sloop();
  const std::string_view sPlan(reinterpret_cast<const char *>(pData), nSize);
  const kelvaron::SailPlanCheck oCheck = kelvaron::ReadSailPlan(sPlan, oHull);
  const std::string sText = kelvaron::FormatSailPlanCheck(oCheck, "f.sails");
  for (char ch : sText) {
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\n') {
      std::fputs("fuzz: control byte in the sail plan's check\n", stderr);
      std::abort();
    }
  }
  // The same bytes as a sail coefficient file: read, checked, and a usable
  // set's coefficients finite at every angle.
  const kelvaron::CoefficientFileCheck oFile =
      kelvaron::ReadSailCoefficients(sPlan);
  for (char ch : kelvaron::FormatCoefficientCheck(oFile, "f")) {
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\n') {
      std::fputs("fuzz: control byte in the coefficient file's check\n",
                 stderr);
      std::abort();
    }
  }
  if (oFile.bUsable) {
    for (kelvaron::SailKind nSail :
         {kelvaron::SailKind::kMain, kelvaron::SailKind::kJib,
          kelvaron::SailKind::kSpinnaker}) {
      for (double dAngle = -10.0; dAngle <= 190.0; dAngle += 7.5) {
        const kelvaron::SailCoefficients oC =
            kelvaron::CoefficientsOf(oFile.oSet, nSail, dAngle);
        if (!std::isfinite(oC.dLift) || !std::isfinite(oC.dDrag)) {
          std::fputs("fuzz: a coefficient that is no number\n", stderr);
          std::abort();
        }
      }
    }
  }
  if (!oCheck.bUsable) return 0;
  for (double dTwa : {52.0, 150.0}) {
    const kelvaron::PolarPoint o = kelvaron::SolvePolarPoint(
        oHull, oCheck.oRig, kelvaron::dKnotsToMetresPerSecond(12.0), dTwa,
        kelvaron::PolarOptions{});
    if (o.bSolved &&
        !(std::fabs(o.dDrive - o.dResistance) <= 1e-6 * o.dResistance)) {
      std::fputs("fuzz: a solved point that does not balance\n", stderr);
      std::abort();
    }
    if (!o.bSolved && o.sWhy.empty()) {
      std::fputs("fuzz: no equilibrium and no reason\n", stderr);
      std::abort();
    }
  }
  return 0;
}
