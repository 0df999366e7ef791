// The rows of the resistance table: their speeds, their total and their
// effective power, each computed in one place for the model and the stage
// functions.
#ifndef KELVARON_CALC_RAR_H_
#define KELVARON_CALC_RAR_H_

#include <kelvaron/kelvaron.h>

namespace kelvaron {
// A row at the Froude number dFn with its speeds on the hull's waterline
// length (m/s, ft/s, knots) and all else 0.
// Checks: those of dSpeedAtFroude.
ResistanceRow RowAtFroude(const HD &oHD, double dFn);

// The total resistance: the friction of hull, keel and rudder (summed by
// the caller), then heel, residuary and roughness, added in this order.
double dTotalResistance(double dFriction, double dHeeling, double dResiduary,
                        double dRoughness);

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
