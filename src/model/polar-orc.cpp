// The polar in the layout routing software reads, as rating certificates'
// polars give it: a semicolon-separated table of boat speed by true wind
// angle (rows) and speed (columns), with the beat and run optima.
#include <kelvaron/polar.h>

#include <string>
#include <vector>

#include "model/appendf.h"

namespace kelvaron {
namespace {

// A figure with up to two decimals and no trailing zeros: 6, 7.5, 52.25.
std::string sShort(double dValue) {
  std::string s;
  AppendFormat(&s, "%.2f", dValue);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// A point's figure, or the 0 that stands for no equilibrium.
void AppendCell(const PolarPoint *p, const char *pchFormat, double dValue,
                std::string *psLine) {
  *psLine += ';';
  if (p == nullptr || !p->bSolved) {
    *psLine += pchOrcNoValue;
    return;
  }
  AppendFormat(psLine, pchFormat, dValue);
}

}  // namespace

std::vector<PolarBlock> PolarBlocksOf(const Polar &oPolar) {
  std::vector<PolarBlock> aoBlocks;
  bool bOpen = false;
  for (const PolarPoint &o : oPolar.aoPoints) {
    if (!bOpen) {
      aoBlocks.emplace_back();
      aoBlocks.back().dTwsKnots = o.dTwsKnots;
      bOpen = true;
    }
    PolarBlock &oBlock = aoBlocks.back();
    oBlock.apoAll.push_back(&o);
    if (o.nKind == PolarKind::kPoint) {
      oBlock.apoAngles.push_back(&o);
    } else if (o.nKind == PolarKind::kBeat) {
      oBlock.pBeat = &o;
    } else {
      oBlock.pRun = &o;
      bOpen = false;
    }
  }
  return aoBlocks;
}

bool bPolarFormatOf(const std::string &sName, PolarFormat *pnFormat) {
  if (sName == "csv") {
    *pnFormat = PolarFormat::kCsv;
  } else if (sName == "orc") {
    *pnFormat = PolarFormat::kOrc;
  } else {
    return false;
  }
  return true;
}

std::string FormatPolarOrc(const Polar &oPolar) {
  const std::vector<PolarBlock> aoColumns = PolarBlocksOf(oPolar);
  std::string sOut = "twa/tws";
  for (const PolarBlock &o : aoColumns) sOut += ";" + sShort(o.dTwsKnots);
  sOut += "\n";
  auto Optimum = [&](const char *pchName, bool bBeat, bool bAngle) {
    std::string sLine = pchName;
    for (const PolarBlock &o : aoColumns) {
      const PolarPoint *p = bBeat ? o.pBeat : o.pRun;
      if (bAngle) {
        AppendCell(p, "%.1f", p != nullptr ? p->dTwa : 0.0, &sLine);
      } else {
        // Downwind the VMG is written as the speed made good to leeward.
        AppendCell(p, "%.2f",
                   p != nullptr ? (bBeat ? p->dVmgKnots : -p->dVmgKnots) : 0.0,
                   &sLine);
      }
    }
    return sLine + "\n";
  };
  sOut += Optimum("Beat angle", true, true);
  sOut += Optimum("Beat VMG", true, false);
  const std::size_t nAngles =
      aoColumns.empty() ? 0 : aoColumns.front().apoAngles.size();
  for (std::size_t nAt = 0; nAt < nAngles; ++nAt) {
    std::string sLine = sShort(aoColumns.front().apoAngles[nAt]->dTwa);
    for (const PolarBlock &o : aoColumns) {
      const PolarPoint *p =
          nAt < o.apoAngles.size() ? o.apoAngles[nAt] : nullptr;
      AppendCell(p, "%.2f", p != nullptr ? p->dSpeedKnots : 0.0, &sLine);
    }
    sOut += sLine + "\n";
  }
  sOut += Optimum("Run angle", false, true);
  sOut += Optimum("Run VMG", false, false);
  return sOut;
}

}  // namespace kelvaron
