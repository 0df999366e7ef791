// The local date and time, for the creation line of the saved project.
#ifndef KELVARON_SYSTEM_CLOCK_H_
#define KELVARON_SYSTEM_CLOCK_H_

#include <string>

// The local date and time as the saved file gives it: "April 07, 2001, 16:26".
std::string CurrentDateText();

#endif  // KELVARON_SYSTEM_CLOCK_H_
