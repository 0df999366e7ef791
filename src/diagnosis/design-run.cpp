// What the model makes of the design: the hull check, the resistance table,
// the optimum and the design's total beside the grid's best as the design's
// run computed them (once, for the run and the diagnosis alike), and the
// fatal check a run would end in, in the designer's words.
#include <kelvaron/checks.h>
#include <kelvaron/design.h>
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

// The design at the optimizer's Froude number against the grid's best, as
// the run computed them.
void ShowFigures(Diagnosis &oOut, const OptimumGrid &oGrid,
                 const DesignFigures &oFigures) {
  oOut.bCompletes = true;
  oOut.dFroude = oFigures.dFroude;
  oOut.dSpeedKnots = oFigures.oAtGrid.dSpeedKnots;
  oOut.dDesignTotal = oFigures.oAtGrid.dTotal;
  oOut.dDesignResiduary = oFigures.oAtGrid.dResiduary;
  if (oFigures.bExactInRange) {
    oOut.bExactInRange = true;
    oOut.dExactFroude = oFigures.dExactFroude;
    oOut.dExactSpeedKnots = oFigures.oExact.oRow.dSpeedKnots;
    oOut.dExactTotal = oFigures.oExact.oRow.dTotal;
  }
  oOut.oResiduaryError = oFigures.oResiduaryError;
  oOut.oNearestHull = oFigures.oNearestHull;
  oOut.dBestTotal = oGrid.oBest.dTotal;
  oOut.dBestCp = oGrid.dCpBest;
  oOut.dBestLcb = oGrid.dLcbBest;
  oOut.dSavingPercent = oFigures.dSavingPercent;
  oOut.bBestOnEdge = oFigures.bBestOnEdge;
}

// The section a row of the table of checks names, kNone for none.
Section SectionNamed(std::string_view sName) {
  for (Section nSection : {Section::kSystem, Section::kHull, Section::kKeel,
                           Section::kRudder, Section::kEnvironment}) {
    if (SectionWord(nSection) == sName) return nSection;
  }
  return Section::kNone;
}

// The hull's wetted area from the form: the main dimensions it needs, the
// first one missing named (the row's key when none is).
void ExplainWettedForm(Diagnoser &oD, const CheckSite &oSite,
                       const std::string &sCheck) {
  const char *apchKeys[] = {"Lwl", "Bwl", "Tc", "Cp"};
  std::string sMissing;
  const char *pchFirst = oSite.pchKey;
  for (const char *pchKey : apchKeys) {
    if (oD.Metric(Section::kHull, pchKey) > 0.0) continue;
    if (sMissing.empty()) pchFirst = pchKey;
    sMissing += (sMissing.empty() ? "" : ", ") + std::string(pchKey);
  }
  const bool bOne = sMissing.find(',') == std::string::npos;
  oD.Note(SectionNamed(oSite.pchSection), pchFirst,
          sCheck +
              ": the hull's wetted area is to be computed from the form "
              "(WettedArea 0 or not given), which needs Lwl, Bwl, Tc and "
              "Cp above 0, and " +
              sMissing + " " + (bOne ? "is" : "are") + " not. Give " +
              (bOne ? "it" : "them") + ", or the wetted area itself.");
}

// An appendage with an area but no chord; false when neither has one.
bool ExplainChord(Diagnoser &oD, const CheckSite &oSite,
                  const std::string &sCheck) {
  const Project &oMetric = oD.oMetric;
  Section nPart = Section::kNone;
  if (oMetric.oKD.dWettedArea != 0.0 && oMetric.oKD.dMeanChord == 0.0) {
    nPart = Section::kKeel;
  } else if (oMetric.oRuD.dWettedArea != 0.0 &&
             oMetric.oRuD.dMeanChord == 0.0) {
    nPart = Section::kRudder;
  }
  if (nPart == Section::kNone) return false;
  oD.Note(nPart, oSite.pchKey, sCheck + ": " + oSite.pchAdvice);
  return true;
}

// The optimizer's Froude number outside the regression's tables.
void ExplainBoatSpeed(Diagnoser &oD, const CheckSite &oSite,
                      const std::string &sCheck) {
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
  oD.Note(SectionNamed(oSite.pchSection), oSite.pchKey, sCheck + ": " + sWhy);
}

}  // namespace

void RunModel(Diagnoser &oD) {
  Diagnosis &oOut = oD.oOut;
  const DesignRun &oRun = *oD.pRun;
  if (oRun.oCheck.has_value()) {
    oOut.bCheckReached = true;
    oOut.nCheckCode = oRun.oCheck->nCode;
    oOut.sCheckMessage = oRun.oCheck->sMessage;
    oOut.bAreaComputed = oD.oMetric.oHD.dWettedArea == 0.0;
    oOut.dWettedArea = oRun.oCheck->oCompleted.oHD.dWettedArea;
  }
  if (oRun.oFigures.has_value()) {
    ShowFigures(oOut, *oRun.oGrid, *oRun.oFigures);
  }
  if (!oRun.oFailure.has_value()) return;
  oOut.bCompletes = false;
  oOut.sFailure = oRun.oFailure->what();
  oD.oFailure = *oRun.oFailure;
  if (!oOut.bCheckReached) {
    try {
      // The code the check would give once the area is there.
      Project oGiven = oD.oMetric;
      oGiven.oHD.dWettedArea = 1.0;
      const HullCheck oCheck = CheckHull(oGiven);
      oOut.nCheckCode = oCheck.nCode;
      oOut.sCheckMessage = oCheck.sMessage;
    } catch (const CheckFailure &) {
      // Not with an area given: none.
    }
  }
}

// Why a run ends in the fatal check oD.oFailure, after the cause of its row
// in the table of checks.
void ExplainFailure(Diagnoser &oD) {
  if (!oD.oFailure) return;
  static constexpr CheckSite oUnnamed{"", "",    0, CheckCause::kNone, "", "",
                                      "", false, ""};
  const CheckSite &oSite =
      oD.oFailure->pSite != nullptr ? *oD.oFailure->pSite : oUnnamed;
  const std::string sCheck =
      "A run ends in the fatal check \"" + oD.oOut.sFailure + "\"";
  switch (oSite.nCause) {
    case CheckCause::kWettedForm:
      ExplainWettedForm(oD, oSite, sCheck);
      return;
    case CheckCause::kWettedVolume:
      oD.Note(SectionNamed(oSite.pchSection), oSite.pchKey,
              sCheck + ": " + oSite.pchAdvice);
      return;
    case CheckCause::kChord:
      if (ExplainChord(oD, oSite, sCheck)) return;
      break;
    case CheckCause::kBoatSpeed:
      ExplainBoatSpeed(oD, oSite, sCheck);
      return;
    case CheckCause::kLength:
      if (!(oD.Metric(Section::kHull, oSite.pchKey) > 0.0)) {
        oD.Note(SectionNamed(oSite.pchSection), oSite.pchKey,
                sCheck + ": " + oSite.pchAdvice);
        return;
      }
      break;
    case CheckCause::kNone:
    case CheckCause::kArgument:
      break;
  }
  oD.Add(Section::kNone, "", 0,
         sCheck +
             ": a precondition of the resistance formulas does not hold "
             "for this yacht; check the values above.");
}

void CheckTotals(Diagnoser &oD) {
  if (!oD.oOut.bCompletes) return;
  const bool bFoundBest =
      oD.pRun->oGrid.has_value() && oD.pRun->oGrid->oBest.bFound;
  if (std::isfinite(oD.oOut.dDesignTotal) && bFoundBest) return;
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
