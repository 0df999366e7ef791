// The hull's values as the project file writes them, put into a project,
// and drawn as lines.
#include "hull-report.h"

#include <kelvaron/kelvaron.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvaron {
namespace {

enum class Measure { kNone, kLength, kArea, kVolume };

// The keys kelvaron-hull writes into [HULL_DATA], in the file's order.
const struct {
  const char *pchKey;
  double Hydrostatics::*pdValue;
  Measure nMeasure;
} aoKeys[] = {
    {"Lwl", &Hydrostatics::dLwl, Measure::kLength},
    {"Loa", &Hydrostatics::dLoa, Measure::kLength},
    {"Bwl", &Hydrostatics::dBwl, Measure::kLength},
    {"Boa", &Hydrostatics::dBoa, Measure::kLength},
    {"Tc", &Hydrostatics::dTc, Measure::kLength},
    {"Aw", &Hydrostatics::dAw, Measure::kArea},
    {"Cp", &Hydrostatics::dCp, Measure::kNone},
    {"LCB", &Hydrostatics::dLcb, Measure::kNone},
    {"DisplV", &Hydrostatics::dDisplV, Measure::kVolume},
    {"WettedArea", &Hydrostatics::dWettedArea, Measure::kArea},
};

const char *const apchSections[] = {"[SYSTEM]", "[HULL_DATA]", "[KEEL_DATA]",
                                    "[RUDDER_DATA]", "[ENVIRONMENT]"};

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d + 0.0);  // no "-0"
  return ach;
}

// The value in the project's units: m, m2, m3, or in, ft2, ft3.
double dInUnits(double dValue, Measure nMeasure, bool bMetric) {
  if (bMetric) return dValue;
  const double dInch = dMetresPer(HullUnits::kInch);
  const double dFoot = dMetresPer(HullUnits::kFoot);
  switch (nMeasure) {
    case Measure::kLength:
      return dValue / dInch;
    case Measure::kArea:
      return dValue / (dFoot * dFoot);
    case Measure::kVolume:
      return dValue / (dFoot * dFoot * dFoot);
    case Measure::kNone:
      break;
  }
  return dValue;
}

std::string sTrimmed(const std::string &s) {
  const std::size_t nFirst = s.find_first_not_of(" \t");
  if (nFirst == std::string::npos) return "";
  return s.substr(nFirst, s.find_last_not_of(" \t\r\n") - nFirst + 1);
}

}  // namespace

std::string FormatHullData(const Hydrostatics &oHull, const HullFrame &oFrame) {
  std::string s = "[HULL_DATA]\n";
  for (const auto &oKey : aoKeys) {
    s += std::string(oKey.pchKey) + "=" + sNumber(oHull.*oKey.pdValue) + "\n";
  }
  const char *pchUnits = pchUnitsName(oFrame.nUnits);
  const char *pchUp = pchAxisName(oFrame.nUp);
  const char *pchForward = pchAxisName(oFrame.nForward);
  s += "; Cb=" + sNumber(oHull.dCb) + " Cm=" + sNumber(oHull.dCm) +
       " Cw=" + sNumber(oHull.dCw) + " Ax=" + sNumber(oHull.dAx) + " m2\n";
  s += "; LCF=" + sNumber(oHull.dLcf) +
       " (% of Lwl from its middle, forward positive)\n";
  s += std::string("; waterline: ") + (pchUp + 1) + " = " +
       sNumber(oHull.dWaterline) + " " + pchUnits + " in the file (up " +
       pchUp + ")\n";
  s += "; triangles used: " + std::to_string(oHull.nTrianglesUsed) + "\n";
  s += std::string("; bow: the ") + pchForward + " end, " + (pchForward + 1) +
       " = " + sNumber(oHull.dBowInFile) + " " + pchUnits + " in the file\n";
  for (const SurfaceCheck &oCheck : oHull.aoChecks) {
    s += "; check " + oCheck.sName + ": " + oCheck.sResult + "\n";
  }
  return s;
}

std::string sLargestChange(const Hydrostatics &oFrom, const Hydrostatics &oTo) {
  double dLargest = 0.0;
  for (const auto &oKey : aoKeys) {
    const double dA = oFrom.*oKey.pdValue, dB = oTo.*oKey.pdValue;
    // LCB in points of its percentage, the rest relative.
    const double dChange =
        oKey.nMeasure == Measure::kNone && oKey.pdValue == &Hydrostatics::dLcb
            ? std::fabs(dB - dA) / 100.0
            : std::fabs(dB - dA) / std::fmax(std::fabs(dB), 1e-300);
    dLargest = std::fmax(dLargest, dChange);
  }
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.2g", dLargest);
  return ach;
}

std::string IntoProject(const std::string &sProject, const Hydrostatics &oHull,
                        std::string *psChanges) {
  const bool bMetric = ParseProject(sProject).nInputMetric == 1;
  const std::string sEnd =
      sProject.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const std::size_t nKeys = sizeof aoKeys / sizeof aoKeys[0];
  std::vector<std::string> asValue, asOld(nKeys);
  std::vector<bool> abFound(nKeys, false);
  for (const auto &oKey : aoKeys) {
    asValue.push_back(
        sNumber(dInUnits(oHull.*oKey.pdValue, oKey.nMeasure, bMetric)));
  }
  std::string sOut;
  bool bInHull = false, bHadHull = false;
  std::size_t nHullEnd = std::string::npos;  // where a missing key goes
  for (std::size_t nAt = 0; nAt < sProject.size();) {
    std::size_t nNext = sProject.find('\n', nAt);
    nNext = nNext == std::string::npos ? sProject.size() : nNext + 1;
    const std::string sLine = sProject.substr(nAt, nNext - nAt);
    nAt = nNext;
    const bool bComment = !sLine.empty() && sLine[0] == ';';
    for (const char *pchSection : apchSections) {
      if (!bComment && sLine.find(pchSection) != std::string::npos) {
        bInHull = std::string(pchSection) == "[HULL_DATA]";
        bHadHull |= bInHull;
      }
    }
    const std::size_t nEq = sLine.find('=');
    std::size_t nKey = nKeys;  // none
    for (std::size_t k = 0;
         bInHull && !bComment && nEq != std::string::npos && k < nKeys; ++k) {
      if (sTrimmed(sLine.substr(0, nEq)) == aoKeys[k].pchKey) nKey = k;
    }
    if (nKey < nKeys) {
      abFound[nKey] = true;
      asOld[nKey] = sTrimmed(sLine.substr(nEq + 1));
      const std::string sTail =
          sLine.size() && sLine.back() == '\n'
              ? (sLine.size() > 1 && sLine[sLine.size() - 2] == '\r' ? "\r\n"
                                                                     : "\n")
              : "";
      sOut += std::string(aoKeys[nKey].pchKey) + "=" + asValue[nKey] + sTail;
    } else {
      sOut += sLine;
    }
    if (bInHull && !sTrimmed(sLine).empty()) nHullEnd = sOut.size();
  }
  std::string sAdded;
  for (std::size_t k = 0; k < nKeys; ++k) {
    if (!abFound[k]) sAdded += aoKeys[k].pchKey + ("=" + asValue[k]) + sEnd;
  }
  if (!bHadHull) {
    if (!sOut.empty() && sOut.back() != '\n') sOut += sEnd;
    sOut += sEnd + "[HULL_DATA]" + sEnd + sAdded;
  } else if (!sAdded.empty()) {
    if (sOut[nHullEnd - 1] != '\n') sAdded = sEnd + sAdded;
    sOut.insert(nHullEnd, sAdded);
  }
  psChanges->clear();
  for (std::size_t k = 0; k < nKeys; ++k) {
    *psChanges += std::string(aoKeys[k].pchKey) + " " +
                  (abFound[k] ? asOld[k] : "(new)") + " -> " + asValue[k] +
                  (bMetric                                  ? ""
                   : aoKeys[k].nMeasure == Measure::kLength ? " in"
                   : aoKeys[k].nMeasure == Measure::kArea   ? " ft2"
                   : aoKeys[k].nMeasure == Measure::kVolume ? " ft3"
                                                            : "") +
                  "\n";
  }
  return sOut;
}

}  // namespace kelvaron
