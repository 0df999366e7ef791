// For the page's tests: the resistance table of a project file as the
// page's bindings give it, over the library's columns and one more
// (page-columns.h), as {"columns":[...],"table":{"rows":[...]}}, so that the
// page's own table is drawn from it in the browser. Not installed.
//   kelvaron_page_table_json PROJECT.kvp
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "page-columns.h"
#include "table-json.h"

int main(int nArgs, char **apchArg) {
  if (nArgs != 2) {
    std::fputs("usage: kelvaron_page_table_json PROJECT.kvp\n", stderr);
    return 2;
  }
  std::ifstream oFile(apchArg[1], std::ios::binary);
  std::ostringstream oText;
  oText << oFile.rdbuf();
  if (!oFile) {
    std::fprintf(stderr, "cannot read %s\n", apchArg[1]);
    return 1;
  }
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
      kelvaron::ToMetric(kelvaron::ParseProject(oText.str())));
  if (oCheck.nCode != 0) {
    std::fprintf(stderr, "the hull check refuses %s\n", apchArg[1]);
    return 1;
  }
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(oCheck.oCompleted);
  const std::vector<kelvaron::DragColumn> &aoColumns = ExtendedPageColumns();
  const kelvaron::DragColumnList oList{aoColumns.data(), aoColumns.size()};
  std::string sOut =
      "{\"columns\":" + kelvaron_web::sDragColumnsJson(oList) + ",\"table\":";
  kelvaron_web::AppendTable(&sOut, oTable, kelvaron::FormatDrag(oTable), oList);
  sOut += "}\n";
  std::fputs(sOut.c_str(), stdout);
  return 0;
}
