// The resistance table's columns and rows as the page shows them.
#include "table-json.h"

#include <kelvaron/pictures.h>

#include <cstring>

#include "json.h"

namespace kelvaron_web {
namespace {

// The cells of one row; sLine is the row's line of "drag.prn", whose
// columns are split at its ", " in the order of their headers there.
std::string sRowCells(const std::string &sLine,
                      const kelvaron::ResistanceRow &oRow,
                      const kelvaron::DragColumnList &oList) {
  std::string sOut = "[";
  for (const kelvaron::DragColumn &oColumn : oList) {
    // Skipped by the same test as in sDragColumnsJson, so that cell n of a row belongs to column n
    // of the list.
    if (oColumn.bDeprecated) continue;
    if (sOut.size() > 1) sOut += ',';
    // Taken before the header search below, since strcmp must not be given a null header.
    if (oColumn.pchHeader == nullptr) {
      AppendString(&sOut, sFixed(kelvaron::dColumnValue(oColumn, oRow),
                                 oColumn.nShownDecimals));
      continue;
    }
    // The column's place among the file's, found by its header.
    int nField = 0;
    // Deprecated columns are counted here too: the index is a place in the printed line, not in
    // the page's list. Without a match nField ends at nDragPrnColumns.
    while (nField < kelvaron::nDragPrnColumns &&
           std::strcmp(kelvaron::aoDragColumns[nField].pchHeader,
                       oColumn.pchHeader) != 0) {
      ++nField;
    }
    // Steps over nField separators. For nField 2 in "0.125, 1.50, 3.2" nStart goes 0, 7, 13, and
    // the cell is "3.2".
    std::size_t nStart = 0;
    for (int n = 0; n < nField && nStart != std::string::npos; ++n) {
      nStart = sLine.find(", ", nStart);
      if (nStart != std::string::npos) nStart += 2;
    }
    // A line with too few fields, or a header the file lacks, still gives an empty cell, so the
    // later cells keep their columns.
    if (nStart == std::string::npos || nField == kelvaron::nDragPrnColumns) {
      AppendString(&sOut, "");
      continue;
    }
    // After the last field nComma is npos; the length is then larger than what is left, and substr
    // stops at the line's end.
    const std::size_t nComma = sLine.find(", ", nStart);
    AppendString(&sOut, sLine.substr(nStart, nComma - nStart));
  }
  return sOut + "]";
}

}  // namespace

std::string sDragColumnsJson(const kelvaron::DragColumnList &oList) {
  std::string sOut = "[";
  for (const kelvaron::DragColumn &oColumn : oList) {
    if (oColumn.bDeprecated) continue;
    if (sOut.size() > 1) sOut += ',';
    sOut += '{';
    AppendKey(&sOut, "name");
    AppendString(&sOut, oColumn.pchName);
    AppendKey(&sOut, ",label");
    AppendString(&sOut, oColumn.pchLabel);
    AppendKey(&sOut, ",unit");
    AppendString(&sOut, oColumn.pchUnit);
    AppendKey(&sOut, ",header");
    if (oColumn.pchHeader != nullptr) {
      AppendString(&sOut, oColumn.pchHeader);
    } else {
      sOut += "null";
    }
    sOut += ",\"decimals\":" + std::to_string(oColumn.nDecimals) +
            ",\"shownDecimals\":" + std::to_string(oColumn.nShownDecimals) +
            ",";
    AppendKey(&sOut, "component");
    AppendBool(&sOut, oColumn.bComponent);
    sOut += '}';
  }
  return sOut + ']';
}

void AppendTable(std::string *psOut, const kelvaron::ResistanceTable &oTable,
                 const std::string &sDragPrn,
                 const kelvaron::DragColumnList &oList) {
  *psOut += "{\"rows\":[";
  // With no line end in the text, npos + 1 wraps to 0 and reading starts at the beginning.
  std::size_t nAt = sDragPrn.find('\n') + 1;  // past the header
  for (int n = 0; n < kelvaron::nResistanceRows; ++n) {
    // Row n is paired with the nth line after the header by position alone, so both must keep the
    // same order.
    const kelvaron::ResistanceRow &oRow =
        oTable.aoRows[static_cast<std::size_t>(n)];
    const std::size_t nEnd = sDragPrn.find('\n', nAt);
    if (n > 0) *psOut += ',';
    *psOut += "{\"cells\":";
    *psOut += sRowCells(sDragPrn.substr(nAt, nEnd - nAt), oRow, oList);
    *psOut += ",\"froude\":";
    AppendNumber(psOut, oRow.dFroude);
    *psOut += ",\"total\":";
    AppendNumber(psOut, oRow.dTotal);
    *psOut += ",";
    AppendKey(psOut, "beyond");
    // Fn 0.450 itself, as 0.125 + 13 x 0.025 in floating point, is within.
    AppendBool(psOut, oRow.dFroude > dValidatedFroude + 1e-9);
    *psOut += '}';
    // Once the text runs out nAt stays at its size, which substr accepts as a start; a larger one
    // would throw.
    nAt = nEnd == std::string::npos ? sDragPrn.size() : nEnd + 1;
  }
  *psOut += "]}";
}

}  // namespace kelvaron_web
