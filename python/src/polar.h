// The speed polar from Python: the wind asked for, the project and sail
// plan as polar() and the polar sweep take them, and the Polar class.
#ifndef KELVARON_PYTHON_POLAR_H_
#define KELVARON_PYTHON_POLAR_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>

#include <cstdint>
#include <string>
#include <vector>

#include "project.h"
#include "pybind.h"

namespace kelvaron_python {

// A polar as Python holds it: the points, the wind asked for, and what
// the model took as given.
struct PolarResult {
  kelvaron::Polar oPolar;
  std::vector<double> adTws, adTwa;
  std::vector<std::string> asAssumptions;
  // The hull check's refusal computed past with extrapolate=True (0 none)
  // and its words.
  std::int16_t nHullCode = 0;
  std::string sOutside;
};

// tws= (bAngles false) or twa=: None for the defaults, a number, numbers,
// or a list as --tws and --twa take it ("6:20:2"); ValueError for a wind
// speed or angle no polar takes. *pbScalar is set for a single number.
std::vector<double> WindValues(const py::object &oValues, bool bAngles,
                               bool *pbScalar);

// A project as polar() takes it: the module's Project, or the path of its
// file.
ProjectRef ProjectArgument(const py::object &oProject);

// A sail plan as polar() takes it: its text (str or bytes holding a line
// end), or the path of its file; *psName is set to what messages call it.
std::string SailsArgument(const py::object &oSails, std::string *psName);

// The sail plan checked beside the completed record; SailPlanRejected,
// naming the plan as sName, when it has problems.
kelvaron::SailPlanCheck UsableSails(const std::string &sText,
                                    const kelvaron::Project &oCompleted,
                                    const std::string &sName);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_POLAR_H_
