// The residuary regression held against measured towing-tank runs.
#include "tank-check.h"

#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The fifth hull of the data set repeats the fourth hull's resistance values
// digit for digit: an error of the publication, left out of the comparison.
bool bIsRepeatedHull(const TankRun &oRun) {
  // The values on both sides come from the same short decimals, so exact comparison holds. The
  // Froude number is not tested, so every run of that form matches.
  return oRun.dLcb == -2.4 && oRun.dCp == 0.574 && oRun.dLengthDispl == 4.36 &&
         oRun.dBeamDraft == 3.96 && oRun.dLengthBeam == 2.76;
}

// Reads exactly seven numbers, separated by any white space, since strtod skips leading blanks
// itself. On failure *pRun is left untouched. On success the hull number and the prediction are
// only zeros, which bLoadTankRuns fills in.
bool bParseLine(const std::string &sLine, TankRun *pRun) {
  double adValue[7];
  const char *pch = sLine.c_str();
  for (double &dValue : adValue) {
    char *pchEnd = nullptr;
    dValue = std::strtod(pch, &pchEnd);
    // strtod hands back the start pointer when it finds no number, so a short line or a word ends
    // here.
    if (pchEnd == pch) return false;
    pch = pchEnd;
  }
  while (*pch == ' ' || *pch == '\t' || *pch == '\r') ++pch;
  // Only blanks or a carriage return may follow the seventh number; an eighth number or stray text
  // rejects the line.
  if (*pch != '\0') return false;
  *pRun = TankRun{0,          adValue[0], adValue[1], adValue[2], adValue[3],
                  adValue[4], adValue[5], adValue[6], 0.0};
  return true;
}

// Groups the runs by hull or by Froude number, collects sums in one pass and turns them into means
// in a second. Because the groups sit in an ordered map, the result ascends by key, which the
// colour search in sScatterSvg depends on.
std::vector<Agreement> Agree(const std::vector<TankRun> &aoRuns, bool bByHull) {
  struct Sums {
    int nRuns = 0;
    double dSum = 0.0, dSquares = 0.0, dLargest = 0.0, dLargestAt = 0.0;
    double dMeasured = 0.0;
  };
  // The key is compared exactly. That works for Froude numbers because equal decimals in the file
  // parse to equal doubles, and small hull numbers are exact as doubles.
  std::map<double, Sums> oGroups;
  for (const TankRun &oRun : aoRuns) {
    double dDiff = oRun.dPredicted - oRun.dMeasured;
    // A key seen for the first time gets a Sums with all members zero.
    Sums &oSums = oGroups[bByHull ? oRun.nHull : oRun.dFn];
    ++oSums.nRuns;
    oSums.dMeasured += oRun.dMeasured;
    oSums.dSum += dDiff;
    oSums.dSquares += dDiff * dDiff;
    // The first run is taken unconditionally, so dLargestAt names a real run even when the group's
    // differences are all zero. On equal magnitude the earlier run stays.
    if (oSums.nRuns == 1 || std::fabs(dDiff) > std::fabs(oSums.dLargest)) {
      // The sign is kept: differences of 2 and -3 give -3, not 3.
      oSums.dLargest = dDiff;
      // Holds the coordinate that is not the key: the Froude number when grouping by hull, the
      // hull when grouping by Froude number.
      oSums.dLargestAt = bByHull ? oRun.dFn : oRun.nHull;
    }
  }
  std::vector<Agreement> aoResult;
  for (const auto &oGroup : oGroups) {
    const Sums &oSums = oGroup.second;
    // A group exists only because a run created it, so nRuns is at least 1. Differences of 1 and
    // -3 give a mean of -1 and an RMS of sqrt(10 / 2) = 2.236.
    aoResult.push_back(Agreement{
        oGroup.first, oSums.nRuns, oSums.dMeasured / oSums.nRuns,
        oSums.dSum / oSums.nRuns, std::sqrt(oSums.dSquares / oSums.nRuns),
        oSums.dLargest, oSums.dLargestAt});
  }
  return aoResult;
}

// The pointer refers into aoRuns and holds only while that vector is unchanged; it is null when no
// run has the hull number.
const TankRun *pFirstRunOf(const std::vector<TankRun> &aoRuns, int nHull) {
  for (const TankRun &oRun : aoRuns) {
    if (oRun.nHull == nHull) return &oRun;
  }
  return nullptr;
}

// Every argument arrives as a double, so formats may use only floating conversions, at most six of
// them; counts and hull numbers are therefore printed with %.0f. Surplus arguments are ignored by
// snprintf, and text beyond 255 characters is cut off.
std::string sFormat(const char *pchFormat, double dA, double dB = 0,
                    double dC = 0, double dD = 0, double dE = 0,
                    double dF = 0) {
  char szText[256];
  std::snprintf(szText, sizeof szText, pchFormat, dA, dB, dC, dD, dE, dF);
  return szText;
}

// Measured against predicted S for every run, one colour per Froude number,
// with the line of equality.
std::string sScatterSvg(const std::vector<TankRun> &aoRuns,
                        const std::vector<Agreement> &aoFroude) {
  const double dWidth = 760, dHeight = 640, dLeft = 80, dRight = 560, dTop = 50,
               dBottom = 570;
  // Starting both limits at zero keeps the origin in the picture whatever the data.
  double dLow = 0.0, dHigh = 0.0;
  for (const TankRun &oRun : aoRuns) {
    dLow = std::min({dLow, oRun.dMeasured, oRun.dPredicted});
    dHigh = std::max({dHigh, oRun.dMeasured, oRun.dPredicted});
  }
  const double dStep = 10.0;
  // Widens the range outward to whole tens, so that ticks fall on round numbers: data from -0.8 to
  // 62.4 give axes from -10 to 70.
  dLow = std::floor(dLow / dStep) * dStep;
  dHigh = std::ceil(dHigh / dStep) * dStep;
  // Both axes share the range dLow to dHigh, which makes the line of equality the diagonal of the
  // frame. With -10 to 70, S = 30 lands at x = 80 + 40 * 480 / 80 = 320.
  auto X = [&](double dS) {
    return dLeft + (dS - dLow) * (dRight - dLeft) / (dHigh - dLow);
  };
  // Subtracts from the bottom edge because y grows downward in SVG; with the same range S = 30
  // lands at y = 570 - 40 * 520 / 80 = 310.
  auto Y = [&](double dS) {
    return dBottom - (dS - dLow) * (dBottom - dTop) / (dHigh - dLow);
  };
  // Takes the position of the first key not below dFn, with a small tolerance, and stops at the
  // last entry if none is found. aoFroude must be in ascending order.
  auto Colour = [&](double dFn) {
    std::size_t nIndex = 0;
    while (nIndex + 1 < aoFroude.size() && aoFroude[nIndex].dKey < dFn - 1e-9) {
      ++nIndex;
    }
    // Spreads 14 Froude numbers over hues 0 to 300, about 23 degrees apart; going on to 360 would
    // bring back the red of the first.
    return "hsl(" + sFormat("%.0f", 300.0 * nIndex / 13.0) + ",75%,42%)";
  };
  std::ostringstream oSvg;
  oSvg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"760\" "
          "height=\"640\" viewBox=\"0 0 760 640\">\n"
       << "<style>text{font-family:DejaVu Sans,Arial,sans-serif;"
          "font-size:13px}</style>\n"
       << "<rect width=\"" << dWidth << "\" height=\"" << dHeight
       << "\" fill=\"white\"/>\n";
  oSvg << "<text x=\"" << (dLeft + dRight) / 2
       << "\" y=\"28\" text-anchor=\"middle\" font-weight=\"bold\">"
          "Residuary resistance S: regression against towing tank</text>\n";
  // The small allowance keeps the last tick at dHigh from being lost to rounding. As the axes
  // share one range, each tick value serves both a horizontal and a vertical grid line and a label
  // on either axis.
  for (double dTick = dLow; dTick <= dHigh + 1e-9; dTick += dStep) {
    oSvg << sFormat(
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" "
                "y2=\"%.1f\" stroke=\"#ddd\"/>\n",
                dLeft, Y(dTick), dRight, Y(dTick))
         << sFormat(
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" "
                "y2=\"%.1f\" stroke=\"#ddd\"/>\n",
                X(dTick), dTop, X(dTick), dBottom)
         << sFormat(
                "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f"
                "</text>\n",
                dLeft - 6, Y(dTick) + 4, dTick)
         << sFormat(
                "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">"
                "%.0f</text>\n",
                X(dTick), dBottom + 18, dTick);
  }
  // SVG paints in document order, so the frame and the line of equality come after the grid to lie
  // on top of it.
  oSvg << sFormat(
              "<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" "
              "height=\"%.0f\" fill=\"none\" stroke=\"#222\"/>\n",
              dLeft, dTop, dRight - dLeft, dBottom - dTop)
       << sFormat(
              "<line id=\"equality\" x1=\"%.1f\" y1=\"%.1f\" "
              "x2=\"%.1f\" y2=\"%.1f\" stroke=\"#222\" "
              "stroke-dasharray=\"6 4\"/>\n",
              X(dLow), Y(dLow), X(dHigh), Y(dHigh))
       << sFormat(
              "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">"
              "measured S</text>\n",
              (dLeft + dRight) / 2, dBottom + 42)
       << sFormat(
              "<text x=\"22\" y=\"%.1f\" text-anchor=\"middle\" "
              "transform=\"rotate(-90 22 %.1f)\">predicted S</text>\n",
              (dTop + dBottom) / 2, (dTop + dBottom) / 2);
  // Measured S runs across and predicted S upward, so a point above the dashed line is a run the
  // regression overestimates.
  for (const TankRun &oRun : aoRuns) {
    oSvg << "<circle class=\"run\" cx=\"" << sFormat("%.2f", X(oRun.dMeasured))
         << "\" cy=\"" << sFormat("%.2f", Y(oRun.dPredicted))
         << "\" r=\"3.5\" fill=\"" << Colour(oRun.dFn)
         << "\" fill-opacity=\"0.8\"/>\n";
  }
  // The legend goes through the same Colour function as the points, so the two cannot disagree.
  // Entries are 20 units apart, starting at y = 60 to the right of the frame.
  for (std::size_t n = 0; n < aoFroude.size(); ++n) {
    double dY = dTop + 10 + 20.0 * n;
    oSvg << sFormat("<circle cx=\"%.0f\" cy=\"%.1f\" r=\"5\" ", dRight + 40, dY)
         << "fill=\"" << Colour(aoFroude[n].dKey) << "\"/>\n"
         << sFormat("<text x=\"%.0f\" y=\"%.1f\">Fn %.3f</text>\n", dRight + 52,
                    dY + 4, aoFroude[n].dKey);
  }
  oSvg << "</svg>\n";
  return oSvg.str();
}

// The position in this array is also the index into RowLeftOut::adRms, and WriteBetweenRows finds
// the model's curve by casting its CurveKind to int. The order must therefore follow the numeric
// values of CurveKind, with straight lines first.
constexpr kelvaron::CurveKind aeCurveKinds[kelvaron::nCurveKinds] = {
    kelvaron::CurveKind::kStraight, kelvaron::CurveKind::kFritschCarlson,
    kelvaron::CurveKind::kFritschButland, kelvaron::CurveKind::kNaturalSpline,
    kelvaron::CurveKind::kAkima};

// The runs of each hull, in the order of the data (hull, then Froude).
std::vector<std::vector<TankRun>> RunsByHull(
    const std::vector<TankRun> &aoRuns) {
  std::vector<std::vector<TankRun>> aaoHulls;
  for (const TankRun &oRun : aoRuns) {
    // Only a change of hull number opens a new group, so the runs of one hull must stand next to
    // each other. The test for empty comes first because back() needs an element.
    if (aaoHulls.empty() || aaoHulls.back().front().nHull != oRun.nHull) {
      aaoHulls.emplace_back();
    }
    aaoHulls.back().push_back(oRun);
  }
  return aaoHulls;
}

// The leave-one-out section of the report and its table as CSV.
void WriteBetweenRows(const std::vector<TankRun> &aoRuns, std::ostream *pMd,
                      std::ostream *pCsv) {
  const std::vector<RowLeftOut> aoRows = LeaveRowsOut(aoRuns);
  // LeaveRowsOut appends the total in every case, so back() is valid. Its run count divided by the
  // number of single rows gives the hull count in the text below: 252 runs over 12 rows are 21
  // hulls.
  const RowLeftOut &oAll = aoRows.back();
  int nBest = 0;
  // Picks the lowest pooled RMS; on a tie the kind earlier in aeCurveKinds stays.
  for (int n = 1; n < kelvaron::nCurveKinds; ++n) {
    if (oAll.adRms[n] < oAll.adRms[nBest]) nBest = n;
  }
  const int nModel = static_cast<int>(kelvaron::eResiduaryCurve);
  *pMd << "\n## Between the rows: each row left out in turn\n\n"
       << "The model gives the residuary resistance at any Froude number "
          "from 0.125 to 0.750: at each of the 26 rows of the regression "
          "the table's value, between them a curve through the rows. A "
          "Froude number counts as a row's when it agrees with it to five "
          "decimals (within 0.000005: 0.15000000000000002 built by addition "
          "and 0.150 read as a decimal both do); the curve is flat across "
          "that band and continuous at its edges.\n\n"
       << "To choose the curve, each interior row of the tank (Fn 0.150 to "
          "0.425) is left out in turn: for each of the "
       << oAll.nRuns / static_cast<int>(aoRows.size() - 1)
       << " hulls the curve through the regression's other 13 rows of its "
          "lower table predicts S at the row left out, and the prediction "
          "is compared with the tank's measured S there. The regression's "
          "own value at the row, with the row in place, is the floor no "
          "curve between the rows can be expected to beat. Table: RMS "
          "difference, predicted minus measured S; `between-rows.csv`.\n\n"
       << "| Fn | runs | regression (floor) |";
  *pCsv << "froude,runs,regression";
  for (kelvaron::CurveKind eKind : aeCurveKinds) {
    *pMd << " " << kelvaron::pchCurveName(eKind) << " |";
    // The CSV headings use underscores where the Markdown table shows the name unchanged.
    std::string sName = kelvaron::pchCurveName(eKind);
    std::replace(sName.begin(), sName.end(), ' ', '_');
    std::replace(sName.begin(), sName.end(), '-', '_');
    *pCsv << "," << sName;
  }
  *pMd << "\n|---|---|---|";
  // Three fixed columns stand before the curves; the separator needs one cell for each column of
  // the heading or the table does not render.
  for (int n = 0; n < kelvaron::nCurveKinds; ++n) *pMd << "---|";
  *pMd << "\n";
  *pCsv << "\n";
  for (const RowLeftOut &oRow : aoRows) {
    // The total is recognised by its address, not by its Froude number, whose 0 is only a filler.
    const bool bAll = &oRow == &oAll;
    *pMd << (bAll ? std::string("| all |") : sFormat("| %.3f |", oRow.dFn))
         << sFormat(" %.0f | %.3f |", oRow.nRuns, oRow.dRegressionRms);
    *pCsv << (bAll ? std::string("all") : sFormat("%.3f", oRow.dFn))
          << sFormat(",%.0f,%.4f", oRow.nRuns, oRow.dRegressionRms);
    for (double dRms : oRow.adRms) {
      *pMd << sFormat(" %.3f |", dRms);
      *pCsv << sFormat(",%.4f", dRms);
    }
    *pMd << "\n";
    *pCsv << "\n";
  }
  *pMd << "\nThe model's curve is "
       << kelvaron::pchCurveName(kelvaron::eResiduaryCurve) << ": over all "
       << oAll.nRuns << " left-out runs its RMS difference is "
       << sFormat("%.3f", oAll.adRms[nModel]) << " against "
       << sFormat("%.3f", oAll.adRms[0]) << " for straight lines";
  // The wording follows the figures, so the report stays true if another curve kind is chosen for
  // the model or the data change.
  if (nBest == nModel) {
    *pMd << ", the lowest of the candidates";
  } else {
    *pMd << "; the lowest is " << kelvaron::pchCurveName(aeCurveKinds[nBest])
         << sFormat(" with %.3f", oAll.adRms[nBest]);
  }
  *pMd << ". A monotone cubic also keeps the resistance rising wherever the "
          "rows rise: it cannot swing above or below two rows as a spline "
          "can.\n\n"
       << "Between 0.450 and 0.475 the lower table ends and the upper one "
          "begins; the two regressions were fitted apart and do not join. "
          "The curve bridges the step with a cubic from the lower table's "
          "curve at 0.450 (its value and end slope) to the upper table's at "
          "0.475, the two slopes held to the Fritsch-Carlson limits of the "
          "jump between them (a slope against the jump made flat), so that "
          "the bridge is continuous and does not overshoot. Each table's "
          "curve is made of its own rows only, so the figures above are "
          "exactly the model's curve. No tank data cover the bridge or the "
          "upper table: the runs end at 0.450.\n";
}

}  // namespace

// Builds a hull that has just the given ratios and asks the library for its resistance, so the
// check runs through the same function as the program.
double dPredictS(double dLcb, double dCp, double dLengthDispl,
                 double dBeamDraft, double dLengthBeam, double dFn) {
  // A hull of unit volume has Lwl = Lwl/vol^(1/3); beam and draft follow
  // from the ratios. With a displacement of 1000 kg the regression's
  // resistance is g x S.
  kelvaron::HD oHull{};
  // With unit volume the ratio Lwl/vol^(1/3) is the length itself. The order matters, as beam
  // needs length and draft needs beam: ratios 4.8, 3.2 (Lwl/Bwl) and 4 (Bwl/Tc) give Lwl 4.8, Bwl
  // 1.5 and Tc 0.375.
  oHull.dDisplV = 1.0;
  oHull.dLwl = dLengthDispl;
  oHull.dBwl = oHull.dLwl / dLengthBeam;
  oHull.dTc = oHull.dBwl / dBeamDraft;
  oHull.dCp = dCp;
  oHull.dLcb = dLcb;
  oHull.dDisplMass = 1000.0;
  // S is 1000 * R / (m * g); with m = 1000 the thousands cancel and R / g remains.
  return kelvaron::dResiduary(oHull, dFn) / kelvaron::dGravity;
}

// The file carries no hull numbers; they are counted here from changes in the five form values.
// *psError is set only on failure. After a malformed line *paoRuns still holds the runs read
// before it, so callers must go by the return value.
bool bLoadTankRuns(const std::string &sFile, std::vector<TankRun> *paoRuns,
                   std::string *psError) {
  std::ifstream oFile(sFile);
  if (!oFile) {
    *psError = sFile + ": cannot be opened";
    return false;
  }
  paoRuns->clear();
  std::string sLine;
  int nLine = 0;
  int nHull = 0;
  TankRun oPrevious{};
  while (std::getline(oFile, sLine)) {
    // Counting comes before any skipping, so the heading and empty lines are included and the
    // number in an error message is the line's place in the file.
    if (++nLine == 1) continue;  // the column names
    if (sLine.empty()) continue;
    TankRun oRun;
    if (!bParseLine(sLine, &oRun)) {
      *psError = sFile + ":" + std::to_string(nLine) + ": not 7 numbers";
      return false;
    }
    // The count test keeps the first run from being compared with the zero-filled oPrevious.
    bool bSameHull = nHull > 0 && oRun.dLcb == oPrevious.dLcb &&
                     oRun.dCp == oPrevious.dCp &&
                     oRun.dLengthDispl == oPrevious.dLengthDispl &&
                     oRun.dBeamDraft == oPrevious.dBeamDraft &&
                     oRun.dLengthBeam == oPrevious.dLengthBeam;
    if (!bSameHull) ++nHull;
    oRun.nHull = nHull;
    // Number and oPrevious are set before the repeated hull is skipped. It thus uses up its
    // number, and its later runs are still recognised as the same hull: the kept hulls go 4, 6, 7,
    // so numbers agree with the data file.
    oPrevious = oRun;
    if (bIsRepeatedHull(oRun)) continue;
    oRun.dPredicted = dPredictS(oRun.dLcb, oRun.dCp, oRun.dLengthDispl,
                                oRun.dBeamDraft, oRun.dLengthBeam, oRun.dFn);
    paoRuns->push_back(oRun);
  }
  return true;
}

std::vector<Agreement> AgreementByFroude(const std::vector<TankRun> &aoRuns) {
  return Agree(aoRuns, false);
}

std::vector<Agreement> AgreementByHull(const std::vector<TankRun> &aoRuns) {
  return Agree(aoRuns, true);
}

// The curve goes through the regression's values, not the tank's, since it is the interpolation
// between the regression's rows that is being tried.
double dLeftOutS(const std::vector<TankRun> &aoHullRuns, double dFn,
                 kelvaron::CurveKind eKind) {
  // The points in grid steps of 0.025, as the model's curve has them.
  double adX[kelvaron::nCurveMaxPoints], adY[kelvaron::nCurveMaxPoints];
  int nPoints = 0;
  for (const TankRun &oRun : aoHullRuns) {
    // Exact comparison finds the row because LeaveRowsOut passes the Froude number of one of these
    // same runs. The second test keeps the writes inside the two arrays.
    if (oRun.dFn == dFn || nPoints == kelvaron::nCurveMaxPoints) continue;
    // Rounding removes the floating-point residue, so neighbours are exactly 1 apart: 0.125
    // becomes 5 and 0.175 becomes 7. Leaving out 0.150 opens a gap of 2, and the curve is read at
    // 6.
    adX[nPoints] = std::round(oRun.dFn / kelvaron::dFroudeStep);
    adY[nPoints] = oRun.dPredicted;
    ++nPoints;
  }
  return kelvaron::dCurveAt(eKind, adX, adY, nPoints,
                            std::round(dFn / kelvaron::dFroudeStep));
}

// Until the last loop dRegressionRms and adRms hold sums of squares, in the single rows and in the
// total alike.
std::vector<RowLeftOut> LeaveRowsOut(const std::vector<TankRun> &aoRuns) {
  const std::vector<std::vector<TankRun>> aaoHulls = RunsByHull(aoRuns);
  std::vector<RowLeftOut> aoRows;
  RowLeftOut oAll{0.0, 0, 0.0, {}};
  const std::size_t nFroudes = aaoHulls.empty() ? 0 : aaoHulls[0].size();
  // The first and last rows are never left out, since a curve would have to extrapolate there; 14
  // rows give 12 passes. Writing nRow + 1 avoids an unsigned wrap when there are no rows.
  for (std::size_t nRow = 1; nRow + 1 < nFroudes; ++nRow) {
    RowLeftOut oRow{aaoHulls[0][nRow].dFn, 0, 0.0, {}};
    for (const std::vector<TankRun> &aoHull : aaoHulls) {
      // Rows are matched by position, so a hull with another number of runs than the first one
      // cannot be lined up and is passed over.
      if (aoHull.size() != nFroudes) continue;
      const TankRun &oRun = aoHull[nRow];
      ++oRow.nRuns;
      // The error with the row in place, summed over the same runs as the curves' errors, so the
      // columns can be compared.
      oRow.dRegressionRms += std::pow(oRun.dPredicted - oRun.dMeasured, 2.0);
      for (int n = 0; n < kelvaron::nCurveKinds; ++n) {
        const double dS = dLeftOutS(aoHull, oRun.dFn, aeCurveKinds[n]);
        oRow.adRms[n] += std::pow(dS - oRun.dMeasured, 2.0);
      }
    }
    // Adds up squares rather than finished RMS values, so that the total weighs each run equally.
    oAll.nRuns += oRow.nRuns;
    oAll.dRegressionRms += oRow.dRegressionRms;
    for (int n = 0; n < kelvaron::nCurveKinds; ++n) {
      oAll.adRms[n] += oRow.adRms[n];
    }
    aoRows.push_back(oRow);
  }
  aoRows.push_back(oAll);
  // The sums of squares to RMS.
  for (RowLeftOut &oRow : aoRows) {
    // A row without runs is divided by 1 and comes out as 0 instead of NaN.
    const double dRuns = oRow.nRuns > 0 ? oRow.nRuns : 1;
    oRow.dRegressionRms = std::sqrt(oRow.dRegressionRms / dRuns);
    for (double &dRms : oRow.adRms) dRms = std::sqrt(dRms / dRuns);
  }
  return aoRows;
}

// Composes all the texts in memory and only then opens files, in the order REPORT.md, tables,
// picture. The sections of the report appear in the order they are streamed into oMd.
bool bWriteReport(const std::vector<TankRun> &aoRuns,
                  const std::string &sFolder, std::string *psError) {
  const std::vector<Agreement> aoFroude = AgreementByFroude(aoRuns);
  const std::vector<Agreement> aoHulls = AgreementByHull(aoRuns);
  double dSquares = 0.0;
  for (const TankRun &oRun : aoRuns) {
    dSquares += std::pow(oRun.dPredicted - oRun.dMeasured, 2.0);
  }
  // Taken from the runs themselves, not from the group figures, so groups of unequal size need no
  // weighting.
  const double dRmsAll = std::sqrt(dSquares / aoRuns.size());

  std::ostringstream oMd, oFroudeCsv, oHullCsv, oRunCsv, oBetweenCsv;
  oMd << "# Residuary resistance: the regression against the towing tank\n\n"
      << "Kelvaron's residuary regression, evaluated for each of "
      << aoRuns.size() << " measured runs of " << aoHulls.size()
      << " hull forms of the Delft Systematic Yacht Hull Series 1 (Froude "
         "0.125 to 0.450). S is the residuary resistance per unit weight of "
         "displacement times 1000; a difference is the regression's S minus "
         "the measured one.\n\n"
      << "Data: J. Gerritsma, R. Onnink, A. Versluis, \"Geometry, resistance "
         "and stability of the Delft Systematic Yacht Hull Series\", "
         "International Shipbuilding Progress 28, 1981, from the Ship "
         "Hydromechanics Laboratory of Delft University of Technology; "
         "published as the \"Yacht Hydrodynamics\" data set of the UCI Machine "
         "Learning Repository (contributor R. Lopez, 2013), licence CC BY 4.0. "
         "The fifth hull (LCB -2.4, Cp 0.574) is left out: the publication "
         "repeats the fourth hull's values for it.\n\n"
      << "Regenerate with `build/validation/kelvaron_validate "
         "validation/yacht_hydrodynamics.data validation` (the test "
         "`ValidationTest` guards the RMS figures).\n\n"
      << sFormat("RMS difference over all runs: %.3f.\n\n", dRmsAll)
      << "## By Froude number\n\n"
      << "| Fn | runs | mean measured S | mean difference | RMS difference "
         "| largest difference | at hull |\n|---|---|---|---|---|---|---|\n";
  oFroudeCsv << "froude,runs,mean_measured,mean,rms,largest,largest_hull\n";
  for (const Agreement &oA : aoFroude) {
    oMd << sFormat("| %.3f | %.0f | %.3f | ", oA.dKey, oA.nRuns, oA.dMeasured)
        << sFormat("%.3f | %.3f | %.3f | %.0f |\n", oA.dMean, oA.dRms,
                   oA.dLargest, oA.dLargestAt);
    oFroudeCsv << sFormat("%.3f,%.0f,%.4f,", oA.dKey, oA.nRuns, oA.dMeasured)
               << sFormat("%.4f,%.4f,%.4f,%.0f\n", oA.dMean, oA.dRms,
                          oA.dLargest, oA.dLargestAt);
  }
  oMd << "\n## By hull\n\n"
      << "| hull | LCB | Cp | Lwl/vol^(1/3) | Bwl/Tc | Lwl/Bwl | mean "
         "difference | RMS difference | largest difference | at Fn |\n"
      << "|---|---|---|---|---|---|---|---|---|---|\n";
  oHullCsv << "hull,lcb,cp,length_displacement,beam_draught,length_beam,mean,"
              "rms,largest,largest_froude\n";
  for (const Agreement &oA : aoHulls) {
    // The keys of aoHulls were made from the hull numbers of these same runs, so a run is always
    // found and the pointer is not null. The form values are the same in all runs of a hull, so
    // the first will do.
    const TankRun *pRun = pFirstRunOf(aoRuns, static_cast<int>(oA.dKey));
    std::string sForm = sFormat(
        "%.0f | %.1f | %.3f | %.2f | %.2f | %.2f", oA.dKey, pRun->dLcb,
        pRun->dCp, pRun->dLengthDispl, pRun->dBeamDraft, pRun->dLengthBeam);
    oMd << "| " << sForm
        << sFormat(" | %.3f | %.3f | %.3f | %.3f |\n", oA.dMean, oA.dRms,
                   oA.dLargest, oA.dLargestAt);
    oHullCsv << sFormat("%.0f,%.1f,%.3f,%.2f,%.2f,%.2f,", oA.dKey, pRun->dLcb,
                        pRun->dCp, pRun->dLengthDispl, pRun->dBeamDraft,
                        pRun->dLengthBeam)
             << sFormat("%.4f,%.4f,%.4f,%.3f\n", oA.dMean, oA.dRms, oA.dLargest,
                        oA.dLargestAt);
  }
  // Adds its section to the report at this point and fills the CSV alongside.
  WriteBetweenRows(aoRuns, &oMd, &oBetweenCsv);
  oMd << "\n## Every run\n\n"
         "![Measured against predicted S](measured-vs-predicted.svg)\n\n"
         "The data of every run, measured against predicted S: `runs.csv`.\n";
  oRunCsv << "hull,froude,measured,predicted,difference\n";
  for (const TankRun &oRun : aoRuns) {
    oRunCsv << sFormat("%.0f,%.3f,%.2f,%.4f,%.4f\n", oRun.nHull, oRun.dFn,
                       oRun.dMeasured, oRun.dPredicted,
                       oRun.dPredicted - oRun.dMeasured);
  }

  // The names must match those mentioned in the report's text; the picture is linked from there by
  // its file name.
  const std::pair<const char *, std::string> aoFiles[] = {
      {"REPORT.md", oMd.str()},
      {"froude.csv", oFroudeCsv.str()},
      {"between-rows.csv", oBetweenCsv.str()},
      {"hulls.csv", oHullCsv.str()},
      {"runs.csv", oRunCsv.str()},
      {"measured-vs-predicted.svg", sScatterSvg(aoRuns, aoFroude)}};
  for (const auto &oFile : aoFiles) {
    // Binary mode keeps line ends as a bare newline on every platform. The folder must already
    // exist, as ofstream does not create one.
    std::ofstream oOut(sFolder + "/" + oFile.first, std::ios::binary);
    oOut << oFile.second;
    // A stream that failed to open also fails the write, so one test catches both. Files written
    // earlier in the loop stay in place.
    if (!oOut) {
      *psError = sFolder + "/" + oFile.first + ": cannot be written";
      return false;
    }
  }
  return true;
}
