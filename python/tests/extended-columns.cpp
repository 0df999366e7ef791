// For the tests: the resistance table's classes over the library's columns
// and one more, derived from the row, so that a test sees a column added
// to the list show in Python as the others do. Not installed.
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <string>
#include <vector>

#include "pybind.h"
#include "results.h"
#include "values.h"

namespace {

// The effective power in metric horsepower.
double dHorsepower(const kelvaron::ResistanceRow &oRow) {
  return oRow.dEffectivePower / 735.49875;  // W per metric hp
}

const std::vector<kelvaron::DragColumn> &Columns() {
  static const std::vector<kelvaron::DragColumn> aoColumns = [] {
    std::vector<kelvaron::DragColumn> ao(std::begin(kelvaron::aoDragColumns),
                                         std::end(kelvaron::aoDragColumns));
    ao.push_back({"effective_power_hp", "Power", "hp", nullptr, 0, 2, false,
                  nullptr, &dHorsepower, "Effective power, metric hp.", false});
    return ao;
  }();
  return aoColumns;
}

}  // namespace

PYBIND11_MODULE(_extended_columns, m) {
  using namespace kelvaron_python;
  BindResistance(m, {Columns().data(), Columns().size()}, true);
  m.def(
      "resistance",
      [](const py::bytes &oText) {
        const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
            kelvaron::ToMetric(kelvaron::ParseProject(std::string(oText))));
        if (oCheck.nCode != 0) throw py::value_error("the hull check refuses");
        return Table{kelvaron::ComputeResistance(oCheck.oCompleted)};
      },
      "The table of a project's text, with the column added.");
}
