// The hull turned to a heel and a trim about its centre of gravity, and
// the waterplane that floats it there: what the stability curve is made
// of, one pose at a time.
#ifndef KELVARON_HYDROSTATICS_HEELED_H_
#define KELVARON_HYDROSTATICS_HEELED_H_

#include <kelvaron/stability.h>

#include <cstdint>
#include <vector>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace hull {

// What the water holds of the turned hull at one waterplane height h, in
// the earth's axes about G (x forward, y to port, z up).
struct Measure {
  double dVolume = 0.0;
  double adMoment[3] = {0.0, 0.0, 0.0};  // volume times centroid; z from h
  double dWetted = 0.0;
  // The submerged pieces seen from above; for a closed body the lid's
  // projection cancels theirs, so that these are minus the waterplane's
  // area and its moments in x, x^2, y and y^2.
  double dProjected = 0.0;
  double dProjectedX = 0.0, dProjectedXX = 0.0;
  double dProjectedY = 0.0, dProjectedYY = 0.0;
};

// The hull about G in its own axes, and the same turned to a pose.
struct Heeled {
  Surface oEarth;              // anTri the hull's; adXyz turned, about G
  std::vector<double> adBody;  // the vertices about G, the hull's axes
  // Vertices of the edges that keep the surface from being closed above
  // the upright waterline (no deck), of the deck (faces looking up above
  // the upright waterline) and of the bottom (looking down below it).
  std::vector<std::uint32_t> anOpen, anDeck, anBottom;
  double dVolume = 0.0;  // to be displaced, m3
  double dLength = 0.0;  // of the hull, for tolerances
};

// Where the turned hull floats.
struct Pose {
  double dTrim = 0.0;  // radians, bow down
  double dH = 0.0;     // the waterplane's height above G
  Measure oMeasure;
};

// The hull turned by dHeel (radians, starboard down, about its own
// longitudinal axis) and then by dTrim (bow down, about the earth's
// transverse axis through G).
void Turn(Heeled *pHull, double dHeel, double dTrim);

// The submerged body of the turned hull below the height dH.
Measure MeasureAt(const Heeled &oHull, double dH);

// The equilibrium at dHeel (radians): the height and the trim at which the
// hull displaces its volume with the centre of buoyancy under G fore and
// aft, from the guess in *pPose. kNone, kNoFloat, kNoTrim or kFlooded (an
// opening below the waterplane); the hull is left turned to *pPose.
HeelFault nEquilibrium(Heeled *pHull, double dHeel, Pose *pPose);

// Whether any of the vertices is below (bBelow) or above dH in the pose.
bool bAnyBelow(const Heeled &oHull, const std::vector<std::uint32_t> &anVertex,
               double dH, bool bBelow);

}  // namespace hull
}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_HEELED_H_
