// The temporary files of a run ended by a signal: removed, then the run
// ends by that very signal so that its parent sees how it ended.
#include "system/temp-cleanup.h"

#include <errno.h>
#include <kelvaron/file-system.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace kelvaron {

namespace {

// The handler may use only what is safe in it: these preallocated places,
// lock-free atomics, unlink, sigaction and raise.
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler reads the places' states");
enum { nFree, nFilling, nMarked };
struct MarkedTemp {
  std::atomic<int> nState{nFree};
  char szName[PATH_MAX];
};
// ReplaceFile holds one temporary file at a time; a few more places for
// several file systems in one process.
MarkedTemp aoMarked[8];

const int anEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void EndingSignals(sigset_t *pSet) {
  sigemptyset(pSet);
  for (int nSignal : anEndingSignals) sigaddset(pSet, nSignal);
}

void RemoveTempsAndEnd(int nSignal) {
  for (MarkedTemp &oMarked : aoMarked) {
    if (oMarked.nState.load(std::memory_order_acquire) == nMarked) {
      ::unlink(oMarked.szName);
    }
  }
  // Ended by the signal itself: raised again with its default action, it is
  // delivered as the handler returns.
  struct sigaction oDefault;
  std::memset(&oDefault, 0, sizeof oDefault);
  oDefault.sa_handler = SIG_DFL;
  sigemptyset(&oDefault.sa_mask);
  ::sigaction(nSignal, &oDefault, nullptr);
  ::raise(nSignal);
}

void Mark(const char *pchTemp) {
  const std::size_t nLength = std::strlen(pchTemp);
  if (nLength >= PATH_MAX) return;
  for (MarkedTemp &oMarked : aoMarked) {
    int nExpected = nFree;
    if (oMarked.nState.compare_exchange_strong(nExpected, nFilling)) {
      std::memcpy(oMarked.szName, pchTemp, nLength + 1);
      oMarked.nState.store(nMarked, std::memory_order_release);
      return;
    }
  }
}

}  // namespace

int OpenMarkedTemp(const char *pchTemp, int nFlags, mode_t nMode) {
  sigset_t oEnding;
  sigset_t oBefore;
  EndingSignals(&oEnding);
  ::pthread_sigmask(SIG_BLOCK, &oEnding, &oBefore);
  int nHandle;
  do {
    nHandle = ::open(pchTemp, nFlags, nMode);
  } while (nHandle < 0 && errno == EINTR);
  const int nError = errno;
  if (nHandle >= 0) Mark(pchTemp);
  ::pthread_sigmask(SIG_SETMASK, &oBefore, nullptr);
  errno = nError;
  return nHandle;
}

void UnmarkTemp(const char *pchTemp) {
  for (MarkedTemp &oMarked : aoMarked) {
    if (oMarked.nState.load(std::memory_order_acquire) == nMarked &&
        std::strcmp(oMarked.szName, pchTemp) == 0) {
      oMarked.nState.store(nFree, std::memory_order_release);
      return;
    }
  }
}

void InstallSignalCleanup() {
  struct sigaction oCleanup;
  std::memset(&oCleanup, 0, sizeof oCleanup);
  oCleanup.sa_handler = RemoveTempsAndEnd;
  // One ending signal at a time: a second waits until the first has
  // removed the files and ended the run.
  EndingSignals(&oCleanup.sa_mask);
  for (int nSignal : anEndingSignals) {
    struct sigaction oOld;
    // A signal the parent ignores (nohup, a background job) stays ignored.
    if (::sigaction(nSignal, nullptr, &oOld) == 0 &&
        oOld.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(nSignal, &oCleanup, nullptr);
  }
  // A file-size limit is a short write, reported as such, not the end of
  // the run.
  struct sigaction oIgnore;
  std::memset(&oIgnore, 0, sizeof oIgnore);
  oIgnore.sa_handler = SIG_IGN;
  sigemptyset(&oIgnore.sa_mask);
  ::sigaction(SIGXFSZ, &oIgnore, nullptr);
}

}  // namespace kelvaron
