// The readers of hull files, declared with the public headers so that the
// Python module reads through the same code.
#ifndef KELVARON_TOOLS_HULL_FILE_H_
#define KELVARON_TOOLS_HULL_FILE_H_

#include <kelvaron/hull-file.h>

#endif  // KELVARON_TOOLS_HULL_FILE_H_
