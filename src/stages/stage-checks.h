// The stage functions' own checks on their arguments, each named once; the
// model's checks are in <kelvaron/checks.h>.
#ifndef KELVARON_STAGES_STAGE_CHECKS_H_
#define KELVARON_STAGES_STAGE_CHECKS_H_

#include <kelvaron/checks.h>

using kelvaron::CheckSite;

inline constexpr CheckSite oCheckStageRead{"pPDe != NULL", "2-metric.cpp", 30};
inline constexpr CheckSite oCheckStageWorking{"pPDw != NULL", "2-metric.cpp",
                                              31};
inline constexpr CheckSite oCheckAreaProject{"pPD != NULL", "d-corr.cpp", 30};
inline constexpr CheckSite oCheckCopyFrom{"pfnFrom != NULL", "filecopy.cpp",
                                          31};
inline constexpr CheckSite oCheckCopyTo{"pfnTo != NULL", "filecopy.cpp", 32};
inline constexpr CheckSite oCheckHeelCoeffHull{"pHD != NULL", "h-coeff.cpp",
                                               27};
inline constexpr CheckSite oCheckOptimizeProject{"pPD != NULL", "optimize.cpp",
                                                 58};
inline constexpr CheckSite oCheckWriteTable{"pRD != NULL", "outp-rar.cpp", 35};
inline constexpr CheckSite oCheckWriteProject{"pPD != NULL", "outp-rar.cpp",
                                              36};
inline constexpr CheckSite oCheckHeelProject{"pPD != NULL", "r-heel.cpp", 29};
inline constexpr CheckSite oCheckResiduaryHull{"pHD != NULL", "r-residu.cpp",
                                               76};
inline constexpr CheckSite oCheckReadFile{"pchFile != NULL", "read-prj.cpp",
                                          53};
inline constexpr CheckSite oCheckReadProject{"pPD != NULL", "read-prj.cpp", 54};
inline constexpr CheckSite oCheckSaveFile{"pchFile != NULL", "save-prj.cpp",
                                          36};

#endif  // KELVARON_STAGES_STAGE_CHECKS_H_
