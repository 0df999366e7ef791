// The polar picture: boat speed against true wind angle for each wind
// speed, half a polar (the other tack is its mirror), the optima marked,
// each speed's band shaded, a reference polar dashed over it; the legend
// beside the polar, or under it in the narrow picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "svg-writer.h"

using kelvaron::Polar;
using kelvaron::PolarBlock;
using kelvaron::PolarKind;
using kelvaron::PolarPoint;
using svg::Appendf;
using svg::sNum;
using svg::sText;

namespace {

constexpr double dPi = 3.14159265358979323846;
constexpr int nWidth = 780, nHeight = 720;
// The polar's centre and radius; the legend stands to the right of it.
constexpr double dCentreX = 80.0, dCentreY = 374.0, dRadius = 300.0;
constexpr double dLegendX = 440.0, dLegendY = 84.0, dLegendLine = 19.0;
// Narrow, the polar is where it is and the legend under it, the wind
// speeds four to a line: the label of 90 degrees, the widest, ends some
// 335 px right of the centre.
constexpr int nNarrowWidth = 420;
constexpr double dNarrowLegendX = 24.0;
constexpr double dNarrowLegendY = dCentreY + dRadius + 56.0;
constexpr int nNarrowWindColumns = 4;
constexpr double dNarrowWindColumn = 96.0;
// Wind speeds' colours: the dark end of the map to its green, the yellow
// beyond it too pale on white.
constexpr double dColourSpan = 0.8;
constexpr double dPolarBandMinPixels = 6.0;

// One wind speed's points, sorted by true wind angle: its angles, and its
// beat and run where they were solved.
struct Column {
  double dTwsKnots = 0.0;
  std::vector<const PolarPoint *> apoPoints;
};

// The polar's blocks, a wind speed each: its angles and its solved optima.
std::vector<Column> ColumnsOf(const Polar &oPolar) {
  std::vector<Column> aoColumns;
  for (const PolarBlock &oBlock : kelvaron::PolarBlocksOf(oPolar)) {
    aoColumns.emplace_back();
    aoColumns.back().dTwsKnots = oBlock.dTwsKnots;
    for (const PolarPoint *p : oBlock.apoAll) {
      if (p->nKind == PolarKind::kPoint || p->bSolved) {
        aoColumns.back().apoPoints.push_back(p);
      }
    }
  }
  // By angle, points of equal angles in the order solved: an insertion
  // sort, as one wind speed has few angles.
  for (Column &o : aoColumns) {
    std::vector<const PolarPoint *> &apo = o.apoPoints;
    for (std::size_t n = 1; n < apo.size(); ++n) {
      for (std::size_t i = n; i > 0 && apo[i]->dTwa < apo[i - 1]->dTwa; --i) {
        std::swap(apo[i], apo[i - 1]);
      }
    }
  }
  return aoColumns;
}

struct Frame {
  double dTop = 1.0;  // knots at the outer ring
  std::vector<double> adRings;
  std::vector<double> adWinds;  // every wind speed drawn, ascending
  double dX(double dTwa, double dKnots) const {
    return dCentreX + dKnots / dTop * dRadius * std::sin(dTwa * dPi / 180.0);
  }
  double dY(double dTwa, double dKnots) const {
    return dCentreY - dKnots / dTop * dRadius * std::cos(dTwa * dPi / 180.0);
  }
  // "X,Y " of a speed at an angle, a point of a polyline or polygon.
  void AddAt(std::string *ps, double dTwa, double dKnots) const {
    Appendf(ps, "%.2f,%.2f ", dX(dTwa, dKnots), dY(dTwa, dKnots));
  }
  std::string sColourOf(double dTws) const {
    std::size_t n = 0;
    while (n + 1 < adWinds.size() && adWinds[n] < dTws - 1e-9) ++n;
    return svg::sColour(adWinds.size() < 2
                            ? 0.0
                            : dColourSpan * static_cast<double>(n) /
                                  static_cast<double>(adWinds.size() - 1));
  }
};

void AddPolar(const Polar &oPolar, double *pdMax,
              std::vector<double> *padWinds) {
  for (const PolarPoint &o : oPolar.aoPoints) {
    // Ascending, a wind speed once however many points it has.
    auto it = padWinds->begin();
    while (it != padWinds->end() && *it < o.dTwsKnots - 1e-9) ++it;
    if (it == padWinds->end() || *it > o.dTwsKnots + 1e-9) {
      padWinds->insert(it, o.dTwsKnots);
    }
    if (!o.bSolved) continue;
    *pdMax = std::max(*pdMax, svg::dFiniteOr0(o.dSpeedKnots));
    if (o.bBand) *pdMax = std::max(*pdMax, svg::dFiniteOr0(o.dHighKnots));
  }
}

Frame FrameOf(const Polar &oPolar, const PolarPictureOptions &oOptions) {
  Frame oF;
  double dMax = 0.0;
  AddPolar(oPolar, &dMax, &oF.adWinds);
  if (oOptions.oReference.has_value()) {
    AddPolar(*oOptions.oReference, &dMax, &oF.adWinds);
  }
  oF.adRings = NiceTicks(0.0, dMax, 7);
  oF.dTop = oF.adRings.back() > 0.0 ? oF.adRings.back() : 1.0;
  return oF;
}

// A text element of the picture's own words, which need no escaping.
void AddWords(std::string *ps, double dX, double dY, const char *pchWords,
              const char *pchAnchor = "middle", const char *pchExtra = "") {
  Appendf(ps, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\"%s>%s</text>\n",
          dX, dY, pchAnchor, pchExtra, pchWords);
}

void AddGrid(std::string *ps, const Frame &oF) {
  *ps += "<g id=\"grid\" fill=\"none\">\n";
  const double dStep =
      oF.adRings.size() > 1 ? oF.adRings[1] - oF.adRings[0] : oF.dTop;
  for (double dRing : oF.adRings) {
    if (dRing <= 0.0) continue;
    const double dR = dRing / oF.dTop * dRadius;
    Appendf(
        ps,
        "<path d=\"M%.2f,%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f\" class=\"grid\"/>\n",
        dCentreX, dCentreY - dR, dR, dR, dCentreX, dCentreY + dR);
    AddWords(ps, dCentreX - 6.0, dCentreY - dR + 4.0,
             svg::sTick(dRing, dStep).c_str(), "end");
  }
  for (int nTwa = 15; nTwa < 180; nTwa += 15) {
    Appendf(ps,
            "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" "
            "class=\"grid\"/>\n",
            dCentreX, dCentreY, oF.dX(nTwa, oF.dTop), oF.dY(nTwa, oF.dTop));
    if (nTwa % 30 != 0) continue;
    const double dOut = oF.dTop * (1.0 + 18.0 / dRadius);
    Appendf(ps,
            "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%d\xc2\xb0"
            "</text>\n",
            oF.dX(nTwa, dOut), oF.dY(nTwa, dOut) + 4.0, nTwa);
  }
  *ps += "</g>\n";
  Appendf(ps,
          "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" "
          "class=\"axis\"/>\n",
          dCentreX, dCentreY - dRadius, dCentreX, dCentreY + dRadius);
  AddWords(ps, dCentreX + 8.0, dCentreY - dRadius - 10.0, "0\xc2\xb0", "start");
  AddWords(ps, dCentreX, dCentreY + dRadius + 18.0, "180\xc2\xb0");
  // Between the labels of 150 and 180 degrees, clear of the legend.
  AddWords(ps, oF.dX(162.0, oF.dTop * 1.06), oF.dY(162.0, oF.dTop * 1.06) + 4.0,
           "true wind angle", "start");
  char szRotate[64];
  std::snprintf(szRotate, sizeof szRotate,
                " transform=\"rotate(-90 %.2f,%.2f)\"", dCentreX - 44.0,
                dCentreY);
  AddWords(ps, dCentreX - 44.0, dCentreY, "boat speed [kn]", "middle",
           szRotate);
}

void AddDot(std::string *ps, double dX, double dY, const std::string &sColour,
            const char *pchClass, bool bHollow) {
  Appendf(ps,
          "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"4.5\" class=\"%s\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\"/>\n",
          dX, dY, pchClass, bHollow ? "white" : sColour.c_str(),
          bHollow ? sColour.c_str() : "#222");
}

void AddSquare(std::string *ps, double dX, double dY,
               const std::string &sColour, const char *pchClass, bool bHollow) {
  Appendf(ps,
          "<rect x=\"%.2f\" y=\"%.2f\" width=\"8\" height=\"8\" "
          "class=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\"/>\n",
          dX - 4.0, dY - 4.0, pchClass, bHollow ? "white" : sColour.c_str(),
          bHollow ? sColour.c_str() : "#222");
}

// A legend's line of a colour, 28 px long, its baseline at dY.
void AddKeyLine(std::string *ps, double dX, double dY, const char *pchStroke,
                const char *pchRest) {
  Appendf(ps,
          "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" "
          "stroke=\"%s\"%s/>\n",
          dX, dY - 4.0, dX + 28.0, dY - 4.0, pchStroke, pchRest);
}

// The band of one wind speed: a polygon for each run of points that have
// one, the low speeds out along the angles and the high ones back.
void AddBands(std::string *ps, const Frame &oF, const Column &oColumn) {
  std::string &s = *ps;
  const std::string sColour = oF.sColourOf(oColumn.dTwsKnots);
  std::vector<const PolarPoint *> apoRun;
  // At least dPolarBandMinPixels wide, so that it shows beside the curve.
  const double dHalf = 0.5 * dPolarBandMinPixels / dRadius * oF.dTop;
  auto Flush = [&]() {
    if (apoRun.size() >= 2) {
      Appendf(ps,
              "<polygon class=\"polar-band\" fill=\"%s\" "
              "fill-opacity=\"0.3\" stroke=\"none\" points=\"",
              sColour.c_str());
      for (const PolarPoint *p : apoRun) {
        oF.AddAt(ps, p->dTwa, std::min(p->dLowKnots, p->dSpeedKnots - dHalf));
      }
      for (auto it = apoRun.rbegin(); it != apoRun.rend(); ++it) {
        const PolarPoint *p = *it;
        oF.AddAt(ps, p->dTwa, std::max(p->dHighKnots, p->dSpeedKnots + dHalf));
      }
      s.back() = '"';
      s += "/>\n";
    }
    apoRun.clear();
  };
  for (const PolarPoint *p : oColumn.apoPoints) {
    if (p->bSolved && p->bBand) {
      apoRun.push_back(p);
    } else {
      Flush();
    }
  }
  Flush();
}

// One wind speed's curve, broken where a point has no equilibrium, and its
// optima; a reference's dashed, its optima hollow.
void AddCurves(std::string *ps, const Frame &oF, const Column &oColumn,
               bool bReference) {
  std::string &s = *ps;
  const std::string sColour = oF.sColourOf(oColumn.dTwsKnots);
  std::vector<const PolarPoint *> apoRun;
  auto Flush = [&]() {
    if (apoRun.size() == 1) {
      const PolarPoint *p = apoRun.front();
      Appendf(ps, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2\" fill=\"%s\"/>\n",
              oF.dX(p->dTwa, p->dSpeedKnots), oF.dY(p->dTwa, p->dSpeedKnots),
              sColour.c_str());
    } else if (apoRun.size() > 1) {
      Appendf(ps,
              "<polyline class=\"%s\" data-tws=\"%.3f\" fill=\"none\" "
              "stroke=\"%s\" stroke-width=\"%s\"%s points=\"",
              bReference ? "reference-curve" : "polar-curve", oColumn.dTwsKnots,
              sColour.c_str(), bReference ? "1.5" : "1.6",
              bReference ? " stroke-dasharray=\"6,4\"" : "");
      for (const PolarPoint *p : apoRun) oF.AddAt(ps, p->dTwa, p->dSpeedKnots);
      s.back() = '"';
      s += "/>\n";
    }
    apoRun.clear();
  };
  for (const PolarPoint *p : oColumn.apoPoints) {
    if (p->bSolved) {
      apoRun.push_back(p);
    } else {
      Flush();
    }
  }
  Flush();
  for (const PolarPoint *p : oColumn.apoPoints) {
    if (!p->bSolved || p->nKind == PolarKind::kPoint) continue;
    const double dX = oF.dX(p->dTwa, p->dSpeedKnots);
    const double dY = oF.dY(p->dTwa, p->dSpeedKnots);
    if (p->nKind == PolarKind::kBeat) {
      AddDot(ps, dX, dY, sColour, bReference ? "reference-beat" : "beat",
             bReference);
    } else {
      AddSquare(ps, dX, dY, sColour, bReference ? "reference-run" : "run",
                bReference);
    }
  }
}

// A wind speed as the legend writes it: 6 kn, 7.5 kn, or in m/s.
std::string sWindLabel(double dKnots, bool bMetresPerSecond) {
  const double dValue =
      bMetresPerSecond ? kelvaron::dKnotsToMetresPerSecond(dKnots) : dKnots;
  std::string s = sNum("%.1f", dValue);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
    s.resize(s.size() - 2);
  return s + (bMetresPerSecond ? " m/s" : " kn");
}

// The legend; gives the baseline of its last line.
double AddLegend(std::string *ps, const Frame &oF,
                 const PolarPictureOptions &oOptions) {
  std::string &s = *ps;
  s += "<g id=\"legend\">\n";
  const bool bNarrow = oOptions.bNarrow;
  const double dLeft = bNarrow ? dNarrowLegendX : dLegendX;
  double dY = bNarrow ? dNarrowLegendY : dLegendY;
  AddWords(ps, dLeft, dY, "true wind speed at 10 m", "start");
  const std::size_t nColumns = bNarrow ? nNarrowWindColumns : 1;
  for (std::size_t n = 0; n < oF.adWinds.size(); ++n) {
    const double dTws = oF.adWinds[n];
    if (n % nColumns == 0) dY += dLegendLine;
    const double dX =
        dLeft + static_cast<double>(n % nColumns) * dNarrowWindColumn;
    AddKeyLine(ps, dX, dY, oF.sColourOf(dTws).c_str(), " stroke-width=\"4\"");
    AddWords(ps, dX + 36.0, dY,
             sWindLabel(dTws, oOptions.bWindInMetresPerSecond).c_str(),
             "start");
  }
  dY += 1.6 * dLegendLine;
  const double dMark = dLeft + 14.0, dWords = dLeft + 36.0;
  Appendf(ps,
          "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" "
          "class=\"axis\"/>\n",
          dLeft, dY - 4.0, dLeft + 28.0, dY - 4.0);
  s += sText(dWords, dY, oOptions.sName, "start");
  if (oOptions.oReference.has_value()) {
    dY += dLegendLine;
    AddKeyLine(ps, dLeft, dY, "#222", " stroke-dasharray=\"6,4\"");
    s += sText(dWords, dY, oOptions.sReferenceName + " (optima hollow)",
               "start");
  }
  dY += dLegendLine;
  AddDot(ps, dMark, dY - 4.0, "#888", "legend-beat", false);
  AddWords(ps, dWords, dY, "beat: the best VMG upwind", "start");
  dY += dLegendLine;
  AddSquare(ps, dMark, dY - 4.0, "#888", "legend-run", false);
  AddWords(ps, dWords, dY, "run: the best VMG downwind", "start");
  dY += dLegendLine;
  Appendf(ps,
          "<rect x=\"%.2f\" y=\"%.2f\" width=\"28\" height=\"12\" "
          "fill=\"#888\" fill-opacity=\"0.3\"/>\n",
          dLeft, dY - 10.0);
  AddWords(ps, dWords, dY, "band: the residuary resistance", "start");
  dY += dLegendLine;
  AddWords(ps, dWords, dY, "\xc2\xb1 its measured RMS (to Fn 0.45;", "start");
  dY += dLegendLine;
  Appendf(ps,
          "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"start\">at least %.0f "
          "pixels wide)</text>\n",
          dWords, dY, dPolarBandMinPixels);
  if (!oOptions.sOutside.empty()) {
    // An extrapolation says what lies outside the range, a quantity a line.
    dY += 1.6 * dLegendLine;
    AddWords(ps, dLeft, dY, "extrapolated, outside the resistance model's",
             "start");
    dY += dLegendLine;
    AddWords(ps, dLeft, dY, "range:", "start");
    for (std::size_t n = 0; n < oOptions.sOutside.size();) {
      const std::size_t nEnd = oOptions.sOutside.find("; ", n);
      dY += dLegendLine;
      s += sText(dWords, dY, oOptions.sOutside.substr(n, nEnd - n), "start");
      n = nEnd == std::string::npos ? nEnd : nEnd + 2;
    }
  }
  s += "</g>\n";
  return dY;
}

}  // namespace

std::string sPolarTitle(const std::string &sName) {
  return "Speed polar" + (sName.empty() ? "" : " of " + sName);
}

std::string sPolarSvgOf(const Polar &oPolar, const std::string &sTitle,
                        const PolarPictureOptions &oOptions) {
  const Frame oF = FrameOf(oPolar, oOptions);
  std::string sKey;
  const double dLegendBottom = AddLegend(&sKey, oF, oOptions);
  // Many wind speeds make the legend longer than the polar is high; a
  // narrow picture ends under its legend.
  const int nWide = oOptions.bNarrow ? nNarrowWidth : nWidth;
  const int nTall =
      std::max(oOptions.bNarrow ? 0 : nHeight,
               static_cast<int>(std::ceil(dLegendBottom + dLegendLine)));
  std::string s = svg::sHeader(nWide, nTall);
  s += sText(nWide / 2.0, 30.0, sTitle, "middle", " class=\"title\"");
  AddGrid(&s, oF);
  const std::vector<Column> aoOurs = ColumnsOf(oPolar);
  for (const Column &o : aoOurs) AddBands(&s, oF, o);
  if (oOptions.oReference.has_value()) {
    for (const Column &o : ColumnsOf(*oOptions.oReference)) {
      AddCurves(&s, oF, o, true);
    }
  }
  for (const Column &o : aoOurs) AddCurves(&s, oF, o, false);
  s += sKey;
  s += "</svg>\n";
  return s;
}
