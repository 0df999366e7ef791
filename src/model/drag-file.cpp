// Export of the resistance table to "drag.prn", for a spreadsheet: the
// header of the columns of <kelvaron/drag-table.h>, 26 lines of figures,
// an empty line and "(Newton)" without a line end:
//   "Froude","m/s", ... ,"R_Total"
//   0.125, 1.24, 4.06, 2.41, <six components>, <total>
// The header separates with a bare comma, the data with comma and space.
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <string>

#include "model/format-number.h"

namespace kelvaron {

std::string DragPrnHeader() {
  std::string sHeader;
  for (int n = 0; n < nDragPrnColumns; ++n) {
    if (n > 0) sHeader += ',';
    sHeader += '"';
    sHeader += aoDragColumns[n].pchHeader;
    sHeader += '"';
  }
  return sHeader;
}

std::string FormatDrag(const ResistanceTable &oTable) {
  TextOut oOut(2200);
  const std::string sHeader = DragPrnHeader();
  oOut.Text(sHeader.data(), sHeader.size());
  oOut.Text("\n");
  // Each column at its own precision ("%.3f" for the Froude number, "%.2f"
  // for the speeds, "%.1f" for the forces), joined by ", ".
  for (const ResistanceRow &oRow : oTable.aoRows) {
    for (int n = 0; n < nDragPrnColumns; ++n) {
      if (n > 0) oOut.Text(", ");
      oOut.Fixed(dColumnValue(aoDragColumns[n], oRow),
                 aoDragColumns[n].nDecimals);
    }
    oOut.Text("\n");
  }
  oOut.Text("\n(Newton)");
  return oOut.Take();
}

}  // namespace kelvaron
