// Many designs from one project, each the project with some keys set, and
// the total resistance of each at the optimizer's Froude number, computed on
// every core.
#ifndef KELVARON_PYTHON_SWEEP_H_
#define KELVARON_PYTHON_SWEEP_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace kelvaron_python {

// A real field of the record, as the binding names it by key.
using RealAccess = double &(*)(kelvaron::Project &oProject);

// One key of a sweep and its values, in the units of the project's file.
struct SweepAxis {
  RealAccess pfnField;
  std::vector<double> adValues;
};

// The code of a design that ended in a failed check, beside the hull
// check's own codes (all of them positive).
inline constexpr std::int16_t nFailedCheck = -1;

// How a sweep ended: the first design (by index) that failed a check, and
// any other fault, to be raised after the workers have stopped.
struct SweepOutcome {
  bool bFailed = false;
  std::size_t nDesign = 0;
  const char *pchExpression = nullptr;  // static text, as CheckFailure's
  const char *pchModule = nullptr;
  int nLine = 0;
  std::exception_ptr pError;
};

// BoatSpeed taken to the 0.025 step at or below it, the optimizer's rule.
double OptimizerFroude(double dBoatSpeed);

// The total resistance of one design as read: converted to metric, hull
// checked (a refused hull gives "nan" and its code in *pnCode), and taken at
// the optimizer's Froude number. Throws kelvaron::CheckFailure.
double DesignTotal(const kelvaron::Project &oAsRead, std::int16_t *pnCode);

// Evaluates nDesigns designs of oAsRead into pdTotal and pnCode: every
// combination of the axes' values, the last axis running fastest (bGrid), or
// the axes' values row by row. A failed check gives "nan" and nFailedCheck;
// with bStopAtFailure the designs after the first failed one may be left
// unevaluated. Takes the calling thread and nThreads - 1 more.
SweepOutcome SweepDesigns(const kelvaron::Project &oAsRead,
                          const std::vector<SweepAxis> &aoAxes, bool bGrid,
                          std::size_t nDesigns, int nThreads,
                          bool bStopAtFailure, double *pdTotal,
                          std::int16_t *pnCode);

// The cores this process may run on.
int UsableCores();

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_SWEEP_H_
