// Byte-for-byte file copy, used for the backup of the project file.
#ifndef KELVARON_FILECOPY_H_
#define KELVARON_FILECOPY_H_

// Copies the file pfnFrom to pfnTo, replacing its content.
// Returns the number of bytes copied; -1 when pfnFrom cannot be opened or
// read (pfnTo is then left untouched), -2 when pfnTo cannot be opened or
// written in full, -3 when the copy buffer cannot be obtained.
// Fatal checks: "pfnFrom != NULL", "pfnTo != NULL".
long nFileCopy(const char *pfnFrom, const char *pfnTo);

#endif  // KELVARON_FILECOPY_H_
