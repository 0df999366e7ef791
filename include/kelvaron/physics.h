// The physical constants the model computes with.
#ifndef KELVARON_PHYSICS_H_
#define KELVARON_PHYSICS_H_

namespace kelvaron {

// Standard gravity, m/s2: the Froude number's g and the weight of the
// displacement in the residuary resistance.
inline constexpr double dGravity = 9.80665;

}  // namespace kelvaron

#endif  // KELVARON_PHYSICS_H_
