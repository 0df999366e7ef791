// The canoe body's hydrostatics from its surface: a triangle mesh and a
// waterline in, the project file's form values out (Lwl, Bwl, Tc, Aw, Cp,
// LCB, DisplV, the wetted area) with the coefficients and the checks made
// on the way. Silent like the rest of the model: no printing, no files.
//
//   kelvaron::HullMesh oMesh;                // metres, +x forward, +z up
//   oMesh.adVertex = {...};                  // x, y, z of each vertex
//   oMesh.anTriangle = {...};                // three vertex numbers each
//   kelvaron::Hydrostatics oHull = kelvaron::ComputeHydrostatics(
//       oMesh, kelvaron::HullFrame(), kelvaron::FloatAtDraft(0.55));
//   if (oHull.nFault == kelvaron::HullFault::kNone) use(oHull.dLwl);
#ifndef KELVARON_HYDROSTATICS_H_
#define KELVARON_HYDROSTATICS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaron {

// A surface as vertices and triangles. The same point may be given as
// several vertices (as STL files do); the topology is taken from the
// positions. Triangles should face outward (counter-clockwise seen from
// outside); a surface facing inward throughout is reported, not repaired.
struct HullMesh {
  std::vector<double> adVertex;           // x, y, z of each vertex
  std::vector<std::uint32_t> anTriangle;  // three vertex numbers each
};

enum class HullUnits { kMetre, kMillimetre, kCentimetre, kInch, kFoot };
enum class HullAxis { kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ };

// How the file's coordinates are to be read: its length unit, which axis
// points to the bow and which one up. The third axis is athwartships; the
// centre plane is where it is 0. bHalf: the file holds one side, mirrored
// about the centre plane before anything is computed.
struct HullFrame {
  HullUnits nUnits = HullUnits::kMetre;
  HullAxis nForward = HullAxis::kPlusX;
  HullAxis nUp = HullAxis::kPlusZ;
  bool bHalf = false;
  // nUnits is the one the file declares (IGES, STEP), which no option
  // changes: a hull of a wrong length says so rather than name an option.
  bool bDeclaredUnits = false;
};

// Where the hull floats.
enum class FloatBy {
  kWaterline,     // dValue: the waterplane's coordinate on the file's up
                  // axis, in its units (3 for the plane z = 3, up +z or -z)
  kDraft,         // dValue: m above the hull's lowest point
  kDisplacement,  // dValue: m3 of submerged volume
};
struct HullFloat {
  FloatBy nBy = FloatBy::kDraft;
  double dValue = 0.0;
};
inline HullFloat FloatAtWaterline(double dZ) {
  return {FloatBy::kWaterline, dZ};
}
inline HullFloat FloatAtDraft(double dDraft) {
  return {FloatBy::kDraft, dDraft};
}
inline HullFloat FloatAtDisplacement(double dVolume) {
  return {FloatBy::kDisplacement, dVolume};
}

// Why a surface gives no canoe body. The message of the result names the
// cause and where it is.
enum class HullFault {
  kNone,
  kNoTriangles,     // no triangle with an area, or all in one plane
  kBadNumbers,      // a coordinate is not a finite number, or a vertex
                    // lies a thousand times the rest's extent off it
  kBadIndex,        // a triangle names a vertex that is not there
  kBadFrame,        // forward and up along the same axis
  kScale,           // dimensions far outside any yacht's: wrong units
  kOpenBelowWater,  // open edges below the waterline
  kNotClosed,       // edges of more than two triangles, or of two
                    // triangles facing opposite ways; or closed shells
                    // one inside another, or overlapping
  kInsideOut,       // the surface faces inward: negative volume
  kWaterlineAbove,  // the waterplane is at or above the hull's top
  kWaterlineBelow,  // the waterplane is at or below its lowest point
  kUnreachable,     // no waterline gives the displacement asked for
};

// One check made on the surface, for the report.
struct SurfaceCheck {
  std::string sName;  // "closed below the waterline"
  bool bPassed = true;
  std::string sResult;  // "yes", or what was found
};

// The form values, in the metric units of the project file: m, m2, m3;
// LCB and LCF in % of Lwl from the middle of the waterline's length,
// forward positive. All 0 when nFault is not kNone.
struct Hydrostatics {
  HullFault nFault = HullFault::kNone;
  std::string sMessage;  // the cause and where, for a fault

  double dLwl = 0.0;  // waterplane's length
  double dLoa = 0.0;  // hull's length over all
  double dBwl = 0.0;  // waterplane's greatest breadth
  double dBoa = 0.0;  // hull's greatest breadth
  double dTc = 0.0;   // waterplane down to the canoe body's lowest point
  double dAw = 0.0;   // waterplane area
  double dCp = 0.0;   // DisplV / (Ax Lwl)
  double dLcb = 0.0;
  double dDisplV = 0.0;
  double dWettedArea = 0.0;  // submerged surface's area
  double dAx = 0.0;          // largest submerged section's area
  double dXAx = 0.0;         // where it is: m forward of mid-Lwl
  double dCb = 0.0;          // DisplV / (Lwl Bwl Tc)
  double dCm = 0.0;          // Ax / (Bwl Tc)
  double dCw = 0.0;          // Aw / (Lwl Bwl)
  double dLcf = 0.0;         // the waterplane's centroid

  double dWaterline = 0.0;  // the waterplane's coordinate on the file's up
                            // axis, in its units, as kWaterline takes it
  double dBowInFile = 0.0;  // the forward end's coordinate along the
                            // forward axis, in the file's units
  std::int64_t nTrianglesUsed = 0;  // after mirroring, degenerate ones out
                                    // (those of no area apart from the
                                    // surface too, with a check saying so)
  bool bMirrored = false;           // one side mirrored
  bool bMirroredUnasked = false;    // ... because it plainly was one side
  std::vector<SurfaceCheck> aoChecks;
};

// The hydrostatics of the surface floating as oFloat. Never throws for any
// mesh; every fault is a result. A vertex count or triangle count beyond
// 2^31 is refused as kBadIndex.
Hydrostatics ComputeHydrostatics(const HullMesh &oMesh, const HullFrame &oFrame,
                                 const HullFloat &oFloat);
// The same over plain arrays (nVertices x 3 coordinates, nTriangles x 3
// vertex numbers), for front ends holding their own arrays.
Hydrostatics ComputeHydrostatics(const double *pdVertex, std::size_t nVertices,
                                 const std::uint32_t *pnTriangle,
                                 std::size_t nTriangles,
                                 const HullFrame &oFrame,
                                 const HullFloat &oFloat);

// Cp, Cb, Cm and Cw from the values they are ratios of (DisplV, Ax, Aw,
// Lwl, Bwl, Tc), for values measured some other way.
void SetFormCoefficients(Hydrostatics *pHull);

// The lines of the hull at a computed waterline, in metres in the model's
// frame (x forward from mid-Lwl, y to port, z up from the waterplane), for
// a drawing: each a list of segments x0, y0, z0, x1, y1, z1.
struct HullLines {
  std::vector<double> adProfile;    // the centre plane's cut (y = 0)
  std::vector<double> adWaterline;  // the waterplane's cut (z = 0)
  std::vector<std::vector<double>> aadSection;  // cuts at adStation
  std::vector<double> adStation;                // x of each section
  double adLow[3] = {0, 0, 0};  // the hull's bounding box, same frame
  double adHigh[3] = {0, 0, 0};
};
// Empty lines for a surface with a fault; nStations sections spread evenly
// over the waterline's length (ends excluded).
HullLines ComputeHullLines(const HullMesh &oMesh, const HullFrame &oFrame,
                           const Hydrostatics &oHull, int nStations);

// "m", "mm", "cm", "in", "ft"; "+x", "-x", ... ; and back (false for any
// other text).
const char *pchUnitsName(HullUnits nUnits);
const char *pchAxisName(HullAxis nAxis);
bool ParseHullUnits(const std::string &sText, HullUnits *pnUnits);
bool ParseHullAxis(const std::string &sText, HullAxis *pnAxis);
// Metres per unit.
double dMetresPer(HullUnits nUnits);

}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_H_
