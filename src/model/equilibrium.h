// The yacht's steady state at one true wind and one setting of the sails.
#ifndef KELVARON_EQUILIBRIUM_H_
#define KELVARON_EQUILIBRIUM_H_

#include <kelvaron/polar.h>

#include <string>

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
};

// The speed, heel and leeway at which drive equals resistance, the heeling
// moment the righting moment and the sails' side force the hull's, for a
// record that passed CheckHull (oUpright: the same record upright) and a
// checked rig, the residuary resistance moved by dShift times its measured
// RMS. pNear (may be nullptr): a solution nearby to start from.
Equilibrium SolveEquilibrium(const Project &oCompleted, const Project &oUpright,
                             const Rig &oRig, double dTws, double dTwa,
                             const SailSetting &oSetting, double dShift,
                             const Equilibrium *pNear = nullptr);

// The largest residual of the three balances over the force it balances.
double dRelativeResidual(const Equilibrium &oState);

}  // namespace kelvaron

#endif  // KELVARON_EQUILIBRIUM_H_
