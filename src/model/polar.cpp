// The speed polar: at each true wind the faster sail set with flat and reef
// chosen for the greatest speed, the beat and run optima of each wind
// speed, and the band the residuary resistance's measured error makes.
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

// The yacht of a polar: the record, the same upright (the heel term is
// the balance's own) with its rows prepared once for every speed, the rig.
struct Hull {
  Hull(const Project &oRecord, const Rig &oSails)
      : oCompleted(oRecord), oUpright(oRecord), oRig(oSails) {
    oUpright.dHeelAngle = 0.0;
    oRows = PrepareRows(oUpright, true);
  }
  const Project &oCompleted;
  Project oUpright;
  const Rig &oRig;
  PreparedRows oRows;
};

struct Case {
  const Hull &oHull;
  double dTws, dTwa;
};

// Each solution is the start of the next one nearby (*pNear, kept up to
// date; may be nullptr).
Equilibrium Solve(const Case &o, const SailSetting &oSetting, double dShift,
                  Equilibrium *pNear = nullptr,
                  const double *pdAgainst = nullptr) {
  Equilibrium oState = SolveEquilibrium(
      o.oHull.oCompleted, o.oHull.oUpright, o.oHull.oRig, o.dTws, o.dTwa,
      oSetting, dShift, pNear, &o.oHull.oRows, pdAgainst);
  if (pNear != nullptr && oState.bSolved) *pNear = oState;
  return oState;
}

// The fastest depowering of one sail set: the depowering swept from full
// sails to the least in eight steps, then the greatest speed by Brent's
// method between the fastest step's neighbours.
Equilibrium Fastest(const Case &o, bool bSpinnaker, SailSetting *pSetting,
                    Equilibrium *pNear) {
  constexpr int nSteps = 8;
  // A setting that would sail beyond the resistance model's highest speed
  // makes the fastest one lie beyond it too: none is the point's.
  Equilibrium oBeyond;
  auto At = [&](double dDepower, Equilibrium *pStart,
                const double *pdAgainst = nullptr) {
    const Equilibrium oState =
        Solve(o, SettingAt(dDepower, bSpinnaker), 0.0, pStart, pdAgainst);
    if (oState.nWhy == NoBalance::kTooFast) oBeyond = oState;
    return oState;
  };
  Equilibrium oBest = At(0.0, pNear);
  if (oBest.nWhy == NoBalance::kTooFast) return oBest;
  *pSetting = SettingAt(0.0, bSpinnaker);
  if (oBest.bSolved) {
    // Full sails are fastest where the least flattening slows her: the
    // speed has one maximum over the depowering. Only which is faster is
    // asked of that balance.
    Equilibrium oNear = oBest;
    const Equilibrium oLess = At(1.0 / 128.0, &oNear, &oBest.dSpeed);
    if (!oLess.bSolved || oLess.dSpeed <= oBest.dSpeed) return oBest;
  }
  // The speed of each step, -1 where it has no balance.
  double adSpeed[nSteps + 1];
  adSpeed[0] = oBest.bSolved ? oBest.dSpeed : -1.0;
  int nBest = 0;
  for (int n = 1; n <= nSteps; ++n) {
    const Equilibrium oState = At(static_cast<double>(n) / nSteps, pNear);
    adSpeed[n] = oState.bSolved ? oState.dSpeed : -1.0;
    if (oState.bSolved && (!oBest.bSolved || oState.dSpeed > oBest.dSpeed)) {
      oBest = oState;
      nBest = n;
    }
  }
  if (oBeyond.nWhy == NoBalance::kTooFast) return oBeyond;
  const Equilibrium oFull = oBest;
  const double dBest = static_cast<double>(nBest) / nSteps;
  *pSetting = SettingAt(dBest, bSpinnaker);
  if (!oBest.bSolved) return oBest;
  *pNear = oBest;
  // The search answers with a depowering it tried: its balance is kept
  // rather than solved again.
  std::array<std::pair<double, Equilibrium>, 24> aoTried;
  std::size_t nTried = 0;
  auto Speed = [&](double dDepower) {
    const Equilibrium oState = At(dDepower, pNear);
    if (nTried < aoTried.size()) aoTried[nTried++] = {dDepower, oState};
    return oState.bSolved ? oState.dSpeed : -1.0;
  };
  const double dFrom = std::fmax(0.0, (nBest - 1.0) / nSteps);
  const double dTo = std::fmin(1.0, (nBest + 1.0) / nSteps);
  const double dDepower =
      nBest > 0 && nBest < nSteps
          ? dBrentMaximum(Speed,
                          Bracket{dFrom, adSpeed[nBest - 1], dBest,
                                  adSpeed[nBest], dTo, adSpeed[nBest + 1]},
                          2e-3)
          : dBrentMaximum(Speed, dFrom, dTo, 2e-3);
  if (oBeyond.nWhy == NoBalance::kTooFast) return oBeyond;
  if (dDepower == dBest) return oFull;  // no setting tried was faster
  std::size_t nAt = 0;
  while (nAt < nTried && aoTried[nAt].first != dDepower) ++nAt;
  const Equilibrium oState =
      nAt < nTried ? aoTried[nAt].second : At(dDepower, pNear);
  if (nAt < nTried && oState.bSolved) *pNear = oState;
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
  double dSpinnakerTws = -1.0;     // the wind oSpinnaker was found in
  double dTws = -1.0, dTwa = 0.0;  // the point they were found at
};

// A point's faster sail set and its balance, the band not yet found.
struct Sailed {
  PolarPoint oPoint;
  Equilibrium oBest;
  SailSetting oSetting;
  Near oNear;  // the solutions it ended with
};

Sailed SailedNear(const Case &o, Near *pNear) {
  Sailed oSailed;
  PolarPoint &oPoint = oSailed.oPoint;
  oPoint.dTwsKnots = dMetresPerSecondToKnots(o.dTws);
  oPoint.dTwa = o.dTwa;
  SailSetting oJibSetting, oSpinSetting;
  const Equilibrium oJib = Fastest(o, false, &oJibSetting, &pNear->oJib);
  Equilibrium &oBest = oSailed.oBest;
  oBest = oJib;
  oSailed.oSetting = oJibSetting;
  if (o.dTwa >= dSpinnakerFromTwa) {
    // The first spinnaker of a wind speed starts from the main and jib's
    // balance in the same wind: nearer than a spinnaker's in another wind.
    if (pNear->dSpinnakerTws != o.dTws && oJib.bSolved) {
      pNear->oSpinnaker = oJib;
    }
    const Equilibrium oSpin =
        Fastest(o, true, &oSpinSetting, &pNear->oSpinnaker);
    pNear->dSpinnakerTws = o.dTws;
    if (oSpin.nWhy == NoBalance::kTooFast) {
      oBest = oSpin;  // the faster set sails beyond the model's speeds
    } else if (oSpin.bSolved && (!oJib.bSolved || oSpin.dSpeed > oJib.dSpeed)) {
      oBest = oSpin;
      oSailed.oSetting = oSpinSetting;
    }
  }
  if (!oBest.bSolved) {
    oPoint.sWhy = oBest.sWhy;
    oPoint.bBeyond = oBest.nWhy == NoBalance::kTooFast;
    return oSailed;
  }
  Fill(oBest, oSailed.oSetting, &oPoint);
  return oSailed;
}

// The band: the same sails with the residuary resistance one measured RMS
// above and below.
void AddBand(const Case &o, const Sailed &oSailed, PolarPoint *pPoint) {
  if (!pPoint->bSolved || !oSailed.oBest.bMeasured) return;
  Equilibrium oStart = oSailed.oBest;
  const Equilibrium oSlow = Solve(o, oSailed.oSetting, 1.0, &oStart);
  oStart = oSailed.oBest;
  const Equilibrium oFast = Solve(o, oSailed.oSetting, -1.0, &oStart);
  if (oSlow.bSolved && oFast.bSolved) {
    pPoint->bBand = true;
    pPoint->dLowKnots = dMetresPerSecondToKnots(oSlow.dSpeed);
    pPoint->dHighKnots = dMetresPerSecondToKnots(oFast.dSpeed);
  }
}

// The points of one wind speed already sailed, by angle: the grid's 90
// degrees is the end of the beat's sweep and the start of the run's, and
// each optimum's search answers with an angle it tried.
struct Sailings {
  std::vector<std::pair<double, Sailed>> aoSeen;
};

// The start of a new angle: the solutions of the nearest one sailed at
// this wind speed, when it lies nearer than the last; Newton's method
// converges in fewer steps the nearer it starts. (The same angle at the
// wind speed before starts worse: the depowering and the heel move more
// with the wind than with the angle.)
void StartNear(const Sailings &oSeen, double dTws, double dTwa, Near *pNear) {
  double dBest = pNear->dTws == dTws ? std::fabs(pNear->dTwa - dTwa) : HUGE_VAL;
  const Near *pStart = nullptr;
  for (const auto &oEntry : oSeen.aoSeen) {
    const double dFar = std::fabs(oEntry.first - dTwa);
    if (dFar < dBest) dBest = dFar, pStart = &oEntry.second.oNear;
  }
  if (pStart != nullptr) *pNear = *pStart;
}

PolarPoint PointNear(const Hull &oHull, double dTws, double dTwa,
                     const PolarOptions &oOptions, Near *pNear,
                     Sailings *pSeen) {
  const Case o{oHull, dTws, dTwa};
  auto &aoSeen = pSeen->aoSeen;
  std::size_t nAt = 0;
  while (nAt < aoSeen.size() && aoSeen[nAt].first != dTwa) ++nAt;
  if (nAt == aoSeen.size()) {
    StartNear(*pSeen, dTws, dTwa, pNear);
    Sailed oSailed = SailedNear(o, pNear);
    pNear->dTws = dTws;
    pNear->dTwa = dTwa;
    oSailed.oNear = *pNear;
    aoSeen.emplace_back(dTwa, std::move(oSailed));
  }
  const Sailed &oSailed = aoSeen[nAt].second;
  PolarPoint oPoint = oSailed.oPoint;
  if (oOptions.bBand) AddBand(o, oSailed, &oPoint);
  return oPoint;
}

}  // namespace

PolarPoint SolvePolarPoint(const Project &oCompleted, const Rig &oRig,
                           double dTws, double dTwa,
                           const PolarOptions &oOptions) {
  const Hull oHull(oCompleted, oRig);
  Near oNear;
  Sailings oSeen;
  return PointNear(oHull, dTws, dTwa, oOptions, &oNear, &oSeen);
}

namespace {

// The true wind angle of the best VMG between dFrom and dTo (degrees);
// dSign +1 upwind, -1 downwind.
PolarPoint Optimum(const Hull &oHull, double dTws, double dFrom, double dTo,
                   double dSign, const PolarOptions &oOptions, Near *pNear,
                   Sailings *pSeen) {
  PolarOptions oSearch = oOptions;
  oSearch.bBand = false;
  // An angle at which she sails beyond the resistance model's speeds may
  // hold the best VMG: then the optimum is not known.
  bool bBeyond = false;
  auto Vmg = [&](double dTwa) {
    const PolarPoint oPoint =
        PointNear(oHull, dTws, dTwa, oSearch, pNear, pSeen);
    bBeyond = bBeyond || oPoint.bBeyond;
    return oPoint.bSolved ? dSign * oPoint.dVmgKnots : -1e9;
  };
  // The VMG may have two maxima downwind (a broad reach and a dead run):
  // the angles swept in steps of at most 15 degrees first (downwind the
  // grid's own angles), the best refined between its neighbours.
  const int nSteps = static_cast<int>(std::ceil((dTo - dFrom) / 15.0));
  const double dStep = (dTo - dFrom) / nSteps;
  std::vector<double> adVmg(static_cast<std::size_t>(nSteps) + 1);
  std::size_t nBest = 0;
  for (std::size_t n = 0; n < adVmg.size(); ++n) {
    adVmg[n] = Vmg(dFrom + dStep * static_cast<double>(n));
    if (adVmg[n] > adVmg[nBest]) nBest = n;
  }
  const double dBestTwa = dFrom + dStep * static_cast<double>(nBest);
  constexpr double dTolerance = 0.1;  // degrees
  double dTwa = dBestTwa;
  if (nBest > 0 && nBest + 1 < adVmg.size()) {
    dTwa =
        dBrentMaximum(Vmg,
                      Bracket{dBestTwa - dStep, adVmg[nBest - 1], dBestTwa,
                              adVmg[nBest], dBestTwa + dStep, adVmg[nBest + 1]},
                      dTolerance);
  } else if (Vmg(nBest == 0 ? dFrom + dTolerance : dTo - dTolerance) >
             adVmg[nBest]) {
    // The best of the sweep is an end of the range, the VMG still rising
    // towards it just inside: the optimum lies inside. Otherwise it is the
    // end itself: dead downwind the VMG is even about 180 degrees (she
    // gybes), so a dead run that beats every angle near it is the run.
    dTwa = dBrentMaximum(Vmg, std::fmax(dFrom, dBestTwa - dStep),
                         std::fmin(dTo, dBestTwa + dStep), dTolerance);
  }
  PolarPoint oPoint = PointNear(oHull, dTws, dTwa, oOptions, pNear, pSeen);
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
  const Hull oHull(oCompleted, oRig);
  Near oNear;
  for (double dKnots : adTwsKnots) {
    const double dTws = dKnotsToMetresPerSecond(dKnots);
    Sailings oSeen;
    for (double dTwa : adTwa) {
      oPolar.aoPoints.push_back(
          PointNear(oHull, dTws, dTwa, oOptions, &oNear, &oSeen));
    }
    oPolar.aoPoints.push_back(
        Optimum(oHull, dTws, 25.0, 90.0, 1.0, oOptions, &oNear, &oSeen));
    oPolar.aoPoints.push_back(
        Optimum(oHull, dTws, 90.0, 180.0, -1.0, oOptions, &oNear, &oSeen));
  }
  return oPolar;
}

std::vector<double> DefaultWindSpeeds() { return {6, 8, 10, 12, 14, 16, 20}; }
std::vector<double> DefaultWindAngles() {
  return {52, 60, 75, 90, 110, 120, 135, 150};
}

}  // namespace kelvaron
