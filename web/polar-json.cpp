// The speed polar for the page: `kelvaron --polar` on a sail plan's and a
// project's bytes as the run plans it, with its CSV, its messages line by
// line, its table as the CSV's own cells and the polar's picture, which is
// kelvaron-plot --polar --narrow's.
#include <kelvaron/kelvaron.h>
#include <kelvaron/pictures.h>
#include <kelvaron/polar.h>

#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"

namespace kelvaron_web {
namespace {

// The cells of one line of the model's CSV: a quoted cell (the words of a
// point without equilibrium) may hold commas.
std::vector<std::string> CsvCells(std::string_view sLine) {
  std::vector<std::string> as(1);
  bool bQuoted = false;
  for (char ch : sLine) {
    if (ch == '"') {
      bQuoted = !bQuoted;
    } else if (ch == ',' && !bQuoted) {
      as.emplace_back();
    } else {
      as.back() += ch;
    }
  }
  return as;
}

void AppendStrings(std::string *psOut, const std::vector<std::string> &as) {
  *psOut += '[';
  for (std::size_t n = 0; n < as.size(); ++n) {
    if (n > 0) *psOut += ',';
    AppendString(psOut, as[n]);
  }
  *psOut += ']';
}

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(std::string_view sText) {
  std::vector<std::string> as;
  for (std::size_t n = 0; n < sText.size();) {
    std::size_t nEnd = sText.find('\n', n);
    if (nEnd == std::string_view::npos) nEnd = sText.size();
    as.emplace_back(sText.substr(n, nEnd - n));
    n = nEnd + 1;
  }
  return as;
}

const char *pchKind(kelvaron::PolarKind nKind) {
  return nKind == kelvaron::PolarKind::kPoint  ? "point"
         : nKind == kelvaron::PolarKind::kBeat ? "beat"
                                               : "run";
}

// A point's values, and its row of the CSV as printed.
void AppendPoint(std::string *psOut, const kelvaron::PolarPoint &o,
                 const std::string &sRow) {
  *psOut += '{';
  AppendKey(psOut, "kind");
  AppendString(psOut, pchKind(o.nKind));
  AppendKey(psOut, ",tws");
  AppendNumber(psOut, o.dTwsKnots);
  AppendKey(psOut, ",twa");
  AppendNumber(psOut, o.dTwa);
  AppendKey(psOut, ",solved");
  AppendBool(psOut, o.bSolved);
  AppendKey(psOut, ",speed");
  AppendNumber(psOut, o.dSpeedKnots);
  AppendKey(psOut, ",vmg");
  AppendNumber(psOut, o.dVmgKnots);
  AppendKey(psOut, ",band");
  AppendBool(psOut, o.bBand);
  AppendKey(psOut, ",low");
  AppendNumber(psOut, o.dLowKnots);
  AppendKey(psOut, ",high");
  AppendNumber(psOut, o.dHighKnots);
  AppendKey(psOut, ",cells");
  AppendStrings(psOut, CsvCells(sRow));
  *psOut += '}';
}

std::string sPolarJson(std::string_view sProject,
                       const std::string &sProjectName, std::string_view sSails,
                       const std::string &sSailsName, const std::string &sTws,
                       const std::string &sTwa, bool bExtrapolate) {
  kelvaron::PolarRequest oRequest;
  oRequest.oSails = {kelvaron::ReadStatus::kOk, std::string(sSails)};
  oRequest.sSailsFile = sSailsName;
  oRequest.oProject = {kelvaron::ReadStatus::kOk, std::string(sProject)};
  oRequest.sProjectFile = sProjectName;
  oRequest.sTws = sTws;
  oRequest.sTwa = sTwa;
  oRequest.bExtrapolate = bExtrapolate;
  const kelvaron::PolarRun oRun = kelvaron::PlanPolar(oRequest);

  std::string sOut = "{";
  AppendKey(&sOut, "status");
  AppendNumber(&sOut, oRun.nStatus);
  AppendKey(&sOut, ",messages");
  AppendStrings(&sOut, LinesOf(oRun.sErr));
  AppendKey(&sOut, ",csv");
  AppendString(&sOut, oRun.sOut);
  const std::vector<std::string> asRow = LinesOf(oRun.sOut);
  AppendKey(&sOut, ",columns");
  AppendStrings(&sOut, asRow.empty() ? std::vector<std::string>{}
                                     : CsvCells(asRow.front()));
  AppendKey(&sOut, ",points");
  sOut += '[';
  const std::vector<kelvaron::PolarPoint> &aoPoint = oRun.oPolar.aoPoints;
  // FormatPolar writes a line per point, in order, after its header.
  const bool bRows = asRow.size() == aoPoint.size() + 1;
  for (std::size_t n = 0; n < aoPoint.size(); ++n) {
    if (n > 0) sOut += ',';
    AppendPoint(&sOut, aoPoint[n], bRows ? asRow[n + 1] : std::string());
  }
  sOut += ']';
  if (!oRun.sOut.empty()) {
    const kelvaron::Project oRead = kelvaron::ParseProject(sProject);
    const std::string sName(
        oRead.szProjectName,
        strnlen(oRead.szProjectName, sizeof oRead.szProjectName));
    // Narrow, for the page's column on a phone and the variants' row.
    PolarPictureOptions oPicture;
    oPicture.bNarrow = true;
    oPicture.sOutside = oRun.sOutside;
    AppendKey(&sOut, ",svg");
    AppendString(&sOut, sPolarSvgOf(oRun.oPolar, sPolarTitle(sName), oPicture));
  }
  return sOut + "}";
}

}  // namespace
}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// `kelvaron --polar SAILS [--tws szTws] [--twa szTwa] [--extrapolate]
// PROJECT` on the sail plan's and the project's bytes, szSailsName the
// names of the project and the sail plan in the messages: JSON with
// the run's "status", its standard error as "messages" (a line each), its
// standard output as "csv", that CSV's header cells as "columns", each
// point's values and its row's cells as "points", and the polar's "svg"
// (kelvaron-plot --polar --narrow's picture) when there is a CSV.
KELVARON_EXPORT const char *kelvaron_polar(const char *pchProject, int nProject,
                                           const char *szProjectName,
                                           const char *pchSails, int nSails,
                                           const char *szSailsName,
                                           const char *szTws, const char *szTwa,
                                           int bExtrapolate) {
  try {
    sJson = sPolarJson(
        std::string_view(pchProject,
                         static_cast<std::size_t>(nProject > 0 ? nProject : 0)),
        szProjectName,
        std::string_view(pchSails,
                         static_cast<std::size_t>(nSails > 0 ? nSails : 0)),
        szSailsName, szTws, szTwa, bExtrapolate != 0);
  } catch (const std::exception &oError) {
    sJson = "{\"status\":255,\"messages\":[";
    AppendString(&sJson,
                 std::string("the polar cannot be computed: ") + oError.what());
    sJson += "],\"columns\":[],\"points\":[],\"csv\":\"\"}";
  }
  return sJson.c_str();
}

}  // extern "C"
