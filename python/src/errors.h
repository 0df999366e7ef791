// The module's exceptions: kelvaron.CheckFailure for a broken precondition
// of a formula, kelvaron.HullRejected for a hull the check refuses,
// kelvaron.SpeedOutOfRange for a speed the model does not cover,
// kelvaron.SailPlanRejected for a sail plan with problems.
#ifndef KELVARON_PYTHON_ERRORS_H_
#define KELVARON_PYTHON_ERRORS_H_

#include <kelvaron/polar.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pybind.h"

namespace kelvaron_python {

// A hull the check refuses, raised as kelvaron.HullRejected.
class HullRejected : public std::runtime_error {
 public:
  HullRejected(std::int16_t nCodeOf, std::string sMessageOf,
               std::string sConsoleOf, const std::string &sWhat)
      : std::runtime_error(sWhat),
        nCode(nCodeOf),
        sMessage(std::move(sMessageOf)),
        sConsole(std::move(sConsoleOf)) {}
  std::int16_t nCode;
  std::string sMessage;  // the designer's words, one line
  std::string sConsole;  // the console's text, padding and line ends
};

// A sail plan whose problems leave no polar, raised as
// kelvaron.SailPlanRejected.
class SailPlanRejected : public std::runtime_error {
 public:
  SailPlanRejected(std::vector<kelvaron::SailProblem> aoProblemsOf,
                   std::string sConsoleOf, const std::string &sWhat)
      : std::runtime_error(sWhat),
        aoProblems(std::move(aoProblemsOf)),
        sConsole(std::move(sConsoleOf)) {}
  std::vector<kelvaron::SailProblem> aoProblems;
  std::string sConsole;  // as --check PROJECT --sails FILE prints them
};

// Sets kelvaron.CheckFailure for a failed check as the pending Python
// error; onDesign is the design of a sweep, if any.
void SetCheckFailure(const char *pchExpression, const char *pchModule,
                     int nLine, const std::string &sWhat,
                     std::optional<std::size_t> onDesign);

// The three exception types, and the translation of the C++ exceptions.
void BindErrors(py::module_ &m);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_ERRORS_H_
