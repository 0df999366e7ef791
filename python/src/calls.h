// The module's functions: reading and converting a project, its check, its
// resistance and optimum, the result files' texts, sweeps of designs and
// the hull's values from its surface.
#ifndef KELVARON_PYTHON_CALLS_H_
#define KELVARON_PYTHON_CALLS_H_

#include "pybind.h"

namespace kelvaron_python {

// parse_project, to_metric, check, resistance, resistance_at, optimum.
void BindComputations(py::module_ &m);
// format_drag, format_optimum and format_report.
void BindFormats(py::module_ &m);
// _sweep, usable_cores, describe_code and the codes of a sweep.
void BindSweep(py::module_ &m);
// read_project and format_project.
void BindProjectFile(py::module_ &m);
// hull_from_mesh, HullData, SurfaceCheck, HullSurfaceError, HULL_FORMATS.
void BindHull(py::module_ &m);
// stability_curve and StabilityCurve.
void BindStability(py::module_ &m);
// polar, format_polar and Polar.
void BindPolar(py::module_ &m);
// sweep_polar's compiled part: _sweep_polar, _sweep_polar_block.
void BindPolarSweep(py::module_ &m);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_CALLS_H_
