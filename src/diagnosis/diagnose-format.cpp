// The text of `kelvaron --check`: the values read, the hull's ratios beside
// the regression's range, the problems, and what a run would find.
#include <kelvaron/hull-rules.h>
#include <kelvaron/kelvaron.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "diagnosis/diagnose-text.h"
#include "model/appendf.h"

namespace kelvaron {

namespace {

constexpr std::size_t nWidth = 78;
// A row of the values read is at most this wide, the metric column moved
// to a line of its own beyond it.
constexpr std::size_t nLongestRow = 100;

// sText padded with blanks to nColumns (never cut here).
std::string Pad(std::string sText, std::size_t nColumns) {
  if (sText.size() < nColumns) sText.append(nColumns - sText.size(), ' ');
  return sText;
}

// Appends sText in lines of at most nWidth characters: the first after
// sFirst, the others after as many blanks; words longer than a line stand
// alone on theirs.
void AppendWrapped(std::string *psOut, const std::string &sFirst,
                   std::string_view sText) {
  const std::string sIndent(sFirst.size(), ' ');
  std::string sLine = sFirst;
  bool bEmpty = true;
  std::size_t nAt = 0;
  while (nAt < sText.size()) {
    // Blanks past the first stay with the word after them, so that a quoted
    // check line keeps its two blanks.
    std::size_t nEnd = nAt;
    while (nEnd < sText.size() && sText[nEnd] == ' ') ++nEnd;
    nEnd = sText.find(' ', nEnd);
    if (nEnd == std::string_view::npos) nEnd = sText.size();
    std::string_view sWord = sText.substr(nAt, nEnd - nAt);
    nAt = nEnd < sText.size() ? nEnd + 1 : nEnd;
    if (sWord.empty()) continue;
    if (bEmpty) {
      while (!sWord.empty() && sWord.front() == ' ') sWord.remove_prefix(1);
    }
    if (!bEmpty && sLine.size() + 1 + sWord.size() > nWidth) {
      while (!sWord.empty() && sWord.front() == ' ') sWord.remove_prefix(1);
      *psOut += sLine + "\n";
      sLine = sIndent;
      bEmpty = true;
    }
    if (!bEmpty) sLine += ' ';
    sLine += sWord;
    bEmpty = false;
  }
  *psOut += sLine + "\n";
}

// The value as the designer wrote it where the reader took something else.
std::string ValueColumn(const ReadValue &oValue) {
  if (!oValue.bNumber) return PlainText(oValue.sText, 36);
  std::string sOut = Number(oValue.dValue, 10);
  if (!oValue.sUnit.empty()) sOut += " " + oValue.sUnit;
  const std::string_view sText = oValue.sText;
  if (sText.empty() || NumberLength(sText) != sText.size()) {
    sOut += " (written \"" + PlainText(sText, 12) + "\")";
  }
  return sOut;
}

std::string MetricColumn(const ReadValue &oValue) {
  if (!oValue.bNumber || oValue.sUnit.empty()) return "";
  return Number(oValue.dMetric) + " " + oValue.sMetricUnit;
}

void AppendValues(std::string *psOut, const Diagnosis &oDiagnosis) {
  *psOut += oDiagnosis.bInputMetric
                ? "Values read (InputUnits=Metric: metres, m2, m3)\n"
                : "Values read (not metric: inches, square feet, cubic "
                  "feet)\n";
  if (oDiagnosis.aoValues.empty()) {
    *psOut += "  none: the file gives no key in a section\n";
    return;
  }
  *psOut +=
      "  line  section      key           value                   metric\n";
  for (const ReadValue &oValue : oDiagnosis.aoValues) {
    std::string sLine;
    AppendFormat(&sLine, "  %4d  ", oValue.nLine);
    sLine += Pad(oValue.sSection, 13);
    sLine += Pad(oValue.sKey, 14);
    const std::string sMetric = MetricColumn(oValue);
    std::string sValue = ValueColumn(oValue);
    if (!sMetric.empty()) sValue = Pad(sValue, 23) + " " + sMetric;
    if (sLine.size() + sValue.size() > nLongestRow) {
      // A long number written with more than it says (a density of twelve
      // digits and a letter): its metric value under the column's head.
      sValue = ValueColumn(oValue) + "\n" +
               std::string(sLine.size() + 24, ' ') + sMetric;
    }
    sLine += sValue;
    *psOut += sLine + "\n";
    if (oValue.nMoreOfKey > 0) {
      std::string sMore;
      AppendFormat(&sMore,
                   "... and %zu more values of [%s] %s, not listed; the "
                   "last, the one read, follows:",
                   oValue.nMoreOfKey, oValue.sSection.c_str(),
                   oValue.sKey.c_str());
      AppendWrapped(psOut, "        ", sMore);
    }
  }
}

void AppendRange(std::string *psOut, const RangeValue &oRange) {
  std::string sLine = "  " + Pad(oRange.sName, 19);
  const bool bLcb = oRange.sName == "LCB";
  // A value that is "nan" though its quantities are given: as the hull
  // check refuses it, never as not computed.
  const bool bNan = oRange.bHasValue && std::isnan(oRange.dValue);
  const bool bShown = std::isfinite(oRange.dValue) || bNan;
  std::string sValue = std::isfinite(oRange.dValue) ? Number(oRange.dValue, 4)
                       : bNan                       ? "nan"
                                                    : "-";
  if (bLcb && std::isfinite(oRange.dValue)) sValue += " %";
  sLine += Pad(sValue, 10) + " ";
  if (!oRange.bHasRange) {
    AppendWrapped(psOut, sLine,
                  "no range known: a parameter of the upper-speed "
                  "regression only (Fn 0.475 to 0.750), and the Delft "
                  "series data at hand give no waterplane areas");
    return;
  }
  // The bounds as the regression's range is always quoted: 5.0, 0.60.
  auto Bound = [&](double dBound) {
    std::string sBound;
    if (oRange.sName == "Cp") {
      AppendFormat(&sBound, "%.2f", dBound);
    } else {
      sBound = Number(dBound);
      if (sBound.find('.') == std::string::npos) sBound += ".0";
    }
    return sBound;
  };
  std::string sRange =
      bLcb ? "range 0 to -6 % Lwl"
           : "range " + Bound(oRange.dLow) + " to " + Bound(oRange.dHigh);
  sLine += Pad(sRange, 24);
  if (!bShown) {
    sLine += "not computed";
  } else {
    sLine += oRange.bInRange ? "in range" : "OUTSIDE";
  }
  *psOut += sLine + "\n";
}

void AppendComputed(std::string *psOut, const Diagnosis &oDiagnosis) {
  *psOut += "\nComputed, in metric units\n";
  std::string sLine = "  " + Pad("hull wetted area", 19);
  if (oDiagnosis.dWettedArea > 0.0 || oDiagnosis.bAreaComputed) {
    sLine += Pad(Number(oDiagnosis.dWettedArea, 5) + " m2", 10) + " ";
    sLine += oDiagnosis.bAreaComputed ? "computed from the form (WettedArea=0)"
                                      : "as given";
  } else {
    sLine += Pad("-", 11);
    sLine += "not computed";
  }
  *psOut += sLine + "\n";
  sLine = "  " + Pad("displacement mass", 19);
  sLine += Pad(Number(oDiagnosis.dDisplMass, 6) + " kg", 10) + " ";
  sLine += "WaterDensity x DisplV";
  *psOut += sLine + "\n";
  for (const RangeValue &oRange : oDiagnosis.aoRanges) {
    AppendRange(psOut, oRange);
  }
}

// The words for a code that prints nothing of its own: a dimension not
// given, or T not below Tc.
std::string SilentCodeWords(int nCode) {
  if (const HullDimension *pDimension = HullDimensionOf(nCode)) {
    return std::string(pDimension->pchKey) + " not given";
  }
  int nCount = 0;
  const HullBound *pBounds = HullBounds(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (pBounds[n].nCode == nCode && pBounds[n].pchWords[0] != '\0') {
      return pBounds[n].pchWords;
    }
  }
  return std::string();
}

void AppendCheck(std::string *psOut, const Diagnosis &oDiagnosis) {
  // The console message without its dash, its ERROR or WARNING and the
  // blanks that align it: "Lwl/Bwl-ratio larger than 5.0".
  std::string sMessage;
  for (char ch : TrimBlanks(oDiagnosis.sCheckMessage)) {
    if (IsReaderBlank(ch) && (sMessage.empty() || sMessage.back() == ' ')) {
      continue;
    }
    sMessage += IsReaderBlank(ch) ? ' ' : ch;
  }
  for (const char *pchPrefix : {"- ", "ERROR: ", "WARNING: "}) {
    if (sMessage.rfind(pchPrefix, 0) == 0) {
      sMessage.erase(0, std::strlen(pchPrefix));
    }
  }
  if (!sMessage.empty() && sMessage.back() == '.') sMessage.pop_back();
  if (sMessage.empty()) sMessage = SilentCodeWords(oDiagnosis.nCheckCode);
  std::string sText;
  if (!oDiagnosis.bCheckReached) {
    sText =
        "not reached: a run ends in a fatal check before it. With the hull "
        "wetted area given it would give code " +
        std::to_string(oDiagnosis.nCheckCode);
  } else if (oDiagnosis.nCheckCode == 0) {
    sText = "passed (code 0)";
  } else {
    sText = "the run stops here, code " + std::to_string(oDiagnosis.nCheckCode);
  }
  if (!sMessage.empty()) sText += " (" + sMessage + ")";
  AppendWrapped(psOut, "\nHull check: ", sText);
}

void AppendProblems(std::string *psOut, const Diagnosis &oDiagnosis) {
  if (oDiagnosis.aoProblems.empty()) {
    *psOut += "\nProblems: none\n";
    return;
  }
  const std::size_t nFound = oDiagnosis.nProblemsFound();
  AppendFormat(psOut, "\nProblems: %zu", nFound);
  if (nFound > oDiagnosis.aoProblems.size()) {
    AppendFormat(psOut, " (at most the first %zu of each kind listed)",
                 nListedPerKind);
  }
  *psOut += "\n";
  int nNumber = 0;
  for (const Problem &oProblem : oDiagnosis.aoProblems) {
    std::string sHead;
    AppendFormat(&sHead, "%3d. ", ++nNumber);
    std::string sWhere;
    if (oProblem.nLine > 0) {
      sWhere = "line " + std::to_string(oProblem.nLine);
    }
    std::string sName;
    if (!oProblem.sSection.empty()) sName = "[" + oProblem.sSection + "]";
    if (!oProblem.sKey.empty()) {
      sName += (sName.empty() ? "" : " ") + oProblem.sKey;
    }
    if (!sName.empty()) sWhere += (sWhere.empty() ? "" : ", ") + sName;
    if (sWhere.empty()) sWhere = "the file";
    if (oProblem.nLine == 0 && !oProblem.sKey.empty()) {
      sWhere += " (on no line)";
    }
    AppendWrapped(psOut, sHead, sWhere + ": " + oProblem.sText);
    if (oProblem.nMoreOfKind > 0) {
      AppendFormat(psOut, "     ... and %zu more of this kind, not listed.\n",
                   oProblem.nMoreOfKind);
    }
  }
}

// dValue with nDecimals decimals; the general form for values beyond any
// yacht, so that no number outgrows the line.
std::string Decimals(double dValue, int nDecimals) {
  if (!(std::fabs(dValue) < 1e9)) return Number(dValue, 6);
  std::string sText;
  AppendFormat(&sText, "%.*f", nDecimals, dValue);
  return sText;
}

// Newtons to a tenth, as the result files give them.
std::string Newtons(double dValue) { return Decimals(dValue, 1); }

// The residuary resistance's measured error at the design's Froude number,
// and the series hull it is nearest to.
void AppendMeasuredError(std::string *psOut, const Diagnosis &oDiagnosis) {
  std::string sText;
  const ResiduaryError &oError = oDiagnosis.oResiduaryError;
  if (oError.bMeasured) {
    AppendFormat(&sText, "Residuary %s N, measured RMS at Fn %.3f: +-%s N",
                 Newtons(oDiagnosis.dDesignResiduary).c_str(), oError.dFroude,
                 Newtons(oError.dRmsNewtons).c_str());
    sText +=
        " (the regression against the towing tank, 21 hulls of the Delft "
        "series).";
  } else {
    AppendFormat(&sText, "Residuary %s N at Fn %.3f: ",
                 Newtons(oDiagnosis.dDesignResiduary).c_str(),
                 oDiagnosis.dFroude);
    sText +=
        "no measured data above Fn 0.450, where the towing-tank runs stop.";
  }
  AppendWrapped(psOut, "  ", sText);
  const SeriesHull &oHull = oDiagnosis.oNearestHull;
  sText.clear();
  AppendFormat(&sText,
               "Nearest series hull: no. %d (LCB %.1f, Cp %.3f, "
               "Lwl/vol^(1/3) %.2f, Bwl/Tc %.2f, Lwl/Bwl %.2f); its S, the "
               "residuary resistance per unit displacement weight x 1000, "
               "differs from the tank by %.3f RMS, at most %.3f (at Fn "
               "%.3f).",
               oHull.nHull, oHull.dLcb, oHull.dCp, oHull.dLengthDispl,
               oHull.dBeamDraft, oHull.dLengthBeam, oHull.dRmsS,
               oHull.dLargestS, oHull.dLargestFroude);
  AppendWrapped(psOut, "  ", sText);
}

void AppendRun(std::string *psOut, const Diagnosis &oDiagnosis) {
  *psOut += "\nRun\n";
  if (!oDiagnosis.sFailure.empty()) {
    *psOut += "  A run would end in the fatal check\n    " +
              PlainText(oDiagnosis.sFailure, 120) + "\n";
    return;
  }
  if (!oDiagnosis.bCompletes) {
    AppendWrapped(psOut, "  ",
                  "A run would stop at the hull check (code " +
                      std::to_string(oDiagnosis.nCheckCode) +
                      ") and compute nothing.");
    return;
  }
  *psOut += "  A run would complete.\n";
  std::string sText;
  AppendFormat(&sText,
               "At Fn %.3f (%s kn) the design's own total resistance is "
               "%s N.",
               oDiagnosis.dFroude, Decimals(oDiagnosis.dSpeedKnots, 2).c_str(),
               Newtons(oDiagnosis.dDesignTotal).c_str());
  AppendWrapped(psOut, "  ", sText);
  sText.clear();
  if (oDiagnosis.bExactInRange) {
    AppendFormat(&sText,
                 "At BoatSpeed itself, Fn %.4f (%s kn), it is %s N on "
                 "the curve through the table's rows; a run uses the row at "
                 "or below it, as above.",
                 oDiagnosis.dExactFroude,
                 Decimals(oDiagnosis.dExactSpeedKnots, 2).c_str(),
                 Newtons(oDiagnosis.dExactTotal).c_str());
  } else {
    sText =
        "BoatSpeed itself lies outside the model's Froude numbers, 0.125 "
        "to 0.750: no total at it.";
  }
  AppendWrapped(psOut, "  ", sText);
  sText.clear();
  AppendFormat(&sText,
               "The best point of the grid, Cp %.4f and LCB %.3f %% Lwl, has "
               "%s N: %s%% less.",
               oDiagnosis.dBestCp, oDiagnosis.dBestLcb,
               Newtons(oDiagnosis.dBestTotal).c_str(),
               Decimals(oDiagnosis.dSavingPercent, 1).c_str());
  AppendWrapped(psOut, "  ", sText);
  AppendMeasuredError(psOut, oDiagnosis);
  if (oDiagnosis.bBestOnEdge) {
    // The grid's ends are the ends of the regression's range.
    std::string sEdge;
    if (oDiagnosis.dBestCp < 0.5216) sEdge = "Cp 0.52";
    if (oDiagnosis.dBestCp > 0.5984) sEdge = "Cp 0.60";
    std::string sLcbEdge;
    if (oDiagnosis.dBestLcb > -0.125) sLcbEdge = "LCB 0";
    if (oDiagnosis.dBestLcb < -5.875) sLcbEdge = "LCB -6";
    if (!sLcbEdge.empty()) {
      sEdge += (sEdge.empty() ? "" : ", ") + sLcbEdge;
    }
    AppendWrapped(psOut, "  ",
                  "Note: the best point lies on the edge of the grid (" +
                      sEdge +
                      "), which is the end of the regression's range: the "
                      "least resistance may lie beyond it, where the "
                      "regression does not hold.");
  }
}

}  // namespace

std::string FormatDiagnosis(const Diagnosis &oDiagnosis,
                            std::string_view sFile) {
  std::string sOut = "Kelvaron check of '" + PlainText(sFile, 60) + "'\n\n";
  AppendValues(&sOut, oDiagnosis);
  AppendComputed(&sOut, oDiagnosis);
  AppendCheck(&sOut, oDiagnosis);
  AppendProblems(&sOut, oDiagnosis);
  AppendRun(&sOut, oDiagnosis);
  return sOut;
}

}  // namespace kelvaron
