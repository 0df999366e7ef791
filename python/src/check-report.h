// What is wrong with a project, as check() reports it: the model's diagnosis
// of the text it was read from, or of the record once it was changed in
// Python (the hull check, its ranges and the checks a run would meet).
#ifndef KELVARON_PYTHON_CHECK_REPORT_H_
#define KELVARON_PYTHON_CHECK_REPORT_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "project.h"
#include "pybind.h"

namespace kelvaron_python {

struct CheckReport {
  std::string sSource;  // "diagnosis" or "hull check"
  std::int16_t nCode = 0;
  std::string sMessage;
  std::vector<kelvaron::Problem> aoProblems;
  std::vector<kelvaron::RangeValue> aoRanges;
  std::vector<kelvaron::ReadValue> aoValues;
  std::string sFailure;
  bool bCompletes = false;
  bool bCheckReached = false;
  bool bAreaComputed = false;
  double dWettedArea = 0.0;
  double dDisplMass = 0.0;
  std::optional<kelvaron::Diagnosis> ooDiagnosis;  // its figures
};

// The report for a project: the diagnosis while its text is kept, the hull
// check once a field has been set. Never throws for the project's values.
CheckReport CheckProject(const ProjectData &oProject);

// Problem, Range and Value: the parts of a report.
void BindReportParts(py::module_ &m);
// CheckReport.
void BindCheckReport(py::module_ &m);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_CHECK_REPORT_H_
