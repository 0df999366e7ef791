// A sweep's arguments from Python, checked as every sweep checks them: the
// values of a keyword, the shape of the designs, threads=, mode= and
// failures=.
#ifndef KELVARON_PYTHON_SWEEP_ARGUMENTS_H_
#define KELVARON_PYTHON_SWEEP_ARGUMENTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "pybind.h"
#include "sweep.h"

namespace kelvaron_python {

// The values of one keyword (a number or a 1-D array of numbers);
// *pbScalar tells a single number from an array of one.
std::vector<double> SweepValues(const std::string &sName,
                                const py::handle &oValues, bool *pbScalar);

// The result's shape: one axis per keyword (grid), or one of the common
// length (rows); *pnDesigns is set to the number of designs.
std::vector<py::ssize_t> ShapeOf(const std::vector<SweepAxis> &aoAxes,
                                 bool bGrid, std::size_t *pnDesigns);

// threads=: a whole number from 1, as int or any integer type (NumPy's);
// None for every usable core.
int ThreadsOf(const py::object &oThreads);

// mode= "grid" or "rows", failures= "raise" or "nan"; ValueError otherwise.
void CheckWords(const std::string &sMode, const std::string &sFailures);

// How many of a sweep's nDesigns a call computes: all of them, or the
// block of oCount from nFirst (a cluster's task); ValueError for a block
// outside the sweep or a first design without a count.
std::size_t nDesignsAsked(std::size_t nDesigns, std::size_t nFirst,
                          const py::object &oCount);

// After the workers have stopped: rethrows a fault of theirs, and with
// failures="raise" (bRaise) raises kelvaron.CheckFailure for the first
// design that failed a check.
void RaiseSweepFaults(const SweepOutcome &oOutcome, bool bRaise);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_SWEEP_ARGUMENTS_H_
