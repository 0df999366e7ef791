// Sweeps of designs: blocks of design indices handed out to worker threads,
// each design evaluated on its own copy of the record.
#include "sweep.h"

#include <kelvaron/design.h>
#include <kelvaron/speed.h>
#include <sched.h>

#include <cmath>
#include <limits>
#include <thread>

#include "sweep-threads.h"

namespace kelvaron_python {

// The fields of the axes' keys in *pDesign, looked up once per worker; the
// speed axis's values go to *pdKnots.
std::vector<double *> FieldsOf(const std::vector<SweepAxis> &aoAxes,
                               kelvaron::Project *pDesign, double *pdKnots) {
  std::vector<double *> apdFields;
  for (const SweepAxis &oAxis : aoAxes) {
    apdFields.push_back(oAxis.pKey == nullptr
                            ? pdKnots
                            : kelvaron::pdRealField(pDesign, *oAxis.pKey));
  }
  return apdFields;
}

// Whether every real key of oAsRead that no axis sets is a finite number.
bool bRestFinite(const kelvaron::Project &oAsRead,
                 const std::vector<SweepAxis> &aoAxes) {
  int nCount = 0;
  const kelvaron::ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (pKeys[n].nKind != kelvaron::FieldKind::kReal) continue;
    bool bSwept = false;
    for (const SweepAxis &oAxis : aoAxes) bSwept |= oAxis.pKey == &pKeys[n];
    if (!bSwept && !std::isfinite(kelvaron::dRealKey(oAsRead, pKeys[n]))) {
      return false;
    }
  }
  return true;
}

bool bAllFinite(const std::vector<double *> &apdFields) {
  for (const double *pdField : apdFields) {
    if (!std::isfinite(*pdField)) return false;
  }
  return true;
}

// The values of design nDesign set into the design's fields apdFields.
void SetDesign(const std::vector<SweepAxis> &aoAxes, bool bGrid,
               std::size_t nDesign, const std::vector<double *> &apdFields) {
  if (!bGrid) {
    for (std::size_t nAxis = 0; nAxis < aoAxes.size(); ++nAxis) {
      *apdFields[nAxis] = aoAxes[nAxis].adValues[nDesign];
    }
    return;
  }
  // Row-major: the last axis varies fastest, as in the result's shape.
  std::size_t nRest = nDesign;
  for (std::size_t nAxis = aoAxes.size(); nAxis-- > 0;) {
    const std::vector<double> &adValues = aoAxes[nAxis].adValues;
    *apdFields[nAxis] = adValues[nRest % adValues.size()];
    nRest /= adValues.size();
  }
}

namespace {

// Designs a worker takes at a time: enough to keep the counter quiet, few
// enough that the last blocks spread over the cores.
constexpr std::size_t nBlock = 64;
constexpr double dNan = std::numeric_limits<double>::quiet_NaN();

// One design's total and code, at its BoatSpeed's Froude number or at
// dKnots on its Lwl.
void EvaluateTotal(const kelvaron::Project &oDesign, const SweepSpeed &oSpeed,
                   double dKnots, double *pdTotal, std::int16_t *pnCode) {
  if (!oSpeed.bAtKnots) {
    const kelvaron::DesignTotal oTotal = kelvaron::ComputeDesignTotal(oDesign);
    *pdTotal = oTotal.dTotal;
    *pnCode = oTotal.nCode;
    return;
  }
  const kelvaron::DesignTotal oTotal = kelvaron::ComputeDesignTotalAtSpeed(
      oDesign, kelvaron::dKnotsToMetresPerSecond(dKnots));
  *pdTotal = oTotal.dTotal;
  *pnCode = oTotal.nCode == 0 && !oTotal.bSpeedInRange ? nSpeedOutOfRange
                                                       : oTotal.nCode;
}

// A thread's design: its own copy of the record, its fields found once.
// Neither copied nor moved: the fields point into its own record.
struct ResistanceWorker {
  ResistanceWorker(const kelvaron::Project &oAsRead,
                   const std::vector<SweepAxis> &aoAxesOf, bool bGridOf,
                   const SweepSpeed &oSpeedOf, std::size_t nFirstOf,
                   bool bRestIsFiniteOf, double *pdTotalOf,
                   std::int16_t *pnCodeOf)
      : oDesign(oAsRead),
        aoAxes(aoAxesOf),
        bGrid(bGridOf),
        oSpeed(oSpeedOf),
        dKnots(oSpeedOf.dKnots),
        nFirst(nFirstOf),
        bRestIsFinite(bRestIsFiniteOf),
        pdTotal(pdTotalOf),
        pnCode(pnCodeOf),
        apdFields(FieldsOf(aoAxesOf, &oDesign, &dKnots)) {}
  ResistanceWorker(const ResistanceWorker &) = delete;
  ResistanceWorker &operator=(const ResistanceWorker &) = delete;

  void Evaluate(std::size_t n) {
    SetDesign(aoAxes, bGrid, nFirst + n, apdFields);
    if (!bRestIsFinite || !bAllFinite(apdFields)) {
      pdTotal[n] = dNan;
      pnCode[n] = nNotFinite;
      return;
    }
    EvaluateTotal(oDesign, oSpeed, dKnots, &pdTotal[n], &pnCode[n]);
  }
  void Failed(std::size_t n) {
    pdTotal[n] = dNan;
    pnCode[n] = nFailedCheck;
  }

  kelvaron::Project oDesign;
  const std::vector<SweepAxis> &aoAxes;
  bool bGrid;
  const SweepSpeed &oSpeed;
  double dKnots;
  std::size_t nFirst;
  bool bRestIsFinite;
  double *pdTotal;
  std::int16_t *pnCode;
  std::vector<double *> apdFields;
};

}  // namespace

SweepOutcome SweepDesigns(const kelvaron::Project &oAsRead,
                          const std::vector<SweepAxis> &aoAxes, bool bGrid,
                          const SweepSpeed &oSpeed, std::size_t nFirst,
                          std::size_t nDesigns, int nThreads,
                          bool bStopAtFailure, double *pdTotal,
                          std::int16_t *pnCode) {
  const bool bRestIsFinite = bRestFinite(oAsRead, aoAxes);
  return RunDesigns(nFirst, nDesigns, nBlock, nThreads, bStopAtFailure, [&] {
    return ResistanceWorker(oAsRead, aoAxes, bGrid, oSpeed, nFirst,
                            bRestIsFinite, pdTotal, pnCode);
  });
}

int UsableCores() {
  cpu_set_t oSet;
  CPU_ZERO(&oSet);
  if (sched_getaffinity(0, sizeof oSet, &oSet) == 0) {
    const int nCount = CPU_COUNT(&oSet);
    if (nCount > 0) return nCount;
  }
  const unsigned nCores = std::thread::hardware_concurrency();
  return nCores > 0 ? static_cast<int>(nCores) : 1;
}

}  // namespace kelvaron_python
