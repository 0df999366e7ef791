// Designs side by side at a few boat speeds.
#include "compare.h"

#include <kelvaron/speed.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "svg-writer.h"

// Looks up each design's resistance and power at given speeds and sets them out as a text table
// against the first design. ComparisonSpeeds supplies the sorted speeds; sComparisonTable then
// calls ValueAt for every design at each of them. ValueAt prefers the design's model and falls
// back to its rows only when there is no model or the model fails a check; a speed outside the
// model's range stays unknown. The bKnown and bFromModel flags travel with each figure and decide
// its "-" or "*".
ComparedValue ValueAt(const DragVariant &oDesign, double dKnots) {
  ComparedValue oValue;
  if (!(dKnots > 0.0) || !std::isfinite(dKnots)) return oValue;
  if (oDesign.oModel.has_value()) {
    try {
      const kelvaron::SpeedPoint oAt = kelvaron::ResistanceAtSpeed(
          *oDesign.oModel, kelvaron::dKnotsToMetresPerSecond(dKnots));
      return ComparedValue{std::isfinite(oAt.oRow.dTotal), true,
                           oAt.oRow.dTotal, oAt.oRow.dEffectivePower / 1000.0};
    } catch (const kelvaron::SpeedOutOfRange &) {
      return oValue;
    } catch (const kelvaron::CheckFailure &) {
      // As the rows give it.
    }
  }
  const std::vector<kelvaron::ResistanceRow> &aoRows = oDesign.aoRows;
  // Takes the first pair of rows that encloses the speed. The negated tests also skip a pair with
  // a NaN speed, and a pair of equal speeds, which would divide by zero below.
  for (std::size_t n = 1; n < aoRows.size(); ++n) {
    const kelvaron::ResistanceRow &oLow = aoRows[n - 1], &oHigh = aoRows[n];
    if (!(dKnots >= oLow.dSpeedKnots && dKnots <= oHigh.dSpeedKnots) ||
        !(oHigh.dSpeedKnots > oLow.dSpeedKnots)) {
      continue;
    }
    // With rows of 100 N at 5 knots and 140 N at 6, 5.25 knots gives dT 0.25 and 110 N. Power is
    // then worked out from that total, 110 N x 2.70 m/s = 0.297 kW, not interpolated from the
    // rows' own power.
    const double dT =
        (dKnots - oLow.dSpeedKnots) / (oHigh.dSpeedKnots - oLow.dSpeedKnots);
    const double dTotal = oLow.dTotal + dT * (oHigh.dTotal - oLow.dTotal);
    return ComparedValue{
        std::isfinite(dTotal), false, dTotal,
        dTotal * kelvaron::dKnotsToMetresPerSecond(dKnots) / 1000.0};
  }
  return oValue;
}

std::vector<double> ComparisonSpeeds(double dDesignKnots,
                                     const std::vector<double> &adMore) {
  std::vector<double> adKnots;
  auto Add = [&adKnots](double dKnots) {
    if (dKnots > 0.0 && std::isfinite(dKnots)) adKnots.push_back(dKnots);
  };
  Add(dDesignKnots);
  if (adMore.empty()) {
    // Without this test a design speed of 0 would still put 1 knot in the table. At 0.8 knots Add
    // drops the -0.2, leaving 0.8 and 1.8.
    if (dDesignKnots > 0.0) {
      Add(dDesignKnots - 1.0);
      Add(dDesignKnots + 1.0);
    }
  } else {
    for (double dKnots : adMore) Add(dKnots);
  }
  // A table read down as the boat goes faster.
  std::sort(adKnots.begin(), adKnots.end());
  // std::unique removes only neighbours that are equal, so the sort must come first.
  adKnots.erase(std::unique(adKnots.begin(), adKnots.end()), adKnots.end());
  return adKnots;
}

namespace {

// A name as the terminal may show it.
std::string sShown(const std::string &sName) {
  std::string sOut;
  for (char ch : sName) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and be escaped as a
    // control byte; the cast lets it through unchanged.
    const unsigned char nByte = static_cast<unsigned char>(ch);
    if (nByte < 0x20 || nByte == 0x7f) {
      char szHex[8];
      std::snprintf(szHex, sizeof szHex, "\\x%02X", nByte);
      sOut += szHex;
    } else {
      sOut += ch;
    }
  }
  return sOut;
}

std::string sCell(const char *pchFormat, double dValue, bool bKnown,
                  bool bFromModel) {
  if (!bKnown) return "-";
  return svg::sNum(pchFormat, dValue) + (bFromModel ? "" : "*");
}

}  // namespace

std::string sComparisonTable(const std::vector<DragVariant> &aoDesigns,
                             const std::vector<double> &adKnots) {
  // At least as wide as the heading "Design"; names are measured after escaping, as they are
  // printed.
  std::size_t nWidth = 6;
  for (const DragVariant &oDesign : aoDesigns) {
    nWidth = std::max(nWidth, sShown(oDesign.sName).size());
  }
  char szLine[512];
  std::string sTable;
  std::snprintf(szLine, sizeof szLine, "%-10s  %-*s  %10s  %10s  %14s  %7s\n",
                "Speed (kn)", static_cast<int>(nWidth), "Design", "Total (N)",
                "Power (kW)", "Difference (N)", "(%)");
  sTable += szLine;
  bool bRows = false;
  for (double dKnots : adKnots) {
    const ComparedValue oFirst =
        aoDesigns.empty() ? ComparedValue{} : ValueAt(aoDesigns[0], dKnots);
    for (std::size_t n = 0; n < aoDesigns.size(); ++n) {
      const ComparedValue oValue = ValueAt(aoDesigns[n], dKnots);
      // The first design passes here too, so the footnote appears even when its rows are the only
      // reason for a "*".
      bRows = bRows || (oValue.bKnown && !oValue.bFromModel);
      const bool bBoth = n > 0 && oValue.bKnown && oFirst.bKnown;
      // A difference carries the "*" as soon as either of its two totals comes from rows.
      const bool bModels = oValue.bFromModel && oFirst.bFromModel;
      const double dDiff = oValue.dTotal - oFirst.dTotal;
      const bool bPercent = bBoth && oFirst.dTotal != 0.0;
      std::snprintf(
          szLine, sizeof szLine, "%10.2f  %-*s  %10s  %10s  %14s  %7s\n",
          dKnots, static_cast<int>(nWidth), sShown(aoDesigns[n].sName).c_str(),
          sCell("%.1f", oValue.dTotal, oValue.bKnown, oValue.bFromModel)
              .c_str(),
          sCell("%.3f", oValue.dPowerKw, oValue.bKnown, oValue.bFromModel)
              .c_str(),
          n == 0 ? "" : sCell("%+.1f", dDiff, bBoth, bModels).c_str(),
          n == 0 ? ""
                 : sCell("%+.1f", bPercent ? dDiff / oFirst.dTotal * 100.0 : 0,
                         bPercent, bModels)
                       .c_str());
      sTable += szLine;
    }
  }
  if (bRows) {
    sTable +=
        "* on the straight line between two rows of drag.prn: no saved "
        "project\n";
  }
  return sTable;
}
