// The model's checks on the preconditions of its formulas, each named once:
// the expression the console prints, the module file and the check's fixed
// number in it. The formulas test them, and whoever explains a failed check
// to the designer (the run's word for a terminal, --check, Python) compares
// a CheckFailure with these names, never its text.
#ifndef KELVARON_CHECKS_H_
#define KELVARON_CHECKS_H_

namespace kelvaron {

struct CheckSite {
  const char *pchExpression;  // as printed after "Assertion failed:  "
  const char *pchModule;      // the module's file name, e.g. "wetted.cpp"
  int nLine;                  // the check's fixed number in its module
};

// Froude number of a speed: no negative speed, no zero waterline length.
inline constexpr CheckSite oCheckFroudeSpeed{"dV >= 0.0", "froude.cpp", 27};
inline constexpr CheckSite oCheckFroudeLength{"dLwl > 0.0", "froude.cpp", 28};
// Speed at a Froude number: a waterline length and a positive Froude number
// (no BoatSpeed in the project comes here).
inline constexpr CheckSite oCheckSpeedLength{"pHD->dLwl > 0.0", "fn-2-ms.cpp",
                                             29};
inline constexpr CheckSite oCheckSpeedFroude{"dFN > 0.0", "fn-2-ms.cpp", 30};
// The friction line: a Reynolds number, and not the line's pole at Rn 100.
inline constexpr CheckSite oCheckReynolds{
    "dCalcReynoldsNumber(dV, dChord) != 0.0", "f-coeff.cpp", 33};
inline constexpr CheckSite oCheckFrictionPole{"dLogRN != 2.0", "f-coeff.cpp",
                                              38};
// Wetted area from the form: the main dimensions, then a displaced volume.
inline constexpr CheckSite oCheckWettedForm{
    "(HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0", "wetted.cpp", 34};
inline constexpr CheckSite oCheckWettedVolume{"dTempCm > 0.0", "wetted.cpp",
                                              39};
// Added resistance due to heel: no negative speed.
inline constexpr CheckSite oCheckHeelSpeed{"dSpeed >= 0.0", "r-heel.cpp", 30};
// Residuary resistance: a Froude number within the regression's tables.
inline constexpr CheckSite oCheckResiduaryHigh{"dFn <= 0.751", "r-residu.cpp",
                                               77};
inline constexpr CheckSite oCheckResiduaryLow{"dFn >= 0.125", "r-residu.cpp",
                                              78};

}  // namespace kelvaron

#endif  // KELVARON_CHECKS_H_
