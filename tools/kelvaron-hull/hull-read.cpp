// A hull file from its name to its triangles: read whole under the size
// rule, then by the plain reader (STL, OBJ) or by the libraries' reader in
// a process of its own (PLY, IGES, STEP), whose end, however it comes, is
// a message here.
#include <fcntl.h>
#include <kelvaron/mesh-read.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "hull-file.h"
#include "hull-reader-path.h"
#include "hull-wire.h"

// Control runs from ReadHullBytes, which loads the file under a memory limit, to ReadHullFile,
// which parses STL and OBJ from those bytes and hands the other formats to bReadApart by name.
// bReadApart turns the options into an argument list, bRunReader spawns the reader and collects
// its standard output against a deadline, and DecodeReading turns that output into a HullReading.
// ReadHullFile then computes whatever values or stability curve the reading did not bring.
// Failures come back as false with a message for the user.
extern char **environ;

namespace kelvaron {
namespace {

// Monotonic time in seconds: only differences between two calls mean anything, and a change of the
// system's date does not move a deadline.
double dNow() {
  timespec o;
  ::clock_gettime(CLOCK_MONOTONIC, &o);
  return static_cast<double>(o.tv_sec) + 1e-9 * static_cast<double>(o.tv_nsec);
}

// The shift drops the remainder, so 1,572,864 bytes print as "1 MiB".
std::string sMiB(std::uint64_t n) { return std::to_string(n >> 20) + " MiB"; }

// The phrases complete the sentence "its reader ended by ...".
const char *pchSignalName(int nSignal) {
  switch (nSignal) {
    case SIGSEGV:
      return "a segmentation fault";
    case SIGABRT:
      return "an abort";
    case SIGBUS:
      return "a bus error";
    case SIGFPE:
      return "an arithmetic fault";
    case SIGILL:
      return "an illegal instruction";
    case SIGXCPU:
      return "its processor time running out";
    case SIGKILL:
      return "a kill (memory exhausted?)";
    default:
      return "a signal";
  }
}

// The reader's child ended: its status, killed by the clock when it
// outlived dDeadline.
int nWaitFor(pid_t nChild, double dDeadline, bool *pbKilled) {
  // waitpid is polled without blocking, every 2 ms, so that the deadline can be checked between
  // calls. After the kill the loop goes on until the child is reaped, which leaves no zombie.
  // *pbKilled must come in false, or the kill is never sent; -1 means that the child could not be
  // waited for.
  int nStatus = 0;
  for (;;) {
    const pid_t n = ::waitpid(nChild, &nStatus, WNOHANG);
    if (n == nChild) return nStatus;
    if (n < 0 && errno != EINTR) return -1;
    if (dNow() > dDeadline && !*pbKilled) {
      ::kill(nChild, SIGKILL);
      *pbKilled = true;
    }
    ::usleep(2000);
  }
}

// Runs the reader on asArg; its output into *psOut. false and why when it
// could not be started, crashed, ran out of time or memory, or said less
// than a whole reading.
bool bRunReader(const std::vector<std::string> &asArg, double dSeconds,
                std::string *psOut, std::string *psWhy) {
  // The pointers borrow the strings of asArg, which must stay unchanged until the spawn; the
  // closing null ends the list as argv requires.
  std::vector<char *> apch;
  for (const std::string &s : asArg)
    apch.push_back(const_cast<char *>(s.c_str()));
  apch.push_back(nullptr);
  int anPipe[2];
  // With O_CLOEXEC the child loses both original pipe ends at exec and keeps only the copy made on
  // descriptor 1. The parent closes its own write end after the spawn, since otherwise the read
  // would never see the end of the output.
  if (::pipe2(anPipe, O_CLOEXEC) != 0) {
    *psWhy = "no pipe to its reader";
    return false;
  }
  // posix_spawn, not fork: safe in a process with threads (an interpreter).
  posix_spawn_file_actions_t oActions;
  posix_spawn_file_actions_init(&oActions);
  posix_spawn_file_actions_addopen(&oActions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&oActions, anPipe[1], 1);
  posix_spawn_file_actions_addopen(&oActions, 2, "/dev/null", O_WRONLY, 0);
  pid_t nChild = 0;
  const int nSpawn =
      ::posix_spawn(&nChild, apch[0], &oActions, nullptr, apch.data(), environ);
  posix_spawn_file_actions_destroy(&oActions);
  ::close(anPipe[1]);
  if (nSpawn != 0) {
    ::close(anPipe[0]);
    *psWhy = "its reader " + asArg[0] + " cannot be run";
    return false;
  }
  const double dDeadline = dNow() + dSeconds;
  bool bKilled = false, bEnded = false;
  int nStatus = 0;
  char ach[65536];
  for (;;) {
    const double dLeft = dDeadline - dNow();
    // Leaving here does not kill the child; nWaitFor below finds the deadline passed and does.
    if (dLeft <= 0.0) break;
    // Short waits, the reader's end watched between them: a process forked
    // meanwhile by another thread may hold the pipe open after the reader
    // is gone.
    pollfd oPoll{anPipe[0], POLLIN, 0};
    // Waits 50 ms at a time, but 1 ms once less than 50 ms are left, so the deadline is overrun by
    // little.
    const int nPoll = ::poll(&oPoll, 1, dLeft < 0.05 ? 1 : 50);
    if (nPoll < 0 && errno == EINTR) continue;
    if (nPoll > 0) {
      const ssize_t nRead = ::read(anPipe[0], ach, sizeof ach);
      if (nRead < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (nRead <= 0) break;
      psOut->append(ach, static_cast<std::size_t>(nRead));
      continue;
    }
    // The end noted in one round counts only after a later poll finds the pipe empty, so output
    // written just before the exit is still collected.
    if (bEnded) break;  // gone, and all it wrote read
    bEnded = ::waitpid(nChild, &nStatus, WNOHANG) == nChild;
  }
  ::close(anPipe[0]);
  // The output can end before the process does, so the child gets what is left of its time. A
  // child already reaped in the loop must not be waited for again: its status would be lost.
  if (!bEnded) nStatus = nWaitFor(nChild, dDeadline, &bKilled);
  char achLimit[32];
  std::snprintf(achLimit, sizeof achLimit, "%g s", dSeconds);
  // Asked before the signal, because the deadline's own SIGKILL would otherwise be reported as
  // exhausted memory.
  if (bKilled) {
    *psWhy = std::string("its reader took longer than ") + achLimit;
    return false;
  }
  if (nStatus != -1 && WIFSIGNALED(nStatus)) {
    *psWhy =
        std::string("its reader ended by ") + pchSignalName(WTERMSIG(nStatus));
    return false;
  }
  if (nStatus == -1 || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
    *psWhy = "its reader failed";
    return false;
  }
  return true;
}

// The libraries' reading of the file, in the reader's process.
std::string sExact(double d) {
  // Seventeen significant digits bring a double back unchanged from its text: 0.1 is passed as
  // 0.10000000000000001.
  char ach[40];
  std::snprintf(ach, sizeof ach, "%.17g", d);
  return ach;
}

bool bReadApart(const std::string &sName, HullFormat nFormat,
                const HullFrame &oFrame, const HullFloat &oFloat,
                const HullReadLimits &oLimits,
                const StabilityOptions *pCurveOptions, HullReading *pReading,
                std::string *psMessage) {
  const std::string achValue = sExact(oFloat.dValue);
  // The arguments are known by position alone, with the enums as their integer values, so their
  // order and numbering must match what the reader program expects.
  std::vector<std::string> asArg = {
      HullReaderProgram(),
      std::to_string(static_cast<int>(nFormat)),
      sName,
      std::to_string(static_cast<int>(oFrame.nUnits)),
      std::to_string(static_cast<int>(oFrame.nForward)),
      std::to_string(static_cast<int>(oFrame.nUp)),
      oFrame.bHalf ? "1" : "0",
      std::to_string(static_cast<int>(oFloat.nBy)),
      achValue};
  // A mesh's curve is computed here, on the triangles read.
  if (pCurveOptions != nullptr && nFormat != HullFormat::kPly) {
    const StabilityOptions &o = *pCurveOptions;
    std::string sHeels;
    // The angles travel as one argument: 0, 10 and 20 become "0,10,20".
    for (double d : o.adHeel) sHeels += (sHeels.empty() ? "" : ",") + sExact(d);
    asArg.insert(asArg.end(),
                 {sExact(o.dVcg), o.bLcgGiven ? "1" : "0", sExact(o.dLcg),
                  sExact(o.dWaterDensity), sHeels});
  }
  std::string sOut, sWhy;
  const bool bRan = bRunReader(asArg, oLimits.dSeconds, &sOut, &sWhy);
  // Exit code 0 is not enough: output that does not decode sets sWhy, and that alone fails the
  // reading below.
  if (bRan && !DecodeReading(sOut, pReading))
    sWhy = "its reader said too little";
  if (!bRan || !sWhy.empty()) {
    *psMessage = std::string("not a readable ") + pchFormatName(nFormat) +
                 " file (" + sWhy + ")";
    return false;
  }
  return true;
}

}  // namespace

std::uint64_t nLargestHullFile() {
  const long nPages = ::sysconf(_SC_PHYS_PAGES);
  const long nPage = ::sysconf(_SC_PAGESIZE);
  // When the system does not tell its memory, the limit is 1 GiB.
  if (nPages <= 0 || nPage <= 0) return std::uint64_t{1} << 30;
  // A machine with 16 GiB takes files up to 2 GiB.
  return static_cast<std::uint64_t>(nPages) *
         static_cast<std::uint64_t>(nPage) / 8;
}

bool ReadHullBytes(const std::string &sName, std::string *psBytes,
                   std::string *psMessage) {
  psBytes->clear();
  // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever.
  const int nFile = ::open(sName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (nFile < 0) {
    *psMessage = "cannot read '" + sName + "'";
    return false;
  }
  struct stat oStat;
  const std::uint64_t nLargest = nLargestHullFile();
  // The status comes from the open descriptor, not the name, so the checks apply to the very file
  // that is read even if the name is replaced meanwhile.
  bool bOk = ::fstat(nFile, &oStat) == 0;
  if (bOk && !S_ISREG(oStat.st_mode)) {
    *psMessage = "cannot read '" + sName + "': " +
                 (S_ISDIR(oStat.st_mode) ? "a folder" : "not a regular file");
    bOk = false;
  } else if (bOk && static_cast<std::uint64_t>(oStat.st_size) > nLargest) {
    *psMessage = "cannot read '" + sName + "': it is " +
                 sMiB(static_cast<std::uint64_t>(oStat.st_size)) +
                 ", more than a hull file may be on this machine (" +
                 sMiB(nLargest) + ", an eighth of its memory)";
    bOk = false;
  } else if (!bOk) {
    *psMessage = "cannot read '" + sName + "'";
  }
  try {
    // Reserving may throw bad_alloc, which the handler below turns into a message so that the
    // descriptor is still closed.
    if (bOk) psBytes->reserve(static_cast<std::size_t>(oStat.st_size));
    char ach[65536];
    while (bOk) {
      const ssize_t n = ::read(nFile, ach, sizeof ach);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) *psMessage = "cannot read '" + sName + "'";
        // Only a read of zero bytes, the end of the file, counts as success.
        bOk = n == 0;
        break;
      }
      psBytes->append(ach, static_cast<std::size_t>(n));
      // A file that grows while it is read is held to the same rule.
      if (psBytes->size() > nLargest) {
        *psMessage = "cannot read '" + sName + "': it grew past " +
                     sMiB(nLargest) + " while read";
        bOk = false;
      }
    }
  } catch (const std::bad_alloc &) {
    *psMessage = "cannot read '" + sName + "': the memory is too short for " +
                 sMiB(static_cast<std::uint64_t>(oStat.st_size));
    bOk = false;
  }
  ::close(nFile);
  // A failed read hands back no partial contents.
  if (!bOk) *psBytes = std::string();
  return bOk;
}

bool ReadHullFile(const std::string &sName, const std::string &sBytes,
                  HullFormat nFormat, HullFrame *pFrame,
                  const HullFloat &oFloat, HullMesh *pMesh, Hydrostatics *pHull,
                  std::string *psNote, std::string *psMessage,
                  const HullReadLimits &oLimits,
                  const StabilityOptions *pCurveOptions,
                  StabilityCurve *pCurve) {
  // A reference, not a copy: the units set from the reading further down are the ones
  // ComputeHydrostatics sees through it.
  const HullFrame &oFrame = *pFrame;
  if (nFormat == HullFormat::kStl || nFormat == HullFormat::kObj) {
    if (!ReadPlainMesh(sBytes, nFormat, pMesh, psMessage)) return false;
    *pHull = ComputeHydrostatics(*pMesh, oFrame, oFloat);
    if (pCurveOptions != nullptr && pCurve != nullptr) {
      *pCurve = ComputeStability(*pMesh, oFrame, oFloat, *pCurveOptions);
    }
    return true;
  }
  if (nFormat != HullFormat::kPly && nFormat != HullFormat::kIges &&
      nFormat != HullFormat::kStep) {
    *psMessage = "not a hull format (STL, OBJ, PLY, IGES, STEP)";
    return false;
  }
  HullReading oReading;
  if (!bReadApart(sName, nFormat, oFrame, oFloat, oLimits,
                  pCurve != nullptr ? pCurveOptions : nullptr, &oReading,
                  psMessage)) {
    return false;
  }
  // The process ran and its answer decoded, yet the reader itself may have refused the file; its
  // own message is passed on.
  if (!oReading.bRead) {
    *psMessage = oReading.sMessage;
    return false;
  }
  // The units must be in the frame before any values are computed from it. For PLY they are not
  // marked as declared by the file.
  pFrame->nUnits = static_cast<HullUnits>(oReading.nUnits);
  pFrame->bDeclaredUnits = nFormat != HullFormat::kPly;
  *pMesh = std::move(oReading.oMesh);
  *psNote = oReading.sNote;
  *pHull = oReading.bHasValues ? oReading.oHull
                               : ComputeHydrostatics(*pMesh, oFrame, oFloat);
  // A PLY reading was asked for no curve, so its curve is computed here from the triangles.
  if (pCurveOptions != nullptr && pCurve != nullptr) {
    *pCurve = oReading.bHasCurve
                  ? std::move(oReading.oCurve)
                  : ComputeStability(*pMesh, *pFrame, oFloat, *pCurveOptions);
  }
  return true;
}

}  // namespace kelvaron
