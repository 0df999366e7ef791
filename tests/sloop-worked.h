// The example sloop worked by hand (tests/data/sloop-worked.txt): the
// figures the tests expect of its table, its optimum, its power and its
// pictures, written once with their working.
#ifndef KELVARON_TESTS_SLOOP_WORKED_H_
#define KELVARON_TESTS_SLOOP_WORKED_H_

#include <cstddef>
#include <string>

// The value of sKey as written in the file, and read as a number. A key the
// file lacks, or a value that is no number, fails the test that asks.
std::string sWorked(const std::string &sKey);
double dWorked(const std::string &sKey);

// Cell nCell (0 the Froude number, 3 the knots, 10 the total) of a drag.prn
// row the file holds under sKey, as printed.
std::string sWorkedCell(const std::string &sKey, std::size_t nCell);

// The optimizer's report as the console prints it for an optimum at
// sFroude of sBest N at Cp sCp and LCB sLcb; and the example sloop's, its
// optimum as worked by hand here.
std::string Report(const std::string &sFroude, const std::string &sBest,
                   const std::string &sCp, const std::string &sLcb);
std::string SloopReport();

#endif  // KELVARON_TESTS_SLOOP_WORKED_H_
