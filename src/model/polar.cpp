// The speed polar: at each true wind the faster sail set with flat and reef
// chosen for the greatest speed, the beat and run optima of each wind
// speed, and the band the residuary resistance's measured error makes.
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <string>

#include "model/appendf.h"
#include "model/equilibrium.h"
#include "model/root-search.h"

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;

// How far the sails may be depowered: this program's bounds, within which
// a crew still sets the sails; flattening comes first, then reefing, as a
// crew commonly depowers (this program's order, not a published rule).
constexpr double dFlatLeast = 0.5;
constexpr double dReefLeast = 0.5;
// A spinnaker is set from a beam reach on (this program's assumption); the
// main and jib at every angle.
constexpr double dSpinnakerFromTwa = 90.0;

SailSetting SettingAt(double dDepower, bool bSpinnaker) {
  SailSetting o;
  o.bSpinnaker = bSpinnaker;
  if (dDepower <= 0.5) {
    o.dFlat = 1.0 - 2.0 * dDepower * (1.0 - dFlatLeast);
  } else {
    o.dFlat = dFlatLeast;
    o.dReef = 1.0 - (2.0 * dDepower - 1.0) * (1.0 - dReefLeast);
  }
  return o;
}

struct Case {
  const Project &oCompleted;
  const Project &oUpright;
  const Rig &oRig;
  double dTws, dTwa;
};

// Each solution is the start of the next one nearby (*pNear, kept up to
// date; may be nullptr).
Equilibrium Solve(const Case &o, const SailSetting &oSetting, double dShift,
                  Equilibrium *pNear = nullptr) {
  Equilibrium oState =
      SolveEquilibrium(o.oCompleted, o.oUpright, o.oRig, o.dTws, o.dTwa,
                       oSetting, dShift, pNear);
  if (pNear != nullptr && oState.bSolved) *pNear = oState;
  return oState;
}

// The fastest depowering of one sail set: the depowering swept from full
// sails to the least in eight steps, then the greatest speed by the golden
// section about the fastest step.
Equilibrium Fastest(const Case &o, bool bSpinnaker, SailSetting *pSetting,
                    Equilibrium *pNear) {
  constexpr int nSteps = 8;
  // A setting that would sail beyond the resistance model's highest speed
  // makes the fastest one lie beyond it too: none is the point's.
  Equilibrium oBeyond;
  auto At = [&](double dDepower, Equilibrium *pStart) {
    const Equilibrium oState =
        Solve(o, SettingAt(dDepower, bSpinnaker), 0.0, pStart);
    if (oState.nWhy == NoBalance::kTooFast) oBeyond = oState;
    return oState;
  };
  Equilibrium oBest = At(0.0, pNear);
  if (oBest.nWhy == NoBalance::kTooFast) return oBest;
  *pSetting = SettingAt(0.0, bSpinnaker);
  if (oBest.bSolved) {
    // Full sails are fastest where the least flattening slows her: the
    // speed has one maximum over the depowering.
    Equilibrium oNear = oBest;
    const Equilibrium oLess = At(1.0 / 128.0, &oNear);
    if (!oLess.bSolved || oLess.dSpeed <= oBest.dSpeed) return oBest;
  }
  int nBest = 0;
  for (int n = 1; n <= nSteps; ++n) {
    const Equilibrium oState = At(static_cast<double>(n) / nSteps, pNear);
    if (oState.bSolved && (!oBest.bSolved || oState.dSpeed > oBest.dSpeed)) {
      oBest = oState;
      nBest = n;
    }
  }
  if (oBeyond.nWhy == NoBalance::kTooFast) return oBeyond;
  const Equilibrium oFull = oBest;
  *pSetting = SettingAt(static_cast<double>(nBest) / nSteps, bSpinnaker);
  if (!oBest.bSolved) return oBest;
  *pNear = oBest;
  auto Speed = [&](double dDepower) {
    const Equilibrium oState = At(dDepower, pNear);
    return oState.bSolved ? oState.dSpeed : -1.0;
  };
  const double dFrom = std::fmax(0.0, (nBest - 1.0) / nSteps);
  const double dTo = std::fmin(1.0, (nBest + 1.0) / nSteps);
  const double dDepower = dBrentMaximum(Speed, dFrom, dTo, 2e-3);
  const Equilibrium oState = At(dDepower, pNear);
  if (oBeyond.nWhy == NoBalance::kTooFast) return oBeyond;
  if (oState.bSolved && oState.dSpeed > oFull.dSpeed) {
    *pSetting = SettingAt(dDepower, bSpinnaker);
    return oState;
  }
  return oFull;
}

void Fill(const Equilibrium &oState, const SailSetting &oSetting,
          PolarPoint *pPoint) {
  pPoint->bSolved = true;
  pPoint->dSpeedKnots = dMetresPerSecondToKnots(oState.dSpeed);
  pPoint->dVmgKnots =
      pPoint->dSpeedKnots * std::cos(pPoint->dTwa * dPi / 180.0);
  pPoint->dHeel = oState.dHeel;
  pPoint->dLeeway = oState.dLeeway;
  pPoint->dFlat = oSetting.dFlat;
  pPoint->dReef = oSetting.dReef;
  pPoint->bSpinnaker = oSetting.bSpinnaker;
  pPoint->dDrive = oState.oSails.dDrive;
  pPoint->dResistance = oState.dHullResistance + oState.oSide.dInduced;
  pPoint->dHeelingMoment = oState.oSails.dHeelingMoment;
  pPoint->dRightingMoment = oState.dRighting;
  pPoint->dSideAero = oState.oSails.dSide;
  pPoint->dSideHydro = oState.oSide.dForce;
}

}  // namespace

namespace {

// The solutions nearby of either sail set, carried from point to point.
struct Near {
  Equilibrium oJib, oSpinnaker;
};

PolarPoint PointNear(const Project &oCompleted, const Rig &oRig, double dTws,
                     double dTwa, const PolarOptions &oOptions, Near *pNear) {
  Project oUpright = oCompleted;
  oUpright.dHeelAngle = 0.0;
  const Case o{oCompleted, oUpright, oRig, dTws, dTwa};
  PolarPoint oPoint;
  oPoint.dTwsKnots = dMetresPerSecondToKnots(dTws);
  oPoint.dTwa = dTwa;
  SailSetting oJibSetting, oSpinSetting;
  const Equilibrium oJib = Fastest(o, false, &oJibSetting, &pNear->oJib);
  Equilibrium oBest = oJib;
  SailSetting oSetting = oJibSetting;
  if (dTwa >= dSpinnakerFromTwa) {
    const Equilibrium oSpin =
        Fastest(o, true, &oSpinSetting, &pNear->oSpinnaker);
    if (oSpin.nWhy == NoBalance::kTooFast) {
      oBest = oSpin;  // the faster set sails beyond the model's speeds
    } else if (oSpin.bSolved && (!oJib.bSolved || oSpin.dSpeed > oJib.dSpeed)) {
      oBest = oSpin;
      oSetting = oSpinSetting;
    }
  }
  if (!oBest.bSolved) {
    oPoint.sWhy = oBest.sWhy;
    oPoint.bBeyond = oBest.nWhy == NoBalance::kTooFast;
    return oPoint;
  }
  Fill(oBest, oSetting, &oPoint);
  if (!oOptions.bBand) return oPoint;
  // The band: the same sails with the residuary resistance one measured
  // RMS above and below.
  if (oBest.bMeasured) {
    Equilibrium oStart = oBest;
    const Equilibrium oSlow = Solve(o, oSetting, 1.0, &oStart);
    oStart = oBest;
    const Equilibrium oFast = Solve(o, oSetting, -1.0, &oStart);
    if (oSlow.bSolved && oFast.bSolved) {
      oPoint.bBand = true;
      oPoint.dLowKnots = dMetresPerSecondToKnots(oSlow.dSpeed);
      oPoint.dHighKnots = dMetresPerSecondToKnots(oFast.dSpeed);
    }
  }
  return oPoint;
}

}  // namespace

PolarPoint SolvePolarPoint(const Project &oCompleted, const Rig &oRig,
                           double dTws, double dTwa,
                           const PolarOptions &oOptions) {
  Near oNear;
  return PointNear(oCompleted, oRig, dTws, dTwa, oOptions, &oNear);
}

namespace {

// The true wind angle of the best VMG between dFrom and dTo (degrees);
// dSign +1 upwind, -1 downwind.
PolarPoint Optimum(const Project &oCompleted, const Rig &oRig, double dTws,
                   double dFrom, double dTo, double dSign,
                   const PolarOptions &oOptions, Near *pNear) {
  PolarOptions oSearch = oOptions;
  oSearch.bBand = false;
  // An angle at which she sails beyond the resistance model's speeds may
  // hold the best VMG: then the optimum is not known.
  bool bBeyond = false;
  auto Vmg = [&](double dTwa) {
    const PolarPoint oPoint =
        PointNear(oCompleted, oRig, dTws, dTwa, oSearch, pNear);
    bBeyond = bBeyond || oPoint.bBeyond;
    return oPoint.bSolved ? dSign * oPoint.dVmgKnots : -1e9;
  };
  // The VMG may have two maxima downwind (a broad reach and a dead run):
  // the angles swept in steps of 10 degrees first, the best refined.
  const int nSteps = static_cast<int>(std::ceil((dTo - dFrom) / 10.0));
  double dBestTwa = dFrom, dBestVmg = -1e300;
  for (int n = 0; n <= nSteps; ++n) {
    const double dAt = dFrom + (dTo - dFrom) * n / nSteps;
    const double dVmg = Vmg(dAt);
    if (dVmg > dBestVmg) dBestVmg = dVmg, dBestTwa = dAt;
  }
  const double dStep = (dTo - dFrom) / nSteps;
  const double dTwa = dBrentMaximum(Vmg, std::fmax(dFrom, dBestTwa - dStep),
                                    std::fmin(dTo, dBestTwa + dStep), 0.1);
  PolarPoint oPoint = PointNear(oCompleted, oRig, dTws, dTwa, oOptions, pNear);
  oPoint.nKind = dSign > 0.0 ? PolarKind::kBeat : PolarKind::kRun;
  if (bBeyond && oPoint.bSolved) {
    oPoint.bSolved = false;
    oPoint.bBeyond = true;
    oPoint.sWhy =
        "at some angles she sails faster than the resistance model's "
        "highest speed (Fn 0.750)";
  }
  return oPoint;
}

}  // namespace

Polar ComputePolar(const Project &oCompleted, const Rig &oRig,
                   const std::vector<double> &adTwsKnots,
                   const std::vector<double> &adTwa,
                   const PolarOptions &oOptions) {
  Polar oPolar;
  Near oNear;
  for (double dKnots : adTwsKnots) {
    const double dTws = dKnotsToMetresPerSecond(dKnots);
    for (double dTwa : adTwa) {
      oPolar.aoPoints.push_back(
          PointNear(oCompleted, oRig, dTws, dTwa, oOptions, &oNear));
    }
    oPolar.aoPoints.push_back(
        Optimum(oCompleted, oRig, dTws, 25.0, 90.0, 1.0, oOptions, &oNear));
    oPolar.aoPoints.push_back(
        Optimum(oCompleted, oRig, dTws, 90.0, 180.0, -1.0, oOptions, &oNear));
  }
  return oPolar;
}

std::vector<double> DefaultWindSpeeds() { return {6, 8, 10, 12, 14, 16, 20}; }
std::vector<double> DefaultWindAngles() {
  return {52, 60, 75, 90, 110, 120, 135, 150};
}

std::string FormatPolar(const Polar &oPolar) {
  std::string sOut =
      "kind,tws [kn],twa [deg],boat_speed [kn],vmg [kn],heel [deg],leeway "
      "[deg],flat,reef,sails,drive [N],resistance [N],heeling_moment [N "
      "m],righting_moment [N m],boat_speed_low [kn],boat_speed_high "
      "[kn],status\n";
  for (const PolarPoint &o : oPolar.aoPoints) {
    sOut += o.nKind == PolarKind::kPoint  ? "point"
            : o.nKind == PolarKind::kBeat ? "beat"
                                          : "run";
    AppendFormat(&sOut, ",%.3f,%.2f,", o.dTwsKnots, o.dTwa);
    if (o.bSolved) {
      AppendFormat(
          &sOut, "%.3f,%.3f,%.2f,%.2f,%.3f,%.3f,%s,%.1f,%.1f,%.1f,%.1f,",
          o.dSpeedKnots, o.dVmgKnots, o.dHeel, o.dLeeway, o.dFlat, o.dReef,
          o.bSpinnaker ? "main+spinnaker" : "main+jib", o.dDrive, o.dResistance,
          o.dHeelingMoment, o.dRightingMoment);
      if (o.bBand) {
        AppendFormat(&sOut, "%.3f,%.3f,", o.dLowKnots, o.dHighKnots);
      } else {
        sOut += ",,";
      }
      sOut += "solved\n";
    } else {
      sOut += ",,,,,,,,,,,,,\"no equilibrium: " + o.sWhy + "\"\n";
    }
  }
  return sOut;
}

}  // namespace kelvaron
