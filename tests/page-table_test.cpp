// The page's table as its bindings write it: whatever the column list
// holds, a column added to it included, with drag.prn's digits for the
// file's columns.
#include <gtest/gtest.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <string>
#include <vector>

#include "page-columns.h"
#include "sloop-worked.h"
#include "table-json.h"
#include "test_util.h"

namespace {

kelvaron::ResistanceTable SloopTable() {
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(kelvaron::ToMetric(
      kelvaron::ParseProject(ReadFile(Example("sloop.kvp")))));
  EXPECT_EQ(oCheck.nCode, 0);
  return kelvaron::ComputeResistance(oCheck.oCompleted);
}

// The cells of the worked row sKey as the page's JSON writes them:
// ["0.300","2.97",...] from drag.prn's "0.300, 2.97, ...".
std::string sCellsOf(const std::string &sRow) {
  std::string sOut = "[\"";
  for (char ch : sRow) {
    if (ch == ' ') continue;
    sOut += ch == ',' ? std::string("\",\"") : std::string(1, ch);
  }
  return sOut + "\"";
}

TEST(PageTableTest, AColumnAddedToTheListReachesThePagesTable) {
  const kelvaron::ResistanceTable oTable = SloopTable();
  const std::string sDragPrn = kelvaron::FormatDrag(oTable);
  const std::vector<kelvaron::DragColumn> &aoColumns = ExtendedPageColumns();
  const kelvaron::DragColumnList oExtended{aoColumns.data(), aoColumns.size()};

  // The columns: the library's (the one kept under an old name left out),
  // then the added one.
  const std::string sLibrary = kelvaron_web::sDragColumnsJson({});
  const std::string sAdded =
      "{\"name\":\"effective_power_hp\",\"label\":\"Power\",\"unit\":\"hp\","
      "\"header\":null,\"decimals\":0,\"shownDecimals\":2,\"component\":"
      "false}";
  EXPECT_EQ(kelvaron_web::sDragColumnsJson(oExtended),
            sLibrary.substr(0, sLibrary.size() - 1) + "," + sAdded + "]");
  EXPECT_EQ(sLibrary.find("\"effective_power\""), std::string::npos);

  // Fn 0.300, row 7: drag.prn's eleven cells as printed, the power in kW
  // to two decimals, then 1995.629 W / 735.49875 = 2.7133 hp, to two.
  std::string sRows;
  kelvaron_web::AppendTable(&sRows, oTable, sDragPrn, oExtended);
  char szHp[32];
  std::snprintf(szHp, sizeof szHp, "%.2f", dWorked("fn0300.power") / 735.49875);
  ASSERT_STREQ(szHp, "2.71");
  const std::string sFile = sCellsOf(sWorked("fn0300.drag_prn"));
  const std::string sRow =
      sFile + ",\"" + sWorked("fn0300.power_kw_shown") + "\",\"" + szHp + "\"]";
  EXPECT_NE(sRows.find("{\"cells\":" + sRow + ","), std::string::npos)
      << sRow << "\n"
      << sRows;
  // The library's list alone: the same row without the added cell.
  std::string sLibraryRows;
  kelvaron_web::AppendTable(&sLibraryRows, oTable, sDragPrn, {});
  EXPECT_NE(sLibraryRows.find("{\"cells\":" + sFile + ",\"" +
                              sWorked("fn0300.power_kw_shown") + "\"],"),
            std::string::npos)
      << sLibraryRows;
}

// A list in another order than the file's still takes each file column's
// cell by its header; the rows above Fn 0.450, where the regression was
// not validated, are flagged, 0.450 itself (0.125 + 13 x 0.025 in floating
// point) is not.
TEST(PageTableTest, FileColumnsAreFoundByTheirHeader) {
  const kelvaron::ResistanceTable oTable = SloopTable();
  const kelvaron::DragColumn aoReversed[] = {
      kelvaron::aoDragColumns[kelvaron::nDragColumnNamed("total")],
      kelvaron::aoDragColumns[kelvaron::nDragColumnNamed("froude")]};
  std::string sRows;
  kelvaron_web::AppendTable(&sRows, oTable, kelvaron::FormatDrag(oTable),
                            {aoReversed, 2});
  const std::string sStart = "{\"cells\":";
  std::vector<std::string> asRow;
  for (std::size_t nAt = sRows.find(sStart); nAt != std::string::npos;) {
    const std::size_t nNext = sRows.find(sStart, nAt + 1);
    asRow.push_back(sRows.substr(nAt, nNext - nAt));
    nAt = nNext;
  }
  ASSERT_EQ(asRow.size(), static_cast<std::size_t>(kelvaron::nResistanceRows));
  EXPECT_EQ(
      asRow[7].substr(0, asRow[7].find(']') + 1),
      sStart + "[\"" + sWorkedCell("fn0300.drag_prn", 10) + "\",\"0.300\"]");
  for (std::size_t n = 0; n < asRow.size(); ++n) {
    EXPECT_NE(asRow[n].find(n > 13 ? "\"beyond\":true" : "\"beyond\":false"),
              std::string::npos)
        << asRow[n];
  }
}

}  // namespace
