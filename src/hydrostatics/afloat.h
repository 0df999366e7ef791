// The submerged body of the hull at one waterline: volume, centroid,
// wetted area and waterplane from the triangles cut at the waterplane, and
// the section areas from the same pieces cut again at the stations.
#ifndef KELVARON_HYDROSTATICS_AFLOAT_H_
#define KELVARON_HYDROSTATICS_AFLOAT_H_

#include <vector>

#include "hydrostatics/surface.h"

namespace kelvaron {
namespace hull {

// In the local frame of the surface; x extents of nothing are +inf/-inf.
struct Afloat {
  double dVolume = 0.0;
  double dMomentX = 0.0;    // volume times its centroid's x
  double dWetted = 0.0;     // area of the submerged triangles
  double dProjected = 0.0;  // their area seen from above, signed: the
                            // waterplane's, negative, when closed
  double dAw = 0.0;         // waterplane area from its outline
  double dAwMomentX = 0.0;  // ... times its centroid's x
  double adWaterLow[2], adWaterHigh[2];  // the outline's x and y extents
  double dBodyLowX, dBodyHighX;          // the submerged pieces' x extent
  long long nCutSegments = 0;
};

// Everything at the waterplane height dZ.
Afloat MeasureAfloat(const Surface &oSurface, double dZ);

// Only the volume and the waterplane area (from the projection), for the
// search of a displacement's waterline.
void VolumeAt(const Surface &oSurface, double dZ, double *pdVolume,
              double *pdAw);

// The submerged section areas at nStations stations dX0, dX0 + dStep, ...
std::vector<double> SectionAreas(const Surface &oSurface, double dZ, double dX0,
                                 double dStep, int nStations);

}  // namespace hull
}  // namespace kelvaron

#endif  // KELVARON_HYDROSTATICS_AFLOAT_H_
