// Hull data check: the range of hull forms for which the residuary
// regression holds, and the main dimensions that every stage needs.
#include "chk-data.h"

#include <cmath>
#include <cstdio>

#include "wetted.h"

namespace {

// Prints the message of a failed range test and hands back its code.
std::int16_t nReport(std::int16_t nCode, const char *pchMessage) {
  std::printf("%s", pchMessage);
  return nCode;
}

}  // namespace

std::int16_t nCheckHullData(PD *pPD) {
  HD *pHD = pPD->pHD;
  if (pHD->dWettedArea == 0.0) {
    pHD->dWettedArea = dCalcWettedArea(pHD);
    pPD->nChanged = 1;
  }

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
    return nReport(100,
                   "\n     - ERROR:     Lwl/Bwl-ratio smaller than 2.76.\n");
  }
  if (dLengthBeam > 5.0) {
    return nReport(100, "\n     - ERROR:     Lwl/Bwl-ratio larger than 5.0.\n");
  }
  const double dBeamDraft = pHD->dBwl / pHD->dTc;
  if (dBeamDraft < 2.46) {
    return nReport(101,
                   "\n     - ERROR:     Bwl/Tc-ratio smaller than 2.46.\n");
  }
  if (dBeamDraft > 19.32) {
    return nReport(101,
                   "\n     - ERROR:     Bwl/Tc-ratio larger than 19.32.\n");
  }
  const double dSlenderness = pHD->dLwl / std::pow(pHD->dDisplV, 1.0 / 3.0);
  // A negative volume has no real cube root: the ratio is "nan", which
  // would pass both bounds; it is refused as the lower one.
  if (dSlenderness < 4.34 || std::isnan(dSlenderness)) {
    return nReport(102,
                   "\n     - ERROR:     Lwl/Displ-ratio smaller than 4.34.\n");
  }
  if (dSlenderness > 8.5) {
    return nReport(102,
                   "\n     - ERROR:     Lwl/Displ-ratio larger than 8.5.\n");
  }
  if (pHD->dLcb > 0.0) {
    return nReport(200,
                   "\n     - ERROR:     Lcb forward of 50% Lwl from fp.\n");
  }
  if (pHD->dLcb < -6.0) {
    return nReport(200, "\n     - ERROR:     Lcb aft of 56% Lwl from fp.\n");
  }
  if (pHD->dCp < 0.52) {
    return nReport(201, "\n     - ERROR:     Cp smaller than 0.52.\n");
  }
  if (pHD->dCp > 0.6) {
    return nReport(201, "\n     - ERROR:     Cp larger than 0.60.\n");
  }
  if (pHD->dLoa < pHD->dLwl) {
    return nReport(300, "\n     - WARNING:     Lwl larger than Loa.\n");
  }
  if (pHD->dBoa < pHD->dBwl) {
    return nReport(301, "\n     - WARNING:     Bwl larger than Boa.\n");
  }
  if (pHD->dT <= pHD->dTc) {
    // No keel below the canoe body.
    pPD->pKD->dWettedArea = 0.0;
    return 302;
  }
  return 0;
}
