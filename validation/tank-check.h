// The residuary regression held against measured towing-tank runs of the
// Delft Systematic Yacht Hull Series 1.
#ifndef KELVARON_VALIDATION_TANK_CHECK_H_
#define KELVARON_VALIDATION_TANK_CHECK_H_

#include <kelvaron/curves.h>
#include <kelvaron/speed.h>

#include <string>
#include <vector>

// One towing-tank run and the regression's value for the same hull form.
struct TankRun {
  int nHull;            // 1..22 in the order of the data file
  double dLcb;          // % Lwl from half its length, forward +
  double dCp;           // prismatic coefficient
  double dLengthDispl;  // Lwl / volume^(1/3)
  double dBeamDraft;    // Bwl / Tc
  double dLengthBeam;   // Lwl / Bwl
  double dFn;           // Froude number
  double dMeasured;     // residuary resistance per unit weight x 1000
  double dPredicted;    // the regression's value of the same quantity
};

// Reads the tab-separated data file (one header line, then LCB, Cp,
// Lwl/vol^(1/3), Bwl/Tc, Lwl/Bwl, Fn, S per line), leaves out the fifth hull
// (its values repeat the fourth's in the publication) and evaluates the
// regression for every run. Returns false with a message naming the line
// when the file cannot be read.
bool bLoadTankRuns(const std::string &sFile, std::vector<TankRun> *paoRuns,
                   std::string *psError);

// The regression's S for a hull form at the Froude number dFn, through the
// program's own residuary resistance.
double dPredictS(double dLcb, double dCp, double dLengthDispl,
                 double dBeamDraft, double dLengthBeam, double dFn);

// Agreement at one Froude number, or of one hull over its runs; the
// difference is the regression minus the measurement.
struct Agreement {
  double dKey;  // Froude number, or hull number
  int nRuns;
  double dMeasured;  // mean measured S, for scale
  double dMean;
  double dRms;
  double dLargest;    // the difference of largest magnitude
  double dLargestAt;  // hull (per Froude number) or Froude number (per hull)
};

std::vector<Agreement> AgreementByFroude(const std::vector<TankRun> &aoRuns);
std::vector<Agreement> AgreementByHull(const std::vector<TankRun> &aoRuns);

// A tank row left out of the regression's lower table: its S predicted for
// every hull by each curve through the other 13 rows, against the measured
// S. Differences are predicted minus measured.
struct RowLeftOut {
  double dFn;
  int nRuns;
  double dRegressionRms;  // the regression's own value at the row: the floor
  double adRms[kelvaron::nCurveKinds];  // by kelvaron::CurveKind
};
// The interior rows, Fn 0.150 to 0.425, in order; the last element is every
// left-out run together, its dFn 0.
std::vector<RowLeftOut> LeaveRowsOut(const std::vector<TankRun> &aoRuns);
// The S a curve of kind eKind through the regression's lower-table rows of
// one hull, less the row at dFn, gives at dFn. aoHullRuns are the hull's 14
// runs in the order of their Froude numbers.
double dLeftOutS(const std::vector<TankRun> &aoHullRuns, double dFn,
                 kelvaron::CurveKind eKind);

// Writes REPORT.md, between-rows.csv, froude.csv, hulls.csv, runs.csv and the
// picture measured-vs-predicted.svg into sFolder.
bool bWriteReport(const std::vector<TankRun> &aoRuns,
                  const std::string &sFolder, std::string *psError);

#endif  // KELVARON_VALIDATION_TANK_CHECK_H_
