// The temporary files a run is writing, so that a run ended by a signal
// removes them before it ends.
#ifndef KELVARON_SYSTEM_TEMP_CLEANUP_H_
#define KELVARON_SYSTEM_TEMP_CLEANUP_H_

#include <fcntl.h>

namespace kelvaron {

// Creates the temporary file pchTemp with open(pchTemp, nFlags, nMode) and,
// when it was made, marks it for removal should the run be ended by
// SIGTERM, SIGINT or SIGHUP; those signals wait while the two happen, so no
// instant leaves an unmarked file. Returns the handle, or -1 with errno set.
// A name too long to be kept, or more files at once than there are places
// for, is created unmarked.
int OpenMarkedTemp(const char *pchTemp, int nFlags, mode_t nMode);

// pchTemp is renamed or removed: a signal leaves it alone from now on.
void UnmarkTemp(const char *pchTemp);

}  // namespace kelvaron

#endif  // KELVARON_SYSTEM_TEMP_CLEANUP_H_
