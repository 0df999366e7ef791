// The model's results as Python classes: the resistance table, its rows,
// and the optimizer's grid.
#ifndef KELVARON_PYTHON_RESULTS_H_
#define KELVARON_PYTHON_RESULTS_H_

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include "pybind.h"

namespace kelvaron_python {

// The resistance table of a project.
struct Table {
  kelvaron::ResistanceTable oTable;
};

// The optimizer's grid of a project.
struct Optimum {
  kelvaron::OptimumGrid oGrid;
};

// ResistanceRow and ResistanceTable, an attribute for each of
// kelvaron::aoDragColumns.
void BindResistance(py::module_ &m);
// The same for the columns of oColumns (which outlive the module), the
// classes local to the module m with bModuleLocal.
void BindResistance(py::module_ &m, const kelvaron::DragColumnList &oColumns,
                    bool bModuleLocal);
// GridMinimum and Optimum.
void BindOptimum(py::module_ &m);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_RESULTS_H_
