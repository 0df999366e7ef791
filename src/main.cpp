// Kelvaron: calm-water resistance of a sailing yacht from one project file.
// One batch run: read, convert to metric, check the hull, compute and export
// the resistance table, back up and save the project, optimise Cp and LCB.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file-system.h"
#include "run.h"
#include "save-prj.h"

namespace {

const char *const pchUsage =
    "Usage: kelvaron [PROJECT-FILE]\n"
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
    "Exit status: 0 the run completed and every output was written in full;\n"
    "2 it completed, but an output could not be written in full or the\n"
    "previous project could not be backed up (the old files are kept); 255\n"
    "the project file cannot be read or the hull lies outside the\n"
    "regression's range; 1 a fatal check failed (no BoatSpeed, for one).\n";

}  // namespace

int main(int argc, char *argv[]) {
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
  std::vector<std::string> asArgs(argv + 1, argv + argc);
  RealFileSystem oFiles;
  StdConsole oConsole;
  return RunKelvaron(asArgs, &oFiles, &oConsole, CurrentDateText);
}
