// The rows of the resistance table: their speeds, their total and their
// effective power, each computed in one place for the model and the stage
// functions.
#ifndef KELVARON_CALC_RAR_H_
#define KELVARON_CALC_RAR_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <array>

#include "model/residuary-curve.h"
#include "model/residuary.h"

namespace kelvaron {
// A row at the Froude number dFn with its speeds on the hull's waterline
// length (m/s, ft/s, knots) and all else 0.
// Checks: those of dSpeedAtFroude.
ResistanceRow RowAtFroude(const HD &oHD, double dFn);

// The total resistance: the friction of hull, keel and rudder (summed by
// the caller), then heel, residuary and roughness, added in this order.
double dTotalResistance(double dFriction, double dHeeling, double dResiduary,
                        double dRoughness);

// What a row needs of the yacht that does not change with the speed.
struct RowConstants {
  double dRho;
  double dSqrtGL;  // sqrt(g Lwl): V = Fn sqrt(g Lwl), Fn = V / sqrt(g Lwl)
  double dHullChord;
  double dHeelCoeff;
  double dPhi;  // heel in radians
};
// The grid's Froude numbers n x 0.025 whose measured error PrepareRows
// keeps: every one a Froude number from 0.125 to 0.751 falls between.
inline constexpr int nPreparedSteps = 32;
// A record's hull with its area completed, its row constants and its
// residuary powers, with bCurve also its residuary curve's rows and slopes
// and the measured error at the grid's Froude numbers: prepared once for
// the rows at many speeds (the curve pays from a few dozen speeds on).
struct PreparedRows {
  HD oHD;
  RowConstants oConstants;
  ResiduaryForm oForm;
  bool bCurve = false;
  ResiduaryCurve oCurve{};
  std::array<ResiduaryError, nPreparedSteps> aoError{};
};
// Checks: those of dFormWettedArea (for a hull area of 0) and of the
// residuary powers.
PreparedRows PrepareRows(const Project &oMetric, bool bCurve = false);
// ResistanceAt(oMetric, dFn) bit for bit, from oMetric's PrepareRows.
// Checks: those of ResistanceAt but the area's.
ResistanceRow RowOf(const Project &oMetric, const PreparedRows &oRows,
                    double dFn);
// SpeedPointAtFroude(oMetric, dFn) bit for bit, from oMetric's
// PrepareRows.
SpeedPoint SpeedPointOf(const Project &oMetric, const PreparedRows &oRows,
                        double dFn);

// Sets the row's total from its six components (the frictions in the order
// hull, keel, rudder) and its effective power from the total and speed.
void CompleteRow(ResistanceRow *pRow);
// ResistanceAt(oCompleted, dFn).dTotal, bit for bit, for a record that the
// hull check completed and passed, with the check's Lwl / DisplV^(1/3):
// the same row, but only the part of the residuary regression that dFn
// reads is prepared. Checks: those of ResistanceAt.
double dCheckedTotalAt(const Project &oCompleted, double dFn,
                       double dLengthDispl);
}  // namespace kelvaron

#endif  // KELVARON_CALC_RAR_H_
