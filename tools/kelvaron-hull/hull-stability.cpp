// The stability curve's options, its section of kelvaron-hull's report
// and its drawing.
#include "hull-stability.h"

#include <kelvaron/hull-report.h>
#include <kelvaron/number-list.h>
#include <kelvaron/pictures.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "option-number.h"

namespace kelvaron {
namespace {

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d + 0.0);  // no "-0"
  return ach;
}

// A heel with a fault gives its reason alone; its other figures are not printed.
std::string sPoint(const HeelPoint &o) {
  if (o.nFault != HeelFault::kNone) {
    return "; heel " + sNumber(o.dHeel) + ": no GZ: " + o.sMessage + "\n";
  }
  std::string s = "; heel " + sNumber(o.dHeel) + ": GZ " + sNumber(o.dGz) +
                  " m, trim " + sNumber(o.dTrim) +
                  " degrees (bow down), waterplane height above G " +
                  sNumber(o.dWaterplaneAtG) + " m, righting moment " +
                  sNumber(o.dRightingMoment) + " N m, Aw " + sNumber(o.dAw) +
                  " m2, wetted area " + sNumber(o.dWettedArea) + " m2";
  if (o.bDeckInWater) s += ", deck edge in the water";
  if (o.bBilgeOut) s += ", bilge out of the water";
  return s + "\n";
}

}  // namespace

// These lines start with ';', so they read as comments below the GZ line. The vanishing angle and
// the two areas are printed only when their flags say they were found; without the flag a sentence
// takes the number's place.
std::string FormatStabilityFigures(const StabilityCurve &c) {
  std::string s = "; GM " + sNumber(c.dGm) +
                  " m from the upright waterplane, " + sNumber(c.dGmFromSlope) +
                  " m from the slope at 0\n";
  s += "; largest GZ " + sNumber(c.dMaxGz) + " m at " + sNumber(c.dMaxGzHeel) +
       " degrees\n";
  s += c.bVanishes
           ? "; GZ vanishes at " + sNumber(c.dVanishingHeel) + " degrees\n"
           : "; angle of vanishing stability not found: GZ stays "
             "positive or an angle on the way has none\n";
  s += c.bAreasKnown ? "; area under GZ " + sNumber(c.dArea30) +
                           " m rad to 30 degrees, " + sNumber(c.dArea40) +
                           " m rad to 40 degrees\n"
                     : "; area under GZ not known: an angle below 40 "
                       "degrees has no GZ\n";
  return s;
}

// As every number of kelvaron-hull's command line.
bool bCoordinateText(const std::string &s, double *pd) {
  return bOptionNumber(s, pd);
}

// True means that the option was recognised, even when its value was bad, so the caller has to
// look at *psMessage as well. The message is not cleared here, and an option given again replaces
// the earlier value.
bool bStabilityOption(const std::string &sArg, const std::string &sValue,
                      StabilityArgs *pArgs, std::string *psMessage) {
  StabilityOptions &o = pArgs->oOptions;
  if (sArg == "--heel") {
    const NumberList oList = ParseHeelList(sValue);
    if (!oList.sError.empty()) *psMessage = "--heel: " + oList.sError;
    o.adHeel = oList.adValue;
    pArgs->bHeel = true;
  } else if (sArg == "--vcg" || sArg == "--lcg") {
    double d = 0.0;
    if (!bCoordinateText(sValue, &d)) {
      *psMessage = sArg +
                   " needs a number, the coordinate in the file's frame and "
                   "units" +
                   sNotANumber(sValue);
    } else if (sArg == "--vcg") {
      // The flag is set only after the number has been read, so a bad --vcg does not count as
      // given in bStabilityAsked.
      o.dVcg = d;
      pArgs->bVcg = true;
    } else {
      o.dLcg = d;
      o.bLcgGiven = true;
    }
  } else {
    return false;
  }
  return true;
}

// With neither --heel nor --vcg nor --lcg the result is false and the message is untouched: no
// curve was asked for, which is no error. --heel with --lcg alone falls in the first branch, since
// --lcg does not replace --vcg.
bool bStabilityAsked(const StabilityArgs &oArgs, std::string *psMessage) {
  if (oArgs.bHeel && !oArgs.bVcg) {
    *psMessage = "--heel needs the centre of gravity's height, --vcg Z";
  } else if (!oArgs.bHeel && (oArgs.bVcg || oArgs.oOptions.bLcgGiven)) {
    *psMessage = "--vcg and --lcg go with --heel LIST";
  }
  return oArgs.bHeel && oArgs.bVcg;
}

// The GZ line takes heel:GZ pairs in the order of aoPoints, such as "GZ=0:0,30:0.25". Heels with a
// fault are left out of it but still get their own line from sPoint further down. If no heel has a
// GZ, the line is "GZ=" alone.
std::string FormatStability(const StabilityCurve &c, const HullFrame &oFrame,
                            const StabilityOptions &oOptions) {
  std::string s = "[STABILITY]\nGZ=";
  bool bFirst = true;
  for (const HeelPoint &o : c.aoPoints) {
    if (o.nFault != HeelFault::kNone) continue;
    s += (bFirst ? "" : ",") + sNumber(o.dHeel) + ":" + sNumber(o.dGz);
    bFirst = false;
  }
  const char *pchUnits = pchUnitsName(oFrame.nUnits);
  s += "\n; heel in degrees to starboard, GZ in m, positive when righting\n";
  // The VCG is repeated in the file's own units as it was given; the two figures after it are
  // metres in the hull's frame.
  s += "; G: VCG " + sNumber(oOptions.dVcg) + " " + pchUnits +
       " in the file, " + sNumber(c.dVcgAboveWaterline) +
       " m above the waterline; LCG " + sNumber(c.dLcg) +
       " m forward of mid-Lwl" +
       (oOptions.bLcgGiven ? "" : " (the upright LCB)") + "\n";
  s += "; displacement " + sNumber(c.dDisplV) + " m3, " + sNumber(c.dMass) +
       " kg of sea water (" + sNumber(oOptions.dWaterDensity) + " kg/m3)\n";
  for (const HeelPoint &o : c.aoPoints) s += sPoint(o);
  return s + FormatStabilityFigures(c);
}

std::string StabilitySvgGroup(const StabilityCurve &c, double dLeft,
                              double dTop, double dWidth, double dHeight) {
  // Pointers into c.aoPoints, so that sorting by heel leaves the caller's curve in its own order.
  // They hold as long as c does.
  std::vector<const HeelPoint *> ao;
  for (const HeelPoint &o : c.aoPoints) {
    if (o.nFault == HeelFault::kNone) ao.push_back(&o);
  }
  std::sort(ao.begin(), ao.end(), [](const HeelPoint *a, const HeelPoint *b) {
    return a->dHeel < b->dHeel;
  });
  // Starting from 0 keeps the line GZ = 0 within the plot even if the values are all of one sign,
  // and the heel axis reaches 90 degrees or further.
  double dLow = 0.0, dHigh = 0.0, dLast = 90.0;
  for (const HeelPoint *p : ao) {
    dLow = std::fmin(dLow, p->dGz);
    dHigh = std::fmax(dHigh, p->dGz);
    dLast = std::fmax(dLast, p->dHeel);
  }
  // Both limits start at 0, so no spread means that both are still 0; the range becomes 0 to 1 and
  // fnY does not divide by zero.
  if (!(dHigh - dLow > 0.0)) dHigh = dLow + 1.0;
  // The space left around the plot holds the scale's numbers, the heading and the legend. For a
  // group of 420 by 340 at (40, 40) the plot runs from x 90 to 450 and from y 60 to 290, so 30
  // degrees of 90 falls at x 210.
  const double dX0 = dLeft + 50, dX1 = dLeft + dWidth - 10;
  const double dY0 = dTop + 20, dY1 = dTop + dHeight - 90;
  auto fnX = [&](double d) { return dX0 + (dX1 - dX0) * d / dLast; };
  // The page's y grows downwards, so dLow lands on dY1 and dHigh on dY0.
  auto fnY = [&](double d) {
    return dY1 - (dY1 - dY0) * (d - dLow) / (dHigh - dLow);
  };
  char ach[160];
  // ach is shared with the drawing steps below; its content is copied into the returned string at
  // once. The text itself never goes through ach, so its length is not bound by the buffer.
  auto fnText = [&](double dX, double dY, const std::string &sText,
                    const char *pchAnchor) {
    std::snprintf(ach, sizeof ach,
                  "<text x=\"%.2f\" y=\"%.2f\" "
                  "text-anchor=\"%s\">",
                  dX, dY, pchAnchor);
    return ach + svg::sEscape(sText) + "</text>\n";
  };
  std::string s = "<g class=\"stability\">\n";
  s += fnText(dLeft, dTop, "GZ (m) against heel (degrees)", "start");
  // The horizontal axis is drawn at GZ = 0, not at the bottom edge, so negative values appear
  // below it.
  std::snprintf(ach, sizeof ach,
                "<path fill=\"none\" stroke=\"black\" d=\"M%.2f %.2fL%.2f "
                "%.2fM%.2f %.2fL%.2f %.2f\"/>\n",
                dX0, dY0, dX0, dY1, dX0, fnY(0.0), dX1, fnY(0.0));
  s += ach;
  // The small allowance keeps the last mark when dLast is a multiple of 30: up to 90 the marks are
  // 0, 30, 60 and 90.
  for (double d = 0.0; d <= dLast + 1e-9; d += 30.0) {
    s += fnText(fnX(d), fnY(0.0) + 14, sNumber(d), "middle");
  }
  s += fnText(dX0 - 4, dY0 + 4, sNumber(dHigh), "end");
  s += fnText(dX0 - 4, dY1 + 4, sNumber(dLow), "end");
  // Without a usable heel the curve's path is left out, as it would have no points.
  if (!ao.empty()) {
    s += "<path fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\" d=\"";
    for (std::size_t i = 0; i < ao.size(); ++i) {
      std::snprintf(ach, sizeof ach, "%s%.2f %.2f", i == 0 ? "M" : "L",
                    fnX(ao[i]->dHeel), fnY(ao[i]->dGz));
      s += ach;
    }
    s += "\"/>\n";
  }
  // GM's tangent at 0 reaches GM at one radian, or the plot's top first.
  const double dRadian = 57.29577951308232;
  // dLast is at least 90, so this starts at one radian. With GM 1.2 and dHigh 0.5 the tangent
  // would reach 1.2, so it is cut at 0.5 / 1.2 of a radian, about 23.9 degrees. The first cut is
  // taken only for a positive GM and the second only for a negative one, so neither divides by
  // zero.
  double dTo = std::fmin(dRadian, dLast);
  if (c.dGm * dTo / dRadian > dHigh) dTo = dHigh / c.dGm * dRadian;
  if (c.dGm * dTo / dRadian < dLow) dTo = dLow / c.dGm * dRadian;
  std::snprintf(ach, sizeof ach,
                "<path fill=\"none\" stroke=\"#1f77b4\" "
                "stroke-dasharray=\"4 3\" d=\"M%.2f %.2fL%.2f %.2f\"/>\n",
                fnX(0.0), fnY(0.0), fnX(dTo), fnY(c.dGm * dTo / dRadian));
  s += ach;
  // For the group of 340 in height the four lines stand at y 326 to 368, within its lower edge at
  // 380.
  double dLine = dY1 + 36;
  const std::string asLegend[] = {
      "GM = " + sNumber(c.dGm) + " m",
      "largest GZ = " + sNumber(c.dMaxGz) + " m at " + sNumber(c.dMaxGzHeel) +
          " degrees",
      c.bVanishes
          ? "vanishing angle = " + sNumber(c.dVanishingHeel) + " degrees"
          : "vanishing angle not found",
      c.bAreasKnown ? "area to 30 / 40 degrees = " + sNumber(c.dArea30) +
                          " / " + sNumber(c.dArea40) + " m rad"
                    : "areas not known"};
  for (const std::string &sLine : asLegend) {
    s += fnText(dLeft, dLine, sLine, "start");
    dLine += 14;
  }
  return s + "</g>\n";
}

std::string StabilitySvg(const StabilityCurve &c, const std::string &sTitle) {
  // The group's size as it is drawn beside the lines, with their margin.
  const double dMargin = 40, dWidth = 420, dHeight = 340;
  char ach[320];
  // The page is 500 by 420: the group and a margin on both sides. "%%" prints one percent sign,
  // and the title is appended after the buffer, escaped, so a long one is not cut.
  std::snprintf(ach, sizeof ach,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2f\" "
                "height=\"%.2f\" viewBox=\"0 0 %.2f %.2f\" "
                "font-family=\"sans-serif\" font-size=\"12\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n"
                "<text x=\"%.2f\" y=\"%.2f\">",
                dWidth + 2 * dMargin, dHeight + 2 * dMargin,
                dWidth + 2 * dMargin, dHeight + 2 * dMargin, dMargin,
                dMargin - 16);
  return ach + svg::sEscape(sTitle) + "</text>\n" +
         StabilitySvgGroup(c, dMargin, dMargin, dWidth, dHeight) + "</svg>\n";
}

}  // namespace kelvaron
