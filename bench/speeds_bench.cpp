// The cost of one more speed in `kelvaron --speeds` against its floor, the
// resistance at that speed alone: the whole command on a project held in
// memory (list parsed, design checked and diagnosed, rows computed, table
// formatted) for 1000 speeds and for one, and ResistanceAtSpeed at the
// same 1000 speeds, in rounds alternating between the three. Prints the
// medians per speed and their ratio.
//   speeds_bench PROJECT [ROUNDS]     (pin it: taskset -c N)
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed-table.h>
#include <kelvaron/speed.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double dSeconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double dMedian(std::vector<double> ad) {
  std::sort(ad.begin(), ad.end());
  return ad[ad.size() / 2];
}

}  // namespace

int main(int nArgs, char **apchArg) {
  if (nArgs < 2) {
    std::fprintf(stderr, "usage: speeds_bench PROJECT [ROUNDS]\n");
    return 2;
  }
  std::ifstream oFile(apchArg[1], std::ios::binary);
  std::ostringstream oBytes;
  oBytes << oFile.rdbuf();
  const kelvaron::FileRead oProject{kelvaron::ReadStatus::kOk, oBytes.str()};
  const int nRounds = nArgs > 2 ? std::atoi(apchArg[2]) : 400;
  // 4 to 13.99 knots by 0.01: 1000 speeds, all in the model's range.
  const char *const pchMany = "4:13.99:0.01";
  const kelvaron::SpeedList oMany = kelvaron::ParseSpeedList(pchMany);
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
      kelvaron::ToMetric(kelvaron::ParseProject(oProject.sBytes)));
  const auto nExtra = static_cast<double>(oMany.adKnots.size() - 1);
  std::vector<double> adExtra, adFloor;
  std::size_t nBytes = 0;
  double dSink = 0.0;
  for (int n = 0; n < nRounds + 5; ++n) {
    double d0 = dSeconds();
    nBytes += kelvaron::PlanSpeeds(pchMany, oProject, "sloop.kvp").sOut.size();
    double d1 = dSeconds();
    nBytes += kelvaron::PlanSpeeds("4", oProject, "sloop.kvp").sOut.size();
    double d2 = dSeconds();
    for (double dKnots : oMany.adKnots) {
      dSink += kelvaron::ResistanceAtSpeed(
                   oCheck.oCompleted, kelvaron::dKnotsToMetresPerSecond(dKnots))
                   .oRow.dTotal;
    }
    double d3 = dSeconds();
    if (n < 5) continue;  // the first rounds warm the caches
    adExtra.push_back(((d1 - d0) - (d2 - d1)) / nExtra);
    adFloor.push_back((d3 - d2) / static_cast<double>(oMany.adKnots.size()));
  }
  const double dExtra = dMedian(adExtra), dFloor = dMedian(adFloor);
  std::printf("%-44s%10.3f us\n", "--speeds, per extra speed", dExtra * 1e6);
  std::printf("%-44s%10.3f us\n", "ResistanceAtSpeed, per speed", dFloor * 1e6);
  std::printf("%-44s%10.2f\n", "ratio", dExtra / dFloor);
  if (dSink == 0.0 || nBytes == 0) return 1;
  return 0;
}
