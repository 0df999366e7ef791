// Readers of the two result files of a run, for the pictures.
#ifndef KELVARON_PLOT_PRN_READ_H_
#define KELVARON_PLOT_PRN_READ_H_

#include <string>
#include <vector>

// One line of "drag.prn": Froude number, speed in m/s and knots, the six
// resistance components and their total, in newtons.
struct DragRow {
  double dFroude;
  double dSpeed;  // m/s
  double dKnots;
  double adComponent[6];  // hull, keel, rudder friction, heel, residuary,
                          // roughness
  double dTotal;
};

// The grid of "optimum.prn": totals by prismatic coefficient (rows) and LCB
// position (columns).
struct OptimumGrid {
  std::vector<double> adLcb;
  std::vector<double> adCp;
  std::vector<std::vector<double>> aadTotal;  // [Cp][LCB]
};

// Each reads the file as the program writes it. On a file that cannot be
// read or does not have that layout it returns false and sets *psError to
// "<file>:<line>: <what is wrong>", or "<file>: cannot be opened".
bool bReadDrag(const std::string &sFile, std::vector<DragRow> *paoRows,
               std::string *psError);
bool bReadOptimum(const std::string &sFile, OptimumGrid *pGrid,
                  std::string *psError);

// The same on the text of a file already in memory (the model's own
// FormatDrag and FormatOptimum, for one); sFile only names it in errors.
bool bParseDrag(const std::string &sText, const std::string &sFile,
                std::vector<DragRow> *paoRows, std::string *psError);
bool bParseOptimum(const std::string &sText, const std::string &sFile,
                   OptimumGrid *pGrid, std::string *psError);

// The lowest total of the grid by the console report's rule (the point met
// later wins on equal totals); false when no total qualifies.
bool bFindMinimum(const OptimumGrid &oGrid, std::size_t *pnCp,
                  std::size_t *pnLcb);

#endif  // KELVARON_PLOT_PRN_READ_H_
