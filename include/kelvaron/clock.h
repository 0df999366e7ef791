// The local date and time, for the creation line of the saved project.
#ifndef KELVARON_CLOCK_H_
#define KELVARON_CLOCK_H_

#include <string>

namespace kelvaron {

// The local date and time as the saved file gives it: "April 07, 2001, 16:26".
std::string CurrentDateText();

}  // namespace kelvaron

#endif  // KELVARON_CLOCK_H_
