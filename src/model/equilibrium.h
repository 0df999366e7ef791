// The yacht's steady state at one true wind and one setting of the sails.
#ifndef KELVARON_EQUILIBRIUM_H_
#define KELVARON_EQUILIBRIUM_H_

#include <kelvaron/polar.h>

#include <string>

#include "model/resistance-table.h"

namespace kelvaron {

struct SailSetting {
  double dFlat = 1.0;
  double dReef = 1.0;
  bool bSpinnaker = false;
};

// Why a setting has no equilibrium.
enum class NoBalance { kNone, kHeel, kTooSlow, kTooFast, kNotConverged };

struct Equilibrium {
  bool bSolved = false;
  NoBalance nWhy = NoBalance::kNone;
  std::string sWhy;
  double dSpeed = 0.0, dHeel = 0.0, dLeeway = 0.0;  // m/s, degrees
  SailForces oSails{};
  SideForce oSide{};
  double dHullResistance = 0.0;  // Kelvaron's total at the heel, N
  double dRighting = 0.0;        // N m
  double dRmsNewtons = 0.0;      // the residuary's measured RMS at the speed
  bool bMeasured = false;
  // The balances' Jacobian at the solution, per m/s, degree of heel and
  // degree of leeway (columns) for drive, side force and moment (rows):
  // the first guess of the next solution nearby. None after the nested
  // search.
  bool bJacobian = false;
  double aadJacobian[3][3] = {};
  // False when the solve stopped as soon as it was certain whether she
  // sails faster than a speed it was asked about (SolveEquilibrium's
  // pdAgainst): the speed is then on the right side of it, not the
  // balance's to the full tolerance.
  bool bSettled = true;
};

// The speed, heel and leeway at which drive equals resistance, the heeling
// moment the righting moment and the sails' side force the hull's, for a
// record that passed CheckHull (oUpright: the same record upright) and a
// checked rig, the residuary resistance moved by dShift times its measured
// RMS. pNear (may be nullptr): a solution nearby to start from. pRows (may
// be nullptr): oUpright's PrepareRows, for a caller that solves many.
// pdAgainst (may be nullptr): the caller asks only whether she sails faster
// than *pdAgainst m/s; see bSettled.
Equilibrium SolveEquilibrium(const Project &oCompleted, const Project &oUpright,
                             const Rig &oRig, double dTws, double dTwa,
                             const SailSetting &oSetting, double dShift,
                             const Equilibrium *pNear = nullptr,
                             const PreparedRows *pRows = nullptr,
                             const double *pdAgainst = nullptr);

// The largest residual of the three balances over the force it balances.
double dRelativeResidual(const Equilibrium &oState);

}  // namespace kelvaron

#endif  // KELVARON_EQUILIBRIUM_H_
