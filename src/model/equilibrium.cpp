// The equilibrium of a sailing yacht in three degrees of freedom, solved
// nested: the leeway that balances the side forces at a speed and heel, the
// heel that balances the moments at a speed, the speed that balances drive
// and resistance.
#include "model/equilibrium.h"

#include <kelvaron/speed.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/appendf.h"
#include "model/heel-resistance.h"
#include "model/resistance-table.h"
#include "model/root-search.h"
#include "model/sail-forces.h"
#include "model/side-force.h"

namespace kelvaron {
namespace {

struct Context {
  const Project &oCompleted;
  const Project &oUpright;
  const Rig &oRig;
  double dShift;
  double dHeelLimit;
  const PreparedRows &oRows;  // oUpright's, for its resistance at each speed
  PreparedSails oSails;       // the rig at the setting, on this course
  PreparedFins oFins;
  mutable double dLastLeeway;  // the nested search's last balance
  double dAgainst;             // NaN, or the speed the caller compares with
};

// The state at a speed and heel with the leeway that balances the side
// forces: the hull's side force is linear in the leeway, the sails' nearly
// constant in it, so the fixed point converges in a few steps.
Equilibrium AtSpeedAndHeel(const Context &o, double dSpeed, double dHeel) {
  Equilibrium oState;
  oState.dSpeed = dSpeed;
  oState.dHeel = dHeel;
  const HeelTerms oHeel = HeelTermsOf(o.oFins, dHeel);
  const SideForce oPerDegree = SideLiftAt(o.oFins, dSpeed, 1.0, oHeel);
  double dSailLeeway = 0.0;
  // The fixed point g(leeway) = sails' side force / hull's per degree,
  // sped up by the secant through its last two steps.
  // The sails' forces of the last step, kept for the leeway it ends at.
  SailForces oLastForces{};
  auto Step = [&](double dLeeway) {
    dSailLeeway = dLeeway;
    oLastForces = SailForcesAt(o.oSails, dSpeed, dLeeway, oHeel.dCosHeel,
                               oPerDegree.dDepth);
    return oLastForces.dSide / oPerDegree.dForce;
  };
  // From the leeway the search balanced last: the next heel or speed it
  // tries is near.
  const double dStart = std::isfinite(o.dLastLeeway) ? o.dLastLeeway : 0.0;
  double dLeeway = Step(dStart);
  double dPrevious = dStart, dGap = dLeeway - dStart;  // g(x) - x there
  for (int n = 0; n < 30; ++n) {
    const double dNext = Step(dLeeway);
    const double dNextGap = dNext - dLeeway;
    if (std::fabs(dNextGap) <= 1e-14 * (1.0 + std::fabs(dLeeway))) break;
    const double dSlope = (dNextGap - dGap) / (dLeeway - dPrevious);
    dPrevious = dLeeway;
    dGap = dNextGap;
    dLeeway = std::isfinite(dSlope) && dSlope != 0.0
                  ? dLeeway - dNextGap / dSlope
                  : dNext;
  }
  o.dLastLeeway = dLeeway;
  const bool bLastStep = dSailLeeway == dLeeway;
  oState.dLeeway = dLeeway;
  oState.oSails = bLastStep ? oLastForces
                            : SailForcesAt(o.oSails, dSpeed, dLeeway,
                                           oHeel.dCosHeel, oPerDegree.dDepth);
  oState.oSide = SideForceAt(o.oFins, dSpeed, dLeeway, oHeel);
  oState.dRighting = dRightingMoment(o.oCompleted, o.oRig, dHeel);
  return oState;
}

// The heel that balances the moments at dSpeed; upright with the crew
// moving in when the crew alone holds her up.
Equilibrium AtSpeed(const Context &o, double dSpeed) {
  auto Excess = [&](double dHeel) {
    const Equilibrium oState = AtSpeedAndHeel(o, dSpeed, dHeel);
    return oState.oSails.dHeelingMoment - oState.dRighting;
  };
  Equilibrium oUpright = AtSpeedAndHeel(o, dSpeed, 0.0);
  const double dExcess0 = oUpright.oSails.dHeelingMoment - oUpright.dRighting;
  if (dExcess0 <= 0.0) {
    oUpright.dRighting = oUpright.oSails.dHeelingMoment;
    oUpright.bSolved = true;
    return oUpright;
  }
  const double dTop = o.dHeelLimit > 0.0
                          ? std::fmin(o.dHeelLimit, dLargestKnownHeel(o.oRig))
                          : dLargestKnownHeel(o.oRig);
  const double dExcessTop = Excess(dTop);
  if (dExcessTop > 0.0) {
    Equilibrium oState;
    oState.nWhy = NoBalance::kHeel;
    oState.sWhy =
        "the heeling moment exceeds the righting moment at every "
        "heel up to ";
    AppendFormat(&oState.sWhy, "%.0f", dTop);
    oState.sWhy +=
        o.dHeelLimit > 0.0 && o.dHeelLimit < dLargestKnownHeel(o.oRig)
            ? " degrees (the heel limit)"
            : " degrees (the stability curve's last)";
    return oState;
  }
  const double dHeel =
      dBrentRoot(Excess, 0.0, dTop, dExcess0, dExcessTop, 1e-11);
  Equilibrium oState = AtSpeedAndHeel(o, dSpeed, dHeel);
  oState.bSolved = true;
  return oState;
}

// Drive less resistance at the state; the hull's resistance filled in.
double dSurplus(const Context &o, Equilibrium *pState) {
  const SpeedPoint oPoint = SpeedPointOf(
      o.oUpright, o.oRows, dFroudeAtSpeed(o.oUpright, pState->dSpeed));
  // The heel term at the yacht's own heel, not the project's HeelAngle.
  pState->dHullResistance =
      oPoint.oRow.dTotal + dHeelResistance(dHeelMagnitude(pState->dHeel),
                                           o.oCompleted.dWaterDensity,
                                           o.oCompleted.oHD, pState->dSpeed);
  pState->bMeasured = oPoint.oError.bMeasured;
  pState->dRmsNewtons = oPoint.oError.dRmsNewtons;
  if (o.dShift != 0.0) {
    pState->dHullResistance += o.dShift * oPoint.oError.dRmsNewtons;
  }
  return pState->oSails.dDrive - pState->dHullResistance -
         pState->oSide.dInduced;
}

// The three residuals at a speed, heel and leeway, the state filled in:
// drive less resistance, the sails' side force less the hull's, the heeling
// less the righting moment.
void Residuals(const Context &o, double dSpeed, double dHeel, double dLeeway,
               Equilibrium *pState, double adR[3]) {
  pState->dSpeed = dSpeed;
  pState->dHeel = dHeel;
  pState->dLeeway = dLeeway;
  const HeelTerms oHeel = HeelTermsOf(o.oFins, dHeel);
  // The sails' moment arm from the side force's depth per degree of
  // leeway, as in the nested search.
  const double dDepth = SideLiftAt(o.oFins, dSpeed, 1.0, oHeel).dDepth;
  pState->oSails =
      SailForcesAt(o.oSails, dSpeed, dLeeway, oHeel.dCosHeel, dDepth);
  pState->oSide = SideForceAt(o.oFins, dSpeed, dLeeway, oHeel);
  pState->dRighting = dRightingMoment(o.oCompleted, o.oRig, dHeel);
  adR[0] = dSurplus(o, pState);
  adR[1] = pState->oSails.dSide - pState->oSide.dForce;
  adR[2] = pState->oSails.dHeelingMoment - pState->dRighting;
}

// x = A^-1 b for a 3 x 3 matrix by Cramer's rule; false when singular.
bool bSolve3(const double aadA[3][3], const double adB[3], double adX[3]) {
  auto Det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double dDet = Det(aadA);
  if (!(std::fabs(dDet) > 0.0) || !std::isfinite(dDet)) return false;
  for (int nColumn = 0; nColumn < 3; ++nColumn) {
    double aadM[3][3];
    for (int nRow = 0; nRow < 3; ++nRow) {
      for (int n = 0; n < 3; ++n) aadM[nRow][n] = aadA[nRow][n];
      aadM[nRow][nColumn] = adB[nRow];
    }
    adX[nColumn] = Det(aadM) / dDet;
  }
  return true;
}

// Where Newton's method may look: the speeds of the resistance model, a
// heel from upright to the limit, a leeway the fins can give.
struct Bounds {
  double dLow, dHigh, dTop;
};

// The residuals at adX (speed, heel, leeway), the state filled in; true
// when she stands upright there with the crew holding her (no heel, the
// heeling moment within the crew's righting moment, which then equals it).
bool bUprightAt(const Context &o, const double adX[3], Equilibrium *pState,
                double adR[3]) {
  Residuals(o, adX[0], adX[1], adX[2], pState, adR);
  const bool bUpright = adX[1] == 0.0 && adR[2] <= 0.0;
  if (bUpright) pState->dRighting = pState->oSails.dHeelingMoment;
  return bUpright;
}

// The Jacobian of the three balances at adX (residuals adR) by forward
// differences: the heel's step leans her, so it serves upright too.
void DifferenceJacobian(const Context &o, const double adX[3],
                        const double adR[3], double aadJ[3][3]) {
  const double adStep[3] = {1e-7 * adX[0], 1e-6, 1e-6};
  for (int nColumn = 0; nColumn < 3; ++nColumn) {
    double adAt[3] = {adX[0], adX[1], adX[2]}, adRx[3];
    adAt[nColumn] += adStep[nColumn];
    Equilibrium oTrial;
    Residuals(o, adAt[0], adAt[1], adAt[2], &oTrial, adRx);
    for (int nRow = 0; nRow < 3; ++nRow) {
      aadJ[nRow][nColumn] = (adRx[nRow] - adR[nRow]) / adStep[nColumn];
    }
  }
}

// The step from adX: the three balances together; upright, or where the
// step would heel her to windward, the drive and side balances alone with
// the heel brought to 0.
bool bNewtonStep(const double aadJ[3][3], const double adX[3],
                 const double adR[3], bool bUpright, double adDelta[3]) {
  if (!bUpright) {
    const double adMinus[3] = {-adR[0], -adR[1], -adR[2]};
    if (!bSolve3(aadJ, adMinus, adDelta)) return false;
    if (adX[1] + adDelta[1] > 0.0) return true;
  }
  const double dHeelStep = -adX[1];
  const double dB0 = -adR[0] - aadJ[0][1] * dHeelStep;
  const double dB1 = -adR[1] - aadJ[1][1] * dHeelStep;
  const double dDet = aadJ[0][0] * aadJ[1][2] - aadJ[0][2] * aadJ[1][0];
  if (!(std::fabs(dDet) > 0.0) || !std::isfinite(dDet)) return false;
  adDelta[0] = (dB0 * aadJ[1][2] - aadJ[0][2] * dB1) / dDet;
  adDelta[1] = dHeelStep;
  adDelta[2] = (aadJ[0][0] * dB1 - dB0 * aadJ[1][0]) / dDet;
  return true;
}

// Newton's method from adX with the Jacobian aadJ, kept up to date by
// Broyden's updates (Broyden, 1965): one evaluation a step where each
// step's differences cost three. *pState holds the residuals adR of adX.
bool bIterate(const Context &o, const Bounds &oBounds, double adX[3],
              double adR[3], bool bUpright, double aadJ[3][3],
              Equilibrium *pState) {
  double dLastStep = HUGE_VAL;  // of the speed
  for (int nIteration = 0; nIteration < 20; ++nIteration) {
    const double dResidual = dRelativeResidual(*pState);
    if (dResidual < 1e-9) return true;
    // Asked only whether she is faster than dAgainst: certain once the
    // speed lies from it far beyond the last step, which bounds what a
    // converging Newton's method has still to move it.
    if (dResidual < 1e-6 &&
        std::fabs(adX[0] - o.dAgainst) > 10.0 * std::fabs(dLastStep)) {
      pState->bSettled = false;
      return true;
    }
    double adDelta[3];
    if (!bNewtonStep(aadJ, adX, adR, bUpright, adDelta)) return false;
    for (int n = 0; n < 3; ++n) adX[n] += adDelta[n];
    dLastStep = adDelta[0];
    if (!(adX[0] >= oBounds.dLow && adX[0] <= oBounds.dHigh &&
          adX[1] <= oBounds.dTop && std::fabs(adX[2]) < 45.0)) {
      return false;
    }
    double adNext[3];
    bUpright = bUprightAt(o, adX, pState, adNext);
    double dNorm = 0.0;
    for (int n = 0; n < 3; ++n) dNorm += adDelta[n] * adDelta[n];
    if (!(dNorm > 0.0)) return false;
    for (int nRow = 0; nRow < 3; ++nRow) {
      double dPredicted = 0.0;
      for (int n = 0; n < 3; ++n) dPredicted += aadJ[nRow][n] * adDelta[n];
      const double dMiss = (adNext[nRow] - adR[nRow]) - dPredicted;
      for (int n = 0; n < 3; ++n) {
        aadJ[nRow][n] += dMiss * adDelta[n] / dNorm;
      }
      adR[nRow] = adNext[nRow];
    }
  }
  return false;
}

// Newton's method on the three balances together from a nearby solution
// (the same wind with other sails, or another angle), upright or heeled as
// the moments decide at each step: a few evaluations where the nested
// search needs hundreds. It starts with the nearby solution's Jacobian,
// then, if that fails, with one by differences at the start. False when it
// leaves the range in which the nested search would look or does not
// converge; the nested search then decides.
bool bNewton(const Context &o, const Equilibrium &oStart, const Bounds &oBounds,
             Equilibrium *pState) {
  const double adStart[3] = {oStart.dSpeed, oStart.dHeel, oStart.dLeeway};
  if (!(adStart[1] >= 0.0)) return false;
  double adR0[3];
  Equilibrium oAtStart;
  const bool bUpright0 = bUprightAt(o, adStart, &oAtStart, adR0);
  for (int nTry = oStart.bJacobian ? 0 : 1; nTry < 2; ++nTry) {
    double adX[3] = {adStart[0], adStart[1], adStart[2]};
    double adR[3] = {adR0[0], adR0[1], adR0[2]};
    double aadJ[3][3];
    if (nTry == 0) {
      std::copy(&oStart.aadJacobian[0][0], &oStart.aadJacobian[0][0] + 9,
                &aadJ[0][0]);
    } else {
      DifferenceJacobian(o, adStart, adR0, aadJ);
    }
    *pState = oAtStart;
    if (bIterate(o, oBounds, adX, adR, bUpright0, aadJ, pState)) {
      pState->bJacobian = true;
      std::copy(&aadJ[0][0], &aadJ[0][0] + 9, &pState->aadJacobian[0][0]);
      return true;
    }
  }
  return false;
}

// The fins' lift is linear in the leeway only well below their stall,
// which the textbooks put near 15 to 20 degrees for a yacht's keel; a
// balance that needs more is none.
constexpr double dLargestLeeway = 20.0;

bool bLeewayTooLarge(Equilibrium *pState) {
  if (std::fabs(pState->dLeeway) <= dLargestLeeway) return false;
  pState->bSolved = false;
  if (std::isnan(pState->dLeeway)) {
    pState->nWhy = NoBalance::kNotConverged;
    pState->sWhy = "the forces are no numbers for these sails and this hull";
    return true;
  }
  pState->nWhy = NoBalance::kHeel;
  pState->sWhy = "the side force would need a leeway of ";
  AppendFormat(&pState->sWhy, "%.0f degrees, beyond the fins' linear lift",
               std::fabs(pState->dLeeway));
  return true;
}

std::string sKnots(double dSpeed) {
  std::string s;
  AppendFormat(&s, "%.2f kn", dMetresPerSecondToKnots(dSpeed));
  return s;
}

}  // namespace

Equilibrium SolveEquilibrium(const Project &oCompleted, const Project &oUpright,
                             const Rig &oRig, double dTws, double dTwa,
                             const SailSetting &oSetting, double dShift,
                             const Equilibrium *pNear,
                             const PreparedRows *pRows,
                             const double *pdAgainst) {
  PreparedRows oOwnRows;
  if (pRows == nullptr) {
    oOwnRows = PrepareRows(oUpright);
    pRows = &oOwnRows;
  }
  const Context o{
      oCompleted,
      oUpright,
      oRig,
      dShift,
      oRig.dValue(SailKey::kHeelLimit),
      *pRows,
      PrepareSails(oRig, SailState{dTws, dTwa, 0.0, 0.0, 0.0, oSetting.dFlat,
                                   oSetting.dReef, oSetting.bSpinnaker}),
      PrepareFins(oCompleted, oRig),
      0.0,
      pdAgainst != nullptr ? *pdAgainst : NAN};
  const double dSqrtGL = std::sqrt(9.80665 * oCompleted.oHD.dLwl);
  // The resistance is known from Fn 0.125 to 0.750 only; a hair inside
  // either limit, so that the Froude number computed back stays in range.
  const double dLow = dLowestFroude * dSqrtGL * (1.0 + 1e-12);
  const double dHigh = dHighestFroude * dSqrtGL * (1.0 - 1e-12);
  if (pNear != nullptr && pNear->bSolved) {
    const double dTopHeel =
        o.dHeelLimit > 0.0 ? std::fmin(o.dHeelLimit, dLargestKnownHeel(oRig))
                           : dLargestKnownHeel(oRig);
    Equilibrium oState;
    if (bNewton(o, *pNear, Bounds{dLow, dHigh, dTopHeel}, &oState) &&
        std::fabs(oState.dLeeway) <= dLargestLeeway) {
      oState.bSolved = true;
      return oState;
    }
  }
  Equilibrium oLow = AtSpeed(o, dLow);
  if (!oLow.bSolved) return oLow;
  if (dSurplus(o, &oLow) < 0.0) {
    oLow.bSolved = false;
    oLow.nWhy = NoBalance::kTooSlow;
    oLow.sWhy = "the drive is below the resistance at " + sKnots(dLow) +
                ": the resistance model's lowest speed (Fn 0.125)";
    if (oLow.dHeel > 0.0) {
      AppendFormat(&oLow.sWhy, ", heeled %.0f degrees", oLow.dHeel);
    }
    bLeewayTooLarge(&oLow);
    return oLow;
  }
  Equilibrium oTop = AtSpeed(o, dHigh);
  if (oTop.bSolved && dSurplus(o, &oTop) > 0.0) {
    Equilibrium oState;
    oState.nWhy = NoBalance::kTooFast;
    oState.sWhy = "the drive exceeds the resistance at " + sKnots(dHigh) +
                  ": the resistance model's highest speed (Fn 0.750)";
    return oState;
  }
  // A speed at which no heel balances the moments counts as too fast (the
  // apparent wind grows with the speed); the search then closes on the
  // limit of the heel's balance, which is no equilibrium.
  Equilibrium oState;
  auto Surplus = [&](double dSpeed) {
    oState = AtSpeed(o, dSpeed);
    return oState.bSolved ? dSurplus(o, &oState) : -1e30;
  };
  const double dSurplusTop = oTop.bSolved ? dSurplus(o, &oTop) : -1e30;
  const double dSpeed = dBrentRoot(Surplus, dLow, dHigh, dSurplus(o, &oLow),
                                   dSurplusTop, 1e-12 * dHigh);
  Surplus(dSpeed);
  if (!oState.bSolved) {
    oState.nWhy = NoBalance::kHeel;
    oState.sWhy = "no heel balances the moments above " + sKnots(dSpeed) +
                  " where the drive still exceeds the resistance";
    return oState;
  }
  if (bLeewayTooLarge(&oState)) return oState;
  if (!(dRelativeResidual(oState) < 1e-6)) {
    oState.bSolved = false;
    oState.nWhy = NoBalance::kNotConverged;
    oState.sWhy = "the balances did not converge";
  }
  return oState;
}

double dRelativeResidual(const Equilibrium &oState) {
  // Each balance against the forces of the point: a force's residual over
  // the larger of resistance and side force, the moment's over the larger
  // of the moment and that force at the rig's lever arm.
  const double dResistance = oState.dHullResistance + oState.oSide.dInduced;
  const double dForces =
      std::fmax(std::fabs(dResistance), std::fabs(oState.oSide.dForce));
  const double dArm = oState.oSails.dCeHeight + oState.oSide.dDepth;
  const double dMoments =
      std::fmax(std::fabs(oState.oSails.dHeelingMoment), dForces * dArm);
  if (!(dForces > 0.0)) return 1.0;
  const double dDrive = std::fabs(oState.oSails.dDrive - dResistance);
  const double dSide = std::fabs(oState.oSails.dSide - oState.oSide.dForce);
  const double dMoment =
      std::fabs(oState.oSails.dHeelingMoment - oState.dRighting);
  return std::fmax(std::fmax(dDrive, dSide) / dForces, dMoment / dMoments);
}

}  // namespace kelvaron
