// One-dimensional root and maximum searches for the yacht's equilibrium.
#ifndef KELVARON_ROOT_SEARCH_H_
#define KELVARON_ROOT_SEARCH_H_

#include <functional>

namespace kelvaron {

// Brent's method (Brent, Algorithms for Minimization without Derivatives,
// 1973) on [dA, dB] where dFa and dFb, f at the ends, differ in sign or one
// is 0: the root to within dTolerance of the argument.
double dBrentRoot(const std::function<double(double)> &f, double dA, double dB,
                  double dFa, double dFb, double dTolerance);

// The golden-section search for the largest f on [dA, dB], f unimodal
// there: the argument to within dTolerance.
double dGoldenMaximum(const std::function<double(double)> &f, double dA,
                      double dB, double dTolerance);

// The same by Brent's method (golden sections and parabolas through the
// best three points), fewer evaluations for a smooth f.
double dBrentMaximum(const std::function<double(double)> &f, double dA,
                     double dB, double dTolerance);

// Three points of f already evaluated, the middle one the largest: a
// maximum lies between the ends.
struct Bracket {
  double dA, dFa;  // the lower end
  double dX, dFx;  // dA < dX < dB, dFx at least dFa and dFb
  double dB, dFb;  // the upper end
};

// The same from a bracket, whose values are not asked of f again.
double dBrentMaximum(const std::function<double(double)> &f,
                     const Bracket &oBracket, double dTolerance);

}  // namespace kelvaron

#endif  // KELVARON_ROOT_SEARCH_H_
