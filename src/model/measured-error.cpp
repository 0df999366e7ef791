// The residuary regression's measured error: its RMS difference from the
// towing-tank runs of the Delft Series 1 at each Froude number, and the
// series hull nearest to a design. The figures are generated at every build
// from the data in validation/, by the code that writes its report.
#include <kelvaron/kelvaron.h>

#include <cmath>

#include "model/froude-number.h"
#include "model/residuary.h"

namespace kelvaron {
namespace {
#include "measured-error-table.h"
}  // namespace

ResiduaryError MeasuredResiduaryError(const Project &oMetric, double dFn) {
  ResiduaryError oError;
  // The rows of the lower table are the tank's Froude numbers; the upper
  // table has no measurement behind it here.
  if (!(dFn >= 0.125 && dFn <= 0.451)) return oError;
  int nRow = nRoundToShort(dFn / dFroudeStep) - 5;
  if (nRow < 0 || nRow >= nMeasuredFroudes) return oError;
  oError.bMeasured = true;
  oError.dFroude = adMeasuredFroude[nRow];
  oError.dRmsS = adMeasuredRmsS[nRow];
  // As the residuary resistance itself: g x S x displacement mass / 1000.
  oError.dRmsNewtons =
      dGravity * oError.dRmsS * oMetric.oHD.dDisplMass / 1000.0;
  return oError;
}

const SeriesHull *SeriesHulls(int *pnCount) {
  *pnCount = nSeriesHulls;
  return aoSeriesHull;
}

SeriesHull NearestSeriesHull(const Project &oMetric) {
  const HD &oHD = oMetric.oHD;
  const double adDesign[5] = {oHD.dLcb, oHD.dCp,
                              oHD.dLwl / std::cbrt(oHD.dDisplV),
                              oHD.dBwl / oHD.dTc, oHD.dLwl / oHD.dBwl};
  auto Parameters = [](const SeriesHull &oHull, double *pdOut) {
    pdOut[0] = oHull.dLcb;
    pdOut[1] = oHull.dCp;
    pdOut[2] = oHull.dLengthDispl;
    pdOut[3] = oHull.dBeamDraft;
    pdOut[4] = oHull.dLengthBeam;
  };
  double adLow[5], adHigh[5];
  Parameters(aoSeriesHull[0], adLow);
  Parameters(aoSeriesHull[0], adHigh);
  for (const SeriesHull &oHull : aoSeriesHull) {
    double adValue[5];
    Parameters(oHull, adValue);
    for (int n = 0; n < 5; ++n) {
      adLow[n] = std::fmin(adLow[n], adValue[n]);
      adHigh[n] = std::fmax(adHigh[n], adValue[n]);
    }
  }
  const SeriesHull *pNearest = &aoSeriesHull[0];
  double dNearest = INFINITY;
  for (const SeriesHull &oHull : aoSeriesHull) {
    double adValue[5];
    Parameters(oHull, adValue);
    double dDistance = 0.0;
    for (int n = 0; n < 5; ++n) {
      const double dRange = adHigh[n] - adLow[n];
      const double dStep =
          dRange > 0.0 ? (adDesign[n] - adValue[n]) / dRange : 0.0;
      dDistance += dStep * dStep;
    }
    // A design with a parameter that is not a number is nearest to the
    // first hull, as no distance is smaller than another.
    if (dDistance < dNearest) {
      dNearest = dDistance;
      pNearest = &oHull;
    }
  }
  return *pNearest;
}

}  // namespace kelvaron
