// The residuary resistance of a canoe body at a row of the Delft series
// regression, for those who measure the regression itself (the validation
// against the towing tank); a run takes it through the resistance table.
#ifndef KELVARON_RESIDUARY_H_
#define KELVARON_RESIDUARY_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/physics.h>  // dGravity

#include <array>
#include <cstddef>

namespace kelvaron {

// The step of the Froude numbers of the residuary tables and the optimizer.
inline constexpr double dFroudeStep = 0.025;

namespace detail {
constexpr std::array<double, nResistanceRows> adFroudeBySum() {
  std::array<double, nResistanceRows> adFn{};
  double dFn = 0.125;
  for (std::size_t n = 0; n < adFn.size(); ++n, dFn += dFroudeStep) {
    adFn[n] = dFn;
  }
  return adFn;
}
}  // namespace detail

// The Froude numbers of the resistance table's rows, 0.125 to 0.750: each
// the one before plus dFroudeStep, so that they carry the sum's rounding
// (0.19999999999999998, ..., 0.7500000000000003) as the table always has;
// the residuary tables' five-digit rounding of dFn / dFroudeStep absorbs it.
inline constexpr std::array<double, nResistanceRows> adRowFroude =
    detail::adFroudeBySum();

// Returns the residuary resistance in newtons of the hull (metric, its
// dDisplMass set) at the Froude number dFn, from the row of dFn on the
// 0.025 grid: the lower table up to 0.451, the upper one above.
// Checks: "dFn <= 0.751", "dFn >= 0.125".
double dResiduary(const HD &oHD, double dFn);

}  // namespace kelvaron

#endif  // KELVARON_RESIDUARY_H_
