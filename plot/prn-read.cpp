// Readers of "drag.prn" and "optimum.prn".
#include "prn-read.h"

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Turns the text of a resistance table or an optimum grid into numbers, line by line, and stops at
// the first line that breaks the layout. The file readers load the whole file and pass its text to
// the matching parser, so text in memory and text from disk meet the same checks. A parser splits
// a line into stripped cells, converts them, and on a bad one returns the false of a shared helper
// that writes file, line and reason. Parsers empty the caller's object first, and after a failure
// it holds what was read up to there.
bool bFail(std::string *psError, const std::string &sFile, int nLine,
           const std::string &sWhat) {
  *psError = sFile + ":" + std::to_string(nLine) + ": " + sWhat;
  return false;
}

// Splits a line at commas, each cell stripped of blanks.
std::vector<std::string> Cells(const std::string &sLine) {
  std::vector<std::string> asCells;
  std::string sCell;
  auto Flush = [&]() {
    // A carriage return before the line end counts as a blank here, so it does not stick to the
    // last cell. A cell of blanks alone finds no first character and becomes an empty string.
    std::size_t nFirst = sCell.find_first_not_of(" \t\r");
    std::size_t nLast = sCell.find_last_not_of(" \t\r");
    asCells.push_back(nFirst == std::string::npos
                          ? std::string()
                          : sCell.substr(nFirst, nLast - nFirst + 1));
    sCell.clear();
  };
  for (char ch : sLine) {
    if (ch == ',') {
      Flush();
    } else {
      sCell += ch;
    }
  }
  // The last cell has no comma after it and is closed here, so there is one cell more than commas:
  // "1,2," gives three, and an empty line gives one empty cell.
  Flush();
  return asCells;
}

// A cell that is a whole number as printed ("12.5", "-0.25", "nan", "inf").
bool bNumber(const std::string &sCell, double *pdValue) {
  // strtod would take nothing from an empty cell and stop at its terminator, which the test below
  // would accept as 0.
  if (sCell.empty()) return false;
  char *pchEnd = nullptr;
  *pdValue = std::strtod(sCell.c_str(), &pchEnd);
  // The number must reach the end of the cell: "12.5x" stops at the x and fails, although *pdValue
  // then already holds 12.5.
  return *pchEnd == '\0';
}

// A quoted cell holding a number: "0.5200".
bool bQuotedNumber(const std::string &sCell, double *pdValue) {
  // Three characters are the least that hold a number between quotes; the size test also keeps a
  // lone quote from counting as both the front and the back.
  if (sCell.size() < 3 || sCell.front() != '"' || sCell.back() != '"') {
    return false;
  }
  return bNumber(sCell.substr(1, sCell.size() - 2), pdValue);
}

// The whole file, or false when it cannot be opened.
bool bSlurp(const std::string &sFile, std::string *psText,
            std::string *psError) {
  std::ifstream oFile(sFile, std::ios::binary);
  if (!oFile) {
    *psError = sFile + ": cannot be opened";
    return false;
  }
  std::ostringstream oText;
  // An empty file still gives true with empty text; it is the parser that reports "empty file".
  oText << oFile.rdbuf();
  *psText = oText.str();
  return true;
}

// The header line of "drag.prn": as many columns as the file has, the
// first and the last headed as the model heads them.
bool bDragHeader(const std::string &sLine) {
  constexpr int nLast = kelvaron::nDragPrnColumns - 1;
  // Cells keeps the quotes of a cell, so the model's heading is put in quotes before it is
  // compared.
  auto Quoted = [](int nColumn) {
    return std::string("\"") + kelvaron::aoDragColumns[nColumn].pchHeader +
           "\"";
  };
  const std::vector<std::string> asHeader = Cells(sLine);
  return asHeader.size() == static_cast<std::size_t>(nLast + 1) &&
         asHeader.front() == Quoted(0) && asHeader.back() == Quoted(nLast);
}

}  // namespace

bool bReadDrag(const std::string &sFile,
               std::vector<kelvaron::ResistanceRow> *paoRows,
               std::string *psError) {
  std::string sText;
  // The parser runs only when the file was opened; otherwise *paoRows keeps what it had.
  return bSlurp(sFile, &sText, psError) &&
         bParseDrag(sText, sFile, paoRows, psError);
}

bool bReadOptimum(const std::string &sFile, OptimumPrnGrid *pGrid,
                  std::string *psError) {
  std::string sText;
  return bSlurp(sFile, &sText, psError) &&
         bParseOptimum(sText, sFile, pGrid, psError);
}

bool bParseDrag(const std::string &sText, const std::string &sFile,
                std::vector<kelvaron::ResistanceRow> *paoRows,
                std::string *psError) {
  constexpr std::size_t nColumns = kelvaron::nDragPrnColumns;
  // Lines as getline gives them: a last line without its end still counts.
  std::istringstream oFile(sText);
  paoRows->clear();
  std::string sLine;
  int nLine = 0;
  bool bEnded = false;  // the empty line before the unit note was read
  while (std::getline(oFile, sLine)) {
    ++nLine;
    if (nLine == 1) {
      if (!bDragHeader(sLine)) {
        return bFail(psError, sFile, nLine,
                     "not the header line of a resistance table");
      }
      continue;
    }
    // After the empty line no more data is taken: each further line must be the unit note,
    // compared as it stands, without stripping.
    if (bEnded) {
      if (sLine != "(Newton)") {
        return bFail(psError, sFile, nLine, "expected (Newton)");
      }
      continue;
    }
    if (sLine.empty()) {
      bEnded = true;
      continue;
    }
    std::vector<std::string> asCells = Cells(sLine);
    if (asCells.size() != nColumns) {
      return bFail(psError, sFile, nLine,
                   "expected " + std::to_string(nColumns) + " values");
    }
    kelvaron::ResistanceRow oRow{};
    for (std::size_t n = 0; n < nColumns; ++n) {
      // The column table gives the field for each position, so the order of its entries decides
      // where a cell goes. "nan" and "inf" pass as numbers here; only the Froude number is held to
      // be finite below.
      if (!bNumber(asCells[n], &(oRow.*kelvaron::aoDragColumns[n].pdValue))) {
        return bFail(psError, sFile, nLine,
                     "value " + std::to_string(n + 1) + " is not a number");
      }
    }
    // The speed axis and the curves between the rows need the rows in
    // order of speed, each at a Froude number.
    if (!std::isfinite(oRow.dFroude)) {
      return bFail(psError, sFile, nLine,
                   "the Froude number " + asCells[0] + " is not a number");
    }
    // Equal Froude numbers are refused too: 0.30 after 0.30 fails, 0.35 after 0.30 passes.
    if (!paoRows->empty() && !(oRow.dFroude > paoRows->back().dFroude)) {
      return bFail(psError, sFile, nLine,
                   "the Froude number " + asCells[0] +
                       " is not above the line before's: the rows are out of "
                       "order");
    }
    oRow.dEffectivePower = kelvaron::dEffectivePower(oRow.dTotal, oRow.dSpeed);
    paoRows->push_back(oRow);
  }
  if (nLine == 0) return bFail(psError, sFile, 1, "empty file");
  if (paoRows->empty()) return bFail(psError, sFile, nLine, "no data lines");
  return true;
}

bool bParseOptimum(const std::string &sText, const std::string &sFile,
                   OptimumPrnGrid *pGrid, std::string *psError) {
  std::istringstream oFile(sText);
  *pGrid = OptimumPrnGrid{};
  std::string sLine;
  int nLine = 0;
  while (std::getline(oFile, sLine)) {
    ++nLine;
    std::vector<std::string> asCells = Cells(sLine);
    if (nLine == 1) {
      // The corner cell above the Cp column is a pair of quotes with nothing between, and at least
      // one LCB must follow it.
      if (asCells.size() < 2 || asCells[0] != "\"\"") {
        return bFail(psError, sFile, nLine,
                     "not the LCB header line of an optimum grid");
      }
      for (std::size_t n = 1; n < asCells.size(); ++n) {
        double dLcb = 0.0;
        if (!bQuotedNumber(asCells[n], &dLcb)) {
          return bFail(psError, sFile, nLine,
                       "LCB " + std::to_string(n) + " is not a quoted number");
        }
        pGrid->adLcb.push_back(dLcb);
      }
      continue;
    }
    // The header fixes the width: with three LCB positions each line needs four cells. An empty
    // line has one cell and so fails, even at the end of the text.
    if (asCells.size() != pGrid->adLcb.size() + 1) {
      return bFail(psError, sFile, nLine,
                   "expected a Cp and " + std::to_string(pGrid->adLcb.size()) +
                       " totals");
    }
    double dCp = 0.0;
    if (!bQuotedNumber(asCells[0], &dCp)) {
      return bFail(psError, sFile, nLine, "Cp is not a quoted number");
    }
    std::vector<double> adRow;
    for (std::size_t n = 1; n < asCells.size(); ++n) {
      double dTotal = 0.0;
      if (!bNumber(asCells[n], &dTotal)) {
        return bFail(psError, sFile, nLine,
                     "total " + std::to_string(n) + " is not a number");
      }
      adRow.push_back(dTotal);
    }
    // Stored only once the whole line has been read, so adCp and aadTotal stay equally long and
    // each row has a total for each LCB.
    pGrid->adCp.push_back(dCp);
    pGrid->aadTotal.push_back(adRow);
  }
  if (nLine == 0) return bFail(psError, sFile, 1, "empty file");
  if (pGrid->adCp.empty()) return bFail(psError, sFile, nLine, "no Cp lines");
  return true;
}

bool bFindMinimum(const OptimumPrnGrid &oGrid, std::size_t *pnCp,
                  std::size_t *pnLcb) {
  // The report's own rule, on the totals as the file gives them.
  std::vector<double> adTotal;
  // The rows are laid end to end: with three LCB positions, the total at [1][2] lands at index 1 *
  // 3 + 2 = 5. This relies on rows of equal length, which bParseOptimum enforces.
  for (const std::vector<double> &adRow : oGrid.aadTotal) {
    adTotal.insert(adTotal.end(), adRow.begin(), adRow.end());
  }
  const int nColumns = static_cast<int>(oGrid.adLcb.size());
  const kelvaron::GridMinimum oBest = kelvaron::FindMinimum(
      adTotal.data(), static_cast<int>(oGrid.aadTotal.size()), nColumns);
  // Without a qualifying total both indices are left as the caller had them.
  if (!oBest.bFound) return false;
  *pnCp = static_cast<std::size_t>(oBest.nRow);
  *pnLcb = static_cast<std::size_t>(oBest.nColumn);
  return true;
}
