// pybind11 as every file of the module includes it: with the conversions of
// the standard containers and of NumPy arrays in each, so that a type
// converts the same way in every file (the one definition rule).
#ifndef KELVARON_PYTHON_PYBIND_H_
#define KELVARON_PYTHON_PYBIND_H_

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

namespace kelvaron_python {
namespace py = pybind11;
}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_PYBIND_H_
