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
#include <string>
#include <vector>

namespace kelvaron_python {

// One key of a sweep (a real key of <kelvaron/project-keys.h>) and its
// values, in the units of the project's file; without a key the speed in
// knots of a sweep at the designer's speeds.
struct SweepAxis {
  const kelvaron::ProjectKey *pKey;
  std::vector<double> adValues;
  std::string sName;  // the keyword, for messages
  // A polar sweep's key of the sail plan (a kelvaron::SailKey), in its
  // file's units, instead of a project key; -1 for none.
  int nSailKey = -1;
};

// The codes of designs that were not computed for another reason than the
// hull check, beside its own codes (all of them positive).
// A failed check of a formula (CheckFailure).
inline constexpr std::int16_t nFailedCheck = -1;
// A value of the design (swept or from the project) that is not a finite
// number: inf or nan.
inline constexpr std::int16_t nNotFinite = -2;
// A speed outside the model's Froude numbers on the design's Lwl.
inline constexpr std::int16_t nSpeedOutOfRange = -3;
// A polar sweep's design whose sail plan has a problem (a swept value out
// of bounds): polar() of that design names it.
inline constexpr std::int16_t nSailsRefused = -4;

// At what speed each design is taken: the optimizer's Froude number of its
// BoatSpeed, or a speed in knots on its own Lwl, fixed (dKnots) or the
// values of the axis without a key.
struct SweepSpeed {
  bool bAtKnots = false;
  double dKnots = 0.0;
};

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

// Evaluates designs nFirst .. nFirst + nDesigns - 1 of oAsRead into
// pdTotal[0 .. nDesigns - 1] and pnCode (a block of a larger sweep, or the
// whole of it from nFirst 0): every
// combination of the axes' values, the last axis running fastest (bGrid), or
// the axes' values row by row. Each design is kelvaron::ComputeDesignTotal
// of oAsRead with its values set (ComputeDesignTotalAtSpeed at a speed in
// knots): a refused hull gives "nan" and its code, a failed check "nan" and
// nFailedCheck, a value that is not finite "nan" and nNotFinite, a speed
// outside the model's range "nan" and nSpeedOutOfRange; with
// bStopAtFailure the designs after the first failed one may be left
// unevaluated; the failed design's index counts from the sweep's first
// design, not the block's. Takes the calling thread and up to nThreads - 1
// more: a thread that cannot be started leaves the work to the others.
SweepOutcome SweepDesigns(const kelvaron::Project &oAsRead,
                          const std::vector<SweepAxis> &aoAxes, bool bGrid,
                          const SweepSpeed &oSpeed, std::size_t nFirst,
                          std::size_t nDesigns, int nThreads,
                          bool bStopAtFailure, double *pdTotal,
                          std::int16_t *pnCode);

// The fields of the axes' keys in *pDesign (a project key's field; none
// for the speed axis, whose values go to *pdKnots), looked up once per
// worker.
std::vector<double *> FieldsOf(const std::vector<SweepAxis> &aoAxes,
                               kelvaron::Project *pDesign, double *pdKnots);

// Whether every real key of oAsRead that no axis sets is a finite number.
bool bRestFinite(const kelvaron::Project &oAsRead,
                 const std::vector<SweepAxis> &aoAxes);

bool bAllFinite(const std::vector<double *> &apdFields);

// The values of design nDesign (of the whole sweep) set into the design's
// fields apdFields, one per axis: every combination of the axes' values,
// the last axis running fastest (bGrid), or the axes' values row by row.
void SetDesign(const std::vector<SweepAxis> &aoAxes, bool bGrid,
               std::size_t nDesign, const std::vector<double *> &apdFields);

// The cores this process may run on.
int UsableCores();

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_SWEEP_H_
