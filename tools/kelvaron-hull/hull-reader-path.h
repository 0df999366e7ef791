// Where the reader of PLY, IGES and STEP files is: the program
// kelvaron-hull-read beside the program or shared object holding this code
// (kelvaron-hull in its folder, the Python module in its package), else
// where the build made it.
#ifndef KELVARON_TOOLS_HULL_READER_PATH_H_
#define KELVARON_TOOLS_HULL_READER_PATH_H_

#include <string>

namespace kelvaron {

std::string HullReaderProgram();

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_READER_PATH_H_
