// Kelvaron: calm-water resistance of a sailing yacht from one project file.
// One batch run: read, convert to metric, check the hull, compute and export
// the resistance table, back up and save the project, optimise Cp and LCB.
#include <kelvaron/clock.h>
#include <kelvaron/console-text.h>
#include <kelvaron/file-system.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/run.h>
#include <kelvaron/speed-table.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "run/run.h"

namespace {

const char *const pchUsage =
    "Usage: kelvaron [PROJECT-FILE]\n"
    "       kelvaron --strict [PROJECT-FILE]\n"
    "       kelvaron --check [PROJECT-FILE]\n"
    "       kelvaron --speeds LIST [PROJECT-FILE]\n"
    "       kelvaron -h | --help | --version\n"
    "\n"
    "Predicts the calm-water resistance of a sailing yacht described in\n"
    "PROJECT-FILE (default: Kelvaron.kvp) and searches the prismatic\n"
    "coefficient and LCB position of least resistance. Writes to the\n"
    "working directory:\n"
    "  drag.prn      resistance components at Froude 0.125 to 0.750\n"
    "  optimum.prn   total resistance over Cp 0.52-0.60 and LCB 0 to -6 %\n"
    "  Kelvaron.kvp  the project as read; the previous one goes to\n"
    "                Kelvaron.bak\n"
    "\n"
    "When standard error is a terminal, a run of a project that --check\n"
    "would flag ends with a line there that counts the problems.\n"
    "\n"
    "--strict, for scripts: when --check would flag the project, writes no\n"
    "file and nothing on standard output, lists the problems on standard\n"
    "error and ends with status 1; otherwise a normal run.\n"
    "\n"
    "--check reads the project as a run would and writes no file: every\n"
    "value with its unit, section and line, the hull's ratios against the\n"
    "regression's range, every problem with what to write instead, and the\n"
    "design's resistance against the optimum. Its exit status: 0 nothing is\n"
    "flagged, 1 something is, 255 the file cannot be read.\n"
    "\n"
    "--speeds prints, and writes no file, a comma-separated table of the\n"
    "resistance at each speed of LIST in knots: 7, 5,6,7 or 4:8:0.5\n"
    "(start:stop:step). A speed outside the model's range is left out with\n"
    "a line on standard error. Its exit status: 0 every row printed and\n"
    "nothing flagged, 1 the project has problems (as --check) or a speed\n"
    "was left out, 255 the list is unusable or the file cannot be read.\n"
    "\n"
    "Exit status: 0 the run completed and every output was written in full;\n"
    "2 it completed, but an output could not be written in full or the\n"
    "previous project could not be backed up (the old files are kept), or\n"
    "no total resistance on the grid is a number, so no optimum was found;\n"
    "255 the project file cannot be read or the hull lies outside the\n"
    "regression's range; 1 a fatal check failed (no BoatSpeed, for one), or\n"
    "--strict refused a project with problems.\n";

// kelvaron --check: the project as a run would read it, and what is wrong
// with it, as the model plans it; no file is written.
int nCheckProject(const std::string &sFile) {
  kelvaron::FileRead oProject;
  oProject.nStatus =
      kelvaron::WorkingFolder()->ReadFile(sFile, &oProject.sBytes, false);
  const kelvaron::CheckRun oRun = kelvaron::PlanCheck(oProject, sFile);
  std::fwrite(oRun.sOut.data(), 1, oRun.sOut.size(), stdout);
  return oRun.nStatus;
}

// kelvaron --speeds LIST: the resistance at each speed of LIST, as a table;
// no file is written.
int nSpeedTable(const char *pchList, const std::string &sFile) {
  kelvaron::FileRead oProject;
  oProject.nStatus =
      kelvaron::WorkingFolder()->ReadFile(sFile, &oProject.sBytes, false);
  const kelvaron::SpeedsRun oRun =
      kelvaron::PlanSpeeds(pchList, oProject, sFile);
  std::fwrite(oRun.sOut.data(), 1, oRun.sOut.size(), stdout);
  std::fflush(stdout);
  std::fwrite(oRun.sErr.data(), 1, oRun.sErr.size(), stderr);
  return oRun.nStatus;
}

// Words after the project file are ignored, except Kelvaron's own options:
// "kelvaron boat.kvp --strict" in a script must not be a normal run that
// writes every file. The line that says so, or empty.
std::string sOptionAfterFile(int argc, char *argv[], int nFile) {
  for (int n = nFile + 1; n < argc; ++n) {
    for (const char *pchOption :
         {"-h", "--help", "--version", "--strict", "--check", "--speeds"}) {
      if (std::strcmp(argv[n], pchOption) == 0) {
        return std::string("kelvaron: ") + pchOption +
               " after the project file '" +
               kelvaron::ConsoleText(argv[nFile]) +
               "': an option goes before the file; nothing was written.\n";
      }
    }
  }
  return "";
}

}  // namespace

int main(int argc, char *argv[]) {
  kelvaron::InstallSignalCleanup();
  // Help and version touch no file and print no banner.
  if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 ||
                   std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(pchUsage, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kelvaron %s\n", KELVARON_VERSION);
    return 0;
  }
  const bool bCheck = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const bool bSpeeds = argc > 1 && std::strcmp(argv[1], "--speeds") == 0;
  const bool bStrict = argc > 1 && std::strcmp(argv[1], "--strict") == 0;
  const std::string sMisplaced = sOptionAfterFile(argc, argv,
                                                  bSpeeds             ? 3
                                                  : bCheck || bStrict ? 2
                                                                      : 1);
  if (!sMisplaced.empty()) {
    std::fputs(sMisplaced.c_str(), stderr);
    return 255;
  }
  if (bCheck) {
    return nCheckProject(argc > 2 ? argv[2] : "Kelvaron.kvp");
  }
  if (bSpeeds) {
    if (argc < 3) {
      std::fputs(
          "kelvaron: --speeds needs a LIST of speeds in knots: 7, "
          "5,6,7 or 4:8:0.5.\n",
          stderr);
      return 255;
    }
    return nSpeedTable(argv[2], argc > 3 ? argv[3] : "Kelvaron.kvp");
  }
  std::vector<std::string> asArgs(argv + (bStrict ? 2 : 1), argv + argc);
  // Plain words for a person at a terminal: where the run stopped without
  // one, and how many problems --check would list; scripts see exactly
  // what they always saw.
  const bool bTerminal = isatty(STDERR_FILENO) != 0;
  kelvaron::StdConsole oConsole;
  std::string sHint;
  int nStatus =
      nRunBatch(asArgs, kelvaron::WorkingFolder(), &oConsole,
                kelvaron::CurrentDateText, &sHint, bStrict, bTerminal);
  if (!sHint.empty() && bTerminal) oConsole.Err(sHint);
  return nStatus;
}
