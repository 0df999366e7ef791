/*
 * Reads the hand-worked figures from sloop-worked.txt and hands them to the tests as text, as
 * numbers or as single cells of a comma-separated row. Every lookup goes through sWorked, which
 * fills a static map on its first call. Errors are recorded as non-fatal test failures and a value
 * is still returned, so the calling test runs on. The report is joined from the same strings, so
 * no figure is reformatted on the way.
 */
#include "sloop-worked.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string sTrimmed(const std::string &sText) {
  const std::size_t nFirst = sText.find_first_not_of(" \t\r");
  // Blank text has to leave here, since substr at npos would throw std::out_of_range.
  if (nFirst == std::string::npos) return "";
  return sText.substr(nFirst, sText.find_last_not_of(" \t\r") - nFirst + 1);
}

// "key = value" lines; blank lines and "#" lines are the working.
std::map<std::string, std::string> WorkedFigures() {
  std::map<std::string, std::string> oFigures;
  // If the file cannot be opened the loop does not run and the map stays empty, so each lookup
  // then fails by its key.
  std::ifstream oFile(std::string(KELVARON_TEST_DATA) + "/sloop-worked.txt");
  for (std::string sLine; std::getline(oFile, sLine);) {
    const std::string sText = sTrimmed(sLine);
    const std::size_t nEquals = sText.find('=');
    if (sText.empty() || sText[0] == '#' || nEquals == std::string::npos) {
      continue;
    }
    // Only the first "=" splits the line, so a value may contain others; a repeated key keeps its
    // last value.
    oFigures[sTrimmed(sText.substr(0, nEquals))] =
        sTrimmed(sText.substr(nEquals + 1));
  }
  return oFigures;
}

}  // namespace

std::string sWorked(const std::string &sKey) {
  static const std::map<std::string, std::string> oFigures = WorkedFigures();
  const auto oAt = oFigures.find(sKey);
  if (oAt == oFigures.end()) {
    ADD_FAILURE() << "sloop-worked.txt has no " << sKey;
    return "";
  }
  return oAt->second;
}

double dWorked(const std::string &sKey) {
  const std::string sValue = sWorked(sKey);
  char *pchEnd = nullptr;
  const double dValue = std::strtod(sValue.c_str(), &pchEnd);
  // strtod leaves pchEnd at the first character it cannot use: "12.5 N" stops at the space and
  // fails. Empty text stops at its terminator and would pass, hence the separate test.
  if (sValue.empty() || *pchEnd != '\0') {
    ADD_FAILURE() << "sloop-worked.txt: " << sKey << " = " << sValue
                  << " is no number";
  }
  return dValue;
}

std::string sWorkedCell(const std::string &sKey, std::size_t nCell) {
  std::istringstream oCells(sWorked(sKey));
  std::string sCell;
  // Cells count from 0: in "0.35, 1.2" cell 1 is "1.2", its leading space trimmed.
  for (std::size_t n = 0; std::getline(oCells, sCell, ','); ++n) {
    if (n == nCell) return sTrimmed(sCell);
  }
  ADD_FAILURE() << "sloop-worked.txt: " << sKey << " has no cell " << nCell;
  return "";
}

std::string Report(const std::string &sFroude, const std::string &sBest,
                   const std::string &sCp, const std::string &sLcb) {
  return std::string(
             "\n     Dodireva/32 Optimizer Results:\n"
             "     ========================================================="
             "=======\n"
             "     For Froude=") +
         sFroude + ", the lowest resistance of " + sBest +
         "N was found at:\n     Prismatic: " + sCp +
         ",  LCB position: " + sLcb +
         "%\n"
         "     "
         "----------------------------------------------------------------\n"
         "     For full details, please refer to the following two ASCII "
         "files\n"
         "     created by Kelvaron:  'drag.prn' and 'optimum.prn'.\n"
         "     Use a spreadsheet to import, graph and analyze these files.\n"
         "     "
         "----------------------------------------------------------------\n"
         "     Visit <https://kelvaron.example.org/> for late breaking news\n";
}

std::string SloopReport() {
  return Report(sWorked("optimum.froude"), sWorked("optimum.total_shown"),
                sWorked("optimum.cp"), sWorked("optimum.lcb"));
}
