// Mistakes that every check passes because each value is possible alone:
// a hull wetted area far from what the form gives, a total draft that
// implies a keel the file does not describe, and a whole file in feet read
// as metres. Each is named with the likely fix.
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <string>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "model/wetted-area.h"

namespace kelvaron {
namespace {

// The form's estimate of the canoe body's wetted area holds to within a
// few percent over the series' hulls; a given area half or one and a half
// times it is a slip (another part's area, another unit), not a form.
constexpr double dAreaFactor = 1.5;

// A keel deeper than a quarter of the canoe body's draft below it is a
// keel whose friction matters: a file that describes none has lost it.
constexpr double dKeelDepthFraction = 0.25;

// Feet to metres, exactly.
constexpr double dFootToMetre = 0.3048;

// Lengths of the yachts the regression serves, in metres: a waterline
// longer than dLongestYacht in a metric file that would be dShortestYacht
// to dLongestYacht in feet is more likely feet than a ship.
constexpr double dShortestYacht = 5.0;
constexpr double dLongestYacht = 24.0;

bool bFormKnown(const HD &oHD) {
  return oHD.dLwl > 0.0 && oHD.dBwl > 0.0 && oHD.dTc > 0.0 && oHD.dCp > 0.0 &&
         oHD.dDisplV > 0.0;
}

void CheckHullArea(Diagnoser &oD) {
  // A record set in code has no lines: its value is the one given.
  const TracedKey *pArea = oD.Last(Section::kHull, "WettedArea");
  const HD &oHD = oD.oMetric.oHD;
  if (!bFormKnown(oHD)) return;
  const double dGiven = oHD.dWettedArea;
  if (!(dGiven > 0.0)) return;
  const double dForm = dFormWettedArea(oHD);
  if (!(dForm > 0.0) || !std::isfinite(dForm)) return;
  const double dRatio = dGiven / dForm;
  if (dRatio >= 1.0 / dAreaFactor && dRatio <= dAreaFactor) return;
  std::string sText = "the hull's wetted area, " + Number(dGiven, 4) +
                      " m2, is " + Number(dRatio, 2) + " times the " +
                      Number(dForm, 3) +
                      " m2 that its form gives (Lwl, Bwl, Tc, Cp and DisplV): ";
  if (dRatio < 1.0) {
    sText +=
        "is it the keel's or the rudder's area, or did a section header go "
        "missing above it?";
  } else {
    sText +=
        "is it in other units than the file's, or more than the canoe "
        "body's?";
  }
  sText +=
      " Write the canoe body's own wetted area, or WettedArea=0 to "
      "have it computed from the form.";
  oD.Add(Section::kHull, "WettedArea", pArea != nullptr ? pArea->nLine : 0,
         sText, "far from form");
}

void CheckMissingKeel(Diagnoser &oD) {
  const HD &oHD = oD.oMetric.oHD;
  const double dT = oHD.dT;
  const double dTc = oHD.dTc;
  if (!(dTc > 0.0) || !(dT > dTc * (1.0 + dKeelDepthFraction))) return;
  if (oD.Metric(Section::kKeel, "WettedArea") != 0.0) return;
  // A keel written with WettedArea=0 is left out on purpose; a keel not
  // written at all is the slip. A record set in code says neither.
  if (oD.bRecord || oD.Last(Section::kKeel, "WettedArea") != nullptr) {
    return;
  }
  const TracedKey *pT = oD.Last(Section::kHull, "T");
  const std::string sText =
      "T " + Number(dT, 4) + " m against Tc " + Number(dTc, 4) +
      " m implies a keel " + Number(dT - dTc, 3) +
      " m deep, but the file gives no keel wetted area under [KEEL_DATA], so "
      "the keel's friction is left out of every total. Give the keel there "
      "(WettedArea= and MeanChord=), or WettedArea=0 to leave it out on "
      "purpose.";
  oD.Add(Section::kHull, "T", pT != nullptr ? pT->nLine : 0, sText,
         "keel missing");
}

void CheckFeet(Diagnoser &oD) {
  if (!oD.bMetric) return;
  const double dLwl = oD.Read(Section::kHull, "Lwl");
  const TracedKey *pLwl = oD.Last(Section::kHull, "Lwl");
  if (!(dLwl > dLongestYacht)) return;
  const double dInFeet = dLwl * dFootToMetre;
  if (dInFeet < dShortestYacht || dInFeet > dLongestYacht) return;
  oD.Add(Section::kHull, "Lwl", pLwl != nullptr ? pLwl->nLine : 0,
         "Lwl " + Number(dLwl) +
             " is read as metres (InputUnits=Metric), long for a yacht; in "
             "feet it would be " +
             Number(dInFeet, 4) +
             " m. The file reads no feet: if its lengths are in feet, write "
             "them in metres (Lwl=" +
             Number(dInFeet, 4) +
             ", areas in m2, volumes in m3), or in inches with "
             "InputUnits=Imperial (areas then in square feet, volumes in "
             "cubic feet).",
         "feet");
}

}  // namespace

void CheckPlausibility(Diagnoser &oD) {
  CheckHullArea(oD);
  CheckMissingKeel(oD);
  CheckFeet(oD);
}

}  // namespace kelvaron
