// Labels where nothing else is drawn.
#include "label-place.h"

#include <algorithm>
#include <cmath>

#include "svg-writer.h"

// Finds room for text labels by estimating each line's box from its character count and testing it
// against the area's edges, the boxes already taken and the curves. bPlace measures a block
// through BlockBox and TextBox, asks bFree, which asks dCeiling, and stores the box it settles on.
// Curves and boxes must therefore be registered before the labels that are to avoid them, and
// earlier labels get first choice. sBlock writes the text with the line step and anchors that
// BlockBox measured.
Box TextBox(double dX, double dY, const std::string &sText,
            const char *pchAnchor, bool bBold, double dSize) {
  std::size_t nChars = 0;
  for (char ch : sText) {
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a two-byte "é" once.
    if ((static_cast<unsigned char>(ch) & 0xc0) != 0x80) ++nChars;
  }
  const double dWidth = static_cast<double>(nChars) * dSize *
                        (bBold ? dBoldGlyphWidth : dGlyphWidth);
  const std::string sAnchor = pchAnchor;
  const double dLeft = sAnchor == "end"      ? dX - dWidth
                       : sAnchor == "middle" ? dX - dWidth / 2
                                             : dX;
  // y grows downwards, so the ascent is subtracted: at size 13 the box runs from dY - 10.4 to dY +
  // 3.25.
  return Box{dLeft, dY - dAscent * dSize, dLeft + dWidth,
             dY + dDescent * dSize};
}

Box LabelPlacer::BlockBox(const std::vector<LabelLine> &aoLines, double dX,
                          double dY, const char *pchAnchor) {
  // With no lines the block stays this empty box at the anchor point.
  Box oBlock{dX, dY, dX, dY};
  for (std::size_t n = 0; n < aoLines.size(); ++n) {
    const Box oLine = TextBox(dX, dY + dLineStep * static_cast<double>(n),
                              aoLines[n].sText, pchAnchor, aoLines[n].bBold);
    if (n == 0) oBlock = oLine;
    oBlock =
        Box{std::min(oBlock.dX0, oLine.dX0), std::min(oBlock.dY0, oLine.dY0),
            std::max(oBlock.dX1, oLine.dX1), std::max(oBlock.dY1, oLine.dY1)};
  }
  return oBlock;
}

std::string LabelPlacer::sBlock(const std::vector<LabelLine> &aoLines,
                                double dX, double dY, const char *pchAnchor) {
  std::string sOut;
  for (std::size_t n = 0; n < aoLines.size(); ++n) {
    sOut += svg::sText(dX, dY + dLineStep * static_cast<double>(n),
                       aoLines[n].sText, pchAnchor, aoLines[n].sStyle);
  }
  return sOut;
}

double LabelPlacer::dCeiling(double dX0, double dX1) const {
  // Stays infinite when no curve reaches into the range, so bFree's last test then passes.
  double dTop = HUGE_VAL;
  for (const auto &aoCurve : aoCurves_) {
    for (std::size_t n = 0; n < aoCurve.size(); ++n) {
      const auto &oAt = aoCurve[n];
      if (oAt.first >= dX0 && oAt.first <= dX1)
        dTop = std::min(dTop, oAt.second);
      if (n == 0) continue;
      // Where a segment crosses the box's edges.
      const auto &oLow = aoCurve[n - 1];
      for (double dEdge : {dX0, dX1}) {
        // On a straight segment the highest point within the range is an end point or an edge
        // crossing, so these two checks suffice. The strict comparisons also keep the divisor
        // above zero.
        if (oLow.first < dEdge && oAt.first > dEdge) {
          const double dT = (dEdge - oLow.first) / (oAt.first - oLow.first);
          dTop = std::min(dTop, oLow.second + dT * (oAt.second - oLow.second));
        }
      }
    }
  }
  return dTop;
}

bool LabelPlacer::bFree(const Box &oBox) const {
  constexpr double dGap = 3.0;  // between a label and anything else
  if (oBox.dX0 < oArea_.dX0 + dGap || oBox.dX1 > oArea_.dX1 - dGap ||
      oBox.dY0 < oArea_.dY0 + dGap || oBox.dY1 > oArea_.dY1 - dGap) {
    return false;
  }
  const Box oWide{oBox.dX0 - dGap, oBox.dY0 - dGap, oBox.dX1 + dGap,
                  oBox.dY1 + dGap};
  for (const Box &oTaken : aoTaken_) {
    if (oWide.bOverlaps(oTaken)) return false;
  }
  return oWide.dY1 < dCeiling(oWide.dX0, oWide.dX1);
}

bool LabelPlacer::bPlace(const std::vector<LabelLine> &aoLines,
                         const std::vector<Spot> &aoSpots,
                         const std::vector<double> &adY, Spot *pSpot,
                         double *pdY) {
  // Baselines form the outer loop: every spot at the first height is tried before the second
  // height.
  for (double dY : adY) {
    for (const Spot &oSpot : aoSpots) {
      const Box oBox = BlockBox(aoLines, oSpot.dX, dY, oSpot.pchAnchor);
      if (bFree(oBox)) {
        *pSpot = oSpot;
        *pdY = dY;
        // Stored without the gap, since bFree widens each candidate; two labels stay 3 pixels
        // apart, not 6.
        aoTaken_.push_back(oBox);
        return true;
      }
    }
  }
  return false;
}
