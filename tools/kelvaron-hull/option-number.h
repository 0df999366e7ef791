// The numbers of kelvaron-hull's options: read whole, or why not.
#ifndef KELVARON_TOOLS_OPTION_NUMBER_H_
#define KELVARON_TOOLS_OPTION_NUMBER_H_

#include <string>

namespace kelvaron {

// Whether sText is one finite number and nothing else.
bool bOptionNumber(const std::string &sText, double *pd);

// Why sText is no number, after a colon: a decimal comma gets the number
// to write instead, as the project file's reader advises.
std::string sNotANumber(const std::string &sText);

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_OPTION_NUMBER_H_
