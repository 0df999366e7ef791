// Kelvaron: calm-water resistance of a sailing yacht from one project file.
// One batch run: read, convert to metric, check the hull, compute and export
// the resistance table, back up and save the project, optimise Cp and LCB.
#include <kelvaron/clock.h>
#include <kelvaron/console-text.h>
#include <kelvaron/file-system.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/run.h>
#include <kelvaron/speed-table.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "run/run.h"

namespace {

// Picks a mode from the first word of the command line and turns its outcome into the exit status.
// Help, version, polar, check and speed table each return from main on their own; what remains is
// the batch run, plain or strict. The reporting modes share one shape: read the input into
// records, let a Plan function work out the text and the status, then print the one and return the
// other. The order of the tests in main matters, because --polar and --check with --sails take
// words that the general test for misplaced options would refuse.
const char *const pchUsage =
    "Usage: kelvaron [PROJECT-FILE]\n"
    "       kelvaron --strict [PROJECT-FILE]\n"
    "       kelvaron --check [PROJECT-FILE]\n"
    "       kelvaron --speeds LIST [PROJECT-FILE]\n"
    "       kelvaron --polar SAILPLAN [--tws LIST] [--twa LIST] "
    "[--extrapolate]\n"
    "                [--polar-format csv|orc] [--sail-coefficients FILE]\n"
    "                [PROJECT-FILE]\n"
    "       kelvaron --check PROJECT-FILE --sails SAILPLAN\n"
    "                [--sail-coefficients FILE]\n"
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
    "--polar prints, and writes no file, a comma-separated speed polar from\n"
    "the resistance and the sail plan SAILPLAN (rig, appendages, weights,\n"
    "GZ curve): boat speed, VMG, heel, leeway, flat and reef at each true\n"
    "wind speed of --tws (knots at 10 m; default 6,8,10,12,14,16,20) and\n"
    "angle of --twa (degrees; default 52,60,75,90,110,120,135,150), with the\n"
    "beat and run optima. A hull outside the regression's range is refused\n"
    "unless --extrapolate. Its exit status: 0 every point solved and nothing\n"
    "flagged, 1 a point has no equilibrium or the project has problems, 255\n"
    "a list is unusable, a file cannot be read, the sail plan has problems\n"
    "or the hull check refuses the project. --check PROJECT-FILE --sails\n"
    "SAILPLAN adds the sail plan's problems and assumptions to --check.\n"
    "\n"
    "--polar-format orc writes the polar as routing software reads it:\n"
    "semicolon-separated, the line twa/tws;6;8;... (wind speeds, knots),\n"
    "the lines Beat angle and Beat VMG, a line per true wind angle with the\n"
    "boat speeds in knots, then Run angle and Run VMG (to leeward, positive);\n"
    "a point without an equilibrium is 0, which standard error says. The\n"
    "default, csv, is the comma-separated table.\n"
    "\n"
    "--sail-coefficients FILE takes the sails' lift and drag coefficients\n"
    "from FILE in place of the 1980 Hazen set: sections [MAIN], [JIB] and\n"
    "[SPINNAKER], each with Angles= (degrees, rising from 0 to 180), Lift=\n"
    "and Drag= (one value per angle, separated by commas), linear between\n"
    "the angles; examples/hazen.coefficients holds the Hazen set itself.\n"
    "Its problems stop the polar (status 255); --check PROJECT-FILE --sails\n"
    "SAILPLAN --sail-coefficients FILE lists them by line.\n"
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
  // A failed read does not end the function here. Its status travels with the bytes into
  // PlanCheck, which supplies both the text and the exit status for that case too.
  kelvaron::FileRead oProject;
  oProject.nStatus =
      kelvaron::WorkingFolder()->ReadFile(sFile, &oProject.sBytes, false);
  const kelvaron::CheckRun oRun = kelvaron::PlanCheck(oProject, sFile);
  // Written by length, so the text goes out whole even if it contains a zero byte.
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
  // Standard output may be buffered while standard error is not. Without the flush, the messages
  // could appear ahead of the table when both go to the same terminal or file.
  std::fflush(stdout);
  std::fwrite(oRun.sErr.data(), 1, oRun.sErr.size(), stderr);
  return oRun.nStatus;
}

// Binds the reader to the working folder, so that nCheckSails can name its files and nothing more.
kelvaron::FileRead ReadWhole(const std::string &sFile) {
  return kelvaron::ReadWhole(kelvaron::WorkingFolder(), sFile);
}

// kelvaron --check PROJECT --sails FILE [--sail-coefficients FILE]; an
// empty sCoefficients for none.
int nCheckSails(const std::string &sProject, const std::string &sSails,
                const std::string &sCoefficients) {
  // With an empty name nothing is read and the call below gets a null pointer. PlanSailsCheck can
  // thus tell "no coefficient file asked for" from "a file that could not be read", which arrives
  // as a record with its status.
  const kelvaron::FileRead oCoefficients =
      sCoefficients.empty() ? kelvaron::FileRead{} : ReadWhole(sCoefficients);
  // C++ leaves the order of argument evaluation open, so the project and the sail plan may be read
  // in either order; neither read may come to depend on the other.
  const kelvaron::SailsCheckRun oRun = kelvaron::PlanSailsCheck(
      ReadWhole(sProject), sProject, ReadWhole(sSails), sSails,
      sCoefficients.empty() ? nullptr : &oCoefficients, sCoefficients);
  std::fwrite(oRun.sOut.data(), 1, oRun.sOut.size(), stdout);
  return oRun.nStatus;
}

// kelvaron --polar SAILPLAN [--tws LIST] [--twa LIST] [--extrapolate]
// [PROJECT]: the words after --polar.
int nPolar(int argc, char *argv[]) {
  // argv[0] is the program and argv[1] is --polar, so the sail plan is argv[2] and an argc below 3
  // means that it is missing.
  if (argc < 3) {
    std::fputs("kelvaron: --polar needs a SAILPLAN file.\n", stderr);
    return 255;
  }
  kelvaron::PolarRequest oRequest;
  oRequest.sSailsFile = argv[2];
  // Stands unless a word is left over after the options.
  oRequest.sProjectFile = "Kelvaron.kvp";
  // n is the word under examination. An option with a value moves n onto that value, and the
  // loop's own step then moves past it. For "--polar plan --tws 6,8 boat.kvp" n starts at 3, takes
  // the list at 4, stops at 5 with the project file, and ends at 6, which is argc.
  int n = 3;
  for (; n < argc; ++n) {
    const bool bTws = std::strcmp(argv[n], "--tws") == 0;
    const bool bTwa = std::strcmp(argv[n], "--twa") == 0;
    if (bTws || bTwa) {
      if (n + 1 >= argc) {
        std::fprintf(stderr, "kelvaron: %s needs a LIST.\n", argv[n]);
        return 255;
      }
      (bTws ? oRequest.sTws : oRequest.sTwa) = argv[++n];
      // An empty word counts as a missing list. By now n stands on the value, so the option's name
      // for the message is one word back. A repeated option replaces the earlier list.
      if ((bTws ? oRequest.sTws : oRequest.sTwa).empty()) {
        std::fprintf(stderr, "kelvaron: %s needs a LIST.\n", argv[n - 1]);
        return 255;
      }
    } else if (std::strcmp(argv[n], "--extrapolate") == 0) {
      oRequest.bExtrapolate = true;
    } else if (std::strcmp(argv[n], "--polar-format") == 0 ||
               std::strcmp(argv[n], "--sail-coefficients") == 0) {
      const bool bFormat = std::strcmp(argv[n], "--polar-format") == 0;
      // The count has to be tested first: argv[argc] is a null pointer, and looking at its first
      // character would be undefined. n has not moved yet, so argv[n] still names the option in
      // the message.
      if (n + 1 >= argc || argv[n + 1][0] == '\0') {
        std::fprintf(stderr, "kelvaron: %s needs a%s.\n", argv[n],
                     bFormat ? " FORMAT, csv or orc" : " FILE");
        return 255;
      }
      ++n;
      if (bFormat) {
        oRequest.sFormat = argv[n];
      } else {
        // The flag records that a coefficient file was asked for, apart from the name itself.
        oRequest.bCoefficients = true;
        oRequest.sCoefficientsFile = argv[n];
      }
    } else {
      // The first word that is none of these options ends the scan and is taken as the project
      // file, whatever it looks like.
      break;
    }
  }
  // Stepping past the project file lets the next test see whether another word follows it.
  if (n < argc) oRequest.sProjectFile = argv[n++];
  if (n < argc) {
    std::fprintf(stderr,
                 "kelvaron: --polar: '%s' after the project file: options go "
                 "before it.\n",
                 kelvaron::ConsoleText(argv[n]).c_str());
    return 255;
  }
  // The file names must be final before this call, and the reading must precede PlanPolar, which
  // is given the request alone and no folder to read from.
  kelvaron::ReadPolarFiles(kelvaron::WorkingFolder(), &oRequest);
  const kelvaron::PolarRun oRun = kelvaron::PlanPolar(oRequest);
  std::fwrite(oRun.sOut.data(), 1, oRun.sOut.size(), stdout);
  std::fflush(stdout);
  std::fwrite(oRun.sErr.data(), 1, oRun.sErr.size(), stderr);
  return oRun.nStatus;
}

// Words after the project file are ignored, except Kelvaron's own options:
// "kelvaron boat.kvp --strict" in a script must not be a normal run that
// writes every file. The line that says so, or empty.
// Every option of the command line, each named once for the rule that
// they go before the project file.
constexpr const char *apchOptions[] = {"-h",
                                       "--help",
                                       "--version",
                                       "--strict",
                                       "--check",
                                       "--speeds",
                                       "--polar",
                                       "--sails",
                                       "--tws",
                                       "--twa",
                                       "--extrapolate",
                                       "--polar-format",
                                       "--sail-coefficients"};

// nFile is the index where the project file stands in the current mode, and the scan begins one
// word later. Whole words are compared, so "--strict" matches and "--strictly" does not. For
// "kelvaron boat.kvp --strict" nFile is 1 and the word at 2 matches. nFile may lie beyond the last
// word: the loop then does not run, and argv[nFile] is read only after a match, when it is sure to
// exist.
std::string sOptionAfterFile(int argc, char *argv[], int nFile) {
  for (int n = nFile + 1; n < argc; ++n) {
    for (const char *pchOption : apchOptions) {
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
  // Comes before the choice of mode, so that it is in place before the first file is touched.
  kelvaron::InstallSignalCleanup();
  // Help and version touch no file and print no banner.
  if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 ||
                   std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(pchUsage, stdout);
    return 0;
  }
  // Each look at argv[1] is guarded by argc, since argv[1] is a null pointer when no word was
  // given and strcmp may not be handed one.
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kelvaron %s\n", KELVARON_VERSION);
    return 0;
  }
  // Has to come before the misplaced-option test. That test would take nFile as 1 here and refuse
  // "--polar plan --tws 6" at the word --tws, which nPolar accepts.
  if (argc > 1 && std::strcmp(argv[1], "--polar") == 0) {
    return nPolar(argc, argv);
  }
  const bool bCheck = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  // This form is known by --sails standing right after the project file. It is also settled before
  // the misplaced-option test, which would otherwise report --sails as an option after the file.
  if (bCheck && argc > 3 && std::strcmp(argv[3], "--sails") == 0) {
    // The full form has exactly seven words, the program's name included, and the form without
    // coefficients has five; six or eight are refused. An empty FILE is refused as well, because
    // nCheckSails reads an empty name as no coefficient file.
    const bool bCoefficients =
        argc == 7 && std::strcmp(argv[5], "--sail-coefficients") == 0 &&
        argv[6][0] != '\0';
    if (argc != 5 && !bCoefficients) {
      std::fputs(
          "kelvaron: --check PROJECT-FILE --sails needs one SAILPLAN file, "
          "then at most --sail-coefficients FILE.\n",
          stderr);
      return 255;
    }
    return nCheckSails(argv[2], argv[4], bCoefficients ? argv[6] : "");
  }
  const bool bSpeeds = argc > 1 && std::strcmp(argv[1], "--speeds") == 0;
  const bool bStrict = argc > 1 && std::strcmp(argv[1], "--strict") == 0;
  // The project file is word 3 after --speeds and its list, word 2 after --check or --strict, and
  // word 1 in a plain run. The test runs before these modes read or write a file, which is what
  // lets the message say that nothing was written.
  const std::string sMisplaced = sOptionAfterFile(argc, argv,
                                                  bSpeeds             ? 3
                                                  : bCheck || bStrict ? 2
                                                                      : 1);
  if (!sMisplaced.empty()) {
    std::fputs(sMisplaced.c_str(), stderr);
    return 255;
  }
  if (bCheck) {
    // The default has to stay the same as the batch run's, or --check would describe a different
    // project from the one a plain run reads.
    return nCheckProject(argc > 2 ? argv[2] : "Kelvaron.kvp");
  }
  if (bSpeeds) {
    // Without this test a missing list would pass a null pointer on as pchList.
    if (argc < 3) {
      std::fputs(
          "kelvaron: --speeds needs a LIST of speeds in knots: 7, "
          "5,6,7 or 4:8:0.5.\n",
          stderr);
      return 255;
    }
    return nSpeedTable(argv[2], argc > 3 ? argv[3] : "Kelvaron.kvp");
  }
  // Drops the program's name and, in a strict run, the option, so that the project file comes
  // first: "kelvaron --strict boat.kvp" leaves just "boat.kvp". With no file named the vector is
  // empty.
  std::vector<std::string> asArgs(argv + (bStrict ? 2 : 1), argv + argc);
  // Plain words for a person at a terminal: where the run stopped without
  // one, and how many problems --check would list; scripts see exactly
  // what they always saw.
  const bool bTerminal = isatty(STDERR_FILENO) != 0;
  kelvaron::StdConsole oConsole;
  std::string sHint;
  // Strictness goes in as a flag because its word is no longer in asArgs. The date is handed over
  // as a function, not as a finished text.
  int nStatus =
      nRunBatch(asArgs, kelvaron::WorkingFolder(), &oConsole,
                kelvaron::CurrentDateText, &sHint, bStrict, bTerminal);
  // Printing the hint leaves the exit status as nRunBatch returned it.
  if (!sHint.empty() && bTerminal) oConsole.Err(sHint);
  return nStatus;
}
