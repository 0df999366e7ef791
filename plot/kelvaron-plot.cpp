// kelvaron-plot: pictures of a run's results. Run in the folder of a run, it
// reads "drag.prn" and "optimum.prn" (and the saved "Kelvaron.kvp" for the
// design: its name, its own Cp and LCB, through the model its Froude number
// and resistance there, and its displacement for the residuary resistance's
// measured error) and writes "drag.svg" and "optimum.svg".
#include <kelvaron/file-system.h>
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "prn-read.h"
#include "svg-plot.h"

namespace {

const char *const pchUsage =
    "Usage: kelvaron-plot [FOLDER]\n"
    "       kelvaron-plot -h | --help | --version\n"
    "\n"
    "Draws the results of a Kelvaron run in FOLDER (default: the working\n"
    "directory) as SVG pictures:\n"
    "  drag.svg     the resistance components stacked against boat speed,\n"
    "               with the total and the effective power, the Froude\n"
    "               numbers above 0.45 shaded, where the tank has no\n"
    "               measured data (from drag.prn)\n"
    "  optimum.svg  the total resistance over prismatic coefficient and LCB,\n"
    "               with the lowest point and the design (from optimum.prn\n"
    "               and Kelvaron.kvp)\n"
    "With Kelvaron.kvp both also mark the design's Froude number, the map\n"
    "gives the design's total beside the lowest and the saving, and the\n"
    "total is drawn in a band of the residuary regression's measured RMS\n"
    "difference from the towing tank, in newtons for the yacht, up to 0.45.\n"
    "\n"
    "Exit status: 0 pictures written; 1 a file cannot be read or parsed (the\n"
    "message names the file and the line) or a picture cannot be written;\n"
    "2 a wrong command line.\n";

// Each picture replaces its file whole, as the run's files do: a link named
// like it is replaced, not followed, and a failed write leaves the old one.
bool bWrite(const std::string &sFile, const std::string &sContent) {
  return kelvaron::ReplaceFile(kelvaron::WorkingFolder(), sFile, sContent);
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
  if (argc > 2) {
    std::fputs(pchUsage, stderr);
    return 2;
  }
  const std::string sFolder = argc > 1 ? std::string(argv[1]) + "/" : "";

  std::string sError;
  std::vector<kelvaron::ResistanceRow> aoRows;
  OptimumPrnGrid oGrid;
  if (!bReadDrag(sFolder + "drag.prn", &aoRows, &sError) ||
      !bReadOptimum(sFolder + "optimum.prn", &oGrid, &sError)) {
    std::fprintf(stderr, "kelvaron-plot: %s\n", sError.c_str());
    return 1;
  }

  // The saved project names the design and its own form; without it the
  // pictures are drawn without them.
  std::string sName;
  DesignPoint oDesign{false, 0.0, 0.0};
  DesignMarks oMarks;
  MeasuredBand oBand;
  const std::string sProject = sFolder + "Kelvaron.kvp";
  if (std::filesystem::is_regular_file(sProject)) {
    std::ifstream oFile(sProject, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    const kelvaron::Project oAsRead = kelvaron::ParseProject(oText.str());
    sName = oAsRead.szProjectName;
    oDesign = DesignOf(oAsRead);
    oMarks = MarksOf(oAsRead);
    oBand = BandOf(kelvaron::ToMetric(oAsRead));
  }
  if (!bWrite(sFolder + "drag.svg",
              sDragSvg(aoRows, sDragTitle(sName), oMarks, oBand)) ||
      !bWrite(sFolder + "optimum.svg",
              sOptimumSvg(oGrid, oDesign, sOptimumTitle(sName), oMarks))) {
    std::fprintf(stderr, "kelvaron-plot: %s: cannot be written\n",
                 (sFolder + "drag.svg or optimum.svg").c_str());
    return 1;
  }
  std::printf("     - Wrote '%sdrag.svg' and '%soptimum.svg'.\n",
              sFolder.c_str(), sFolder.c_str());
  return 0;
}
