// A sail plan taken to metric units, the keys it leaves open taken from
// their estimates, and its values checked.
#include <kelvaron/polar.h>
#include <kelvaron/project-keys.h>

#include <cmath>
#include <string>

#include "model/appendf.h"

namespace kelvaron {
namespace {

// Takes the brackets off a section name: "[RIG]" has 5 characters, so 3 are copied from index 1,
// giving "RIG". The name must have its brackets, as substr throws on an empty string.
std::string sWordOf(SailSection nSection) {
  std::string s = pchSailSectionName(nSection);
  return s.substr(1, s.size() - 2);
}

// The factor follows the key's unit class, so areas and lengths scale differently. Values stay as
// written in the plan until they pass through here; the rig holds metric ones.
double dMetric(const SailPlan &oRead, SailKey nKey) {
  const UnitClass nUnit = SailKeyOf(nKey).nUnit;
  const double dValue = oRead.dValue(nKey);
  return oRead.bMetric ? dValue : dValue * UnitNames(nUnit).dMetricPerImperial;
}

// The estimate of a key not given, from the rig's other values and the
// project; NaN where the key has none.
double dEstimate(SailKey nKey, const Rig &oRig, const Project &oHull) {
  const double dI = oRig.dValue(SailKey::kI), dJ = oRig.dValue(SailKey::kJ);
  switch (nKey) {
    case SailKey::kRoach:
    // Zero is a mark here, not a height: SailGeometryOf works out the centre of effort itself when
    // it finds 0.
    case SailKey::kSpinnakerCe:
    case SailKey::kCrewMass:
    case SailKey::kHeelLimit:
      return 0.0;
    case SailKey::kHbi:
      return 0.5 * (oRig.dValue(SailKey::kFreeboardFwd) +
                    oRig.dValue(SailKey::kFreeboardAft));
    case SailKey::kLpg:
      return 1.5 * dJ;
    case SailKey::kMastDiameter:
      return dI / 100.0;
    case SailKey::kSpinnakerArea:
      // With I = 12 and J = 5 the luff is 0.95 * 13 = 12.35 and the width 9, so the area is 111.15
      // m2.
      return 0.95 * std::sqrt(dI * dI + dJ * dJ) * 1.8 * dJ;
    case SailKey::kKeelRootChord:
    case SailKey::kKeelTipChord:
      // Root and tip get the same mean chord, a keel without taper. A project with no keel area
      // gives 0, which stands for no keel.
      return oHull.oKD.dWettedArea > 0.0 ? oHull.oKD.dMeanChord : 0.0;
    case SailKey::kKeelSpan:
      return oHull.oKD.dWettedArea > 0.0 ? oHull.oHD.dT - oHull.oHD.dTc : 0.0;
    case SailKey::kRudderRootChord:
    case SailKey::kRudderTipChord:
      return oHull.oRuD.dWettedArea > 0.0 ? oHull.oRuD.dMeanChord : 0.0;
    case SailKey::kRudderSpan:
      // The wetted area counts both sides, hence the 2: 0.6 m2 over a chord of 0.3 m gives a span
      // of 1 m. The test of the chord keeps the division from a zero.
      return oHull.oRuD.dWettedArea > 0.0 && oHull.oRuD.dMeanChord > 0.0
                 ? oHull.oRuD.dWettedArea / (2.0 * oHull.oRuD.dMeanChord)
                 : 0.0;
    case SailKey::kMass:
      return oHull.oHD.dDisplV * oHull.dWaterDensity;
    case SailKey::kCrewArm:
      return 0.5 * oHull.oHD.dBoa;
    default:
      return NAN;
  }
}

// Whether a value of the key may be what it is: the words if not.
const char *pchBadValue(SailKey nKey, double dValue) {
  // Must come first: a NaN compares false with the limits below, and a VCG that is NaN would then
  // be accepted.
  if (!std::isfinite(dValue)) return "the value is no finite number";
  // Far beyond any yacht: the rig's forces would outgrow a double.
  const UnitClass nUnit = SailKeyOf(nKey).nUnit;
  // The limits are metric, so the value must be converted already. Lengths are compared by size
  // because VCG may be negative; areas and weights below 0 are refused by the switch.
  if ((nUnit == UnitClass::kLength && std::fabs(dValue) > 1000.0) ||
      (nUnit == UnitClass::kArea && dValue > 1e5) ||
      (nUnit == UnitClass::kWeight && dValue > 1e8)) {
    return "the value lies beyond any yacht's (1000 m, 100000 m2, 1e8 kg)";
  }
  switch (nKey) {
    case SailKey::kVcg:
      return nullptr;
    case SailKey::kHeelLimit:
      return dValue >= 0.0 && dValue < 90.0
                 ? nullptr
                 : "a heel limit lies from 0 (none) to below 90 degrees";
    case SailKey::kRoach:
      return dValue >= 0.0 && dValue <= 1.0
                 ? nullptr
                 : "the roach lies from 0 to 1 of the mainsail's triangle";
    // Zero is allowed for these, since a boat may lack the part or the crew.
    case SailKey::kBad:
    case SailKey::kSpinnakerCe:
    case SailKey::kCrewMass:
    case SailKey::kCrewArm:
    case SailKey::kKeelRootChord:
    case SailKey::kKeelTipChord:
    case SailKey::kKeelSpan:
    case SailKey::kRudderRootChord:
    case SailKey::kRudderTipChord:
    case SailKey::kRudderSpan:
    case SailKey::kSpinnakerArea:
    case SailKey::kMastDiameter:
      return dValue >= 0.0 ? nullptr : "the value cannot be negative";
    default:
      return dValue > 0.0 ? nullptr : "the value must be above 0";
  }
}

// The unit comes with its leading blank so that it can be appended straight to a figure, and is
// empty for a plain ratio such as the roach.
std::string sUnitOf(SailKey nKey) {
  const UnitClass nUnit = SailKeyOf(nKey).nUnit;
  if (nUnit == UnitClass::kWeight) return " kg";
  if (nUnit == UnitClass::kAngle) return " degrees";
  const char *pch = UnitNames(nUnit).pchMetric;
  return pch[0] == '\0' ? "" : std::string(" ") + pch;
}

// The rig's keys in an order in which each estimate finds the values it is
// made of: the freeboards and I, J before HBI, LPG and the spinnaker.
constexpr SailKey anEstimateOrder[] = {
    SailKey::kP,
    SailKey::kE,
    SailKey::kBad,
    SailKey::kI,
    SailKey::kJ,
    SailKey::kFreeboardFwd,
    SailKey::kFreeboardAft,
    SailKey::kRoach,
    SailKey::kHbi,
    SailKey::kLpg,
    SailKey::kMastDiameter,
    SailKey::kSpinnakerArea,
    SailKey::kSpinnakerCe,
    SailKey::kKeelRootChord,
    SailKey::kKeelTipChord,
    SailKey::kKeelSpan,
    SailKey::kRudderRootChord,
    SailKey::kRudderTipChord,
    SailKey::kRudderSpan,
    SailKey::kCrewMass,
    SailKey::kMass,
    SailKey::kCrewArm,
    SailKey::kVcg,
    SailKey::kHeelLimit,
};
// Compares lengths only, so a new key has to be added above by hand, once, and after the keys its
// estimate reads.
static_assert(sizeof anEstimateOrder / sizeof anEstimateOrder[0] == nSailKeys,
              "every key once");

}  // namespace

SailPlanCheck CheckSailPlan(const SailPlan &oRead, const Project &oCompleted) {
  SailPlanCheck oCheck;
  Rig &oRig = oCheck.oRig;
  oRig.dBoa = oCompleted.oHD.dBoa;
  // A curve that failed to parse counts as no curve here, so a missing VCG is then still reported.
  const bool bCurve = oRead.bGzGiven && oRead.sGzError.empty();
  for (SailKey nKey : anEstimateOrder) {
    const SailKeyInfo &oKey = SailKeyOf(nKey);
    const auto nAt = static_cast<std::size_t>(nKey);
    if (oRead.bGiven(nKey)) {
      // Stored even when the check below refuses it, so that later estimates can still be worked
      // out and one pass reports as many problems as it can.
      oRig.adValue[nAt] = dMetric(oRead, nKey);
      if (const char *pchWhy = pchBadValue(nKey, oRig.adValue[nAt])) {
        oCheck.aoProblems.push_back(
            {oRead.anLine[nAt], sWordOf(oKey.nSection), oKey.pchKey, pchWhy});
      }
      continue;
    }
    // VCG serves the righting moment only where no curve gives it, so with a curve its absence is
    // neither a problem nor an assumption.
    if (nKey == SailKey::kVcg && bCurve) continue;
    const double dValue = dEstimate(nKey, oRig, oCompleted);
    // Catches both a key without a published estimate and an estimate spoilt by a NaN among its
    // inputs.
    if (oKey.pchDefault == nullptr || std::isnan(dValue)) {
      oCheck.aoProblems.push_back(
          {0, sWordOf(oKey.nSection), oKey.pchKey,
           std::string("not given, and no published estimate stands in for "
                       "it: write ") +
               oKey.pchKey + "=" + " with " + oKey.pchMeaning + " in" +
               (sUnitOf(nKey).empty() ? " figures" : sUnitOf(nKey))});
      continue;
    }
    oRig.adValue[nAt] = dValue;
    // No limit is no assumption.
    if (nKey == SailKey::kHeelLimit) continue;
    oRig.abAssumed[nAt] = true;
    std::string sLine = std::string(oKey.pchKey) + " = ";
    // Absurd figures (from absurd values given) in short.
    AppendFormat(&sLine, std::fabs(dValue) < 1e6 ? "%.3f" : "%.4g", dValue);
    // A displaced volume of 5 m3 at 1025 kg/m3 reads "Mass = 5125.000 kg assumed: " and then the
    // table's words.
    oCheck.asAssumptions.push_back(sLine + sUnitOf(nKey) +
                                   " assumed: " + oKey.pchDefault);
  }
  if (bCurve) {
    for (const GzPoint &oPoint : oRead.aoGz) {
      // Only the arm is a length to convert; the heel is in degrees in both unit systems.
      oRig.aoGz.push_back(
          {oPoint.dHeel,
           oRead.bMetric
               ? oPoint.dArm
               : oPoint.dArm *
                     UnitNames(UnitClass::kLength).dMetricPerImperial});
      // Written as a negation so that a NaN arm fails too. Negative arms pass, and the first bad
      // arm ends the loop, so a curve yields one such problem.
      if (!(std::fabs(oRig.aoGz.back().dArm) <= 1000.0)) {
        oCheck.aoProblems.push_back(
            {oRead.nGzLine, "STABILITY", "GZ",
             "an arm lies beyond any yacht's (1000 m)"});
        break;
      }
    }
  } else if (oRead.bGzGiven) {
    oCheck.aoProblems.push_back(
        {oRead.nGzLine, "STABILITY", "GZ", oRead.sGzError});
  } else {
    oCheck.asAssumptions.push_back(
        "GZ not given: the righting moment from the initial stability, GM "
        "sin(heel), GM from the hull's KB (Morrish) and BM (the waterplane's "
        "inertia) and VCG");
  }
  oCheck.bUsable = oCheck.aoProblems.empty();
  return oCheck;
}

}  // namespace kelvaron

namespace kelvaron {

SailPlanCheck ReadSailPlan(std::string_view sText, const Project &oCompleted) {
  std::vector<SailProblem> aoRead;
  const SailPlan oPlan = ParseSailPlan(sText, &aoRead);
  SailPlanCheck oCheck = CheckSailPlan(oPlan, oCompleted);
  // The reader's problems go first. A key whose value could not be read was never marked as given,
  // so the check may also estimate it or report it missing.
  oCheck.aoProblems.insert(oCheck.aoProblems.begin(), aoRead.begin(),
                           aoRead.end());
  // Worked out again because CheckSailPlan knew only its own problems; an unreadable value alone
  // must make the plan unusable.
  oCheck.bUsable = oCheck.aoProblems.empty();
  return oCheck;
}

}  // namespace kelvaron
