// The hull data check's rules: the dimensions, quantities and bounds that
// the check walks and the diagnosis lists.
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <iterator>

#include "model/hull-check.h"

namespace kelvaron {

double dLengthBeamRatio(const Project &oMetric) {
  return oMetric.oHD.dLwl / oMetric.oHD.dBwl;
}
double dBeamDraftRatio(const Project &oMetric) {
  return oMetric.oHD.dBwl / oMetric.oHD.dTc;
}
// std::pow, not std::cbrt: "nan" for a negative volume, which the lower
// bound refuses (see the header).
double dLengthDisplRatio(const Project &oMetric) {
  return oMetric.oHD.dLwl / std::pow(oMetric.oHD.dDisplV, 1.0 / 3.0);
}
double dPlaneDisplRatio(const Project &oMetric) {
  return oMetric.oHD.dAw / std::pow(oMetric.oHD.dDisplV, 2.0 / 3.0);
}
double dPrismatic(const Project &oMetric) { return oMetric.oHD.dCp; }
double dBuoyancyCentre(const Project &oMetric) { return oMetric.oHD.dLcb; }
// For finite lengths the difference is below 0 exactly when Loa < Lwl.
double dOverallLengthExcess(const Project &oMetric) {
  return oMetric.oHD.dLoa - oMetric.oHD.dLwl;
}
double dOverallBeamExcess(const Project &oMetric) {
  return oMetric.oHD.dBoa - oMetric.oHD.dBwl;
}
double dKeelDepth(const Project &oMetric) {
  return oMetric.oHD.dT - oMetric.oHD.dTc;
}
double dWaterDensityOf(const Project &oMetric) { return oMetric.dWaterDensity; }

namespace {

constexpr HullDimension aoDimensions[] = {
    {1, "Lwl", &HD::dLwl, "the waterline length", ""},
    {2, "Loa", &HD::dLoa, "the length over all", ""},
    {3, "Bwl", &HD::dBwl, "the waterline beam", ""},
    {4, "Boa", &HD::dBoa, "the beam over all", ""},
    {5, "Tc", &HD::dTc, "the canoe-body draft", ""},
    // The reader finds "T=" only with no blank before the "=".
    {6, "T", &HD::dT, "the total draft",
     " (\"T=\" with no blank before \"=\")"},
    {8, "Aw", &HD::dAw, "the waterplane area", ""},
    {11, "DisplV", &HD::dDisplV, "the displaced volume", ""},
};

// The diagnosis's six first, in the order it shows them.
constexpr HullQuantity aoQuantities[] = {
    {"Lwl/Bwl", dLengthBeamRatio, {"Lwl", "Bwl"}, HullShown::kTermsGiven},
    {"Bwl/Tc", dBeamDraftRatio, {"Bwl", "Tc"}, HullShown::kTermsGiven},
    {"Lwl/vol^(1/3)",
     dLengthDisplRatio,
     {"Lwl", "DisplV"},
     HullShown::kTermsGiven},
    {"Aw/vol^(2/3)",
     dPlaneDisplRatio,
     {"Aw", "DisplV"},
     HullShown::kTermsGiven},
    {"Cp", dPrismatic, {nullptr, nullptr}, HullShown::kKeyRead},
    {"LCB", dBuoyancyCentre, {nullptr, nullptr}, HullShown::kAlways},
    {"Loa-Lwl", dOverallLengthExcess, {"Loa", "Lwl"}, HullShown::kTermsGiven},
    {"Boa-Bwl", dOverallBeamExcess, {"Boa", "Bwl"}, HullShown::kTermsGiven},
    {"T-Tc", dKeelDepth, {"T", "Tc"}, HullShown::kTermsGiven},
    {"WaterDensity", dWaterDensityOf, {nullptr, nullptr}, HullShown::kAlways},
};
constexpr int nRangeQuantities = 6;

constexpr const HullQuantity *pLengthBeam = &aoQuantities[0];
constexpr const HullQuantity *pBeamDraft = &aoQuantities[1];
constexpr const HullQuantity *pLengthDispl = &aoQuantities[2];
constexpr const HullQuantity *pPrismatic = &aoQuantities[4];
constexpr const HullQuantity *pBuoyancy = &aoQuantities[5];
constexpr const HullQuantity *pLengthExcess = &aoQuantities[6];
constexpr const HullQuantity *pBeamExcess = &aoQuantities[7];
constexpr const HullQuantity *pKeelDepth = &aoQuantities[8];
constexpr const HullQuantity *pDensity = &aoQuantities[9];

// The console messages' heads, as the check prints them.
#define KELVARON_ERROR "\n     - ERROR:     "
#define KELVARON_WARNING "\n     - WARNING:     "

// The advice on a ratio: its value, both terms as read, the side and what
// the ratio stands for.
#define KELVARON_RATIO(pchName, pchA, pchB, pchSide, pchWhat) \
  pchName " is {ratio} ({" pchA "}, {" pchB "}), " pchSide    \
          " the regression's range {range} for " pchWhat      \
          ": check both values and their units."

#define KELVARON_LCB_RANGE                                              \
  ", outside the regression's range 0 to -6 (aft negative): write the " \
  "centre of buoyancy in % of Lwl from half its length, forward positive."
constexpr char szCpAdvice[] =
    "Cp {value} lies outside the regression's range 0.52 to 0.60: write the "
    "prismatic coefficient, DisplV / (Lwl x the midship section's area).";

constexpr HullBound aoBounds[] = {
    {100, pLengthBeam, false, 2.76, false, false, "Lwl",
     KELVARON_ERROR "Lwl/Bwl-ratio smaller than 2.76.\n", "",
     KELVARON_RATIO("Lwl/Bwl", "Lwl", "Bwl", "below",
                    "the hull's length to beam"),
     "", nullptr, ""},
    {100, pLengthBeam, true, 5.0, false, false, "Lwl",
     KELVARON_ERROR "Lwl/Bwl-ratio larger than 5.0.\n", "",
     KELVARON_RATIO("Lwl/Bwl", "Lwl", "Bwl", "above",
                    "the hull's length to beam"),
     "", nullptr, ""},
    {101, pBeamDraft, false, 2.46, false, false, "Bwl",
     KELVARON_ERROR "Bwl/Tc-ratio smaller than 2.46.\n", "",
     KELVARON_RATIO("Bwl/Tc", "Bwl", "Tc", "below",
                    "the canoe body's beam to draft"),
     "", nullptr, ""},
    {101, pBeamDraft, true, 19.32, false, false, "Bwl",
     KELVARON_ERROR "Bwl/Tc-ratio larger than 19.32.\n", "",
     KELVARON_RATIO("Bwl/Tc", "Bwl", "Tc", "above",
                    "the canoe body's beam to draft"),
     "", nullptr, ""},
    // A negative volume has no real cube root: the ratio is "nan", which
    // would pass both comparisons; it is refused as the lower one.
    {102, pLengthDispl, false, 4.34, false, true, "Lwl",
     KELVARON_ERROR "Lwl/Displ-ratio smaller than 4.34.\n", "",
     KELVARON_RATIO("Lwl/vol^(1/3)", "Lwl", "DisplV", "below",
                    "the length to displacement"),
     "With DisplV negative, Lwl/vol^(1/3) has no value and the hull check "
     "takes it as below 4.34.",
     "DisplV", ""},
    {102, pLengthDispl, true, 8.5, false, false, "Lwl",
     KELVARON_ERROR "Lwl/Displ-ratio larger than 8.5.\n", "",
     KELVARON_RATIO("Lwl/vol^(1/3)", "Lwl", "DisplV", "above",
                    "the length to displacement"),
     "", nullptr, ""},
    // Forward first: a hull is tested against the forward bound before the aft.
    {200, pBuoyancy, true, 0.0, false, false, "LCB",
     KELVARON_ERROR "Lcb forward of 50% Lwl from fp.\n", "",
     "LCB {value} % Lwl lies forward of half the waterline" KELVARON_LCB_RANGE,
     "", nullptr, ""},
    {200, pBuoyancy, false, -6.0, false, false, "LCB",
     KELVARON_ERROR "Lcb aft of 56% Lwl from fp.\n", "",
     "LCB {value} % Lwl lies aft of 6 % behind half the "
     "waterline" KELVARON_LCB_RANGE,
     "", nullptr, ""},
    {201, pPrismatic, false, 0.52, false, false, "Cp",
     KELVARON_ERROR "Cp smaller than 0.52.\n", "", szCpAdvice, "", nullptr, ""},
    {201, pPrismatic, true, 0.6, false, false, "Cp",
     KELVARON_ERROR "Cp larger than 0.60.\n", "", szCpAdvice, "", nullptr, ""},
    {300, pLengthExcess, false, 0.0, false, false, "Loa",
     KELVARON_WARNING "Lwl larger than Loa.\n", "",
     "{Loa} is shorter than {Lwl}: Loa is the length over all, at least the "
     "waterline's.",
     "", nullptr, ""},
    {301, pBeamExcess, false, 0.0, false, false, "Boa",
     KELVARON_WARNING "Bwl larger than Boa.\n", "",
     "{Boa} is narrower than {Bwl}: Boa is the beam over all, at least the "
     "waterline's.",
     "", nullptr, ""},
    // No keel below the canoe body.
    {302, pKeelDepth, false, 0.0, true, false, "T", "", "T not below Tc",
     "{T} is not below {Tc}: T is the total draft with the keel, Tc the "
     "canoe body's alone (the check also drops the keel's area).",
     "", nullptr,
     "the total draft T is not below the canoe-body draft Tc, so there is no "
     "keel below the hull"},
    // Without water every component is 0 N, and the optimum a false 0.0 N.
    {400, pDensity, false, 0.0, true, true, "WaterDensity",
     KELVARON_ERROR "WaterDensity not given or not positive.\n", "", "", "",
     nullptr, ""},
};

#undef KELVARON_LCB_RANGE
#undef KELVARON_RATIO
#undef KELVARON_WARNING
#undef KELVARON_ERROR

}  // namespace

const HullDimension *HullDimensions(int *pnCount) {
  *pnCount = static_cast<int>(std::size(aoDimensions));
  return aoDimensions;
}

const HullDimension *HullDimensionOf(int nCode) {
  for (const HullDimension &oDimension : aoDimensions) {
    if (oDimension.nCode == nCode) return &oDimension;
  }
  return nullptr;
}

const HullQuantity *HullRangeQuantities(int *pnCount) {
  *pnCount = nRangeQuantities;
  return aoQuantities;
}

const HullBound *HullBounds(int *pnCount) {
  *pnCount = static_cast<int>(std::size(aoBounds));
  return aoBounds;
}

bool QuantityRange(const HullQuantity &oQuantity, double *pdLow,
                   double *pdHigh) {
  bool bLow = false;
  bool bHigh = false;
  for (const HullBound &oBound : aoBounds) {
    if (oBound.pQuantity != &oQuantity) continue;
    if (oBound.bUpper) {
      *pdHigh = oBound.dLimit;
      bHigh = true;
    } else {
      *pdLow = oBound.dLimit;
      bLow = true;
    }
  }
  return bLow && bHigh;
}

std::int16_t nFirstFailedRule(const Project &oMetric,
                              const char **ppchMessage) {
  double dLengthDispl = 0.0;
  return nFirstFailedRule(oMetric, ppchMessage, &dLengthDispl);
}

std::int16_t nFirstFailedRule(const Project &oMetric, const char **ppchMessage,
                              double *pdLengthDispl) {
  *ppchMessage = "";
#pragma GCC unroll 16
  for (const HullDimension &oDimension : aoDimensions) {
    if (oMetric.oHD.*oDimension.pdValue == 0.0) return oDimension.nCode;
  }
  // A quantity's bounds follow each other: its value is computed once for
  // them (a cube root for Lwl/vol^(1/3)), the same value each time. Here,
  // beside the tables, the walk is compiled with the rules themselves:
  // a sweep checks millions of designs.
  const HullQuantity *pLast = nullptr;
  double dValue = 0.0;
#pragma GCC unroll 32
  for (const HullBound &oBound : aoBounds) {
    if (oBound.pQuantity != pLast) {
      pLast = oBound.pQuantity;
      dValue = pLast->fnValue(oMetric);
      if (pLast == pLengthDispl) *pdLengthDispl = dValue;
    }
    if (BoundFails(oBound, dValue)) {
      *ppchMessage = oBound.pchMessage;
      return oBound.nCode;
    }
  }
  return 0;
}

}  // namespace kelvaron
