// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs.
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <cstdio>

#include "model/check.h"
#include "model/wetted.h"

namespace kelvaron {
namespace {

// The code of the first failed test and its message, if it has one.
std::int16_t nTests(const Project &oProject, const char **ppchMessage) {
  const HD *pHD = &oProject.oHD;
  *ppchMessage = "";
  if (pHD->dLwl == 0.0) return 1;
  if (pHD->dLoa == 0.0) return 2;
  if (pHD->dBwl == 0.0) return 3;
  if (pHD->dBoa == 0.0) return 4;
  if (pHD->dTc == 0.0) return 5;
  if (pHD->dT == 0.0) return 6;
  if (pHD->dAw == 0.0) return 8;
  if (pHD->dDisplV == 0.0) return 11;

  const double dLengthBeam = pHD->dLwl / pHD->dBwl;
  if (dLengthBeam < 2.76) {
    *ppchMessage = "\n     - ERROR:     Lwl/Bwl-ratio smaller than 2.76.\n";
    return 100;
  }
  if (dLengthBeam > 5.0) {
    *ppchMessage = "\n     - ERROR:     Lwl/Bwl-ratio larger than 5.0.\n";
    return 100;
  }
  const double dBeamDraft = pHD->dBwl / pHD->dTc;
  if (dBeamDraft < 2.46) {
    *ppchMessage = "\n     - ERROR:     Bwl/Tc-ratio smaller than 2.46.\n";
    return 101;
  }
  if (dBeamDraft > 19.32) {
    *ppchMessage = "\n     - ERROR:     Bwl/Tc-ratio larger than 19.32.\n";
    return 101;
  }
  const double dSlenderness = pHD->dLwl / std::pow(pHD->dDisplV, 1.0 / 3.0);
  // A negative volume has no real cube root: the ratio is "nan", which
  // would pass both bounds; it is refused as the lower one.
  if (dSlenderness < 4.34 || std::isnan(dSlenderness)) {
    *ppchMessage = "\n     - ERROR:     Lwl/Displ-ratio smaller than 4.34.\n";
    return 102;
  }
  if (dSlenderness > 8.5) {
    *ppchMessage = "\n     - ERROR:     Lwl/Displ-ratio larger than 8.5.\n";
    return 102;
  }
  if (pHD->dLcb > 0.0) {
    *ppchMessage = "\n     - ERROR:     Lcb forward of 50% Lwl from fp.\n";
    return 200;
  }
  if (pHD->dLcb < -6.0) {
    *ppchMessage = "\n     - ERROR:     Lcb aft of 56% Lwl from fp.\n";
    return 200;
  }
  if (pHD->dCp < 0.52) {
    *ppchMessage = "\n     - ERROR:     Cp smaller than 0.52.\n";
    return 201;
  }
  if (pHD->dCp > 0.6) {
    *ppchMessage = "\n     - ERROR:     Cp larger than 0.60.\n";
    return 201;
  }
  if (pHD->dLoa < pHD->dLwl) {
    *ppchMessage = "\n     - WARNING:     Lwl larger than Loa.\n";
    return 300;
  }
  if (pHD->dBoa < pHD->dBwl) {
    *ppchMessage = "\n     - WARNING:     Bwl larger than Boa.\n";
    return 301;
  }
  // No keel below the canoe body.
  if (pHD->dT <= pHD->dTc) return 302;
  // Without water every component is 0 N, and the optimum a false 0.0 N.
  if (!(oProject.dWaterDensity > 0.0)) {
    *ppchMessage =
        "\n     - ERROR:     WaterDensity not given or not positive.\n";
    return 400;
  }
  return 0;
}

}  // namespace

HullCheck CheckHull(const Project &oMetric) {
  HullCheck oCheck;
  oCheck.oCompleted = oMetric;
  Project &oCompleted = oCheck.oCompleted;
  if (oCompleted.oHD.dWettedArea == 0.0) {
    oCompleted.oHD.dWettedArea = dFormWettedArea(oCompleted.oHD);
    oCompleted.nChanged = 1;
  }
  const char *pchMessage = "";
  oCheck.nCode = nTests(oCompleted, &pchMessage);
  oCheck.sMessage = pchMessage;
  if (oCheck.nCode == 302) oCompleted.oKD.dWettedArea = 0.0;
  return oCheck;
}

}  // namespace kelvaron
