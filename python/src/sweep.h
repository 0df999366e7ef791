// Many designs from one project, each the project with some keys set, and
// the total resistance of each at the optimizer's Froude number, computed on
// every core.
#ifndef KELVARON_PYTHON_SWEEP_H_
#define KELVARON_PYTHON_SWEEP_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace kelvaron_python {

// One key of a sweep (a real key of <kelvaron/project-keys.h>) and its
// values, in the units of the project's file.
struct SweepAxis {
  const kelvaron::ProjectKey *pKey;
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

// Evaluates nDesigns designs of oAsRead into pdTotal and pnCode: every
// combination of the axes' values, the last axis running fastest (bGrid), or
// the axes' values row by row. Each design is kelvaron::ComputeDesignTotal
// of oAsRead with its values set: a refused hull gives "nan" and its code,
// a failed check "nan" and nFailedCheck;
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
