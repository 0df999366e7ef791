// The sails' forces: the rig's lift and drag coefficients (the 1980 Hazen
// set unless a file replaces it, sail-coefficients.cpp), Hazen's areas and
// centres of effort, the rig's induced drag from its effective height, the
// windage of hull and mast, and depowering by flat and reef.
#include <kelvaron/polar.h>

#include <cmath>

#include "model/sail-forces.h"
#include "model/wind.h"

namespace kelvaron {
namespace {

constexpr double dPi = 3.14159265358979323846;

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

PreparedSails PrepareSails(const Rig &oRig, const SailState &oState) {
  const SailGeometry oGeo = SailGeometryOf(oRig, oState.dReef);
  PreparedSails o{};
  o.pCoefficients = &oRig.oCoefficients;
  o.oCourse = CourseFrameOf(oState.dTws, oState.dTwa);
  o.dFlat = oState.dFlat;
  o.bSpinnaker = oState.bSpinnaker;
  o.anKind[0] = SailKind::kMain;
  o.adArea[0] = oGeo.dMainArea;
  o.adHeight[0] = oGeo.dMainCe;
  o.dNominal = oGeo.dMainArea;
  if (oState.bSpinnaker) {
    o.anKind[1] = SailKind::kSpinnaker;
    o.adArea[1] = oGeo.dSpinnakerArea;
    o.adHeight[1] = oGeo.dSpinnakerCe;
    o.dNominal += oGeo.dSpinnakerArea;
  } else {
    o.anKind[1] = SailKind::kJib;
    o.adArea[1] = oGeo.dJibArea;
    o.adHeight[1] = oGeo.dJibCe;
    o.dNominal += oGeo.dForetriangle;
  }
  for (int n = 0; n < 2; ++n) {
    o.adWind[n] = dWindAtHeight(oState.dTws, o.adHeight[n]);
  }
  // Hazen's induced drag: CL^2 (1/(pi AR) + 0.005) with AR the square of
  // the effective height over the nominal area; the height is the mast's
  // top above the water, taken 1.1 times upwind, where the hull closes the
  // gap under the boom and the jib's foot, and once under a spinnaker.
  const double dTop = (oState.bSpinnaker ? 1.0 : 1.1) * oGeo.dMastTop;
  o.dAspect = dTop * dTop / o.dNominal;
  // Windage, Hazen's: the hull's side above the water (beam times the mean
  // freeboard) at half the freeboard, the mast at half its height.
  const double dFa = dFreeboard(oRig);
  const double dMastLength = oGeo.dMastTop - oRig.dValue(SailKey::kHbi);
  o.adWindageArea[0] = oRig.dValue(SailKey::kMastDiameter) * dMastLength;
  o.adWindageArea[1] = dFa * oRig.dBoa;
  o.adWindageHeight[0] = oRig.dValue(SailKey::kHbi) + 0.5 * dMastLength;
  o.adWindageHeight[1] = 0.5 * dFa;
  for (int n = 0; n < 2; ++n) {
    o.adWindageWind[n] = dWindAtHeight(oState.dTws, o.adWindageHeight[n]);
  }
  return o;
}

SailForces SailForcesAt(const PreparedSails &oPrepared, double dSpeed,
                        double dLeeway, double dCosHeel, double dHydroDepth) {
  const PreparedSails &p = oPrepared;
  const WindFrame oFrame = WindFrameAt(p.oCourse, dSpeed, dLeeway, dCosHeel);
  Component aoParts[3];
  for (int n = 0; n < 2; ++n) {
    const EffectiveWind oWind = EffectiveWindOf(oFrame, p.adWind[n]);
    const double dQ = 0.5 * dAirDensity * oWind.dSpeed * oWind.dSpeed;
    const SailCoefficients oC =
        CoefficientsOf(*p.pCoefficients, p.anKind[n], dEffectiveAngle(oWind));
    aoParts[n] = {p.dFlat * oC.dLift * dQ * p.adArea[n],
                  oC.dDrag * dQ * p.adArea[n],
                  p.adHeight[n],
                  oWind.dCos,
                  oWind.dSin,
                  dQ};
  }
  double dLift = 0.0, dLiftHeight = 0.0;
  for (int n = 0; n < 2; ++n) {
    dLift += aoParts[n].dLift;
    dLiftHeight += aoParts[n].dLift * aoParts[n].dHeight;
  }
  const double dCeHeight =
      dLift != 0.0 ? dLiftHeight / dLift : aoParts[0].dHeight;
  {
    const EffectiveWind oWind =
        EffectiveWindOf(oFrame, dWindAtHeight(p.oCourse.dTws, dCeHeight));
    const double dQ = 0.5 * dAirDensity * oWind.dSpeed * oWind.dSpeed;
    const double dCl = dQ > 0.0 ? dLift / (dQ * p.dNominal) : 0.0;
    const double dCdi =
        dCl * dCl * (1.0 / (dPi * p.dAspect) + dProfileDragFactor);
    aoParts[2] = {
        0.0, dCdi * dQ * p.dNominal, dCeHeight, oWind.dCos, oWind.dSin, dQ};
  }
  SailForces oForces{};
  oForces.dCeHeight = dCeHeight;
  double dDriveHeading = 0.0, dSideInPlane = 0.0;
  for (const Component &oPart : aoParts) {
    dDriveHeading += oPart.dLift * oPart.dSin - oPart.dDrag * oPart.dCos;
    const double dSide = oPart.dLift * oPart.dCos + oPart.dDrag * oPart.dSin;
    dSideInPlane += dSide;
    oForces.dHeelingMoment += dSide * (oPart.dHeight + dHydroDepth);
  }
  // The windage's drag along the apparent wind where each stands.
  for (int n = 0; n < 2; ++n) {
    const EffectiveWind oWind = EffectiveWindOf(oFrame, p.adWindageWind[n]);
    const double dDrag = dWindageDrag * 0.5 * dAirDensity * oWind.dSpeed *
                         oWind.dSpeed * p.adWindageArea[n];
    dDriveHeading -= dDrag * oWind.dCos;
    dSideInPlane += dDrag * oWind.dSin;
    oForces.dHeelingMoment +=
        dDrag * oWind.dSin * (p.adWindageHeight[n] + dHydroDepth);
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

SailForces SailForcesOf(const Rig &oRig, const SailState &oState,
                        double dHydroDepth) {
  return SailForcesAt(PrepareSails(oRig, oState), oState.dSpeed, oState.dLeeway,
                      dCosDegrees(oState.dHeel), dHydroDepth);
}

}  // namespace kelvaron
