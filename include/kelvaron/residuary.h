// The residuary resistance of a canoe body at a row of the Delft series
// regression, for those who measure the regression itself (the validation
// against the towing tank); a run takes it through the resistance table.
#ifndef KELVARON_RESIDUARY_H_
#define KELVARON_RESIDUARY_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/physics.h>  // dGravity

namespace kelvaron {

// The step of the Froude numbers of the residuary tables and the optimizer.
inline constexpr double dFroudeStep = 0.025;

// Returns the residuary resistance in newtons of the hull (metric, its
// dDisplMass set) at the Froude number dFn, from the row of dFn on the
// 0.025 grid: the lower table up to 0.451, the upper one above.
// Checks: "dFn <= 0.751", "dFn >= 0.125".
double dResiduary(const HD &oHD, double dFn);

}  // namespace kelvaron

#endif  // KELVARON_RESIDUARY_H_
