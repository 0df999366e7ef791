// kelvaron-plot: pictures of a run's results. Run in the folder of a run, it
// reads "drag.prn" and "optimum.prn" (and the saved "Kelvaron.kvp" for the
// design: its name, its own Cp and LCB, through the model its resistance at
// any speed, its Froude number and its displacement for the residuary
// resistance's measured error) and writes "drag.svg" and "optimum.svg".
// Given several run folders it draws their totals on one picture and prints
// their figures side by side. With --polar it draws a sail plan's speed
// polar (polar-command.cpp).
#include <kelvaron/file-system.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/result-files.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compare.h"
#include "polar-command.h"
#include "prn-read.h"
#include "svg-plot.h"

namespace {

const char *const pchUsage =
    "Usage: kelvaron-plot [--full] [FOLDER]\n"
    "       kelvaron-plot [--full] [--at KNOTS,KNOTS] [-o FILE] FOLDER "
    "FOLDER...\n"
    "       kelvaron-plot --polar SAILPLAN [--tws LIST] [--twa LIST]\n"
    "                     [--extrapolate] [--sail-coefficients FILE] [-o "
    "FILE]\n"
    "                     [--narrow] [PROJECT-FILE]\n"
    "       kelvaron-plot -h | --help | --version\n"
    "\n"
    "Draws the results of a Kelvaron run in FOLDER (default: the working\n"
    "directory) as SVG pictures:\n"
    "  drag.svg     the resistance components stacked against boat speed,\n"
    "               with the total and the effective power, the Froude\n"
    "               numbers above 0.45 shaded and hatched, where the tank has\n"
    "               no measured data (from drag.prn)\n"
    "  optimum.svg  the total resistance over prismatic coefficient and LCB,\n"
    "               with the lowest point and the design (from optimum.prn\n"
    "               and Kelvaron.kvp)\n"
    "With Kelvaron.kvp the curves are the model's, continuous between the\n"
    "table's rows (drawn as dots), the design is marked at its own speed,\n"
    "the map gives the design's total beside the lowest and the saving, and\n"
    "the total is drawn in a band of the residuary regression's measured RMS\n"
    "difference from the towing tank, in newtons for the yacht, up to 0.45.\n"
    "Without it the curves are straight lines between the rows.\n"
    "\n"
    "The speed axis fits the speeds a yacht sails at, to Fn 0.475 or a\n"
    "little beyond the design's; --full draws every row, to Fn 0.75.\n"
    "\n"
    "Given several folders it writes one picture, FILE (-o, default\n"
    "compare.svg in the working directory), with the first folder's\n"
    "components and each folder's total in its own colour, and prints each\n"
    "folder's total resistance and effective power, with its difference from\n"
    "the first, at the first folder's design speed and at the speeds of\n"
    "--at in knots (default: one knot below and one above it).\n"
    "\n"
    "--polar draws the speed polar of PROJECT-FILE (default Kelvaron.kvp)\n"
    "with the sail plan SAILPLAN, as kelvaron --polar computes it with the\n"
    "same options and messages, to FILE (-o, default polar.svg): boat speed\n"
    "against true wind angle for each wind speed, the beat and run optima\n"
    "marked, the band of the residuary resistance's measured RMS shaded; a\n"
    "point without an equilibrium is a gap in its curve. --narrow puts the\n"
    "legend under the polar, 420 pixels across, for a phone's screen.\n"
    "\n"
    "Exit status: 0 pictures written; 1 a file cannot be read or parsed (the\n"
    "message names the file and the line) or a picture cannot be written;\n"
    "2 a wrong command line; 3 the files are not of one run (the message\n"
    "names the file that is not of the run that saved Kelvaron.kvp), so\n"
    "nothing is drawn.\n";

// The result files are not of the run that saved the project.
constexpr int nStatusMixedRuns = 3;

// Each picture replaces its file whole, as the run's files do: a link named
// like it is replaced, not followed, and a failed write leaves the old one.
bool bWrite(const std::string &sFile, const std::string &sContent) {
  return kelvaron::ReplaceFile(kelvaron::WorkingFolder(), sFile, sContent);
}

struct CommandLine {
  bool bFull = false;
  std::vector<double> adAt;
  std::string sOutput = "compare.svg";
  bool bOutputGiven = false;
  std::vector<std::string> asFolders;
};

// Speeds in knots separated by commas; false on anything else.
bool bParseSpeeds(const char *pchList, std::vector<double> *padKnots) {
  std::string sList = pchList;
  std::stringstream oList(sList);
  std::string sItem;
  while (std::getline(oList, sItem, ',')) {
    char *pchEnd = nullptr;
    errno = 0;
    const double dKnots = std::strtod(sItem.c_str(), &pchEnd);
    if (sItem.empty() || *pchEnd != '\0' || errno != 0 || !(dKnots > 0.0)) {
      return false;
    }
    padKnots->push_back(dKnots);
  }
  return !padKnots->empty() && sList.back() != ',';
}

bool bParse(int argc, char *argv[], CommandLine *pLine) {
  bool bOptions = true;  // until "--"
  for (int n = 1; n < argc; ++n) {
    const std::string sArg = argv[n];
    if (!bOptions) {
      pLine->asFolders.push_back(sArg);
    } else if (sArg == "--") {
      bOptions = false;
    } else if (sArg == "--full") {
      pLine->bFull = true;
    } else if (sArg == "--at" && n + 1 < argc) {
      if (!bParseSpeeds(argv[++n], &pLine->adAt)) return false;
    } else if ((sArg == "-o" || sArg == "--output") && n + 1 < argc) {
      pLine->sOutput = argv[++n];
      pLine->bOutputGiven = true;
    } else if (!sArg.empty() && sArg[0] == '-') {
      return false;
    } else {
      pLine->asFolders.push_back(sArg);
    }
  }
  // A comparison's options need something to compare.
  return pLine->asFolders.size() > 1 ||
         (pLine->adAt.empty() && !pLine->bOutputGiven);
}

// What a run folder holds for the pictures.
struct RunFolder {
  std::string sPrefix;  // "" or "FOLDER/"
  std::vector<kelvaron::ResistanceRow> aoRows;
  bool bProject = false;
  std::string sName;  // the project's, as read
  DesignPoint oDesign{false, 0.0, 0.0};
  DesignMarks oMarks;
  MeasuredBand oBand;
  std::optional<kelvaron::Project> oModel;
  std::optional<kelvaron::DesignRun> oSavedRun;  // the model's, of the project
};

// The saved project names the design and its own form; without it the
// pictures are drawn without them.
void ReadProjectOf(RunFolder *pFolder) {
  const std::string sProject = pFolder->sPrefix + "Kelvaron.kvp";
  if (!std::filesystem::is_regular_file(sProject)) return;
  std::ifstream oFile(sProject, std::ios::binary);
  std::ostringstream oText;
  oText << oFile.rdbuf();
  const kelvaron::Project oAsRead = kelvaron::ParseProject(oText.str());
  pFolder->bProject = true;
  pFolder->sName = oAsRead.szProjectName;
  pFolder->oDesign = DesignOf(oAsRead);
  // One run of the model for the marks and the curve.
  const kelvaron::Project oMetric = kelvaron::ToMetric(oAsRead);
  const kelvaron::DesignRun oRun = kelvaron::RunDesign(oMetric);
  pFolder->oMarks = MarksOf(oRun);
  pFolder->oBand = BandOf(oMetric);
  pFolder->oModel = CheckedModelOf(oRun);
  // A project that cannot be read names no run to hold the files against.
  if (oFile) pFolder->oSavedRun = oRun;
}

// Files of different runs are not drawn together: each result file read is
// held against the model's run of the saved project, which alone names the
// design. Says which is not of that run; true when all are.
bool bOfOneRun(const RunFolder &oFolder, const OptimumPrnGrid *pGrid) {
  if (!oFolder.oSavedRun.has_value()) return true;
  const kelvaron::DesignRun &oRun = *oFolder.oSavedRun;
  const kelvaron::ResultFileVerdict oDrag =
      kelvaron::DragOfRun(oRun, oFolder.aoRows);
  const kelvaron::ResultFileVerdict oOptimum =
      pGrid == nullptr ? kelvaron::ResultFileVerdict{}
                       : kelvaron::OptimumOfRun(oRun, pGrid->adCp, pGrid->adLcb,
                                                pGrid->aadTotal);
  const std::vector<std::string> asLines = kelvaron::MixedRunLines(
      oDrag, oOptimum, pGrid != nullptr, oFolder.sPrefix);
  for (const std::string &sLine : asLines) {
    std::fprintf(stderr, "kelvaron-plot: %s.\n", sLine.c_str());
  }
  if (asLines.empty()) return true;
  std::fputs(
      "kelvaron-plot: the files are of different runs, so nothing was drawn; "
      "run kelvaron on the project again (mending what stops it first).\n",
      stderr);
  return false;
}

DragOptions OptionsOf(const CommandLine &oLine, const RunFolder &oFolder) {
  DragOptions oOptions;
  oOptions.bFull = oLine.bFull;
  oOptions.oModel = oFolder.oModel;
  return oOptions;
}

int nPlotOne(const CommandLine &oLine) {
  RunFolder oFolder;
  oFolder.sPrefix = oLine.asFolders.empty() ? "" : oLine.asFolders[0] + "/";
  const std::string &sFolder = oFolder.sPrefix;
  std::string sError;
  OptimumPrnGrid oGrid;
  if (!bReadDrag(sFolder + "drag.prn", &oFolder.aoRows, &sError) ||
      !bReadOptimum(sFolder + "optimum.prn", &oGrid, &sError)) {
    std::fprintf(stderr, "kelvaron-plot: %s\n", sError.c_str());
    return 1;
  }
  ReadProjectOf(&oFolder);
  if (!bOfOneRun(oFolder, &oGrid)) return nStatusMixedRuns;
  const std::string sDrag =
      sDragSvg(oFolder.aoRows, sDragTitle(oFolder.sName), oFolder.oMarks,
               oFolder.oBand, OptionsOf(oLine, oFolder));
  if (!bWrite(sFolder + "drag.svg", sDrag) ||
      !bWrite(sFolder + "optimum.svg",
              sOptimumSvg(oGrid, oFolder.oDesign, sOptimumTitle(oFolder.sName),
                          oFolder.oMarks))) {
    std::fprintf(stderr, "kelvaron-plot: %s: cannot be written\n",
                 (sFolder + "drag.svg or optimum.svg").c_str());
    return 1;
  }
  std::printf("     - Wrote '%sdrag.svg' and '%soptimum.svg'.\n",
              sFolder.c_str(), sFolder.c_str());
  return 0;
}

// A folder in the legend and the table: its name, and its project's.
std::string sVariantName(const std::string &sFolder, const RunFolder &oRun) {
  return oRun.sName.empty() ? sFolder : sFolder + ": " + oRun.sName;
}

int nCompare(const CommandLine &oLine) {
  std::vector<RunFolder> aoFolders;
  std::vector<DragVariant> aoDesigns;
  for (const std::string &sFolder : oLine.asFolders) {
    RunFolder oFolder;
    oFolder.sPrefix = sFolder + "/";
    std::string sError;
    if (!bReadDrag(oFolder.sPrefix + "drag.prn", &oFolder.aoRows, &sError)) {
      std::fprintf(stderr, "kelvaron-plot: %s\n", sError.c_str());
      return 1;
    }
    ReadProjectOf(&oFolder);
    if (!bOfOneRun(oFolder, nullptr)) return nStatusMixedRuns;
    aoDesigns.push_back(DragVariant{sVariantName(sFolder, oFolder),
                                    oFolder.aoRows, oFolder.oModel});
    aoFolders.push_back(oFolder);
  }
  const RunFolder &oFirst = aoFolders.front();
  DragOptions oOptions = OptionsOf(oLine, oFirst);
  oOptions.sName = aoDesigns.front().sName;
  oOptions.aoVariants.assign(aoDesigns.begin() + 1, aoDesigns.end());
  const std::string sTitle = sDragTitle(oFirst.sName) + " and " +
                             std::to_string(aoFolders.size() - 1) +
                             (aoFolders.size() == 2 ? " variant" : " variants");
  if (!bWrite(oLine.sOutput, sDragSvg(oFirst.aoRows, sTitle, oFirst.oMarks,
                                      oFirst.oBand, oOptions))) {
    std::fprintf(stderr, "kelvaron-plot: %s: cannot be written\n",
                 oLine.sOutput.c_str());
    return 1;
  }
  std::printf("     - Wrote '%s'.\n\n", oLine.sOutput.c_str());
  const DesignMarks &oMarks = oFirst.oMarks;
  const double dDesignKnots = oMarks.bExact   ? oMarks.oExact.oRow.dSpeedKnots
                              : oMarks.bKnown ? oMarks.dKnots
                                              : 0.0;
  const std::vector<double> adKnots =
      ComparisonSpeeds(dDesignKnots, oLine.adAt);
  if (adKnots.empty()) {
    std::printf(
        "     - No design speed in %sKelvaron.kvp: give the speeds with "
        "--at KNOTS,KNOTS.\n",
        oFirst.sPrefix.c_str());
    return 0;
  }
  std::fputs(sComparisonTable(aoDesigns, adKnots).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 ||
                   std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(pchUsage, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kelvaron-plot %s\n", KELVARON_VERSION);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--polar") == 0) {
    return nPlotPolar(argc, argv, pchUsage);
  }
  CommandLine oLine;
  if (!bParse(argc, argv, &oLine)) {
    std::fputs(pchUsage, stderr);
    return 2;
  }
  return oLine.asFolders.size() > 1 ? nCompare(oLine) : nPlotOne(oLine);
}
