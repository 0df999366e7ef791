// Readers of the two result files of a run, for the pictures.
#ifndef KELVARON_PLOT_PRN_READ_H_
#define KELVARON_PLOT_PRN_READ_H_

#include <kelvaron/kelvaron.h>

#include <string>
#include <vector>

// The grid of "optimum.prn": totals by prismatic coefficient (rows) and LCB
// position (columns).
struct OptimumPrnGrid {
  std::vector<double> adLcb;
  std::vector<double> adCp;
  std::vector<std::vector<double>> aadTotal;  // [Cp][LCB]
};

// Each reads the file as the program writes it. A line of "drag.prn" gives
// a row with the figures as printed, in the columns of
// <kelvaron/drag-table.h>, and the effective power from them. On a file that
// cannot be read or does not have that layout it returns false and sets
// *psError to
// "<file>:<line>: <what is wrong>", or "<file>: cannot be opened".
bool bReadDrag(const std::string &sFile,
               std::vector<kelvaron::ResistanceRow> *paoRows,
               std::string *psError);
bool bReadOptimum(const std::string &sFile, OptimumPrnGrid *pGrid,
                  std::string *psError);

// The same on the text of a file already in memory (the model's own
// FormatDrag and FormatOptimum, for one); sFile only names it in errors.
bool bParseDrag(const std::string &sText, const std::string &sFile,
                std::vector<kelvaron::ResistanceRow> *paoRows,
                std::string *psError);
bool bParseOptimum(const std::string &sText, const std::string &sFile,
                   OptimumPrnGrid *pGrid, std::string *psError);

// The lowest total of the grid by the console report's rule (the point met
// later wins on equal totals); false when no total qualifies.
bool bFindMinimum(const OptimumPrnGrid &oGrid, std::size_t *pnCp,
                  std::size_t *pnLcb);

#endif  // KELVARON_PLOT_PRN_READ_H_
