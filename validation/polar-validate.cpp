// The speed polar of the textbook YD-41 against the polar published with
// it: writes POLAR.md, per true wind speed the RMS and the largest
// difference of boat speed and the beat and run optima beside the
// published ones.
//   kelvaron_polar_validate VPP-DATA-FOLDER VALIDATION-FOLDER
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Published {
  double dTws, dTwa, dKnots;
};

std::string sRead(const std::string &sPath) {
  std::ifstream oIn(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), {});
}

// The open Python program's published RMS differences, % (its README).
const std::map<int, double> aoPeerRms = {
    {3, 7.5}, {4, 4.5}, {5, 4.1}, {6, 4.2}, {7, 4.8}, {8, 5.8}, {10, 16.9}};

}  // namespace

int main(int argc, char *argv[]) {
  if (argc != 3) {
    std::fputs("usage: kelvaron_polar_validate VPP-DATA-FOLDER OUT-FOLDER\n",
               stderr);
    return 2;
  }
  const std::string sData = argv[1], sOut = argv[2];
  std::istringstream oCsv(sRead(sData + "/yd41-polar.csv"));
  std::string sLine;
  std::getline(oCsv, sLine);
  std::map<double, std::vector<Published>> aaoByWind;
  while (std::getline(oCsv, sLine)) {
    Published o{};
    if (std::sscanf(sLine.c_str(), "%lf,%lf,%lf", &o.dTws, &o.dTwa,
                    &o.dKnots) == 3) {
      aaoByWind[o.dTws].push_back(o);
    }
  }
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
      kelvaron::ToMetric(kelvaron::ParseProject(sRead(sOut + "/yd41.kvp"))));
  const kelvaron::SailPlanCheck oSails =
      kelvaron::ReadSailPlan(sRead(sOut + "/yd41.sails"), oCheck.oCompleted);
  if (aaoByWind.empty() || !oSails.bUsable) {
    std::fputs(
        "kelvaron_polar_validate: the data or the sail plan cannot be "
        "read\n",
        stderr);
    return 1;
  }
  std::string sReport =
      "# The YD-41's speed polar against the published one\n\n"
      "Written by `kelvaron_polar_validate ../shared/data/vpp validation`: "
      "the polar of `validation/yd41.kvp` with `validation/yd41.sails` (the "
      "boat as published with the polar; what it leaves open is an "
      "assumption named in those files) at the published true wind speeds "
      "and angles, against the polar of *Principles of Yacht Design* as "
      "distributed with an open Python program. The hull's Cp of 0.484 lies "
      "below the residuary regression's range, so the polar is an "
      "extrapolation. Nothing in the model is tuned to this boat.\n\n"
      "| TWS m/s | points | RMS % | largest % (at TWA) | beat deg, ours / "
      "published | beat VMG kn, ours / published | run deg, ours / published "
      "| run VMG kn, ours / published | open program's RMS % |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  const kelvaron::PolarOptions oOptions;
  for (const auto &oWind : aaoByWind) {
    const std::vector<Published> &aoRows = oWind.second;
    const double dTws = oWind.first;
    double dSum = 0.0, dLargest = 0.0, dLargestAt = 0.0;
    int nCount = 0, nUnsolved = 0;
    // The first and last rows are the published optima.
    for (std::size_t n = 1; n + 1 < aoRows.size(); ++n) {
      const kelvaron::PolarPoint o = kelvaron::SolvePolarPoint(
          oCheck.oCompleted, oSails.oRig, dTws, aoRows[n].dTwa, oOptions);
      if (!o.bSolved) {
        ++nUnsolved;
        continue;
      }
      const double dPercent =
          100.0 * (o.dSpeedKnots - aoRows[n].dKnots) / aoRows[n].dKnots;
      dSum += dPercent * dPercent;
      ++nCount;
      if (std::fabs(dPercent) > std::fabs(dLargest)) {
        dLargest = dPercent;
        dLargestAt = aoRows[n].dTwa;
      }
    }
    const kelvaron::Polar oPolar = kelvaron::ComputePolar(
        oCheck.oCompleted, oSails.oRig,
        {kelvaron::dMetresPerSecondToKnots(dTws)}, {}, oOptions);
    const kelvaron::PolarPoint &oBeat = oPolar.aoPoints[0];
    const kelvaron::PolarPoint &oRun = oPolar.aoPoints[1];
    const Published &oPubBeat = aoRows.front(), &oPubRun = aoRows.back();
    const double dPi = 3.14159265358979323846;
    char szRow[512];
    std::snprintf(
        szRow, sizeof szRow,
        "| %.0f | %d%s | %.1f | %+.1f (%.0f) | %.1f / %.1f | %.2f / %.2f | "
        "%.1f / %.1f | %.2f / %.2f | %.1f |\n",
        dTws, nCount,
        nUnsolved > 0
            ? (" (+" + std::to_string(nUnsolved) + " unsolved)").c_str()
            : "",
        nCount > 0 ? std::sqrt(dSum / nCount) : NAN, dLargest, dLargestAt,
        oBeat.dTwa, oPubBeat.dTwa, oBeat.dVmgKnots,
        oPubBeat.dKnots * std::cos(oPubBeat.dTwa * dPi / 180.0), oRun.dTwa,
        oPubRun.dTwa, -oRun.dVmgKnots,
        -oPubRun.dKnots * std::cos(oPubRun.dTwa * dPi / 180.0),
        aoPeerRms.count(static_cast<int>(dTws)) > 0
            ? aoPeerRms.at(static_cast<int>(dTws))
            : NAN);
    sReport += szRow;
  }
  sReport +=
      "\nA positive difference is a boat speed above the published one. "
      "The goal is an RMS of at most 3 % from 3 to 8 m/s and 5 % at 10 m/s, "
      "the beat angle within 1.5 degrees and the beat VMG within 2 %.\n";
  for (const std::string &sAssumed : oSails.asAssumptions) {
    sReport += "\n- " + sAssumed;
  }
  sReport += "\n";
  std::ofstream(sOut + "/POLAR.md", std::ios::binary) << sReport;
  return 0;
}
