// The hull data check's rules, each written once: the main dimensions it
// needs, the quantities of the hull it judges (each with the one expression
// that computes it), and their bounds with the check's code, its console
// message and what the designer should write instead. CheckHull walks these
// tables and stops at the first failure; the diagnosis lists every failure
// from them; front ends show them as they are.
//
//   int nCount = 0;
//   const kelvaron::HullBound *pBounds = kelvaron::HullBounds(&nCount);
//   for (int n = 0; n < nCount; ++n) {
//     const double dValue = pBounds[n].pQuantity->fnValue(oMetric);
//     if (kelvaron::BoundFails(pBounds[n], dValue)) ...
//   }
//
// The cube root of the displaced volume is std::pow(DisplV, 1.0 / 3.0), as
// the hull check takes it. For a negative volume that is "nan":
// Lwl/vol^(1/3) and Aw/vol^(2/3) then have no value, and the lower bound of
// Lwl/vol^(1/3) refuses it (code 102, "smaller than 4.34"), so a hull with a
// negative volume never passes. Every front end shows that same "nan" and
// the same refusal, never a negative ratio from another cube root.
//
// The quantities are computed on a metric record whose main dimensions are
// given (the dimension codes come first); every record the reader gives has
// finite values, for which each bound is exactly the check's comparison.
#ifndef KELVARON_HULL_RULES_H_
#define KELVARON_HULL_RULES_H_

#include <cstdint>

namespace kelvaron {

struct HD;
struct Project;

// A main dimension of [HULL_DATA] that the check needs: 0 is "not given".
struct HullDimension {
  std::int16_t nCode;   // the check's code when it is not given
  const char *pchKey;   // its key, "Lwl"
  double HD::*pdValue;  // its field of the hull record
  const char *pchWhat;  // the designer's words, "the waterline length"
  // How to write it, where the reader is particular ("" for most).
  const char *pchWriteNote;
};

// In the order the check tests them: 1 Lwl, 2 Loa, 3 Bwl, 4 Boa, 5 Tc, 6 T,
// 8 Aw, 11 DisplV. *pnCount is set to their number.
const HullDimension *HullDimensions(int *pnCount);
// The dimension of a code, or nullptr for a code that is none.
const HullDimension *HullDimensionOf(int nCode);

// When a quantity has a value to show in the diagnosis (the check itself
// computes every quantity once the dimensions are given).
enum class HullShown {
  kTermsGiven,  // a ratio: both its terms are given (not 0)
  kKeyRead,     // a key of its own: the file gives it (Cp)
  kAlways,      // a key whose absence is a valid value (LCB 0, amidships)
};

// A quantity of the hull, computed from a metric record.
struct HullQuantity {
  const char *pchName;                 // "Lwl/Bwl", as --check shows it
  double (*fnValue)(const Project &);  // the one expression for it
  const char *apchTerms[2];            // the keys it is computed from
  HullShown nShown;
};

// The quantities' expressions, for metric records.
double dLengthBeamRatio(const Project &oMetric);      // Lwl / Bwl
double dBeamDraftRatio(const Project &oMetric);       // Bwl / Tc
double dLengthDisplRatio(const Project &oMetric);     // Lwl / DisplV^(1/3)
double dPlaneDisplRatio(const Project &oMetric);      // Aw / DisplV^(2/3)
double dPrismatic(const Project &oMetric);            // Cp
double dBuoyancyCentre(const Project &oMetric);       // LCB, % Lwl, fwd +
double dOverallLengthExcess(const Project &oMetric);  // Loa - Lwl
double dOverallBeamExcess(const Project &oMetric);    // Boa - Bwl
double dKeelDepth(const Project &oMetric);            // T - Tc
double dWaterDensityOf(const Project &oMetric);       // kg/m3

// The diagnosis's six, in the order it shows them: Lwl/Bwl, Bwl/Tc,
// Lwl/vol^(1/3), Aw/vol^(2/3) (no bound: a parameter of the upper-speed
// regression only), Cp, LCB. *pnCount is set to their number.
const HullQuantity *HullRangeQuantities(int *pnCount);

// One bound of a quantity. The limit itself passes unless bLimitFails.
struct HullBound {
  std::int16_t nCode;
  const HullQuantity *pQuantity;
  bool bUpper;  // fails above the limit; otherwise below it
  double dLimit;
  bool bLimitFails;        // the limit itself fails (a keel depth of 0)
  bool bNanFails;          // a quantity without a value ("nan") fails too
  const char *pchKey;      // the key the designer should look at
  const char *pchMessage;  // the console message, line ends included; ""
                           // for a code that prints none (302)
  const char *pchWords;    // for a code that prints none, the failure in a
                           // few words ("T not below Tc"); "" otherwise
  // What is wrong and what to write instead, as the diagnosis says it, with
  // {ratio} for the value to 4 digits, {value} to 6, {range} for the
  // quantity's range and {Key} for a key's value and line as read ("Lwl 10
  // m (line 11)"). Empty: the key's own problem (not given, negative) says
  // what to write, and the failure is a note to it.
  const char *pchAdvice;
  // For bNanFails: why a quantity without a value fails, a note to the key
  // pchNanKey ("" and nullptr otherwise).
  const char *pchNanAdvice;
  const char *pchNanKey;
  // For a code that prints none, the cause as the run tells a person at a
  // terminal ("the total draft T is not below ..."); "" otherwise.
  const char *pchCause;
};

// Every bound in the order the check tests them: 100 Lwl/Bwl low and high,
// 101 Bwl/Tc, 102 Lwl/vol^(1/3), 200 LCB forward then aft, 201 Cp low and
// high, 300 Loa < Lwl, 301 Boa < Bwl, 302 T not below Tc, 400 no water
// density. *pnCount is set to their number.
const HullBound *HullBounds(int *pnCount);

// Whether dValue fails oBound.
inline bool BoundFails(const HullBound &oBound, double dValue) {
  if (dValue != dValue) return oBound.bNanFails;  // "nan"
  if (oBound.bUpper) {
    return oBound.bLimitFails ? dValue >= oBound.dLimit
                              : dValue > oBound.dLimit;
  }
  return oBound.bLimitFails ? dValue <= oBound.dLimit : dValue < oBound.dLimit;
}

// The hull check's rules walked in order on a metric record: the code of
// the first that fails (0 for none) and its console message (*ppchMessage,
// "" for the codes without one).
std::int16_t nFirstFailedRule(const Project &oMetric, const char **ppchMessage);

// The lowest and highest limit of a quantity's bounds (the range in which
// the regression holds); false when the quantity has none.
bool QuantityRange(const HullQuantity &oQuantity, double *pdLow,
                   double *pdHigh);

}  // namespace kelvaron

#endif  // KELVARON_HULL_RULES_H_
