// Which end of the hull its form takes for the bow.
//
// A sailing yacht's ends differ in a way that tells them apart. The
// entrance is the finer: the forward sections grow slowly from the stem so
// that the bow parts the water with a small half-angle of entrance, while
// the run aft is fuller and flatter, its buttocks rising gently to the
// transom to let the flow leave cleanly and give form stability aft. So
// the sections near the bow are the smaller, the centre of buoyancy lies
// aft of the middle of the waterline (the resistance regression's hulls
// have it 0 to 6 % of Lwl aft), and where the hull ends in a transom it is
// the stern, the bow coming to a stem on the centre plane. A hull showing
// the opposite at both counts, or a transom forward and a stem aft, was
// read with the forward axis reversed.
#include "hydrostatics/bow-end.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvaron {
namespace hull {
namespace {

// The sections compared stand this fraction of Lwl inside each end of the
// waterline: far enough from the ends for a coarse mesh to have sections
// there, near enough to see the entrance and the run rather than the
// middle body.
constexpr double dEndStation = 0.1;
// A forward section this much larger than the aft one, with the LCB this
// far forward of the middle (% of Lwl), is no yacht's: the margins keep a
// hull of equal ends, and the discretization's asymmetry, clear of a note.
constexpr double dFullerRatio = 1.2;
constexpr double dLcbForward = 1.0;
// The hull's ends: the vertices within this fraction of Loa of its
// extremes. A transom is at least this fraction of the greatest
// half-breadth wide there, a stem at most this one.
constexpr double dEndLength = 0.01;
constexpr double dTransomWidth = 0.4;
constexpr double dStemWidth = 0.1;

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.3g", d);
  return ach;
}

// The greatest half-breadth of the hull within dEndLength of Loa of its
// aft (index 0) and forward (index 1) extremes, and over all.
void EndHalfBreadths(const Surface &oSurface, double *pdAft, double *pdForward,
                     double *pdAll) {
  const double dCentre = -oSurface.adOrigin[1];
  const double dLow = oSurface.adLow[0], dHigh = oSurface.adHigh[0];
  const double dEnd = dEndLength * (dHigh - dLow);
  *pdAft = *pdForward = *pdAll = 0.0;
  for (std::uint32_t n : oSurface.anTri) {
    const double *pd = oSurface.adXyz.data() + 3 * std::size_t{n};
    const double dHalf = std::fabs(pd[1] - dCentre);
    *pdAll = dMaxOf(*pdAll, dHalf);
    if (pd[0] <= dLow + dEnd) *pdAft = dMaxOf(*pdAft, dHalf);
    if (pd[0] >= dHigh - dEnd) *pdForward = dMaxOf(*pdForward, dHalf);
  }
}

}  // namespace

bool bBowLooksAft(const Surface &oSurface, double dZ, const Afloat &oBody,
                  double dLcb, HullAxis nForward, std::string *psNote) {
  const double dLwl = oBody.adWaterHigh[0] - oBody.adWaterLow[0];
  if (!(dLwl > 0.0)) return false;
  const double dAftX = oBody.adWaterLow[0] + dEndStation * dLwl;
  const double dForwardX = oBody.adWaterHigh[0] - dEndStation * dLwl;
  const std::vector<double> adArea =
      SectionAreas(oSurface, dZ, dAftX, dForwardX - dAftX, 2);
  const bool bFullerForward =
      adArea[1] > dFullerRatio * adArea[0] && dLcb > dLcbForward;
  double dAft, dForward, dAll;
  EndHalfBreadths(oSurface, &dAft, &dForward, &dAll);
  const bool bTransomForward =
      dForward >= dTransomWidth * dAll && dAft <= dStemWidth * dAll;
  if (!bFullerForward && !bTransomForward) return false;

  // The file's axis the other way round: the enumeration pairs +a with -a.
  const HullAxis nAft = static_cast<HullAxis>(static_cast<int>(nForward) ^ 1);
  const std::string sForward = pchAxisName(nForward);
  const std::string sAft = pchAxisName(nAft);
  std::string sWhy;
  if (bFullerForward) {
    sWhy = "the section " + sNumber(100.0 * dEndStation) +
           " % of Lwl from the " + sForward + " end is " +
           (adArea[0] > 0.0 ? sNumber(adArea[1] / adArea[0]) + " times"
                            : std::string("larger than")) +
           " the one as far from the " + sAft + " end (" + sNumber(adArea[1]) +
           " against " + sNumber(adArea[0]) + " m2) and LCB lies " +
           sNumber(dLcb) + " % of Lwl towards the " + sForward +
           " end, but a yacht's entrance is the finer end and "
           "its LCB lies aft";
  }
  if (bTransomForward) {
    if (!sWhy.empty()) sWhy += "; ";
    sWhy += "the hull ends at " + sForward + " in a transom " +
            sNumber(2.0 * dForward) + " m wide and at " + sAft + " in a stem";
  }
  *psNote = "the " + sAft + " end looks like the bow: " + sWhy +
            "; if the bow is at " + sAft + ", give --forward " + sAft;
  return true;
}

}  // namespace hull
}  // namespace kelvaron
