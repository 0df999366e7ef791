// Pictures of a run's results as self-contained SVG documents, from the
// result files or from the model's values through the files' own text.
#include "svg-plot.h"

#include <kelvaron/drag-table.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// The format must take exactly one double. The result is cut at 63 characters instead of running
// past the buffer, and a NaN or an infinity comes out as a word, which is why values used as
// coordinates pass through dFiniteOr0 first.
std::string sNum(const char *pchFormat, double dValue) {
  char szText[64];
  std::snprintf(szText, sizeof szText, pchFormat, dValue);
  return szText;
}

// Coordinates with two decimals: plenty for a screen, short in the file.
std::string sXY(double dX, double dY) {
  return sNum("%.2f", dX) + "," + sNum("%.2f", dY);
}

// Replaces the five characters that XML reserves, so the result fits both element text and a
// quoted attribute: "a<b" becomes "a&lt;b". The cast to unsigned char lets bytes from 0x80 up
// pass, which keeps UTF-8 text whole. Line breaks are dropped along with the other control
// characters, and only the tab stays.
std::string sEscape(const std::string &sText) {
  std::string sOut;
  for (char ch : sText) {
    switch (ch) {
      case '&':
        sOut += "&amp;";
        break;
      case '<':
        sOut += "&lt;";
        break;
      case '>':
        sOut += "&gt;";
        break;
      case '"':
        sOut += "&quot;";
        break;
      case '\'':
        sOut += "&apos;";
        break;
      default:
        // Control characters are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') sOut += ch;
    }
  }
  return sOut;
}

// Tick labels without trailing noise: 0.0000001 steps never occur here.
std::string sTick(double dValue, double dStep) {
  // A tick computed as first + n * step can miss zero by a rounding error or be a negative zero,
  // and would then be printed as "-0". Anything below a billionth of a step becomes plain 0.
  if (std::fabs(dValue) < dStep * 1e-9) dValue = 0.0;
  // Multiplies the step by ten until it is whole and counts the rounds: 0.05 goes to 0.5 and then
  // 5, so two decimals, and the tick 0.1 reads "0.10" beside "0.05". The tolerance is needed
  // because such products are not exact, and six rounds are the limit.
  int nDecimals = 0;
  for (double dS = dStep; nDecimals < 6 && std::fabs(dS - std::round(dS)) >
                                               1e-9 * std::max(1.0, dS);
       dS *= 10.0) {
    ++nDecimals;
  }
  // The doubled percent sign stands for a literal one, so two decimals build the format "%.2f" for
  // sNum.
  char szFormat[16];
  std::snprintf(szFormat, sizeof szFormat, "%%.%df", nDecimals);
  return sNum(szFormat, dValue);
}

// A linear map from values to pixels.
struct Scale {
  double dFrom0, dFrom1, dTo0, dTo1;
  // Values outside dFrom0..dFrom1 are extrapolated, not clamped, and dTo0 may be larger than dTo1,
  // which turns the axis over. With 0..10 mapped to 90..860, the value 5 gives 90 + 5 * 770 / 10 =
  // 475.
  double operator()(double dValue) const {
    // An empty value range would divide by zero, so every value lands in the middle of the pixel
    // range.
    if (dFrom1 == dFrom0) return (dTo0 + dTo1) / 2.0;
    return dTo0 + (dValue - dFrom0) * (dTo1 - dTo0) / (dFrom1 - dFrom0);
  }
};

// A rule in this sheet wins over a plain fill attribute on a text element. Text that needs another
// colour therefore carries a style attribute, as pchHaloStyle and the band's labels do.
const char *const pchStyle =
    "<style>text{font-family:DejaVu Sans,Arial,sans-serif;font-size:13px;"
    "fill:#222}.axis{stroke:#222;stroke-width:1}.grid{stroke:#ddd;"
    "stroke-width:1}.title{font-size:17px;font-weight:bold}</style>\n";

// Opens the svg element and leaves it open, so the caller has to append the closing tag. The
// viewBox equals the pixel size, which makes one unit one pixel, and the white rect comes first
// because later elements paint over earlier ones.
std::string sHeader(int nWidth, int nHeight) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(nWidth) + "\" height=\"" + std::to_string(nHeight) +
         "\" viewBox=\"0 0 " + std::to_string(nWidth) + " " +
         std::to_string(nHeight) + "\">\n" + pchStyle +
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

// Only sContent is escaped. pchAnchor and sExtra go into the tag as they are, so sExtra must be
// finished attribute text with a leading space. dY is the baseline of the text, not its middle,
// hence the few pixels callers add to centre a label on a tick.
std::string sText(double dX, double dY, const std::string &sContent,
                  const char *pchAnchor = "middle",
                  const std::string &sExtra = "") {
  return "<text x=\"" + sNum("%.2f", dX) + "\" y=\"" + sNum("%.2f", dY) +
         "\" text-anchor=\"" + pchAnchor + "\"" + sExtra + ">" +
         sEscape(sContent) + "</text>\n";
}

// The line has no stroke of its own. It shows only because pchClass names a class that pchStyle
// gives a stroke, "axis" or "grid".
std::string sLine(double dX0, double dY0, double dX1, double dY1,
                  const char *pchClass) {
  return "<line x1=\"" + sNum("%.2f", dX0) + "\" y1=\"" + sNum("%.2f", dY0) +
         "\" x2=\"" + sNum("%.2f", dX1) + "\" y2=\"" + sNum("%.2f", dY1) +
         "\" class=\"" + pchClass + "\"/>\n";
}

// One NaN or infinity in a points list would be written as a word and spoil the whole shape, so
// such a value is drawn at 0 instead.
double dFiniteOr0(double dValue) { return std::isfinite(dValue) ? dValue : 0; }

// Colour of a fraction 0..1 along a perceptually even map, dark to light.
std::string sColour(double dFraction) {
  static const int aanAnchor[][3] = {{68, 1, 84},
                                     {59, 82, 139},
                                     {33, 145, 140},
                                     {94, 201, 98},
                                     {253, 231, 37}};
  // With the constant as its first argument, std::max returns 0.0 for a NaN, so even that ends up
  // as a valid fraction.
  dFraction = std::min(1.0, std::max(0.0, dFraction));
  // Five anchors make four segments. The cap at 3 lets the fraction 1.0 use the last segment with
  // dT = 1 instead of reading past the table. A fraction of 0.5 gives dPos 2, nLow 2 and dT 0,
  // which is the third anchor, #21918c.
  double dPos = dFraction * 4.0;
  int nLow = std::min(3, static_cast<int>(dPos));
  double dT = dPos - nLow;
  // Room for '#', six hex digits and the closing null. Each channel lies between two anchor values
  // and so stays within 0..255, two digits at most.
  char szColour[8];
  int anRgb[3];
  for (int n = 0; n < 3; ++n) {
    anRgb[n] = static_cast<int>(
        std::lround(aanAnchor[nLow][n] +
                    dT * (aanAnchor[nLow + 1][n] - aanAnchor[nLow][n])));
  }
  std::snprintf(szColour, sizeof szColour, "#%02x%02x%02x", anRgb[0], anRgb[1],
                anRgb[2]);
  return szColour;
}

// Boat speed in knots at a Froude number, along the table's rows (speed is
// proportional to the Froude number; between rows and beyond the ends the
// nearest two rows give the line).
double dKnotsAt(const std::vector<kelvaron::ResistanceRow> &aoRows,
                double dFroude) {
  // One row still fixes a line through the origin: 3 knots at Fn 0.2 give 6 knots at Fn 0.4. No
  // rows, or a single row at Froude number 0, give 0.
  if (aoRows.size() < 2) {
    return aoRows.empty() || aoRows[0].dFroude == 0.0
               ? 0.0
               : aoRows[0].dSpeedKnots * dFroude / aoRows[0].dFroude;
  }
  // Expects rows in rising order of Froude number. The search starts at 1 and stops at the last
  // row, so n - 1 and n are both valid: with rows at 0.10, 0.15 and 0.20, the number 0.17 stops at
  // n = 2 and uses the last two. Numbers below the first row use the first two.
  std::size_t n = 1;
  while (n + 1 < aoRows.size() && aoRows[n].dFroude < dFroude) ++n;
  const kelvaron::ResistanceRow &oLow = aoRows[n - 1], &oHigh = aoRows[n];
  // Two rows at the same Froude number have no slope and would divide by zero.
  if (oHigh.dFroude == oLow.dFroude) return oLow.dSpeedKnots;
  return oLow.dSpeedKnots + (dFroude - oLow.dFroude) *
                                (oHigh.dSpeedKnots - oLow.dSpeedKnots) /
                                (oHigh.dFroude - oLow.dFroude);
}

// The measured error's band, and its text where it stands on white.
const char *const pchBandColour = "#00a0c8";
const char *const pchBandInk = "#00627a";

// White text with a dark edge, readable on any colour of the pictures.
const char *const pchHaloStyle =
    " style=\"fill:white;font-weight:bold;paint-order:stroke;"
    "stroke:#222;stroke-width:3px\"";

}  // namespace

// Picks a step of 1, 2 or 5 times a power of ten and returns its multiples from at or below dLow
// to at or above dHigh. For 0..37 with 8 wanted, the raw step 4.625 becomes 5 and the ticks run
// from 0 to 40, nine in all, so nWanted is a guide and not a limit.
std::vector<double> NiceTicks(double dLow, double dHigh, int nWanted) {
  // Written as a negation so that a NaN on either side also ends here. Callers read the step as
  // the second tick minus the first, so the fallback has two ticks: a table whose highest value is
  // 0 gets an axis from 0 to 1.
  if (!(dHigh > dLow) || !std::isfinite(dLow) || !std::isfinite(dHigh)) {
    double dBase = std::isfinite(dLow) ? dLow : 0.0;
    return {dBase, dBase + 1.0};
  }
  double dRaw = (dHigh - dLow) / std::max(1, nWanted);
  // The largest power of ten not above the raw step. For 0.037 that is 0.01, and the loop below
  // takes the factor 5, a step of 0.05.
  double dPower = std::pow(10.0, std::floor(std::log10(dRaw)));
  // Used only if rounding in the logarithm makes every factor in the loop fall short.
  double dStep = dPower * 10.0;
  for (double dFactor : {1.0, 2.0, 5.0, 10.0}) {
    if (dPower * dFactor >= dRaw) {
      dStep = dPower * dFactor;
      break;
    }
  }
  std::vector<double> adTicks;
  // The small shift keeps a limit that already is a multiple of the step from gaining an extra
  // tick: 0.3 / 0.1 comes out just below 3, and a bare floor would start the axis at 0.2. The
  // ceiling below is shifted the other way for the same reason.
  double dFirst = std::floor(dLow / dStep + 1e-9) * dStep;
  double dLast = std::ceil(dHigh / dStep - 1e-9) * dStep;
  // Each tick is computed from its index, so rounding errors do not add up along the axis. The
  // count of 100 bounds the loop whatever the range.
  for (int n = 0; dFirst + n * dStep <= dLast + dStep * 1e-9 && n < 100; ++n) {
    adTicks.push_back(dFirst + n * dStep);
  }
  return adTicks;
}

// Draws without a design line, since default marks stand for a design that is not known.
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle) {
  return sDragSvg(aoRows, sTitle, DesignMarks{});
}

// Draws without the measured error's band. The legend then says that there is none.
std::string sDragSvg(const std::vector<kelvaron::ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks) {
  return sDragSvg(aoRows, sTitle, oMarks, MeasuredBand{});
}

namespace {

using kelvaron::ResistanceRow;

// The resistances whose sum is the total, in the table's order: the drag
// picture stacks them from the bottom, hull friction first.
constexpr std::size_t nComponentsOf() {
  // Evaluated by the compiler, because the count is the size of the arrays that aStackOf returns.
  std::size_t nCount = 0;
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    if (oColumn.bComponent) ++nCount;
  }
  return nCount;
}
constexpr std::size_t nComponents = nComponentsOf();
// Indexed like Component(): the first colour belongs to the first component column of the table,
// the one at the bottom of the stack.
const char *const apchComponentColour[] = {"#4e79a7", "#59a14f", "#9c755f",
                                           "#f28e2b", "#e15759", "#b07aa1"};
// A component added to the drag table stops the build here until it has a colour. The legend's
// fixed sizes in DragLegend then need the same care.
static_assert(nComponents == sizeof apchComponentColour / sizeof(char *),
              "a colour for each component");

// nPart counts down only at component columns, because the decrement is skipped when bComponent is
// false. With the flags yes, no, yes, Component(1) passes the first, ignores the second and
// returns the third.
const kelvaron::DragColumn &Component(std::size_t nPart) {
  for (const kelvaron::DragColumn &oColumn : kelvaron::aoDragColumns) {
    if (oColumn.bComponent && nPart-- == 0) return oColumn;
  }
  return kelvaron::aoDragColumns[0];  // not reached: nPart < nComponents
}

// The sums of the components from the bottom up, 0 first.
std::array<double, nComponents + 1> aStackOf(const ResistanceRow &oRow) {
  // The braces set all sums to zero, which provides the baseline in adSum[0]. Part n then fills
  // the space from adSum[n] to adSum[n + 1]: parts of 10 and 5 give 0, 10, 15. A part that is not
  // finite has no thickness.
  std::array<double, nComponents + 1> adSum{};
  for (std::size_t n = 0; n < nComponents; ++n) {
    adSum[n + 1] = adSum[n] + dFiniteOr0(oRow.*Component(n).pdValue);
  }
  return adSum;
}

// The place of a row on the speed axis. The curves, the band and the Froude ticks all use it, so
// they stay aligned even for a row whose speed is not finite.
double dKnotsOf(const ResistanceRow &oRow) {
  return dFiniteOr0(oRow.dSpeedKnots);
}
// From watts to the kilowatts of the right-hand axis: 12500 becomes 12.5.
double dKwOf(const ResistanceRow &oRow) {
  return dFiniteOr0(oRow.dEffectivePower / 1000.0);
}

// The drag picture's plot area and its axes: speed in knots across,
// resistance in newtons up on the left, effective power in kW on the right.
constexpr int nDragWidth = 960, nDragHeight = 600;
struct DragFrame {
  // The plot's edges in pixels, 90..860 across and 90..530 down. The margins around them hold the
  // tick labels, the axis titles and the Froude numbers.
  double dLeft = 90, dRight = nDragWidth - 100, dTop = 90,
         dBottom = nDragHeight - 70;
  std::vector<double> adKnotTicks, adNTicks, adKwTicks;
  Scale oX{}, oY{}, oYKw{};
};

// The rows the tank has runs at, with the RMS in newtons there.
struct BandRows {
  // Indices into the same rows that DragFrameOf was given. adNewtons runs parallel to it, so entry
  // n of both belongs to one row.
  std::vector<std::size_t> anRow;
  std::vector<double> adNewtons;
};

// The axes hold the stacked components, the total, the power and the band
// whole; *pBand is set to the band's rows.
DragFrame DragFrameOf(const std::vector<ResistanceRow> &aoRows,
                      const MeasuredBand &oBand, BandRows *pBand) {
  // Starting from 0 keeps zero on the axes even if all values lie well above it. dLowN goes below
  // it only for negative values.
  double dMaxKnots = 0.0, dLowN = 0.0, dHighN = 0.0, dMaxKw = 0.0;
  for (const ResistanceRow &oRow : aoRows) {
    const std::array<double, nComponents + 1> adSum = aStackOf(oRow);
    // The partial sums are checked as well as the total, because a negative component can make the
    // stack higher than its end: parts of 100 and -30 reach 100 before they come down to 70.
    for (std::size_t n = 1; n <= nComponents; ++n) {
      dLowN = std::min(dLowN, adSum[n]);
      dHighN = std::max(dHighN, adSum[n]);
    }
    dMaxKnots = std::max(dMaxKnots, dKnotsOf(oRow));
    dLowN = std::min(dLowN, dFiniteOr0(oRow.dTotal));
    dHighN = std::max(dHighN, dFiniteOr0(oRow.dTotal));
    dMaxKw = std::max(dMaxKw, dKwOf(oRow));
  }
  *pBand = BandRows{};
  // A band that is not known leaves pBand empty, and DragBand and DragBandEnd then draw nothing.
  if (oBand.bKnown) {
    for (std::size_t n = 0; n < aoRows.size(); ++n) {
      const kelvaron::ResiduaryError oError =
          kelvaron::MeasuredResiduaryError(oBand.oMetric, aoRows[n].dFroude);
      // Rows without a measured error are left out, not set to zero, so the band covers just the
      // speeds that have one.
      if (!oError.bMeasured || !std::isfinite(oError.dRmsNewtons)) continue;
      pBand->anRow.push_back(n);
      pBand->adNewtons.push_back(oError.dRmsNewtons);
      const double dTotal = dFiniteOr0(aoRows[n].dTotal);
      // The axis is widened by the error itself, so that neither edge of the band leaves the plot.
      dLowN = std::min(dLowN, dTotal - oError.dRmsNewtons);
      dHighN = std::max(dHighN, dTotal + oError.dRmsNewtons);
    }
  }
  DragFrame oFrame;
  oFrame.adKnotTicks = NiceTicks(0.0, dMaxKnots, 8);
  oFrame.adNTicks = NiceTicks(dLowN, dHighN, 8);
  oFrame.adKwTicks = NiceTicks(0.0, dMaxKw, 8);
  // The scales run from the first tick to the last and not to the largest value. The outermost
  // ticks therefore lie on the frame, and everything measured above fits inside it.
  oFrame.oX = Scale{oFrame.adKnotTicks.front(), oFrame.adKnotTicks.back(),
                    oFrame.dLeft, oFrame.dRight};
  // From the bottom to the top, because y grows downwards in SVG. Newtons and kilowatts share
  // these pixels but each has its own ticks, and only the newton ticks get grid lines across the
  // plot.
  oFrame.oY = Scale{oFrame.adNTicks.front(), oFrame.adNTicks.back(),
                    oFrame.dBottom, oFrame.dTop};
  oFrame.oYKw = Scale{oFrame.adKwTicks.front(), oFrame.adKwTicks.back(),
                      oFrame.dBottom, oFrame.dTop};
  return oFrame;
}

// Grid, axes and their titles, and the Froude numbers of the rows along the
// top.
void DragAxes(std::ostringstream *pSvg, const DragFrame &oF,
              const std::vector<ResistanceRow> &aoRows) {
  std::ostringstream &oSvg = *pSvg;
  const std::vector<double> &adN = oF.adNTicks, &adKnot = oF.adKnotTicks,
                            &adKw = oF.adKwTicks;
  for (double dTick : adN) {
    oSvg << sLine(oF.dLeft, oF.oY(dTick), oF.dRight, oF.oY(dTick), "grid");
    // Reading the step from the first two ticks relies on NiceTicks giving at least two. The 4
    // pixels lower the baseline so that the label is centred on its line.
    oSvg << sText(oF.dLeft - 8, oF.oY(dTick) + 4, sTick(dTick, adN[1] - adN[0]),
                  "end");
  }
  for (double dTick : adKnot) {
    oSvg << sLine(oF.oX(dTick), oF.dBottom, oF.oX(dTick), oF.dBottom + 5,
                  "axis");
    oSvg << sText(oF.oX(dTick), oF.dBottom + 20,
                  sTick(dTick, adKnot[1] - adKnot[0]));
  }
  for (double dTick : adKw) {
    oSvg << sLine(oF.dRight, oF.oYKw(dTick), oF.dRight + 5, oF.oYKw(dTick),
                  "axis");
    oSvg << sText(oF.dRight + 8, oF.oYKw(dTick) + 4,
                  sTick(dTick, adKw[1] - adKw[0]), "start");
  }
  oSvg << sLine(oF.dLeft, oF.dBottom, oF.dRight, oF.dBottom, "axis")
       << sLine(oF.dLeft, oF.dTop, oF.dRight, oF.dTop, "axis")
       << sLine(oF.dLeft, oF.dTop, oF.dLeft, oF.dBottom, "axis")
       << sLine(oF.dRight, oF.dTop, oF.dRight, oF.dBottom, "axis");
  const double dMiddleY = (oF.dTop + oF.dBottom) / 2;
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dBottom + 45,
                "Boat speed (knots)");
  // The rotation turns about the text's own anchor point, so the title stays in the margin.
  // Changing the 22 or the height in one place only would swing it away.
  oSvg << sText(22, dMiddleY, "Resistance (N)", "middle",
                " transform=\"rotate(-90 22 " + sNum("%.2f", dMiddleY) + ")\"");
  double dKwX = nDragWidth - 22;
  oSvg << sText(dKwX, dMiddleY, "Effective power (kW)", "middle",
                " transform=\"rotate(90 " + sNum("%.2f", dKwX) + " " +
                    sNum("%.2f", dMiddleY) + ")\"");
  // The Froude numbers of the table along the top, labelled every fifth.
  for (std::size_t n = 0; n < aoRows.size(); ++n) {
    // The Froude ticks are placed by each row's speed on the knots scale, so they stand exactly
    // over that row's points on the curves.
    double dX = oF.oX(dKnotsOf(aoRows[n]));
    bool bLabel = n % 5 == 0;
    oSvg << sLine(dX, oF.dTop, dX, oF.dTop - (bLabel ? 6 : 3), "axis");
    if (bLabel) {
      oSvg << sText(dX, oF.dTop - 10, sNum("%.3f", aoRows[n].dFroude));
    }
  }
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dTop - 30, "Froude number");
}

// The stacked components, hull friction at the bottom, then the total and
// the effective power.
void DragCurves(std::ostringstream *pSvg, const DragFrame &oF,
                const std::vector<ResistanceRow> &aoRows) {
  // Computed once for all rows, since each component needs both its lower and its upper edge.
  std::vector<std::array<double, nComponents + 1>> aadStack;
  for (const ResistanceRow &oRow : aoRows) aadStack.push_back(aStackOf(oRow));
  for (std::size_t nPart = 0; nPart < nComponents; ++nPart) {
    std::string sPoints;
    // The outline runs forward along the component's upper edge and then back along its lower one,
    // which closes the shape without crossing itself. Three rows are visited as 0, 1, 2, 2, 1, 0.
    for (std::size_t n = 0; n < aoRows.size(); ++n) {
      sPoints +=
          sXY(oF.oX(dKnotsOf(aoRows[n])), oF.oY(aadStack[n][nPart + 1])) + " ";
    }
    // Tests before it decrements, so the unsigned index counts down to 0 without wrapping round,
    // and an empty table skips the loop.
    for (std::size_t n = aoRows.size(); n-- > 0;) {
      sPoints +=
          sXY(oF.oX(dKnotsOf(aoRows[n])), oF.oY(aadStack[n][nPart])) + " ";
    }
    *pSvg << "<polygon class=\"component\" fill=\""
          << apchComponentColour[nPart] << "\" fill-opacity=\"0.85\" points=\""
          << sPoints << "\"/>\n";
  }
  // Both curves share their x positions, but the total is placed on the newton scale and the power
  // on the kilowatt scale. Where the two cross has no meaning of its own.
  std::string sTotal, sPower;
  for (const ResistanceRow &oRow : aoRows) {
    double dX = oF.oX(dKnotsOf(oRow));
    sTotal += sXY(dX, oF.oY(dFiniteOr0(oRow.dTotal))) + " ";
    sPower += sXY(dX, oF.oYKw(dKwOf(oRow))) + " ";
  }
  *pSvg << "<polyline id=\"total\" fill=\"none\" stroke=\"#000\" "
           "stroke-width=\"2.5\" points=\""
        << sTotal << "\"/>\n";
  *pSvg << "<polyline id=\"power\" fill=\"none\" stroke=\"#555\" "
           "stroke-width=\"2\" stroke-dasharray=\"7 4\" points=\""
        << sPower << "\"/>\n";
}

// The measured error over the total's line: a few newtons on an axis of
// thousands is narrower than the line, and its edge shows it there.
void DragBand(std::ostringstream *pSvg, const DragFrame &oF,
              const std::vector<ResistanceRow> &aoRows, const BandRows &oBand) {
  // Without measured rows there is nothing to outline, and front() and back() below need at least
  // one entry.
  if (oBand.anRow.empty()) return;
  const std::vector<double> &adBandN = oBand.adNewtons;
  std::string sPoints;
  // The upper edge, total plus RMS, from slow to fast. The second loop comes back along total
  // minus RMS, so that the polygon closes round the total's line.
  for (std::size_t n = 0; n < oBand.anRow.size(); ++n) {
    const ResistanceRow &oRow = aoRows[oBand.anRow[n]];
    sPoints += sXY(oF.oX(dKnotsOf(oRow)),
                   oF.oY(dFiniteOr0(oRow.dTotal) + adBandN[n])) +
               " ";
  }
  for (std::size_t n = oBand.anRow.size(); n-- > 0;) {
    const ResistanceRow &oRow = aoRows[oBand.anRow[n]];
    sPoints += sXY(oF.oX(dKnotsOf(oRow)),
                   oF.oY(dFiniteOr0(oRow.dTotal) - adBandN[n])) +
               " ";
  }
  // The first and last measured rows, for the tooltip's range. data-froude carries the last one,
  // where the band ends.
  const ResistanceRow &oFirst = aoRows[oBand.anRow.front()];
  const ResistanceRow &oLast = aoRows[oBand.anRow.back()];
  *pSvg << "<polygon id=\"measured-band\" class=\"measured-band\" "
           "data-froude=\""
        << sNum("%.3f", oLast.dFroude) << "\" fill=\"" << pchBandColour
        << "\" fill-opacity=\"0.45\" stroke=\"" << pchBandColour
        << "\" stroke-width=\"1\" stroke-linejoin=\"round\" points=\""
        << sPoints << "\"><title>"
        << sEscape("measured RMS of the residuary regression: \u00b1" +
                   sNum("%.1f", adBandN.front()) + " N at Fn " +
                   sNum("%.3f", oFirst.dFroude) + " to \u00b1" +
                   sNum("%.1f", adBandN.back()) + " N at Fn " +
                   sNum("%.3f", oLast.dFroude))
        << "</title></polygon>\n";
}

// Beyond the validated range the regression extrapolates: shaded over the
// curves, so that it shows on them as on the white above.
void DragBeyond(std::ostringstream *pSvg, const DragFrame &oF,
                const std::vector<ResistanceRow> &aoRows) {
  // The last row stands for the highest Froude number, so rows must be in rising order. The
  // negated test also leaves on a NaN.
  if (aoRows.empty() || !(aoRows.back().dFroude > dValidatedFroude)) return;
  const double dTop = oF.dTop, dBottom = oF.dBottom, dRight = oF.dRight;
  // The limit may fall between two rows, so its speed is interpolated. Clamping it to the plot
  // keeps the width dRight - dX0 from becoming negative, which SVG does not allow for a rect.
  double dX0 = std::max(
      oF.dLeft,
      std::min(dRight, oF.oX(dFiniteOr0(dKnotsAt(aoRows, dValidatedFroude)))));
  std::ostringstream &oSvg = *pSvg;
  oSvg << "<rect id=\"beyond-range\" data-froude=\""
       << sNum("%.3f", dValidatedFroude) << "\" x=\"" << sNum("%.2f", dX0)
       << "\" y=\"" << sNum("%.2f", dTop) << "\" width=\""
       << sNum("%.2f", dRight - dX0) << "\" height=\""
       << sNum("%.2f", dBottom - dTop)
       << "\" fill=\"#5a6470\" fill-opacity=\"0.16\"/>\n";
  oSvg << sLine(dX0, dTop, dX0, dBottom, "axis");
  // The tank's runs stop here too: along the top, where the curves are
  // seldom, a strip in the band's colour says there is no band beyond.
  oSvg << "<g id=\"no-measured-data\" class=\"no-measured-data\" "
          "data-froude=\""
       << sNum("%.3f", dValidatedFroude) << "\"><title>"
       << "the towing-tank runs stop at Fn " << sNum("%.3f", dValidatedFroude)
       << ": no measured RMS beyond</title><rect x=\"" << sNum("%.2f", dX0)
       << "\" y=\"" << sNum("%.2f", dTop + 6) << "\" width=\""
       << sNum("%.2f", dRight - dX0) << "\" height=\"22.00\" fill=\""
       << pchBandColour << "\" fill-opacity=\"0.15\" stroke=\"" << pchBandColour
       << "\" stroke-dasharray=\"4 3\"/>"
       << sText(dX0 + 10, dTop + 22, "no measured data", "start",
                std::string(" style=\"fill:") + pchBandInk +
                    ";font-style:italic\"")
       << "</g>\n";
  // The strip above covers 6 to 28 pixels below the top edge, so this line at 46 stands clear
  // under it.
  oSvg << sText(dRight - 10, dTop + 46,
                "Fn above " + sNum("%.2f", dValidatedFroude) +
                    ": beyond the validated range",
                "end", " style=\"fill:#333;font-style:italic\"");
}

// The band's size at its end, the tank's fastest runs, where it is widest.
void DragBandEnd(std::ostringstream *pSvg, const DragFrame &oF,
                 const std::vector<ResistanceRow> &aoRows,
                 const BandRows &oBand) {
  if (oBand.anRow.empty()) return;
  const ResistanceRow &oLast = aoRows[oBand.anRow.back()];
  // Both lines of text end 8 pixels to the left of the band's last point and stand above its upper
  // edge, the size nearest to it.
  const double dX = oF.oX(dKnotsOf(oLast));
  const double dY = oF.oY(dFiniteOr0(oLast.dTotal) + oBand.adNewtons.back());
  const std::string sStyle = std::string(" style=\"fill:") + pchBandInk + "\"";
  *pSvg << sText(dX - 8, dY - 24, "measured RMS", "end", sStyle)
        << sText(dX - 8, dY - 8,
                 "\u00b1" + sNum("%.1f", oBand.adNewtons.back()) + " N", "end",
                 sStyle);
}

// The design's Froude number, the one the optimizer works at.
void DragDesign(std::ostringstream *pSvg, const DragFrame &oF,
                const DesignMarks &oMarks) {
  // Marks are unknown when the formulas refuse the hull. The picture then has neither line nor
  // label.
  if (!oMarks.bKnown) return;
  double dX = oF.oX(oMarks.dKnots);
  *pSvg << "<g id=\"design-froude\" data-froude=\""
        << sNum("%.3f", oMarks.dFroude) << "\" data-knots=\""
        << sNum("%.2f", oMarks.dKnots) << "\" data-total=\""
        << sNum("%.1f", oMarks.dTotal) << "\">"
        << "<line x1=\"" << sNum("%.2f", dX) << "\" y1=\""
        << sNum("%.2f", oF.dTop) << "\" x2=\"" << sNum("%.2f", dX) << "\" y2=\""
        << sNum("%.2f", oF.dBottom)
        << "\" stroke=\"#ff2d55\" stroke-width=\"2\" "
           "stroke-dasharray=\"5 3\"/>"
        << "<circle cx=\"" << sNum("%.2f", dX) << "\" cy=\""
        << sNum("%.2f", oF.oY(dFiniteOr0(oMarks.dTotal)))
        << "\" r=\"5\" fill=\"#ff2d55\" stroke=\"white\" "
           "stroke-width=\"1.5\"/></g>\n";
  // The label goes to the side with more room. The plot's middle is at 475 pixels: a design line
  // at 300 gets its text to the right, one at 700 gets it to the left.
  bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  *pSvg << sText(dX + (bLeftHalf ? 8 : -8), oF.dBottom - 12,
                 "design Fn " + sNum("%.3f", oMarks.dFroude) + ", " +
                     sNum("%.2f", oMarks.dKnots) +
                     " knots: " + sNum("%.1f", oMarks.dTotal) + " N",
                 bLeftHalf ? "start" : "end", pchHaloStyle);
}

// A line of the legend, as the curve it names is drawn.
std::string sLegendLine(double dX, double dY, const char *pchStroke) {
  // pchStroke is ready attribute text, copied as it is, and must match what DragCurves gives the
  // curve. The sample is 18 pixels long, as wide as the coloured boxes in the legend.
  return "<line x1=\"" + sNum("%.2f", dX) + "\" y1=\"" + sNum("%.2f", dY) +
         "\" x2=\"" + sNum("%.2f", dX + 18) + "\" y2=\"" + sNum("%.2f", dY) +
         "\" " + pchStroke + "/>\n";
}

// Legend in the upper left, where the curves are low.
void DragLegend(std::ostringstream *pSvg, const DragFrame &oF,
                bool bBandKnown) {
  std::ostringstream &oSvg = *pSvg;
  double dLegendX = oF.dLeft + 16, dLegendY = oF.dTop + 14;
  // The box is sized for six components and three more lines. With another component its height
  // and the offset of 126 below have to grow by 20 each.
  oSvg << "<rect x=\"" << sNum("%.2f", dLegendX - 8) << "\" y=\""
       << sNum("%.2f", dLegendY - 10)
       << "\" width=\"250\" height=\"198\" fill=\"white\" "
          "fill-opacity=\"0.9\" stroke=\"#999\"/>\n";
  // Goes from the last component to the first, so the legend reads from top to bottom as the stack
  // does. Part 5 stands at offset 0 and part 0 at offset 100.
  for (std::size_t nPart = nComponents; nPart-- > 0;) {
    double dY = dLegendY + 20.0 * static_cast<double>(nComponents - 1 - nPart);
    oSvg << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
         << sNum("%.2f", dY) << "\" width=\"18\" height=\"12\" fill=\""
         << apchComponentColour[nPart] << "\"/>\n";
    oSvg << sText(dLegendX + 26, dY + 11, Component(nPart).pchLabel, "start");
  }
  // Six rows of 20 pixels, plus 6 because a line sample is placed by its middle and a coloured box
  // by its top. The text offsets of 5 here and 11 above thus give the same baseline.
  double dY = dLegendY + 126;
  oSvg << sLegendLine(dLegendX, dY, "stroke=\"#000\" stroke-width=\"2.5\"");
  oSvg << sText(dLegendX + 26, dY + 5, "Total resistance (N)", "start");
  dY += 20;
  oSvg << sLegendLine(
      dLegendX, dY,
      "stroke=\"#555\" stroke-width=\"2\" stroke-dasharray=\"7 4\"");
  oSvg << sText(dLegendX + 26, dY + 5, "Effective power (kW, right)", "start");
  dY += 20;
  // If the band cannot be drawn the legend says why, so its absence is not taken for an error of
  // zero.
  if (bBandKnown) {
    oSvg << "<rect x=\"" << sNum("%.2f", dLegendX) << "\" y=\""
         << sNum("%.2f", dY - 6) << "\" width=\"18\" height=\"12\" fill=\""
         << pchBandColour << "\" fill-opacity=\"0.45\" stroke=\""
         << pchBandColour << "\"/>\n";
    oSvg << sText(dLegendX + 26, dY + 5, "Measured RMS of residuary (\u00b1N)",
                  "start");
  } else {
    oSvg << sText(dLegendX, dY + 5, "No measured band: displacement unknown",
                  "start", " style=\"font-style:italic\"");
  }
}

}  // namespace

std::string sDragSvg(const std::vector<ResistanceRow> &aoRows,
                     const std::string &sTitle, const DesignMarks &oMarks,
                     const MeasuredBand &oBand) {
  // Filled by DragFrameOf, which needs the band for the axis range anyway. DragBand and
  // DragBandEnd use the same rows, so the drawn band and the axis agree.
  BandRows oBandRows;
  const DragFrame oFrame = DragFrameOf(aoRows, oBand, &oBandRows);
  std::ostringstream oSvg;
  oSvg << sHeader(nDragWidth, nDragHeight);
  oSvg << sText(nDragWidth / 2.0, 28, sTitle, "middle", " class=\"title\"");
  // The order is the layering, as later elements cover earlier ones: the grid lies under the
  // curves, the band and the shading lie over them, and the design and the legend come last so
  // that nothing hides them.
  DragAxes(&oSvg, oFrame, aoRows);
  DragCurves(&oSvg, oFrame, aoRows);
  DragBand(&oSvg, oFrame, aoRows, oBandRows);
  DragBeyond(&oSvg, oFrame, aoRows);
  DragBandEnd(&oSvg, oFrame, aoRows, oBandRows);
  DragDesign(&oSvg, oFrame, oMarks);
  DragLegend(&oSvg, oFrame, oBand.bKnown);
  oSvg << "</svg>\n";
  return oSvg.str();
}

// Draws without the line about the saving and without the design's total. The design's cross still
// appears if oDesign is known.
std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle) {
  return sOptimumSvg(oGrid, oDesign, sTitle, DesignMarks{});
}

namespace {

// The map's plot area, its axes (LCB across, Cp up, cells centred on the
// grid points, half a step beyond the ends) and the totals' range.
constexpr int nMapWidth = 960, nMapHeight = 660;
struct MapFrame {
  double dLeft = 90, dRight = nMapWidth - 190, dTop = 80,
         dBottom = nMapHeight - 70;
  // Half the distance between neighbouring grid points. The axis limits and the cell edges both
  // use it, so the outer cells end exactly at the frame.
  double dLcbHalf = 0, dCpHalf = 0;
  double dLcbMin = 0, dLcbMax = 0, dCpMin = 0, dCpMax = 0;
  Scale oX{}, oY{};
  bool bAny = false;  // a finite total: dLow..dHigh is their range
  double dLow = 0.0, dHigh = 0.0;
  // The place of a total between the lowest and the highest, for sColour: in 200..300 a total of
  // 225 gives 0.25. If all totals are equal the middle colour is used, which avoids dividing by
  // zero.
  double dFraction(double dTotal) const {
    return dHigh > dLow ? (dTotal - dLow) / (dHigh - dLow) : 0.5;
  }
};

MapFrame MapFrameOf(const OptimumPrnGrid &oGrid) {
  MapFrame oF;
  for (const auto &adRow : oGrid.aadTotal) {
    for (double dTotal : adRow) {
      if (!std::isfinite(dTotal)) continue;
      // The first finite total sets both ends, so the initial zeros never count as a lowest value.
      // bAny must therefore change only after both lines.
      oF.dLow = oF.bAny ? std::min(oF.dLow, dTotal) : dTotal;
      oF.dHigh = oF.bAny ? std::max(oF.dHigh, dTotal) : dTotal;
      oF.bAny = true;
    }
  }
  // Takes the first two points as the spacing of the whole axis, so the points should be evenly
  // spaced, in either direction. Cp values of 0.56 and 0.58 give 0.01. A single point has no
  // spacing and gets a cell one unit wide.
  auto HalfStep = [](const std::vector<double> &adAxis) {
    return adAxis.size() > 1 ? std::fabs(adAxis[1] - adAxis[0]) / 2.0 : 0.5;
  };
  oF.dLcbHalf = HalfStep(oGrid.adLcb);
  oF.dCpHalf = HalfStep(oGrid.adCp);
  // Both axes must hold at least one value, because the results of min_element and max_element are
  // dereferenced. Searching for the ends lets an axis run up or down.
  oF.dLcbMin =
      *std::min_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) - oF.dLcbHalf;
  oF.dLcbMax =
      *std::max_element(oGrid.adLcb.begin(), oGrid.adLcb.end()) + oF.dLcbHalf;
  oF.dCpMin =
      *std::min_element(oGrid.adCp.begin(), oGrid.adCp.end()) - oF.dCpHalf;
  oF.dCpMax =
      *std::max_element(oGrid.adCp.begin(), oGrid.adCp.end()) + oF.dCpHalf;
  oF.oX = Scale{oF.dLcbMin, oF.dLcbMax, oF.dLeft, oF.dRight};
  // Bottom first, so that a higher Cp stands higher in the picture.
  oF.oY = Scale{oF.dCpMin, oF.dCpMax, oF.dBottom, oF.dTop};
  return oF;
}

// The grid holds at one speed: the second title line says which, with the
// design's total, the lowest and the saving.
void MapSaving(std::ostringstream *pSvg, const MapFrame &oF,
               const OptimumPrnGrid &oGrid, const DesignMarks &oMarks,
               const std::size_t *pnBest) {
  // pnBest points to two indices, Cp first and LCB second, or is null if the grid has no minimum.
  // The line then gives only the speed.
  std::string sLine = "at Froude number " + sNum("%.3f", oMarks.dFroude) +
                      ", " + sNum("%.2f", oMarks.dKnots) + " knots";
  if (pnBest != nullptr) {
    const double dBest = oGrid.aadTotal[pnBest[0]][pnBest[1]];
    sLine += ": design " + sNum("%.1f", oMarks.dTotal) + " N, lowest " +
             sNum("%.1f", dBest) + " N";
    // The saving is a share of the design's total, so that must be finite and not zero: a design
    // of 250 N with a lowest of 240 N saves 4.0 %.
    if (oMarks.dTotal != 0.0 && std::isfinite(oMarks.dTotal)) {
      sLine += ", saving " +
               sNum("%.1f", (oMarks.dTotal - dBest) / oMarks.dTotal * 100.0) +
               " %";
    }
  }
  *pSvg << "<text id=\"saving\" x=\""
        << sNum("%.2f", (oF.dLeft + oF.dRight) / 2)
        << "\" y=\"54.00\" text-anchor=\"middle\">" << sEscape(sLine)
        << "</text>\n";
}

// One rect of class "cell" per grid point, coloured by its total.
void MapCells(std::ostringstream *pSvg, const MapFrame &oF,
              const OptimumPrnGrid &oGrid) {
  for (std::size_t nI = 0; nI < oGrid.adCp.size(); ++nI) {
    for (std::size_t nJ = 0; nJ < oGrid.adLcb.size(); ++nJ) {
      // Cp selects the row and LCB the column. A total that is not finite gets a grey cell, apart
      // from the colour scale, and its tooltip still names the grid point.
      double dTotal = oGrid.aadTotal[nI][nJ];
      // The cell reaches half a step to each side of its grid point. It is drawn 0.4 pixels larger
      // than that, so that neighbours overlap and no light seams show between them.
      double dX0 = oF.oX(oGrid.adLcb[nJ] - oF.dLcbHalf);
      double dX1 = oF.oX(oGrid.adLcb[nJ] + oF.dLcbHalf);
      double dY0 = oF.oY(oGrid.adCp[nI] + oF.dCpHalf);
      double dY1 = oF.oY(oGrid.adCp[nI] - oF.dCpHalf);
      *pSvg << "<rect class=\"cell\" x=\"" << sNum("%.2f", std::min(dX0, dX1))
            << "\" y=\"" << sNum("%.2f", std::min(dY0, dY1)) << "\" width=\""
            << sNum("%.2f", std::fabs(dX1 - dX0) + 0.4) << "\" height=\""
            << sNum("%.2f", std::fabs(dY1 - dY0) + 0.4) << "\" fill=\""
            << (std::isfinite(dTotal) ? sColour(oF.dFraction(dTotal))
                                      : std::string("#cccccc"))
            << "\"><title>Cp " << sNum("%.4f", oGrid.adCp[nI]) << ", LCB "
            << sNum("%.2f", oGrid.adLcb[nJ]) << " %: " << sNum("%.1f", dTotal)
            << " N</title></rect>\n";
    }
  }
}

// Axes: LCB across, Cp up.
void MapAxes(std::ostringstream *pSvg, const MapFrame &oF) {
  std::ostringstream &oSvg = *pSvg;
  std::vector<double> adLcbTicks = NiceTicks(oF.dLcbMin, oF.dLcbMax, 8);
  std::vector<double> adCpTicks = NiceTicks(oF.dCpMin, oF.dCpMax, 8);
  for (double dTick : adLcbTicks) {
    // NiceTicks rounds outwards, while this axis ends at the cells' edges, so the end ticks can
    // fall outside. For a Cp range of 0.547..0.653 the ticks run from 0.54 to 0.66, and both ends
    // are skipped.
    if (dTick < oF.dLcbMin - 1e-9 || dTick > oF.dLcbMax + 1e-9) continue;
    oSvg << sLine(oF.oX(dTick), oF.dBottom, oF.oX(dTick), oF.dBottom + 5,
                  "axis");
    oSvg << sText(oF.oX(dTick), oF.dBottom + 20,
                  sTick(dTick, adLcbTicks[1] - adLcbTicks[0]));
  }
  for (double dTick : adCpTicks) {
    if (dTick < oF.dCpMin - 1e-9 || dTick > oF.dCpMax + 1e-9) continue;
    oSvg << sLine(oF.dLeft - 5, oF.oY(dTick), oF.dLeft, oF.oY(dTick), "axis");
    oSvg << sText(oF.dLeft - 8, oF.oY(dTick) + 4,
                  sTick(dTick, adCpTicks[1] - adCpTicks[0]), "end");
  }
  oSvg << "<rect x=\"" << oF.dLeft << "\" y=\"" << oF.dTop << "\" width=\""
       << oF.dRight - oF.dLeft << "\" height=\"" << oF.dBottom - oF.dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  oSvg << sText((oF.dLeft + oF.dRight) / 2, oF.dBottom + 45,
                "LCB position (% Lwl from half its length, aft negative)");
  oSvg << sText(24, (oF.dTop + oF.dBottom) / 2, "Prismatic coefficient Cp",
                "middle",
                " transform=\"rotate(-90 24 " +
                    sNum("%.2f", (oF.dTop + oF.dBottom) / 2) + ")\"");
}

// The colour scale to the right of the map.
void MapColourScale(std::ostringstream *pSvg, const MapFrame &oF) {
  std::ostringstream &oSvg = *pSvg;
  const double dTop = oF.dTop, dBottom = oF.dBottom;
  const double dBarX = oF.dRight + 40, dBarWidth = 22;
  const int nSteps = 64;
  // Strip 0 is at the bottom and has the colour of the lowest totals. Each strip takes the colour
  // at its middle and is half a pixel too high, so that it overlaps its neighbour and the bar
  // looks continuous.
  for (int n = 0; n < nSteps; ++n) {
    double dY0 = dBottom - (dBottom - dTop) * (n + 1) / nSteps;
    oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\""
         << sNum("%.2f", dY0) << "\" width=\"" << dBarWidth << "\" height=\""
         << sNum("%.2f", (dBottom - dTop) / nSteps + 0.5) << "\" fill=\""
         << sColour((n + 0.5) / nSteps) << "\"/>\n";
  }
  oSvg << "<rect x=\"" << sNum("%.2f", dBarX) << "\" y=\"" << dTop
       << "\" width=\"" << dBarWidth << "\" height=\"" << dBottom - dTop
       << "\" fill=\"none\" class=\"axis\"/>\n";
  // With no finite total there is no range to label, so the bar stays without ticks.
  if (oF.bAny) {
    Scale oBar{oF.dLow, oF.dHigh, dBottom, dTop};
    std::vector<double> adTicks = NiceTicks(oF.dLow, oF.dHigh, 6);
    for (double dTick : adTicks) {
      // Ticks rounded outwards past the range are skipped. If all totals are equal, NiceTicks
      // gives that value and one above it. Only the first stays, and Scale puts it at mid-height,
      // at the same middle colour that dFraction gives the cells.
      if (dTick < oF.dLow - 1e-9 || dTick > oF.dHigh + 1e-9) continue;
      double dY = oBar(dTick);
      oSvg << sLine(dBarX + dBarWidth, dY, dBarX + dBarWidth + 5, dY, "axis");
      oSvg << sText(dBarX + dBarWidth + 8, dY + 4,
                    sTick(dTick, adTicks[1] - adTicks[0]), "start");
    }
  }
  oSvg << sText(dBarX + dBarWidth / 2, dTop - 12, "Total (N)");
}

// The lowest total, circled and labelled.
void MapBest(std::ostringstream *pSvg, const MapFrame &oF,
             const OptimumPrnGrid &oGrid, std::size_t nBestCp,
             std::size_t nBestLcb) {
  // Marks the centre of the lowest cell, as a minimum among grid points with no interpolation
  // between them. The indices must come from a successful bFindMinimum.
  double dX = oF.oX(oGrid.adLcb[nBestLcb]), dY = oF.oY(oGrid.adCp[nBestCp]);
  *pSvg << "<circle id=\"optimum\" data-cp=\""
        << sNum("%.4f", oGrid.adCp[nBestCp]) << "\" data-lcb=\""
        << sNum("%.2f", oGrid.adLcb[nBestLcb]) << "\" data-total=\""
        << sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) << "\" cx=\""
        << sNum("%.2f", dX) << "\" cy=\"" << sNum("%.2f", dY)
        << "\" r=\"7\" fill=\"none\" stroke=\"white\" stroke-width=\"3\"/>\n";
  std::string sLabel = "lowest " +
                       sNum("%.1f", oGrid.aadTotal[nBestCp][nBestLcb]) +
                       " N at Cp " + sNum("%.4f", oGrid.adCp[nBestCp]) +
                       ", LCB " + sNum("%.2f", oGrid.adLcb[nBestLcb]) + " %";
  bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  // The label stands above the circle, except within 30 pixels of the plot's top, where it goes
  // below so that it does not run into the titles.
  double dLabelY = dY < oF.dTop + 30 ? dY + 24 : dY - 12;
  *pSvg << sText(dX + (bLeftHalf ? 12 : -12), dLabelY, sLabel,
                 bLeftHalf ? "start" : "end", pchHaloStyle);
}

// The design's own form, crossed and labelled.
void MapDesign(std::ostringstream *pSvg, const MapFrame &oF,
               const DesignPoint &oDesign, const DesignMarks &oMarks) {
  // The cross is placed at the design's own Cp and LCB and not at the nearest grid point, so it
  // may stand anywhere within a cell. The total comes from oMarks and is left out of both data and
  // label when that is unknown.
  double dX = oF.oX(oDesign.dLcb), dY = oF.oY(oDesign.dCp);
  *pSvg << "<g id=\"design\" data-cp=\"" << sNum("%.4f", oDesign.dCp)
        << "\" data-lcb=\"" << sNum("%.2f", oDesign.dLcb) << "\""
        << (oMarks.bKnown
                ? " data-total=\"" + sNum("%.1f", oMarks.dTotal) + "\""
                : std::string())
        << " stroke=\"#ff2d55\" stroke-width=\"3\">"
        << "<line x1=\"" << sNum("%.2f", dX - 8) << "\" y1=\""
        << sNum("%.2f", dY - 8) << "\" x2=\"" << sNum("%.2f", dX + 8)
        << "\" y2=\"" << sNum("%.2f", dY + 8) << "\"/><line x1=\""
        << sNum("%.2f", dX - 8) << "\" y1=\"" << sNum("%.2f", dY + 8)
        << "\" x2=\"" << sNum("%.2f", dX + 8) << "\" y2=\""
        << sNum("%.2f", dY - 8) << "\"/></g>\n";
  bool bLeftHalf = dX < (oF.dLeft + oF.dRight) / 2;
  std::string sLabel = "design: Cp " + sNum("%.4f", oDesign.dCp) + ", LCB " +
                       sNum("%.2f", oDesign.dLcb) + " %";
  if (oMarks.bKnown) sLabel += ": " + sNum("%.1f", oMarks.dTotal) + " N";
  *pSvg << sText(dX + (bLeftHalf ? 12 : -12), dY + 22, sLabel,
                 bLeftHalf ? "start" : "end", pchHaloStyle);
}

}  // namespace

std::string sOptimumSvg(const OptimumPrnGrid &oGrid, const DesignPoint &oDesign,
                        const std::string &sTitle, const DesignMarks &oMarks) {
  const MapFrame oFrame = MapFrameOf(oGrid);
  std::ostringstream oSvg;
  oSvg << sHeader(nMapWidth, nMapHeight);
  oSvg << sText((oFrame.dLeft + oFrame.dRight) / 2, 28, sTitle, "middle",
                " class=\"title\"");
  // These indices mean something only if bFindMinimum returns true. Otherwise the zeros would
  // point at an ordinary cell, so both uses below depend on bBest.
  std::size_t anBest[2] = {0, 0};  // Cp, LCB
  const bool bBest = bFindMinimum(oGrid, &anBest[0], &anBest[1]);
  if (oMarks.bKnown) {
    MapSaving(&oSvg, oFrame, oGrid, oMarks, bBest ? anBest : nullptr);
  }
  // The cells go first, because the frame and the marks have to lie on top of them.
  MapCells(&oSvg, oFrame, oGrid);
  MapAxes(&oSvg, oFrame);
  MapColourScale(&oSvg, oFrame);
  if (bBest) MapBest(&oSvg, oFrame, oGrid, anBest[0], anBest[1]);
  if (oDesign.bKnown) MapDesign(&oSvg, oFrame, oDesign, oMarks);
  oSvg << "</svg>\n";
  return oSvg.str();
}

// An empty name leaves out the " of " as well, so the title does not end in a loose word.
std::string sDragTitle(const std::string &sName) {
  return "Calm-water resistance" + (sName.empty() ? "" : " of " + sName);
}

std::string sOptimumTitle(const std::string &sName) {
  return "Total resistance by Cp and LCB" +
         (sName.empty() ? "" : " of " + sName);
}

// A Cp of exactly 0 is taken as not given, and the map then has no cross. The test is on the
// project as it was read, before the hull check completes it.
DesignPoint DesignOf(const kelvaron::Project &oAsRead) {
  if (oAsRead.oHD.dCp == 0.0) return DesignPoint{false, 0.0, 0.0};
  return DesignPoint{true, oAsRead.oHD.dCp, oAsRead.oHD.dLcb};
}

// Computes the resistance at the grid's own Froude number, so that the design's total can be
// compared with the totals on the map. oMetric must be in metric units already.
DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid) {
  DesignMarks oMarks;
  try {
    const kelvaron::ResistanceRow oRow =
        kelvaron::ResistanceAt(oMetric, oGrid.dFroude);
    // Assigned only after ResistanceAt has returned, so a refusal leaves the default marks
    // untouched.
    oMarks = DesignMarks{true, oGrid.dFroude, oRow.dSpeedKnots, oRow.dTotal};
  } catch (const kelvaron::CheckFailure &) {
    // A hull the formulas refuse has no marks; the pictures go without.
  }
  return oMarks;
}

// Starts from the project as read: convert to metric, check and complete the hull, search the
// optimum, then take the marks at its Froude number. The completed hull is used for both last
// steps. A nonzero check code or a CheckFailure on the way gives empty marks, while other
// exceptions reach the caller.
DesignMarks MarksOf(const kelvaron::Project &oAsRead) {
  try {
    const kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(oAsRead));
    if (oCheck.nCode != 0) return DesignMarks{};
    return MarksOf(oCheck.oCompleted,
                   kelvaron::SearchOptimum(oCheck.oCompleted));
  } catch (const kelvaron::CheckFailure &) {
    return DesignMarks{};
  }
}

// The band needs a displacement to be expressed in newtons, so it counts as known only for a
// finite mass above 0. The legend's "displacement unknown" is the other case.
MeasuredBand BandOf(const kelvaron::Project &oMetric) {
  const double dMass = oMetric.oHD.dDisplMass;
  return MeasuredBand{dMass > 0.0 && std::isfinite(dMass), oMetric};
}

// As the overload below, but with no measured band.
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks) {
  return sDragSvgOf(oTable, sName, oMarks, MeasuredBand{});
}

std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand) {
  // The table is written as drag.prn text and parsed again, so the picture has the rounding of the
  // file and agrees with one drawn from the file itself.
  std::vector<kelvaron::ResistanceRow> aoRows;
  std::string sError;
  // The model's own text always reads back.
  bParseDrag(kelvaron::FormatDrag(oTable), "drag.prn", &aoRows, &sError);
  return sDragSvg(aoRows, sDragTitle(sName), oMarks, oBand);
}

std::string sOptimumSvgOf(const kelvaron::OptimumGrid &oGrid,
                          const DesignPoint &oDesign, const std::string &sName,
                          const DesignMarks &oMarks) {
  OptimumPrnGrid oRead;
  std::string sError;
  // The same way through text as in sDragSvgOf. The lowest total is then searched among the values
  // as the file prints them, so the label agrees with the file.
  bParseOptimum(kelvaron::FormatOptimum(oGrid), "optimum.prn", &oRead, &sError);
  return sOptimumSvg(oRead, oDesign, sOptimumTitle(sName), oMarks);
}
