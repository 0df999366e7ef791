// Sweeps of designs: blocks of design indices handed out to worker threads,
// each design evaluated on its own copy of the record.
#include "sweep.h"

#include <kelvaron/design.h>
#include <kelvaron/speed.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace kelvaron_python {
namespace {

// Designs a worker takes at a time: enough to keep the counter quiet, few
// enough that the last blocks spread over the cores.
constexpr std::size_t nBlock = 64;
constexpr double dNan = std::numeric_limits<double>::quiet_NaN();

// A counter on a cache line of its own: every block's fetch_add writes the
// next block's index, while every design reads the stop index; on one line
// each write would take the line from all the threads reading it.
constexpr std::size_t nCacheLine = 64;
struct alignas(nCacheLine) SharedIndex {
  std::atomic<std::size_t> n;
};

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

// One design's total and code, at its BoatSpeed's Froude number or at
// dKnots on its Lwl.
void Evaluate(const kelvaron::Project &oDesign, const SweepSpeed &oSpeed,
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

// Lowers *pnStop to nDesign, if that is lower.
void LowerTo(std::atomic<std::size_t> *pnStop, std::size_t nDesign) {
  std::size_t nNow = pnStop->load();
  while (nDesign < nNow && !pnStop->compare_exchange_weak(nNow, nDesign)) {
  }
}

}  // namespace

SweepOutcome SweepDesigns(const kelvaron::Project &oAsRead,
                          const std::vector<SweepAxis> &aoAxes, bool bGrid,
                          const SweepSpeed &oSpeed, std::size_t nFirst,
                          std::size_t nDesigns, int nThreads,
                          bool bStopAtFailure, double *pdTotal,
                          std::int16_t *pnCode) {
  SharedIndex oNext{{0}};
  // No design at or past it is begun: the first failure when stopping at
  // one, 0 after any other fault. The designs below it are all evaluated,
  // so the first failure found is the first of the sweep, on any number of
  // threads.
  SharedIndex oStop{{nDesigns}};
  const std::size_t nBlocks = (nDesigns + nBlock - 1) / nBlock;
  const std::size_t nWorkers = std::max<std::size_t>(
      1, std::min<std::size_t>(static_cast<std::size_t>(std::max(nThreads, 1)),
                               nBlocks));
  std::vector<SweepOutcome> aoOutcomes(nWorkers);
  const bool bRestIsFinite = bRestFinite(oAsRead, aoAxes);

  auto Work = [&](SweepOutcome *pOutcome) {
    kelvaron::Project oDesign = oAsRead;
    double dKnots = oSpeed.dKnots;
    const std::vector<double *> apdFields = FieldsOf(aoAxes, &oDesign, &dKnots);
    for (;;) {
      const std::size_t nStart = oNext.n.fetch_add(nBlock);
      if (nStart >= oStop.n.load()) return;
      const std::size_t nEnd = std::min(nStart + nBlock, nDesigns);
      for (std::size_t n = nStart; n < nEnd; ++n) {
        if (n >= oStop.n.load(std::memory_order_relaxed)) return;
        SetDesign(aoAxes, bGrid, nFirst + n, apdFields);
        if (!bRestIsFinite || !bAllFinite(apdFields)) {
          pdTotal[n] = dNan;
          pnCode[n] = nNotFinite;
          continue;
        }
        try {
          Evaluate(oDesign, oSpeed, dKnots, &pdTotal[n], &pnCode[n]);
        } catch (const kelvaron::CheckFailure &oFailure) {
          pdTotal[n] = dNan;
          pnCode[n] = nFailedCheck;
          // A worker's blocks come in rising order: its first is its least.
          if (!pOutcome->bFailed) {
            pOutcome->bFailed = true;
            pOutcome->nDesign = nFirst + n;
            pOutcome->pchExpression = oFailure.pchExpression;
            pOutcome->pchModule = oFailure.pchModule;
            pOutcome->nLine = oFailure.nLine;
          }
          if (bStopAtFailure) LowerTo(&oStop.n, n);
        } catch (...) {
          pOutcome->pError = std::current_exception();
          oStop.n.store(0);
          return;
        }
      }
    }
  };

  std::vector<std::thread> aoThreads;
  aoThreads.reserve(nWorkers - 1);
  for (std::size_t n = 1; n < nWorkers; ++n) {
    // A process or address-space limit refuses a thread: the ones started
    // and this one share the blocks, which each takes as it goes.
    try {
      aoThreads.emplace_back(Work, &aoOutcomes[n]);
    } catch (const std::system_error &) {
      break;
    } catch (const std::bad_alloc &) {
      break;
    }
  }
  Work(&aoOutcomes[0]);
  for (std::thread &oThread : aoThreads) oThread.join();

  SweepOutcome oFirst;
  for (const SweepOutcome &oOutcome : aoOutcomes) {
    if (oOutcome.pError && !oFirst.pError) oFirst.pError = oOutcome.pError;
    if (oOutcome.bFailed &&
        (!oFirst.bFailed || oOutcome.nDesign < oFirst.nDesign)) {
      const std::exception_ptr pError = oFirst.pError;
      oFirst = oOutcome;
      oFirst.pError = pError;
    }
  }
  return oFirst;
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
