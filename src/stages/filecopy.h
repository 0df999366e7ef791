// Byte-for-byte file copy, used for the backup of the project file.
#ifndef KELVARON_FILECOPY_H_
#define KELVARON_FILECOPY_H_

// Copies the regular file pfnFrom to pfnTo, replacing its content whole or
// not at all. Returns the number of bytes copied; -1 when pfnFrom cannot be
// opened or read or is no regular file (pfnTo is then left untouched), -2
// when pfnTo cannot be written in full (it is then as it was).
// Fatal checks: "pfnFrom != NULL", "pfnTo != NULL".
long nFileCopy(const char *pfnFrom, const char *pfnTo);

#endif  // KELVARON_FILECOPY_H_
