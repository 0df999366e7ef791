// The resistance table for the page, column by column from a list of the
// model's columns: the page shows whatever the list holds, so that a column
// added to it (a row of kelvaron::aoDragColumns, or a test's own list)
// reaches the page's table with no other change.
#ifndef KELVARON_WEB_TABLE_JSON_H_
#define KELVARON_WEB_TABLE_JSON_H_

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <string>

namespace kelvaron_web {

// The columns of oList as a JSON array: name, label, unit, header in
// drag.prn (null for a column the file does not have), digits there and
// where people read it, and whether it is one of the six parts of the
// total. A column kept only under an old name is left out.
std::string sDragColumnsJson(const kelvaron::DragColumnList &oList);

// The rows of oTable as {"rows":[{"cells":[...],"froude":..,"total":..,
// "beyond":..}]}, one cell per column of sDragColumnsJson(oList): a column
// of "drag.prn" as sDragPrn (the file the model wrote for oTable) prints
// it, so that the page shows the file's digits; any other column from its
// value in the row, with the digits it is shown with. "beyond": the row
// lies above the Froude numbers the residuary regression was validated in
// (dValidatedFroude of <kelvaron/pictures.h>).
void AppendTable(std::string *psOut, const kelvaron::ResistanceTable &oTable,
                 const std::string &sDragPrn,
                 const kelvaron::DragColumnList &oList);

}  // namespace kelvaron_web

#endif  // KELVARON_WEB_TABLE_JSON_H_
