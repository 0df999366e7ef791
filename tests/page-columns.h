// For the tests of the page's table: the library's columns and one more,
// derived from the row, so that a test sees a column added to the list
// reach the page as the others do.
#ifndef KELVARON_TESTS_PAGE_COLUMNS_H_
#define KELVARON_TESTS_PAGE_COLUMNS_H_

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <iterator>
#include <vector>

// The effective power in metric horsepower of 735.49875 W.
inline double dPageHorsepower(const kelvaron::ResistanceRow &oRow) {
  return oRow.dEffectivePower / 735.49875;
}

// aoDragColumns with "effective_power_hp" after them.
inline const std::vector<kelvaron::DragColumn> &ExtendedPageColumns() {
  static const std::vector<kelvaron::DragColumn> aoColumns = [] {
    std::vector<kelvaron::DragColumn> ao(std::begin(kelvaron::aoDragColumns),
                                         std::end(kelvaron::aoDragColumns));
    ao.push_back({"effective_power_hp", "Power", "hp", nullptr, 0, 2, false,
                  nullptr, &dPageHorsepower, "Effective power, metric hp.",
                  false});
    return ao;
  }();
  return aoColumns;
}

#endif  // KELVARON_TESTS_PAGE_COLUMNS_H_
