// Kelvaron's resistance model for Python: the project record with its keys
// as attributes, the table, the optimum grid, the result files' texts, the
// diagnosis and sweeps of designs over every core. A broken precondition
// raises kelvaron.CheckFailure; nothing here ends the interpreter.
//
// Each group of bindings is a function of its own file; they are called in
// this order so that a class is known before a signature names it.

#include "calls.h"
#include "check-report.h"
#include "errors.h"
#include "project.h"
#include "pybind.h"
#include "results.h"

PYBIND11_MODULE(_kelvaron, m) {
  using namespace kelvaron_python;
  m.doc() =
      "Kelvaron's resistance model: the compiled part of the package "
      "kelvaron.";
  m.attr("__version__") = KELVARON_VERSION;
  BindErrors(m);
  BindSections(m);
  BindSystem(m);
  BindProject(m);
  BindResistance(m);
  BindOptimum(m);
  BindReportParts(m);
  BindCheckReport(m);
  BindComputations(m);
  BindFormats(m);
  BindProjectFile(m);
  BindSweep(m);
  BindHull(m);
  BindStability(m);
  BindPolar(m);
  BindPolarSweep(m);
}
