// The threads of a sweep: blocks of design indices handed out to workers,
// each worker with its own copy of what it changes, the first failed check
// found whatever the number of threads.
#ifndef KELVARON_PYTHON_SWEEP_THREADS_H_
#define KELVARON_PYTHON_SWEEP_THREADS_H_

#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "sweep.h"

namespace kelvaron_python {

// A counter on a cache line of its own: every block's fetch_add writes the
// next block's index, while every design reads the stop index; on one line
// each write would take the line from all the threads reading it.
inline constexpr std::size_t nCacheLine = 64;
struct alignas(nCacheLine) SharedIndex {
  std::atomic<std::size_t> n;
};

// Lowers *pnStop to nDesign, if that is lower.
inline void LowerTo(std::atomic<std::size_t> *pnStop, std::size_t nDesign) {
  std::size_t nNow = pnStop->load();
  while (nDesign < nNow && !pnStop->compare_exchange_weak(nNow, nDesign)) {
  }
}

// Designs 0 .. nDesigns - 1 of a block whose first is design nFirst of the
// sweep, nBlock at a time per worker. fnWorker() makes a worker for each
// thread, an object with Evaluate(n), which computes design n (of the
// block) and may throw CheckFailure, and Failed(n), which marks design n
// as one whose check failed. With bStopAtFailure the designs after the
// first failed one may be left unevaluated; the failed design's index
// counts from the sweep's first design. Takes the calling thread and up to
// nThreads - 1 more: a thread that cannot be started leaves the work to
// the others.
template <class NewWorker>
SweepOutcome RunDesigns(std::size_t nFirst, std::size_t nDesigns,
                        std::size_t nBlock, int nThreads, bool bStopAtFailure,
                        const NewWorker &fnWorker) {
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

  auto Work = [&](SweepOutcome *pOutcome) {
    try {
      auto oWorker = fnWorker();
      for (;;) {
        const std::size_t nStart = oNext.n.fetch_add(nBlock);
        if (nStart >= oStop.n.load()) return;
        const std::size_t nEnd = std::min(nStart + nBlock, nDesigns);
        for (std::size_t n = nStart; n < nEnd; ++n) {
          if (n >= oStop.n.load(std::memory_order_relaxed)) return;
          try {
            oWorker.Evaluate(n);
          } catch (const kelvaron::CheckFailure &oFailure) {
            oWorker.Failed(n);
            // A worker's blocks come in rising order: its first is its
            // least.
            if (!pOutcome->bFailed) {
              pOutcome->bFailed = true;
              pOutcome->nDesign = nFirst + n;
              pOutcome->pchExpression = oFailure.pchExpression;
              pOutcome->pchModule = oFailure.pchModule;
              pOutcome->nLine = oFailure.nLine;
            }
            if (bStopAtFailure) LowerTo(&oStop.n, n);
          }
        }
      }
    } catch (...) {
      pOutcome->pError = std::current_exception();
      oStop.n.store(0);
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

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_SWEEP_THREADS_H_
