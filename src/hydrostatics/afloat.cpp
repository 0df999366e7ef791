// The submerged body by the divergence theorem on its closed surface: the
// triangles below the waterplane, cut exactly at it, and the waterplane
// itself as the lid. Heights are taken from the waterplane, so the lid adds
// nothing to the volume, its moments or a section's area (z = 0 on it);
// its own area and centroid come from its outline, the cut segments.
#include "hydrostatics/afloat.h"

#include <cmath>
#include <limits>

namespace kelvaron {
namespace hull {
namespace {

struct Cross {
  double ad[3];
};

Cross CrossOf(const Point &oA, const Point &oB, const Point &oC) {
  const double adU[3] = {oB.ad[0] - oA.ad[0], oB.ad[1] - oA.ad[1],
                         oB.ad[2] - oA.ad[2]};
  const double adV[3] = {oC.ad[0] - oA.ad[0], oC.ad[1] - oA.ad[1],
                         oC.ad[2] - oA.ad[2]};
  return {{adU[1] * adV[2] - adU[2] * adV[1], adU[2] * adV[0] - adU[0] * adV[2],
           adU[0] * adV[1] - adU[1] * adV[0]}};
}

}  // namespace

Afloat MeasureAfloat(const Surface &oSurface, double dZ) {
  Afloat o;
  const double dInf = std::numeric_limits<double>::infinity();
  o.adWaterLow[0] = o.adWaterLow[1] = o.dBodyLowX = dInf;
  o.adWaterHigh[0] = o.adWaterHigh[1] = o.dBodyHighX = -dInf;
  ForEachSubmerged(oSurface, dZ, [&](const Point *ap, const bool *abOn, int n) {
    for (int i = 1; i + 1 < n; ++i) {
      const Point &a = ap[0], &b = ap[i], &c = ap[i + 1];
      const Cross oN = CrossOf(a, b, c);
      // Half the cross product's z is the signed area seen from above.
      const double dS = 0.5 * oN.ad[2];
      const double dSx = a.ad[0] + b.ad[0] + c.ad[0];
      const double dSz = a.ad[2] + b.ad[2] + c.ad[2];
      // The field (0, 0, z) has divergence 1, (0, 0, x z) divergence x;
      // a linear and a quadratic integrand over the triangle, exactly.
      o.dVolume += dS * dSz / 3.0;
      o.dMomentX += dS / 12.0 *
                    (dSx * dSz + a.ad[0] * a.ad[2] + b.ad[0] * b.ad[2] +
                     c.ad[0] * c.ad[2]);
      o.dWetted += 0.5 * std::sqrt(oN.ad[0] * oN.ad[0] + oN.ad[1] * oN.ad[1] +
                                   oN.ad[2] * oN.ad[2]);
      o.dProjected += dS;
    }
    for (int i = 0; i < n; ++i) {
      o.dBodyLowX = dMinOf(o.dBodyLowX, ap[i].ad[0]);
      o.dBodyHighX = dMaxOf(o.dBodyHighX, ap[i].ad[0]);
      const int j = i + 1 == n ? 0 : i + 1;
      if (!abOn[i] || !abOn[j]) continue;
      // The body's outline runs the other way round from the lid's.
      const double dCross =
          ap[i].ad[0] * ap[j].ad[1] - ap[j].ad[0] * ap[i].ad[1];
      o.dAw -= 0.5 * dCross;
      o.dAwMomentX -= (ap[i].ad[0] + ap[j].ad[0]) * dCross / 6.0;
      ++o.nCutSegments;
      for (int k = 0; k < 2; ++k) {
        o.adWaterLow[k] =
            dMinOf(o.adWaterLow[k], dMinOf(ap[i].ad[k], ap[j].ad[k]));
        o.adWaterHigh[k] =
            dMaxOf(o.adWaterHigh[k], dMaxOf(ap[i].ad[k], ap[j].ad[k]));
      }
    }
  });
  return o;
}

void VolumeAt(const Surface &oSurface, double dZ, double *pdVolume,
              double *pdAw) {
  double dVolume = 0.0, dProjected = 0.0;
  ForEachSubmerged(oSurface, dZ, [&](const Point *ap, const bool *, int n) {
    for (int i = 1; i + 1 < n; ++i) {
      const Cross oN = CrossOf(ap[0], ap[i], ap[i + 1]);
      const double dS = 0.5 * oN.ad[2];
      dVolume += dS * (ap[0].ad[2] + ap[i].ad[2] + ap[i + 1].ad[2]) / 3.0;
      dProjected += dS;
    }
  });
  *pdVolume = dVolume;
  *pdAw = -dProjected;
}

std::vector<double> SectionAreas(const Surface &oSurface, double dZ, double dX0,
                                 double dStep, int nStations) {
  std::vector<double> adArea(static_cast<std::size_t>(nStations), 0.0);
  Point aoOut[5];
  bool abOn[5];
  // A triangle wholly a station or more fore or aft of all stations cuts
  // none (its submerged piece lies within its corners, give or take a
  // rounding).
  const double dFrom = dX0 - dStep, dTo = dX0 + nStations * dStep;
  auto fnNear = [dFrom, dTo](const Point *ap) {
    return !(ap[0].ad[0] < dFrom && ap[1].ad[0] < dFrom &&
             ap[2].ad[0] < dFrom) &&
           !(ap[0].ad[0] > dTo && ap[1].ad[0] > dTo && ap[2].ad[0] > dTo);
  };
  ForEachSubmerged(
      oSurface, dZ,
      [&](const Point *ap, const bool *, int n) {
        double dLow = ap[0].ad[0], dHigh = dLow;
        for (int i = 1; i < n; ++i) {
          dLow = dMinOf(dLow, ap[i].ad[0]);
          dHigh = dMaxOf(dHigh, ap[i].ad[0]);
        }
        // One station more each side: the division may round a station that
        // lies exactly on a vertex to the wrong side of it.
        const double dFirst = std::ceil((dLow - dX0) / dStep) - 1.0;
        const double dLast = std::floor((dHigh - dX0) / dStep) + 1.0;
        if (!(dFirst < nStations) || !(dLast >= 0.0)) return;
        const int nFirst = dFirst < 0.0 ? 0 : static_cast<int>(dFirst);
        const int nLast =
            dLast >= nStations - 1 ? nStations - 1 : static_cast<int>(dLast);
        for (int k = nFirst; k <= nLast; ++k) {
          // A station wholly fore or aft of the piece cuts nothing: no part
          // of it aft, or all of it with no point on the station, so that its
          // area adds exactly 0.
          const double dStation = dX0 + k * dStep;
          if (dStation < dLow || dStation > dHigh) continue;
          // The part aft of the station; its cut edges are the section's
          // outline, the lid's chord at z = 0 adding nothing.
          const int nOut = nClipBelow(ap, n, 0, dStation, aoOut, abOn);
          if (nOut < 3) continue;
          double dArea = 0.0;
          for (int i = 0; i < nOut; ++i) {
            const int j = i + 1 == nOut ? 0 : i + 1;
            if (!abOn[i] || !abOn[j]) continue;
            dArea -= 0.5 * (aoOut[i].ad[1] * aoOut[j].ad[2] -
                            aoOut[j].ad[1] * aoOut[i].ad[2]);
          }
          adArea[static_cast<std::size_t>(k)] += dArea;
        }
      },
      fnNear);
  return adArea;
}

}  // namespace hull
}  // namespace kelvaron
