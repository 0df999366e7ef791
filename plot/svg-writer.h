// The pieces every picture is written from: numbers at fixed precision,
// text made safe for XML whatever its bytes, the document's head, text and
// line elements, linear scales and round tick values.
#ifndef KELVARON_PLOT_SVG_WRITER_H_
#define KELVARON_PLOT_SVG_WRITER_H_

#include <kelvaron/pictures.h>  // svg::sEscape

#include <string>
#include <vector>

namespace svg {

// dValue printed by a printf format holding one conversion of a double.
std::string sNum(const char *pchFormat, double dValue);

// Appends what printf(pchFormat, ...) prints: an element in one call,
// where a sum of strings makes a temporary of every piece (and the page's
// WebAssembly a landing pad for each).
void Appendf(std::string *ps, const char *pchFormat, ...)
    __attribute__((format(printf, 2, 3)));

// Coordinates with two decimals: plenty for a screen, short in the file.
std::string sXY(double dX, double dY);

// sEscape, the text of every picture made safe for XML, is declared with
// the pictures (<kelvaron/pictures.h>): the hull tool draws with it too.

// The XML declaration, the svg element of that size and the shared styles,
// with a white background.
std::string sHeader(int nWidth, int nHeight);

// A text element whose content is escaped; sExtra holds further
// attributes, each with its leading space.
std::string sText(double dX, double dY, const std::string &sContent,
                  const char *pchAnchor = "middle",
                  const std::string &sExtra = "");

// A line of the given class.
std::string sLine(double dX0, double dY0, double dX1, double dY1,
                  const char *pchClass);

// A value that is not finite drawn as 0.
double dFiniteOr0(double dValue);

// Colour of a fraction 0..1 along a perceptually even map, dark to light.
std::string sColour(double dFraction);

// White text with a dark edge, readable on any colour of the pictures.
extern const char *const pchHaloStyle;

// A linear map from values to pixels.
struct Scale {
  double dFrom0, dFrom1, dTo0, dTo1;
  double operator()(double dValue) const {
    if (dFrom1 == dFrom0) return (dTo0 + dTo1) / 2.0;
    return dTo0 + (dValue - dFrom0) * (dTo1 - dTo0) / (dFrom1 - dFrom0);
  }
};

// A tick's label with as many decimals as its step needs.
std::string sTick(double dValue, double dStep);

}  // namespace svg

// Round tick values covering dLow..dHigh, about nWanted of them, at steps of
// 1, 2 or 5 times a power of ten.
std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted);

#endif  // KELVARON_PLOT_SVG_WRITER_H_
