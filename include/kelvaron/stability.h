// The hull's stability from its surface: the righting arm GZ at each heel
// angle, the hull floating free to sink and to trim so that it displaces
// its upright volume and its centre of buoyancy lies on the vertical
// through the centre of gravity fore and aft. Silent like the rest of the
// model.
//
//   kelvaron::StabilityOptions oOptions;
//   oOptions.dVcg = 0.2;                       // file's frame and units
//   oOptions.adHeel = {0, 10, 20, 30};         // degrees
//   kelvaron::StabilityCurve oCurve = kelvaron::ComputeStability(
//       oMesh, kelvaron::HullFrame(), kelvaron::FloatAtDraft(0.55), oOptions);
//   for (const kelvaron::HeelPoint &o : oCurve.aoPoints) use(o.dGz);
//
// Conventions: heel to starboard is positive; GZ is positive when the
// couple of weight and buoyancy rights the hull; trim is positive bow
// down. The centre of gravity lies in the centre plane.
#ifndef KELVARON_STABILITY_H_
#define KELVARON_STABILITY_H_

#include <kelvaron/hydrostatics.h>

#include <string>
#include <vector>

namespace kelvaron {

struct StabilityOptions {
  // The centre of gravity: its height as a coordinate on the file's up
  // axis, and (with bLcgGiven) its position on the file's forward axis,
  // both in the file's units, as the waterline is given. Without an LCG
  // the upright centre of buoyancy's, so that the upright hull does not
  // trim.
  double dVcg = 0.0;
  bool bLcgGiven = false;
  double dLcg = 0.0;
  // kg/m3, for the righting moment.
  double dWaterDensity = 1025.0;
  // The heel angles of the curve, degrees, 0 to 180.
  std::vector<double> adHeel;
};

// Why an angle has no righting arm.
enum class HeelFault {
  kNone,
  kFlooded,   // the surface is open, and the opening reaches the water
  kNoFloat,   // no waterplane displaces the volume: she would sink
  kNoTrim,    // no trim puts the centre of buoyancy under G
  kBadAngle,  // not a number, or outside 0 to 180 degrees
  kSurface,   // the exact surface closes no body in that pose
};

// The hull at one heel angle, in equilibrium. The lengths are metres; the
// centre of buoyancy is in the model's frame of the upright hull (x forward
// of the middle of the upright waterline, y to port, z above the upright
// waterplane).
struct HeelPoint {
  double dHeel = 0.0;  // degrees, to starboard
  HeelFault nFault = HeelFault::kNone;
  std::string sMessage;  // why, for a fault
  double dGz = 0.0;
  double dRightingMoment = 0.0;  // N m: water density x g x volume x GZ
  double dTrim = 0.0;            // degrees, bow down
  double dWaterplaneAtG = 0.0;   // the waterplane's height above G, m
  double adBuoyancy[3] = {0.0, 0.0, 0.0};
  double dAw = 0.0;          // the heeled waterplane's area, m2
  double dWettedArea = 0.0;  // the heeled submerged surface's, m2
  // The deck (faces looking up within 45 degrees of the vertical, above
  // the upright waterline) reaches the water; the bottom (faces looking
  // down within 45 degrees of it, below) leaves it.
  bool bDeckInWater = false;
  bool bBilgeOut = false;
};

struct StabilityCurve {
  HullFault nFault = HullFault::kNone;  // of the upright hull
  std::string sMessage;
  Hydrostatics oUpright;            // the upright form values
  double dDisplV = 0.0;             // m3, at every angle
  double dMass = 0.0;               // kg, of that volume of water
  double dVcgAboveWaterline = 0.0;  // G above the upright waterplane, m
  double dLcg = 0.0;                // G forward of mid-Lwl, m
  // GM = KB + BM - KG from the upright waterplane's second moment, and the
  // curve's slope at 0 (GZ per radian), which agree for a sound hull.
  double dGm = 0.0;
  double dGmFromSlope = 0.0;
  // From the curve on a grid of 5 degrees of its own: the largest GZ and
  // its angle (refined to 0.0001 degrees); the angle where GZ first falls
  // back to 0 (180 for a hull that rights at every angle; false when GZ is
  // not positive at 5 degrees or an angle on the way has no GZ); the area
  // under the curve by Simpson's rule, m rad, to 30 and to 40 degrees
  // (false when an angle below 40 has no GZ).
  double dMaxGz = 0.0;
  double dMaxGzHeel = 0.0;
  bool bVanishes = false;
  double dVanishingHeel = 0.0;
  bool bAreasKnown = false;
  double dArea30 = 0.0;
  double dArea40 = 0.0;
  std::vector<HeelPoint> aoPoints;  // in the order of adHeel
  // How a hull file's surface was integrated, a ';' line for a report:
  // empty for a mesh, whose triangles are the surface.
  std::string sSurface;
};

// Never throws for any mesh or options; every fault is a result.
StabilityCurve ComputeStability(const HullMesh &oMesh, const HullFrame &oFrame,
                                const HullFloat &oFloat,
                                const StabilityOptions &oOptions);

// The body under the water of the hull in one pose, as a surface that a
// mesh only approximates gives it (a CAD kernel's solid, integrated over
// its own faces). The earth's axes about the centre of gravity: x forward,
// y to port, z up; the water fills everything below z = dH.
struct PoseBody {
  double dVolume = 0.0;
  double adCentroid[3] = {0.0, 0.0, 0.0};  // the centre of buoyancy
  double dWetted = 0.0;
  // The waterplane: its area, its centroid's x and y, and its second
  // moments about the axes through G, the integrals of x^2 and y^2.
  double dAw = 0.0;
  double adAwCentroid[2] = {0.0, 0.0};
  double dAwXX = 0.0, dAwYY = 0.0;
};

class ExactSurface {
 public:
  virtual ~ExactSurface() = default;
  // The hull in the model's frame (metres; x forward, y to port, z up;
  // the file's origin), moved so that adG lies at the origin, heeled by
  // dHeel radians about its own x axis (starboard down) and then trimmed
  // by dTrim radians about the earth's y axis (bow down): its body below
  // z = dH. false, and why, when the surface there closes no body.
  virtual bool bBodyBelow(const double adG[3], double dHeel, double dTrim,
                          double dH, PoseBody *pBody,
                          std::string *psWhy) const = 0;
};

// The curve of a hull that oExact integrates exactly, oMesh being its
// tessellation: each equilibrium is found on the mesh (and with it the
// openings, the deck and the bottom), then solved again on the exact
// surface from there, to its integrals' accuracy. oUpright: the exact
// surface's upright values, whose volume is displaced at every angle and
// whose LCB is G's unless an LCG is given.
StabilityCurve ComputeStability(const HullMesh &oMesh, const HullFrame &oFrame,
                                const HullFloat &oFloat,
                                const StabilityOptions &oOptions,
                                const Hydrostatics &oUpright,
                                const ExactSurface &oExact);

}  // namespace kelvaron

#endif  // KELVARON_STABILITY_H_
