// Labels where nothing else is drawn: each text's box estimated from its
// font size and its characters, kept off the other labels, the boxes taken
// (the legend, a marker line) and every curve.
#ifndef KELVARON_PLOT_LABEL_PLACE_H_
#define KELVARON_PLOT_LABEL_PLACE_H_

#include <string>
#include <utility>
#include <vector>

// A rectangle on the picture, y downwards.
struct Box {
  double dX0 = 0, dY0 = 0, dX1 = 0, dY1 = 0;
  bool bOverlaps(const Box &oOther) const {
    return dX0 < oOther.dX1 && oOther.dX0 < dX1 && dY0 < oOther.dY1 &&
           oOther.dY0 < dY1;
  }
};

// Glyphs of the pictures' sans-serif face, in ems: no wider on average
// than dGlyphWidth (bold dBoldGlyphWidth), reaching dAscent above the
// baseline and dDescent below it.
inline constexpr double dGlyphWidth = 0.56, dBoldGlyphWidth = 0.62;
inline constexpr double dAscent = 0.8, dDescent = 0.25;
inline constexpr double dFontSize = 13.0;  // the pictures' text

// The box of a line of text at (dX, dY), its baseline, anchored "start",
// "middle" or "end"; its characters counted as UTF-8 characters.
Box TextBox(double dX, double dY, const std::string &sText,
            const char *pchAnchor, bool bBold = false,
            double dSize = dFontSize);

// Lines of text placed as one block, each below the last, anchored alike.
struct LabelLine {
  std::string sText;
  std::string sStyle;  // the text element's further attributes
  bool bBold = false;
};

class LabelPlacer {
 public:
  // Labels stay inside oArea.
  explicit LabelPlacer(const Box &oArea) : oArea_(oArea) {}
  void Take(const Box &oBox) { aoTaken_.push_back(oBox); }
  // A curve, left to right in x: no label's box may reach below it (a
  // label stands on the white above the curves).
  void Under(std::vector<std::pair<double, double>> aoPoints) {
    aoCurves_.push_back(std::move(aoPoints));
  }
  // The first free place for the block of aoLines among aoSpots (each an
  // x and its anchor: start, the block's left edge; end, its right edge),
  // trying every spot at each first baseline of adY in turn; it is then
  // taken. False when none is free, and nothing is taken.
  struct Spot {
    double dX;
    const char *pchAnchor;
  };
  bool bPlace(const std::vector<LabelLine> &aoLines,
              const std::vector<Spot> &aoSpots, const std::vector<double> &adY,
              Spot *pSpot, double *pdY);
  // The block's box at a place.
  static Box BlockBox(const std::vector<LabelLine> &aoLines, double dX,
                      double dY, const char *pchAnchor);
  // The text elements of a placed block.
  static std::string sBlock(const std::vector<LabelLine> &aoLines, double dX,
                            double dY, const char *pchAnchor);
  static constexpr double dLineStep = 16.0;

 private:
  bool bFree(const Box &oBox) const;
  // The highest (least y) any curve reaches over dX0..dX1.
  double dCeiling(double dX0, double dX1) const;
  Box oArea_;
  std::vector<Box> aoTaken_;
  std::vector<std::vector<std::pair<double, double>>> aoCurves_;
};

#endif  // KELVARON_PLOT_LABEL_PLACE_H_
