// What the model makes of the design: the hull check, the resistance table
// and the optimum as the model's own functions compute them, the design's
// total beside the grid's best, and the fatal check a run would end in, in
// the designer's words.
#include <kelvaron/checks.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <optional>
#include <string>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "diagnosis/keys.h"
#include "model/residuary.h"

namespace kelvaron {
namespace {

// The design at the optimizer's Froude number against the grid's best.
// The table comes first, as in a run, so that a check it fails is the one
// named.
void PredictDesign(Diagnoser &oD, const Project &oWorking) {
  (void)ComputeResistance(oWorking);
  const OptimumGrid oGrid = SearchOptimum(oWorking);
  const ResistanceRow oDesign = ResistanceAt(oWorking, oGrid.dFroude);
  Diagnosis &oOut = oD.oOut;
  oOut.bCompletes = true;
  oOut.dFroude = oGrid.dFroude;
  oOut.dSpeedKnots = oDesign.dSpeedKnots;
  oOut.dDesignTotal = oDesign.dTotal;
  oOut.dDesignResiduary = oDesign.dResiduary;
  // BoatSpeed is the design's own Froude number; the grid takes the row at
  // or below it.
  const double dExact = oWorking.dBoatSpeed;
  if (dExact >= dLowestFroude && dExact <= dHighestFroude) {
    const SpeedPoint oAt = SpeedPointAtFroude(oWorking, dExact);
    oOut.bExactInRange = true;
    oOut.dExactFroude = dExact;
    oOut.dExactSpeedKnots = oAt.oRow.dSpeedKnots;
    oOut.dExactTotal = oAt.oRow.dTotal;
  }
  oOut.oResiduaryError = MeasuredResiduaryError(oWorking, oGrid.dFroude);
  oOut.oNearestHull = NearestSeriesHull(oWorking);
  oOut.dBestTotal = oGrid.oBest.dTotal;
  oOut.dBestCp = oGrid.dCpBest;
  oOut.dBestLcb = oGrid.dLcbBest;
  oOut.dSavingPercent =
      (oDesign.dTotal - oGrid.oBest.dTotal) / oDesign.dTotal * 100.0;
  oOut.bBestOnEdge =
      oGrid.oBest.nRow == 0 || oGrid.oBest.nRow == nCpSteps - 1 ||
      oGrid.oBest.nColumn == 0 || oGrid.oBest.nColumn == nLcbSteps - 1;
  oD.bFoundBest = oGrid.oBest.bFound;
}

// The hull's wetted area from the form: the main dimensions it needs.
void ExplainWettedForm(Diagnoser &oD, const std::string &sCheck) {
  const char *apchKeys[] = {"Lwl", "Bwl", "Tc", "Cp"};
  std::string sMissing;
  const char *pchFirst = "Lwl";
  for (const char *pchKey : apchKeys) {
    if (oD.Metric(Section::kHull, pchKey) > 0.0) continue;
    if (sMissing.empty()) pchFirst = pchKey;
    sMissing += (sMissing.empty() ? "" : ", ") + std::string(pchKey);
  }
  const bool bOne = sMissing.find(',') == std::string::npos;
  oD.Note(Section::kHull, pchFirst,
          sCheck +
              ": the hull's wetted area is to be computed from the form "
              "(WettedArea 0 or not given), which needs Lwl, Bwl, Tc and "
              "Cp above 0, and " +
              sMissing + " " + (bOne ? "is" : "are") + " not. Give " +
              (bOne ? "it" : "them") + ", or the wetted area itself.");
}

// An appendage with an area but no chord; false when neither has one.
bool ExplainChord(Diagnoser &oD, const std::string &sCheck) {
  const Project &oMetric = oD.oMetric;
  Section nPart = Section::kNone;
  if (oMetric.oKD.dWettedArea != 0.0 && oMetric.oKD.dMeanChord == 0.0) {
    nPart = Section::kKeel;
  } else if (oMetric.oRuD.dWettedArea != 0.0 &&
             oMetric.oRuD.dMeanChord == 0.0) {
    nPart = Section::kRudder;
  }
  if (nPart == Section::kNone) return false;
  oD.Note(nPart, "MeanChord",
          sCheck + ": the friction's Reynolds number is 0 without a chord.");
  return true;
}

// The optimizer's Froude number outside the regression's tables.
void ExplainBoatSpeed(Diagnoser &oD, const std::string &sCheck) {
  const double dBoatSpeed = oD.oMetric.dBoatSpeed;
  const double dTaken = dOptimizerFroude(dBoatSpeed);
  std::string sWhy;
  if (dBoatSpeed == 0.0) {
    sWhy = "without a BoatSpeed the optimizer has no Froude number.";
  } else {
    sWhy = "BoatSpeed " + Number(dBoatSpeed) +
           " is taken to the Froude number " + Fixed(dTaken, 3) +
           ", which lies " +
           (dTaken < dFirstFroude ? "below the regression's first, 0.125"
                                  : "above the regression's last, 0.750") +
           ".";
  }
  oD.Note(Section::kEnvironment, "BoatSpeed", sCheck + ": " + sWhy);
}

}  // namespace

void RunModel(Diagnoser &oD) {
  Diagnosis &oOut = oD.oOut;
  try {
    const HullCheck oCheck = CheckHull(oD.oMetric);
    oOut.bCheckReached = true;
    oOut.nCheckCode = oCheck.nCode;
    oOut.sCheckMessage = oCheck.sMessage;
    oOut.bAreaComputed = oD.oMetric.oHD.dWettedArea == 0.0;
    oOut.dWettedArea = oCheck.oCompleted.oHD.dWettedArea;
    if (oCheck.nCode == 0) PredictDesign(oD, oCheck.oCompleted);
  } catch (const CheckFailure &oFailure) {
    oOut.sFailure = oFailure.what();
    oD.oFailure = oFailure;
    if (!oOut.bCheckReached) {
      // The code the check would give once the area is there.
      Project oGiven = oD.oMetric;
      oGiven.oHD.dWettedArea = 1.0;
      const HullCheck oCheck = CheckHull(oGiven);
      oOut.nCheckCode = oCheck.nCode;
      oOut.sCheckMessage = oCheck.sMessage;
    }
  }
}

void ExplainFailure(Diagnoser &oD) {
  if (!oD.oFailure) return;
  const CheckFailure &oFailure = *oD.oFailure;
  const std::string sCheck =
      "A run ends in the fatal check \"" + oD.oOut.sFailure + "\"";
  if (oFailure.Is(oCheckWettedForm)) {
    ExplainWettedForm(oD, sCheck);
    return;
  }
  if (oFailure.Is(oCheckWettedVolume)) {
    oD.Note(Section::kHull, "DisplV",
            sCheck +
                ": the wetted area is computed from the form, which needs a "
                "displaced volume above 0: give DisplV.");
    return;
  }
  if ((oFailure.Is(oCheckReynolds) || oFailure.Is(oCheckFrictionPole)) &&
      ExplainChord(oD, sCheck)) {
    return;
  }
  if (oFailure.Is(oCheckSpeedFroude) || oFailure.Is(oCheckResiduaryHigh) ||
      oFailure.Is(oCheckResiduaryLow)) {
    ExplainBoatSpeed(oD, sCheck);
    return;
  }
  const bool bSpeed = oFailure.Is(oCheckSpeedLength) ||
                      oFailure.Is(oCheckFroudeSpeed) ||
                      oFailure.Is(oCheckFroudeLength);
  if (bSpeed && !(oD.oMetric.oHD.dLwl > 0.0)) {
    oD.Note(Section::kHull, "Lwl",
            sCheck + ": the speed needs a waterline length above 0.");
    return;
  }
  oD.Add(Section::kNone, "", 0,
         sCheck +
             ": a precondition of the resistance formulas does not hold "
             "for this yacht; check the values above.");
}

void CheckTotals(Diagnoser &oD) {
  if (!oD.oOut.bCompletes) return;
  if (std::isfinite(oD.oOut.dDesignTotal) && oD.bFoundBest) return;
  const std::string sText =
      "The run completes, but its totals come out nan (not a number), so "
      "it finds no optimum.";
  for (Section nPart : {Section::kKeel, Section::kRudder}) {
    if (dRealOf(FieldOf(nPart, "MeanChord"), oD.oMetric) < 0.0 &&
        dRealOf(FieldOf(nPart, "WettedArea"), oD.oMetric) != 0.0) {
      oD.Note(nPart, "MeanChord", sText);
      return;
    }
  }
  oD.Add(Section::kNone, "", 0, sText + " Check the values above.");
}

}  // namespace kelvaron
