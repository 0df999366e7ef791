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
#include "model/root-search.h"

namespace kelvaron {
namespace {

struct Context {
  const Project &oCompleted;
  const Project &oUpright;
  const Rig &oRig;
  double dTws, dTwa;
  SailSetting oSetting;
  double dShift;
  double dHeelLimit;
};

// The state at a speed and heel with the leeway that balances the side
// forces: the hull's side force is linear in the leeway, the sails' nearly
// constant in it, so the fixed point converges in a few steps.
Equilibrium AtSpeedAndHeel(const Context &o, double dSpeed, double dHeel) {
  Equilibrium oState;
  oState.dSpeed = dSpeed;
  oState.dHeel = dHeel;
  const SideForce oPerDegree =
      SideForceOf(o.oCompleted, o.oRig, dSpeed, 1.0, dHeel);
  SailState oSail{
      o.dTws, o.dTwa,           dSpeed,           0.0,
      dHeel,  o.oSetting.dFlat, o.oSetting.dReef, o.oSetting.bSpinnaker};
  // The fixed point g(leeway) = sails' side force / hull's per degree,
  // sped up by the secant through its last two steps.
  auto Step = [&](double dLeeway) {
    oSail.dLeeway = dLeeway;
    return SailForcesOf(o.oRig, oSail, oPerDegree.dDepth).dSide /
           oPerDegree.dForce;
  };
  double dLeeway = Step(0.0);
  double dPrevious = 0.0, dGap = dLeeway;  // g(x) - x at the previous x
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
  oSail.dLeeway = dLeeway;
  oState.dLeeway = dLeeway;
  oState.oSails = SailForcesOf(o.oRig, oSail, oPerDegree.dDepth);
  oState.oSide = SideForceOf(o.oCompleted, o.oRig, dSpeed, dLeeway, dHeel);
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
  const SpeedPoint oPoint = ResistanceAtSpeed(o.oUpright, pState->dSpeed);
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
  const double dDepth =
      SideForceOf(o.oCompleted, o.oRig, dSpeed, 1.0, dHeel).dDepth;
  const SailState oSail{
      o.dTws, o.dTwa,           dSpeed,           dLeeway,
      dHeel,  o.oSetting.dFlat, o.oSetting.dReef, o.oSetting.bSpinnaker};
  pState->oSails = SailForcesOf(o.oRig, oSail, dDepth);
  pState->oSide = SideForceOf(o.oCompleted, o.oRig, dSpeed, dLeeway, dHeel);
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

// Newton's method on the three balances together from a nearby solution
// (the same wind with other sails, or another angle): a few evaluations
// where the nested search needs hundreds. False when it leaves the range
// in which the nested search would look (the speeds of the resistance
// model, a heel above 0 and within the limit) or does not converge; the
// nested search then decides.
bool bNewtonUpright(const Context &o, const Equilibrium &oStart, double dLow,
                    double dHigh, Equilibrium *pState);

bool bNewton(const Context &o, const Equilibrium &oStart, double dLow,
             double dHigh, double dTop, Equilibrium *pState) {
  double dV = oStart.dSpeed, dPhi = oStart.dHeel, dLambda = oStart.dLeeway;
  if (dPhi == 0.0) return bNewtonUpright(o, oStart, dLow, dHigh, pState);
  if (!(dPhi > 0.0)) return false;
  // The Jacobian by differences once, then Broyden's updates (Broyden,
  // 1965): one evaluation a step where each step's differences cost three.
  double adR[3];
  Residuals(o, dV, dPhi, dLambda, pState, adR);
  double aadJ[3][3];
  const double adStep[3] = {1e-7 * dV, 1e-6, 1e-6};
  for (int nColumn = 0; nColumn < 3; ++nColumn) {
    double adX[3] = {dV, dPhi, dLambda}, adRx[3];
    adX[nColumn] += adStep[nColumn];
    Equilibrium oTrial;
    Residuals(o, adX[0], adX[1], adX[2], &oTrial, adRx);
    for (int nRow = 0; nRow < 3; ++nRow) {
      aadJ[nRow][nColumn] = (adRx[nRow] - adR[nRow]) / adStep[nColumn];
    }
  }
  for (int nIteration = 0; nIteration < 20; ++nIteration) {
    if (dRelativeResidual(*pState) < 1e-9) return true;
    double adDelta[3];
    const double adMinus[3] = {-adR[0], -adR[1], -adR[2]};
    if (!bSolve3(aadJ, adMinus, adDelta)) return false;
    dV += adDelta[0];
    dPhi += adDelta[1];
    dLambda += adDelta[2];
    if (!(dV >= dLow && dV <= dHigh && dPhi > 0.0 && dPhi <= dTop &&
          std::fabs(dLambda) < 45.0)) {
      return false;
    }
    double adNext[3];
    Residuals(o, dV, dPhi, dLambda, pState, adNext);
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

// The same upright, where the crew alone holds her and moves in: speed and
// leeway balance drive and side forces, the heeling moment no more than
// the crew's righting moment, which then equals it.
bool bNewtonUpright(const Context &o, const Equilibrium &oStart, double dLow,
                    double dHigh, Equilibrium *pState) {
  double dV = oStart.dSpeed, dLambda = oStart.dLeeway;
  for (int nIteration = 0; nIteration < 12; ++nIteration) {
    double adR[3];
    Residuals(o, dV, 0.0, dLambda, pState, adR);
    if (pState->oSails.dHeelingMoment > pState->dRighting) return false;
    pState->dRighting = pState->oSails.dHeelingMoment;
    if (dRelativeResidual(*pState) < 1e-9) return true;
    const double adStep[2] = {1e-7 * dV, 1e-6};
    double aadJ[2][2];
    for (int nColumn = 0; nColumn < 2; ++nColumn) {
      double adX[2] = {dV, dLambda}, adRx[3];
      adX[nColumn] += adStep[nColumn];
      Equilibrium oTrial;
      Residuals(o, adX[0], 0.0, adX[1], &oTrial, adRx);
      for (int nRow = 0; nRow < 2; ++nRow) {
        aadJ[nRow][nColumn] = (adRx[nRow] - adR[nRow]) / adStep[nColumn];
      }
    }
    const double dDet = aadJ[0][0] * aadJ[1][1] - aadJ[0][1] * aadJ[1][0];
    if (!(std::fabs(dDet) > 0.0) || !std::isfinite(dDet)) return false;
    dV += (-adR[0] * aadJ[1][1] + adR[1] * aadJ[0][1]) / dDet;
    dLambda += (-adR[1] * aadJ[0][0] + adR[0] * aadJ[1][0]) / dDet;
    if (!(dV >= dLow && dV <= dHigh && std::fabs(dLambda) < 45.0)) {
      return false;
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
                             const Equilibrium *pNear) {
  const Context o{
      oCompleted, oUpright, oRig,   dTws,
      dTwa,       oSetting, dShift, oRig.dValue(SailKey::kHeelLimit)};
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
    if (bNewton(o, *pNear, dLow, dHigh, dTopHeel, &oState) &&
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
