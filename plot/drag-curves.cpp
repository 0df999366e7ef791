// The points of the drag picture's curves.
#include "drag-curves.h"

#include <kelvaron/residuary.h>

#include <algorithm>
#include <cmath>

#include "svg-writer.h"

using kelvaron::ResistanceRow;
using svg::dFiniteOr0;

// Turns resistance rows or a model into the points of the drag picture's curves, and finds the
// design's mark and the speed range to show. CurveOf tries the model first and goes back to the
// rows if a check fails; both ways build each point with PointOf, which stacks the components, and
// stop at dMaxKnots with a point placed there where needed. dKnotsOf makes the same choice for a
// single Froude number. Rows are taken to run from slow to fast.
const kelvaron::DragColumn &Component(std::size_t nPart) {
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    // nPart counts down only on component columns, since && skips the decrement for the others.
    // Starting from 1, the first component lowers it to 0 and the second is returned.
    if (oColumn.bComponent && nPart-- == 0) return oColumn;
  }
  return kelvaron::aoDragColumns[0];  // not reached: nPart < nComponents
}

double dKnotsAt(const std::vector<ResistanceRow> &aoRows, double dFroude) {
  // One row still fixes a line through the origin: 4 knots at Fn 0.20 gives 6 knots at Fn 0.30. A
  // row at Fn 0 cannot be divided by and gives 0.
  if (aoRows.size() < 2) {
    return aoRows.empty() || aoRows[0].dFroude == 0.0
               ? 0.0
               : aoRows[0].dSpeedKnots * dFroude / aoRows[0].dFroude;
  }
  // Stops at the first row not below dFroude, or at the last row. Starting at 1 keeps a row on
  // either side, so values beyond the ends extend the nearest pair: 4 knots at 0.20 and 5 at 0.25
  // give 6 at 0.30.
  std::size_t n = 1;
  while (n + 1 < aoRows.size() && aoRows[n].dFroude < dFroude) ++n;
  const ResistanceRow &oLow = aoRows[n - 1], &oHigh = aoRows[n];
  if (oHigh.dFroude == oLow.dFroude) return oLow.dSpeedKnots;
  return oLow.dSpeedKnots + (dFroude - oLow.dFroude) *
                                (oHigh.dSpeedKnots - oLow.dSpeedKnots) /
                                (oHigh.dFroude - oLow.dFroude);
}

namespace {

DragPoint PointOf(const ResistanceRow &oRow) {
  DragPoint oPoint;
  oPoint.dFroude = oRow.dFroude;
  oPoint.dKnots = dFiniteOr0(oRow.dSpeedKnots);
  // Each entry is the running sum below it plus one component, so 60 N and 30 N give 0, 60, 90.
  // Component n lies between entries n and n + 1. dTotal comes from the row, not from this sum.
  for (std::size_t n = 0; n < nComponents; ++n) {
    oPoint.adStack[n + 1] =
        oPoint.adStack[n] + dFiniteOr0(oRow.*Component(n).pdValue);
  }
  oPoint.dTotal = dFiniteOr0(oRow.dTotal);
  oPoint.dKw = dFiniteOr0(oRow.dEffectivePower / 1000.0);
  return oPoint;
}

// The point a fraction dT of the way from oLow to oHigh.
DragPoint Between(const DragPoint &oLow, const DragPoint &oHigh, double dT) {
  auto At = [dT](double dA, double dB) { return dA + dT * (dB - dA); };
  // The measured error is not interpolated: bMeasured stays false at a point made here.
  DragPoint oPoint;
  oPoint.dFroude = At(oLow.dFroude, oHigh.dFroude);
  oPoint.dKnots = At(oLow.dKnots, oHigh.dKnots);
  for (std::size_t n = 0; n <= nComponents; ++n) {
    oPoint.adStack[n] = At(oLow.adStack[n], oHigh.adStack[n]);
  }
  oPoint.dTotal = At(oLow.dTotal, oHigh.dTotal);
  oPoint.dKw = At(oLow.dKw, oHigh.dKw);
  return oPoint;
}

DragCurve CurveOfRows(const std::vector<ResistanceRow> &aoRows,
                      const MeasuredBand &oBand, double dMaxKnots) {
  DragCurve oCurve;
  for (const ResistanceRow &oRow : aoRows) {
    DragPoint oPoint = PointOf(oRow);
    // A row at the axis' end, to the rounding of its speed, is on it.
    if (oPoint.dKnots > dMaxKnots * (1 + 1e-9)) {
      // A first row already beyond the axis leaves the curve empty, as there is nothing to
      // interpolate from.
      if (!oCurve.aoPoints.empty()) {
        const DragPoint &oLow = oCurve.aoPoints.back();
        const double dSpan = oPoint.dKnots - oLow.dKnots;
        // No end point is added when the last row already lies at dMaxKnots to rounding, which
        // would double it. Otherwise rows at 6 and 7 knots cut at 6.5 give a fraction of 0.5.
        if (dSpan > 0.0 && dMaxKnots > oLow.dKnots * (1 + 1e-9)) {
          oCurve.aoPoints.push_back(
              Between(oLow, oPoint, (dMaxKnots - oLow.dKnots) / dSpan));
        }
      }
      break;
    }
    if (oBand.bKnown) {
      const kelvaron::ResiduaryError oError =
          kelvaron::MeasuredResiduaryError(oBand.oMetric, oRow.dFroude);
      // An error that is not finite counts as unmeasured, so that no band is drawn from it.
      oPoint.bMeasured = oError.bMeasured && std::isfinite(oError.dRmsNewtons);
      oPoint.dRmsNewtons = oPoint.bMeasured ? oError.dRmsNewtons : 0.0;
    }
    oCurve.aoPoints.push_back(oPoint);
  }
  return oCurve;
}

DragPoint PointOf(const kelvaron::SpeedPoint &oAt, bool bBand) {
  DragPoint oPoint = PointOf(oAt.oRow);
  oPoint.bMeasured =
      bBand && oAt.oError.bMeasured && std::isfinite(oAt.oError.dRmsNewtons);
  oPoint.dRmsNewtons = oPoint.bMeasured ? oAt.oError.dRmsNewtons : 0.0;
  return oPoint;
}

// Samples from Fn 0.125 on, nSamplesPerRow a row, the last at dMaxKnots or
// Fn 0.750.
DragCurve CurveOfModel(const kelvaron::Project &oModel, bool bBand,
                       double dMaxKnots) {
  DragCurve oCurve;
  oCurve.bFromModel = true;
  // Counts steps, not samples: 3 rows at 4 samples a row would make 8 steps and 9 samples, both
  // ends included.
  const int nLast = (kelvaron::nResistanceRows - 1) * nSamplesPerRow;
  const double dStep = kelvaron::dFroudeStep / nSamplesPerRow;
  for (int n = 0; n <= nLast; ++n) {
    // Computed afresh from n, so rounding does not build up, and capped so that the last sample
    // cannot pass dHighestFroude.
    const double dFn =
        std::min(kelvaron::dLowestFroude + dStep * n, kelvaron::dHighestFroude);
    DragPoint oPoint =
        PointOf(kelvaron::SpeedPointAtFroude(oModel, dFn), bBand);
    // The first sample is kept even when it is beyond dMaxKnots. The next one then gives a dEnd
    // below it, and the loop ends with that single point.
    if (oPoint.dKnots > dMaxKnots && !oCurve.aoPoints.empty()) {
      // Speed is in proportion to the Froude number.
      const double dEnd = dFn * dMaxKnots / oPoint.dKnots;
      // A sample of 8 knots at Fn 0.40 with the axis ending at 7 gives dEnd 0.35, where the model
      // is computed again. The test avoids a second point when the previous sample already reached
      // the end.
      if (dEnd > oCurve.aoPoints.back().dFroude) {
        oCurve.aoPoints.push_back(
            PointOf(kelvaron::SpeedPointAtFroude(oModel, dEnd), bBand));
      }
      break;
    }
    oCurve.aoPoints.push_back(oPoint);
  }
  return oCurve;
}

}  // namespace

DragCurve CurveOf(const std::vector<ResistanceRow> &aoRows,
                  const std::optional<kelvaron::Project> &oModel,
                  const MeasuredBand &oBand, double dMaxKnots) {
  if (oModel.has_value()) {
    try {
      // A failure part way discards the samples gathered so far, so a curve never mixes model and
      // rows.
      return CurveOfModel(*oModel, oBand.bKnown, dMaxKnots);
    } catch (const kelvaron::CheckFailure &) {
      // The rows were computed; should a speed between them not be, the
      // picture goes by the rows.
    }
  }
  return CurveOfRows(aoRows, oBand, dMaxKnots);
}

DesignAt DesignAtOf(const DesignMarks &oMarks) {
  DesignAt oAt;
  if (oMarks.bExact) {
    const kelvaron::SpeedPoint &oExact = oMarks.oExact;
    // dRmsNewtons is copied whether or not it is measured; bMeasured must be checked before it is
    // used.
    oAt = DesignAt{
        true,
        oExact.oRow.dFroude,
        oExact.oRow.dSpeedKnots,
        oExact.oRow.dTotal,
        oExact.oError.bMeasured && std::isfinite(oExact.oError.dRmsNewtons),
        oExact.oError.dRmsNewtons};
  } else if (oMarks.bKnown) {
    oAt = DesignAt{true,          oMarks.dFroude, oMarks.dKnots,
                   oMarks.dTotal, false,          0.0};
  }
  return oAt;
}

double dFittedFroude(const DesignMarks &oMarks) {
  const DesignAt oDesign = DesignAtOf(oMarks);
  double dFn = dValidatedFroude;
  // An infinite Froude number would otherwise stretch the range to dHighestFroude.
  if (oDesign.bKnown && std::isfinite(oDesign.dFroude)) {
    dFn = std::max(dFn, oDesign.dFroude + dFittedMargin);
  }
  return std::min(dFn, kelvaron::dHighestFroude);
}

double dKnotsOf(const std::vector<ResistanceRow> &aoRows,
                const std::optional<kelvaron::Project> &oModel, double dFn) {
  if (oModel.has_value()) {
    try {
      return dFiniteOr0(
          kelvaron::SpeedPointAtFroude(*oModel, dFn).oRow.dSpeedKnots);
    } catch (const kelvaron::CheckFailure &) {
      // As the rows give it.
    }
  }
  // Also answers for a dFn beyond the rows, since dKnotsAt extends their line.
  return dFiniteOr0(dKnotsAt(aoRows, dFn));
}
