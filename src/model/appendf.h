// Formatted text appended to a string, as the C library formats it.
#ifndef KELVARON_APPENDF_H_
#define KELVARON_APPENDF_H_

#include <string>

namespace kelvaron {

// Appends what printf(pchFormat, ...) would print, in the C locale.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void AppendFormat(std::string *psOut, const char *pchFormat, ...);

}  // namespace kelvaron

#endif  // KELVARON_APPENDF_H_
