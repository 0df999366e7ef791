// The stage functions' own checks on their arguments by name: rows of the
// one table of checks, <kelvaron/checks.h>, flagged CheckCause::kArgument.
#ifndef KELVARON_STAGES_STAGE_CHECKS_H_
#define KELVARON_STAGES_STAGE_CHECKS_H_

#include <kelvaron/checks.h>

using kelvaron::CheckSite;

// Gives rows 11 to 24 of the shared check table names by position, so that a CHECK in a stage
// states its site without an index. The names are references to the rows, not copies. The indices
// depend on the order of the table: a row inserted before one of these shifts it, and the index
// here must move with it.
inline constexpr const CheckSite &oCheckStageRead = kelvaron::aoCheckSites[11];
inline constexpr const CheckSite &oCheckStageWorking =
    kelvaron::aoCheckSites[12];
inline constexpr const CheckSite &oCheckAreaProject =
    kelvaron::aoCheckSites[13];
inline constexpr const CheckSite &oCheckCopyFrom = kelvaron::aoCheckSites[14];
inline constexpr const CheckSite &oCheckCopyTo = kelvaron::aoCheckSites[15];
inline constexpr const CheckSite &oCheckHeelCoeffHull =
    kelvaron::aoCheckSites[16];
inline constexpr const CheckSite &oCheckOptimizeProject =
    kelvaron::aoCheckSites[17];
inline constexpr const CheckSite &oCheckWriteTable = kelvaron::aoCheckSites[18];
inline constexpr const CheckSite &oCheckWriteProject =
    kelvaron::aoCheckSites[19];
inline constexpr const CheckSite &oCheckHeelProject =
    kelvaron::aoCheckSites[20];
inline constexpr const CheckSite &oCheckResiduaryHull =
    kelvaron::aoCheckSites[21];
inline constexpr const CheckSite &oCheckReadFile = kelvaron::aoCheckSites[22];
inline constexpr const CheckSite &oCheckReadProject =
    kelvaron::aoCheckSites[23];
inline constexpr const CheckSite &oCheckSaveFile = kelvaron::aoCheckSites[24];
// Row 24 is the last one named, hence 25 rows: a row added to or taken from the table stops the
// build until this list is adapted.
static_assert(kelvaron::nCheckSites == 25, "a stage check without a name");

#endif  // KELVARON_STAGES_STAGE_CHECKS_H_
