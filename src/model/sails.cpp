// The sails' forces: the 1980 Hazen coefficients as the textbooks
// reproduce them (Larsson and Eliasson, Principles of Yacht Design;
// Fossati, Aero-Hydrodynamics and the Performance of Sailing Yachts), the
// rig's induced drag from its effective height, the windage of hull and
// mast, and depowering by flat and reef.
//
// The coefficients below are written from those reproductions as this
// program's developer knows them; the mainsail's and the jib's are the
// widely reprinted ones, the spinnaker's least certain. A set of one's own
// replaces them (HazenCoefficients is the one place they are read).
#include <kelvaron/polar.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/wind.h"

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;

struct CoefficientRow {
  double dAngle, dLift, dDrag;
};

constexpr CoefficientRow aoMain[] = {
    {0, 0.000, 0.043},    {7, 0.862, 0.026},   {9, 1.052, 0.023},
    {12, 1.164, 0.023},   {28, 1.347, 0.033},  {60, 1.239, 0.113},
    {90, 1.125, 0.382},   {120, 0.861, 0.969}, {150, 0.462, 1.316},
    {180, -0.142, 1.345},
};
constexpr CoefficientRow aoJib[] = {
    {7, 0.000, 0.050},   {15, 1.000, 0.032},  {20, 1.375, 0.031},
    {27, 1.450, 0.037},  {50, 1.450, 0.250},  {60, 1.250, 0.350},
    {100, 0.400, 0.730}, {150, 0.000, 0.950}, {180, -0.100, 0.900},
};
// The least certain of the three: the angles are Hazen's, the values as
// recalled and to be held against the printed table.
constexpr CoefficientRow aoSpinnaker[] = {
    {28, 0.000, 0.050},  {41, 1.000, 0.100},  {50, 1.250, 0.150},
    {60, 1.400, 0.200},  {67, 1.450, 0.250},  {75, 1.450, 0.300},
    {100, 1.250, 0.600}, {115, 1.000, 0.800}, {130, 0.700, 1.000},
    {150, 0.350, 1.100}, {170, 0.080, 1.150}, {180, 0.000, 1.150},
};

template <std::size_t N>
SailCoefficients Interpolate(const CoefficientRow (&aoRows)[N], double dAngle) {
  const double dA = std::fabs(dAngle);
  if (dA < aoRows[0].dAngle) return {0.0, aoRows[0].dDrag};
  for (std::size_t n = 1; n < N; ++n) {
    if (dA <= aoRows[n].dAngle) {
      const CoefficientRow &o0 = aoRows[n - 1], &o1 = aoRows[n];
      const double dT = (dA - o0.dAngle) / (o1.dAngle - o0.dAngle);
      return {o0.dLift + dT * (o1.dLift - o0.dLift),
              o0.dDrag + dT * (o1.dDrag - o0.dDrag)};
    }
  }
  return {aoRows[N - 1].dLift, aoRows[N - 1].dDrag};
}

// Hazen's quadratic profile drag added to the induced drag's 1/(pi AR).
constexpr double dProfileDragFactor = 0.005;
// Hazen's drag coefficient of the hull's and the mast's windage.
constexpr double dWindageDrag = 1.13;

struct Component {
  double dLift, dDrag;  // N
  double dHeight;       // m above the water
  double dCos, dSin;    // of the effective angle
  double dQ;            // its dynamic pressure, N/m2
};

double dFreeboard(const Rig &oRig) {
  return 0.5 * (oRig.dValue(SailKey::kFreeboardFwd) +
                oRig.dValue(SailKey::kFreeboardAft));
}

}  // namespace

SailCoefficients HazenCoefficients(SailKind nSail, double dAngle) {
  switch (nSail) {
    case SailKind::kMain:
      return Interpolate(aoMain, dAngle);
    case SailKind::kJib:
      return Interpolate(aoJib, dAngle);
    case SailKind::kSpinnaker:
      break;
  }
  return Interpolate(aoSpinnaker, dAngle);
}

SailGeometry SailGeometryOf(const Rig &oRig, double dReef) {
  const double dP = oRig.dValue(SailKey::kP) * dReef;
  const double dI = oRig.dValue(SailKey::kI) * dReef;
  const double dJ = oRig.dValue(SailKey::kJ);
  const double dHbi = oRig.dValue(SailKey::kHbi);
  const double dBad = oRig.dValue(SailKey::kBad);
  SailGeometry o{};
  // Hazen's areas: the mainsail's triangle (with its roach), the jib's
  // luff times half its LPG, reefing taking the hoist down with the area
  // as its square.
  o.dMainArea = 0.5 * oRig.dValue(SailKey::kP) * oRig.dValue(SailKey::kE) *
                (1.0 + oRig.dValue(SailKey::kRoach)) * dReef * dReef;
  o.dJibArea =
      0.5 *
      std::sqrt(oRig.dValue(SailKey::kI) * oRig.dValue(SailKey::kI) + dJ * dJ) *
      oRig.dValue(SailKey::kLpg) * dReef * dReef;
  o.dSpinnakerArea = oRig.dValue(SailKey::kSpinnakerArea) * dReef * dReef;
  o.dForetriangle = 0.5 * dI * dJ;
  // Hazen's centres of effort: 39 % of the hoist, the spinnaker's at 59 %
  // of I, above the boom or the sheer.
  o.dMainCe = 0.39 * dP + dBad + dHbi;
  o.dJibCe = 0.39 * dI + dHbi;
  const double dGiven = oRig.dValue(SailKey::kSpinnakerCe);
  o.dSpinnakerCe = dGiven > 0.0 ? dGiven * dReef : 0.59 * dI + dHbi;
  o.dMastTop = std::fmax(dP + dBad, dI) + dHbi;
  return o;
}

SailForces SailForcesOf(const Rig &oRig, const SailState &oState,
                        double dHydroDepth) {
  const SailGeometry oGeo = SailGeometryOf(oRig, oState.dReef);
  const WindFrame oFrame = WindFrameOf(oState.dTws, oState.dTwa, oState.dSpeed,
                                       oState.dLeeway, oState.dHeel);
  auto WindAt = [&](double dHeight) {
    return EffectiveWindOf(oFrame, dWindAtHeight(oState.dTws, dHeight));
  };
  Component aoParts[4];
  int nParts = 0;
  auto Add = [&](SailKind nKind, double dArea, double dHeight) {
    const EffectiveWind oWind = WindAt(dHeight);
    const double dQ = 0.5 * dAirDensity * oWind.dSpeed * oWind.dSpeed;
    const SailCoefficients oC = HazenCoefficients(nKind, oWind.dAngle);
    aoParts[nParts++] = {oState.dFlat * oC.dLift * dQ * dArea,
                         oC.dDrag * dQ * dArea,
                         dHeight,
                         oWind.dCos,
                         oWind.dSin,
                         dQ};
  };
  Add(SailKind::kMain, oGeo.dMainArea, oGeo.dMainCe);
  double dNominal = oGeo.dMainArea;
  if (oState.bSpinnaker) {
    Add(SailKind::kSpinnaker, oGeo.dSpinnakerArea, oGeo.dSpinnakerCe);
    dNominal += oGeo.dSpinnakerArea;
  } else {
    Add(SailKind::kJib, oGeo.dJibArea, oGeo.dJibCe);
    dNominal += oGeo.dForetriangle;
  }
  // Hazen's induced drag: CL^2 (1/(pi AR) + 0.005) with AR the square of
  // the effective height over the nominal area; the height is the mast's
  // top above the water, taken 1.1 times upwind, where the hull closes the
  // gap under the boom and the jib's foot, and once under a spinnaker.
  double dLift = 0.0, dLiftHeight = 0.0;
  for (int n = 0; n < nParts; ++n) {
    dLift += aoParts[n].dLift;
    dLiftHeight += aoParts[n].dLift * aoParts[n].dHeight;
  }
  const double dCeHeight =
      dLift != 0.0 ? dLiftHeight / dLift : aoParts[0].dHeight;
  const double dTop = (oState.bSpinnaker ? 1.0 : 1.1) * oGeo.dMastTop;
  const double dAspect = dTop * dTop / dNominal;
  {
    const EffectiveWind oWind = WindAt(dCeHeight);
    const double dQ = 0.5 * dAirDensity * oWind.dSpeed * oWind.dSpeed;
    const double dCl = dQ > 0.0 ? dLift / (dQ * dNominal) : 0.0;
    const double dCdi =
        dCl * dCl * (1.0 / (dPi * dAspect) + dProfileDragFactor);
    aoParts[nParts++] = {0.0,        dCdi * dQ * dNominal, dCeHeight,
                         oWind.dCos, oWind.dSin,           dQ};
  }
  SailForces oForces{};
  oForces.dCeHeight = dCeHeight;
  double dDriveHeading = 0.0, dSideInPlane = 0.0;
  for (int n = 0; n < nParts; ++n) {
    const Component &oPart = aoParts[n];
    dDriveHeading += oPart.dLift * oPart.dSin - oPart.dDrag * oPart.dCos;
    const double dSide = oPart.dLift * oPart.dCos + oPart.dDrag * oPart.dSin;
    dSideInPlane += dSide;
    oForces.dHeelingMoment += dSide * (aoParts[n].dHeight + dHydroDepth);
  }
  // Windage, Hazen's: the hull's side above the water (beam times the mean
  // freeboard) at half the freeboard, the mast at half its height; drag
  // along the apparent wind where each stands.
  const double dFa = dFreeboard(oRig);
  const double dMastLength = oGeo.dMastTop - oRig.dValue(SailKey::kHbi);
  const double adArea[2] = {oRig.dValue(SailKey::kMastDiameter) * dMastLength,
                            dFa * oRig.dBoa};
  const double adHeight[2] = {oRig.dValue(SailKey::kHbi) + 0.5 * dMastLength,
                              0.5 * dFa};
  for (int n = 0; n < 2; ++n) {
    const EffectiveWind oWind = WindAt(adHeight[n]);
    const double dDrag = dWindageDrag * 0.5 * dAirDensity * oWind.dSpeed *
                         oWind.dSpeed * adArea[n];
    dDriveHeading -= dDrag * oWind.dCos;
    dSideInPlane += dDrag * oWind.dSin;
    oForces.dHeelingMoment += dDrag * oWind.dSin * (adHeight[n] + dHydroDepth);
  }
  // From the heeled sail plane to the horizontal, then from the heading to
  // the course, which lies the leeway to leeward of it.
  const double dSideHorizontal = dSideInPlane * oFrame.dCosHeel;
  oForces.dDrive =
      dDriveHeading * oFrame.dCosLeeway + dSideHorizontal * oFrame.dSinLeeway;
  oForces.dSide =
      dSideHorizontal * oFrame.dCosLeeway - dDriveHeading * oFrame.dSinLeeway;
  return oForces;
}

}  // namespace kelvaron
