// Values between C++ and Python: text that may be any bytes, and columns of
// numbers as NumPy arrays when NumPy is there, lists when it is not.
#ifndef KELVARON_PYTHON_VALUES_H_
#define KELVARON_PYTHON_VALUES_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "pybind.h"

namespace kelvaron_python {

// Text from the file (a project name, a value as written) may be any bytes:
// decoded so that it never fails, with pchErrors "surrogateescape" where the
// bytes must come back unchanged, "replace" where they are only read.
py::str Text(const std::string &sBytes, const char *pchErrors = "replace");

// The bytes of a str (encoded with surrogateescape, so that a name read
// from the file goes back as it came) or of bytes.
std::string Bytes(const py::handle &oValue, const char *pchWhat);

// A number (int, float, or anything with __float__, such as NumPy's
// scalars) as a double; text or any other object raises TypeError naming
// sWhat, the key or argument it is for, and the value given.
double Number(const py::handle &oValue, const std::string &sWhat);

// Refuses with TypeError naming sWhat anything in oValues (a number, a
// list or tuple of them at any depth, a NumPy array) that is not a number
// as Number() takes it: a bool, text, None; an array of any other kind
// than integers and reals. For values NumPy would otherwise cast quietly
// ("11" to 11, None to nan). nDepth: the nesting reached, 0 at the top.
void RequireNumbers(const py::handle &oValues, const std::string &sWhat,
                    int nDepth = 0);

// NumPy arrays when NumPy can be imported, lists otherwise; asked once.
bool HaveNumpy();

py::object Column(const std::vector<double> &adValues);

template <std::size_t nSize>
py::object Column(const std::array<double, nSize> &adValues) {
  return Column(std::vector<double>(adValues.begin(), adValues.end()));
}

// A number as "%g" writes it.
std::string FormatNumber(double dValue);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_VALUES_H_
