// Whether "drag.prn" and "optimum.prn" are of the run that saved the
// project beside them: their figures against the model's for that project.
#include <kelvaron/drag-table.h>
#include <kelvaron/result-files.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/format-number.h"

namespace kelvaron {
namespace {

// The printed digits of optimum.prn: "%.4f" Cp, "%.2f" LCB, "%.1f" totals.
constexpr int nCpDecimals = 4;
constexpr int nLcbDecimals = 2;
constexpr int nGridTotalDecimals = 1;

std::string sFixed(double dValue, int nDecimals) {
  std::string sOut;
  AppendFixed(&sOut, dValue, nDecimals);
  return sOut;
}

// Why the saved project's run has no table or no grid: the hull check
// refuses it, or a fatal check stops it before.
std::string sStopped(const DesignRun &oRun, const char *pchBefore,
                     const char *pchFile) {
  // A nonzero check code is reported first, even where a failure is recorded as well.
  if (oRun.oCheck.has_value() && oRun.oCheck->nCode != 0) {
    return "the hull check refuses the saved project (code " +
           std::to_string(oRun.oCheck->nCode) + "), so its run writes no " +
           pchFile;
  }
  // With neither a refusal nor a failure the sentence stays bare; this return also guards the
  // dereference below.
  if (!oRun.oFailure.has_value()) {
    return std::string("the saved project's run writes no ") + pchFile;
  }
  const CheckFailure &oFailure = *oRun.oFailure;
  std::string sWhy = std::string("the saved project's run stops at a fatal ") +
                     "check before " + pchBefore + " (" + oFailure.what() + ")";
  // Both the site and its words may be missing; the failure's own text in the brackets then stands
  // alone.
  if (oFailure.pSite != nullptr && oFailure.pSite->pchWords[0] != '\0') {
    sWhy += std::string(": ") + oFailure.pSite->pchWords;
  }
  return sWhy;
}

// A column in a sentence: "total", "hull friction", "speed".
std::string sColumnWords(const DragColumn &oColumn) {
  // This has to come before the unit test, which calls every column not in N a speed.
  if (std::string_view(oColumn.pchName) == "froude") return "Froude number";
  if (std::string_view(oColumn.pchUnit) != "N") return "speed";
  std::string sWords = oColumn.pchLabel;
  // Only the first letter is lowered, so the label reads on inside a sentence. The cast matters
  // because tolower is undefined for a negative char.
  sWords[0] =
      static_cast<char>(std::tolower(static_cast<unsigned char>(sWords[0])));
  return sWords;
}

std::string sWithUnit(double dValue, const DragColumn &oColumn) {
  std::string sOut = sFixed(dValue, oColumn.nDecimals);
  // A column without a unit gives the bare number, with no trailing space.
  if (oColumn.pchUnit[0] != '\0') sOut += std::string(" ") + oColumn.pchUnit;
  return sOut;
}

// The column of a row that tells the rows apart: the total where it
// differs, else the first that does; -1 when all agree.
int nDifferingColumn(const ResistanceRow &oFile, const ResistanceRow &oModel) {
  int nFirst = -1;
  for (int n = 0; n < nDragPrnColumns; ++n) {
    const DragColumn &oColumn = aoDragColumns[n];
    const double dModel = oModel.*oColumn.pdValue;
    // A component is held to the row's total, not to its own size: beside a total of 1000 N, a
    // component of 5 N may be off by 0.1 N plus half a printed unit. Every other column is held to
    // its own value.
    if (bFigureAgrees(oFile.*oColumn.pdValue, dModel, oColumn.nDecimals,
                      oColumn.bComponent ? oModel.dTotal : dModel)) {
      continue;
    }
    // The total ends the search at once, even if an earlier column differed; otherwise the first
    // differing column is kept while the loop goes on looking for the total.
    if (std::string_view(oColumn.pchName) == "total") return n;
    if (nFirst < 0) nFirst = n;
  }
  return nFirst;
}

}  // namespace

// A NaN agrees only with another NaN, and an infinity only with the same infinity. Finite figures
// may differ by the rounding of the print plus one part in 10000 of the larger of dScale and
// dModel, so a dScale of 0 measures the model's figure by its own size.
bool bFigureAgrees(double dFile, double dModel, int nDecimals, double dScale) {
  if (std::isnan(dFile) || std::isnan(dModel)) {
    return std::isnan(dFile) && std::isnan(dModel);
  }
  if (!std::isfinite(dFile) || !std::isfinite(dModel)) return dFile == dModel;
  // Half a unit of the last digit, and a hair for the decimal reading.
  const double dHalfUnit = 0.5 * std::pow(10.0, -nDecimals) * (1.0 + 1e-9);
  // A scale that is not finite would make the tolerance infinite or NaN, so the model's own size
  // takes its place.
  const double dSize = std::isfinite(dScale)
                           ? std::fmax(std::fabs(dScale), std::fabs(dModel))
                           : std::fabs(dModel);
  // With one decimal and a model value of 1234.56 the tolerance is about 0.05 + 0.123 = 0.173:
  // 1234.7 agrees (off by 0.14), 1234.8 does not (off by 0.24).
  return std::fabs(dFile - dModel) <= dHalfUnit + 1e-4 * dSize;
}

// The verdict starts as false and turns true only after every row has agreed; each earlier return
// leaves the first reason found in sWhy.
ResultFileVerdict DragOfRun(const DesignRun &oRun,
                            const std::vector<ResistanceRow> &aoRows) {
  ResultFileVerdict oVerdict;
  oVerdict.bOfTheRun = false;
  if (!oRun.oTable.has_value()) {
    oVerdict.sWhy = sStopped(oRun, "its resistance table", "drag.prn");
    return oVerdict;
  }
  const ResistanceTable &oTable = *oRun.oTable;
  // Equal row counts let one index serve both tables in the loop below.
  if (aoRows.size() != oTable.aoRows.size()) {
    oVerdict.sWhy = "it has " + std::to_string(aoRows.size()) +
                    " rows where the saved project's table has " +
                    std::to_string(oTable.aoRows.size());
    return oVerdict;
  }
  for (std::size_t nRow = 0; nRow < aoRows.size(); ++nRow) {
    const ResistanceRow &oModel = oTable.aoRows[nRow];
    const int nColumn = nDifferingColumn(aoRows[nRow], oModel);
    if (nColumn < 0) continue;
    const DragColumn &oColumn = aoDragColumns[nColumn];
    // The row is named by the model's Froude number, since the file's own may be the figure that
    // differs.
    oVerdict.sWhy = "its " + sColumnWords(oColumn) + " at Fn " +
                    sFixed(oModel.dFroude, 3) + " is " +
                    sWithUnit(aoRows[nRow].*oColumn.pdValue, oColumn) +
                    " where the saved project gives " +
                    sWithUnit(oModel.*oColumn.pdValue, oColumn);
    return oVerdict;
  }
  oVerdict.bOfTheRun = true;
  return oVerdict;
}

// Compares the shape first, then the two axes, then the totals: each step relies on the one
// before, and the first difference ends the comparison with its reason.
ResultFileVerdict OptimumOfRun(
    const DesignRun &oRun, const std::vector<double> &adCp,
    const std::vector<double> &adLcb,
    const std::vector<std::vector<double>> &aadTotal) {
  ResultFileVerdict oVerdict;
  oVerdict.bOfTheRun = false;
  if (!oRun.oGrid.has_value()) {
    oVerdict.sWhy = sStopped(oRun, "the optimizer's grid", "optimum.prn");
    return oVerdict;
  }
  const OptimumGrid &oGrid = *oRun.oGrid;
  bool bShape = adCp.size() == oGrid.adCp.size() &&
                adLcb.size() == oGrid.adLcb.size() &&
                aadTotal.size() == oGrid.adCp.size();
  // Each row's length is checked too, as the rows are separate vectors; a single short one would
  // send the loop over the totals out of range.
  for (std::size_t n = 0; bShape && n < aadTotal.size(); ++n) {
    bShape = aadTotal[n].size() == oGrid.adLcb.size();
  }
  if (!bShape) {
    oVerdict.sWhy = "its grid is not the optimizer's " +
                    std::to_string(oGrid.adCp.size()) +
                    " prismatic coefficients by " +
                    std::to_string(oGrid.adLcb.size()) + " LCB positions";
    return oVerdict;
  }
  // The axes must agree before the totals, or totals of different grid points would be compared.
  for (std::size_t n = 0; n < adCp.size(); ++n) {
    if (!bFigureAgrees(adCp[n], oGrid.adCp[n], nCpDecimals, 0.0)) {
      oVerdict.sWhy = "its prismatic coefficients are not the optimizer's";
      return oVerdict;
    }
  }
  // At an LCB of 0 the relative part of the tolerance vanishes and only the half unit of the
  // second decimal is left.
  for (std::size_t n = 0; n < adLcb.size(); ++n) {
    if (!bFigureAgrees(adLcb[n], oGrid.adLcb[n], nLcbDecimals, 0.0)) {
      oVerdict.sWhy = "its LCB positions are not the optimizer's";
      return oVerdict;
    }
  }
  for (std::size_t nCp = 0; nCp < adCp.size(); ++nCp) {
    for (std::size_t nLcb = 0; nLcb < adLcb.size(); ++nLcb) {
      const double dModel = oGrid.aadTotal[nCp][nLcb];
      // Here a total is the figure itself, so its own size sets the tolerance.
      if (bFigureAgrees(aadTotal[nCp][nLcb], dModel, nGridTotalDecimals, 0.0)) {
        continue;
      }
      oVerdict.sWhy = "its total at Cp " +
                      sFixed(oGrid.adCp[nCp], nCpDecimals) + ", LCB " +
                      sFixed(oGrid.adLcb[nLcb], nLcbDecimals) + " % is " +
                      sFixed(aadTotal[nCp][nLcb], nGridTotalDecimals) +
                      " N where the saved project gives " +
                      sFixed(dModel, nGridTotalDecimals) + " N at Fn " +
                      sFixed(oGrid.dFroude, 3);
      return oVerdict;
    }
  }
  oVerdict.bOfTheRun = true;
  return oVerdict;
}

// Gives one line for each file that is not of the run, drag.prn first, and none when there is
// nothing to report. An optimum.prn that was not read is neither reported nor named as a witness.
std::vector<std::string> MixedRunLines(const ResultFileVerdict &oDrag,
                                       const ResultFileVerdict &oOptimum,
                                       bool bOptimumRead,
                                       std::string_view sFolder) {
  const std::string sIn(sFolder);
  // The folder is put straight before each file name, so a folder that is not empty must bring its
  // own trailing separator.
  const std::string sSaved = "saved " + sIn + "Kelvaron.kvp";
  std::vector<std::string> asLines;
  // A file of the run is named beside the saved project, as its witness.
  if (!oDrag.bOfTheRun) {
    // An unread optimum.prn proves nothing, whatever its verdict holds.
    const bool bOptimumOfRun = bOptimumRead && oOptimum.bOfTheRun;
    asLines.push_back(
        sIn + "drag.prn is not of the run that " +
        (bOptimumOfRun ? "wrote " + sIn + "optimum.prn and " : "") + sSaved +
        ": " + oDrag.sWhy);
  }
  // If both files fail, neither vouches for the other and each line names the saved project alone.
  if (bOptimumRead && !oOptimum.bOfTheRun) {
    asLines.push_back(
        sIn + "optimum.prn is not of the run that " +
        (oDrag.bOfTheRun ? "wrote " + sIn + "drag.prn and " : "") + sSaved +
        ": " + oOptimum.sWhy);
  }
  return asLines;
}

}  // namespace kelvaron
