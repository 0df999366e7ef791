// The hull's values as the project file writes them, put into a project,
// and drawn as lines.
#include <kelvaron/hull-data.h>
#include <kelvaron/hull-report.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvaron {
namespace {

std::string sNumber(double d) {
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.6g", d + 0.0);  // no "-0"
  return ach;
}

// With "  Lwl " the first kept character is at 2 and the last at 4, so three are returned. For a
// bare line end the last is npos, and npos + 1 wraps to a length of 0.
std::string sTrimmed(const std::string &s) {
  const std::size_t nFirst = s.find_first_not_of(" \t");
  if (nFirst == std::string::npos) return "";
  return s.substr(nFirst, s.find_last_not_of(" \t\r\n") - nFirst + 1);
}

}  // namespace

// The key lines carry the values as they are held, without the dInProjectUnits step that
// IntoProject takes. The further figures go on lines led by ';', which IntoProject passes over
// when it looks for headers and keys.
std::string FormatHullData(const Hydrostatics &oHull, const HullFrame &oFrame) {
  std::string s = "[HULL_DATA]\n";
  int nKeys = 0;
  const HullDataKey *aoKeys = HullDataKeys(&nKeys);
  for (int k = 0; k < nKeys; ++k) {
    s += std::string(aoKeys[k].pKey->pchKey) + "=" +
         sNumber(oHull.*aoKeys[k].pdValue) + "\n";
  }
  const char *pchUnits = pchUnitsName(oFrame.nUnits);
  const char *pchUp = pchAxisName(oFrame.nUp);
  const char *pchForward = pchAxisName(oFrame.nForward);
  s += "; Cb=" + sNumber(oHull.dCb) + " Cm=" + sNumber(oHull.dCm) +
       " Cw=" + sNumber(oHull.dCw) + " Ax=" + sNumber(oHull.dAx) + " m2\n";
  s += "; LCF=" + sNumber(oHull.dLcf) +
       " (% of Lwl from its middle, forward positive)\n";
  // pchUp + 1 steps over the name's first character, so a name of the form "+z" would give "z = ";
  // the bow's line does the same with pchForward.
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

// A change is measured against oTo: a length going from 10 to 10.1 counts 0.1 / 10.1 and gives
// "0.0099", an LCB going from 1.5 to 2 counts 0.5 / 100. The floor of 1e-300 keeps two zeros from
// becoming 0 / 0.
std::string sLargestChange(const Hydrostatics &oFrom, const Hydrostatics &oTo) {
  double dLargest = 0.0;
  int nKeys = 0;
  const HullDataKey *aoKeys = HullDataKeys(&nKeys);
  for (int k = 0; k < nKeys; ++k) {
    const double dA = oFrom.*aoKeys[k].pdValue, dB = oTo.*aoKeys[k].pdValue;
    // LCB in points of its percentage, the rest relative.
    const double dChange =
        aoKeys[k].pdValue == &Hydrostatics::dLcb
            ? std::fabs(dB - dA) / 100.0
            : std::fabs(dB - dA) / std::fmax(std::fabs(dB), 1e-300);
    dLargest = std::fmax(dLargest, dChange);
  }
  char ach[32];
  std::snprintf(ach, sizeof ach, "%.2g", dLargest);
  return ach;
}

// Goes through the text line by line and copies what is not a hull key byte for byte. psChanges
// must point to a string; its old content is replaced by one line for each key.
std::string IntoProject(const std::string &sProject, const Hydrostatics &oHull,
                        std::string *psChanges) {
  const bool bMetric = ParseProject(sProject).nInputMetric == 1;
  // One CRLF anywhere in the project is enough for the added lines to end the same way.
  const std::string sEnd =
      sProject.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  int nCount = 0;
  const HullDataKey *aoKeys = HullDataKeys(&nCount);
  const std::size_t nKeys = static_cast<std::size_t>(nCount);
  std::vector<std::string> asValue, asOld(nKeys);
  std::vector<bool> abFound(nKeys, false);
  for (std::size_t k = 0; k < nKeys; ++k) {
    // Converted before it is rounded, so the six digits are those of the number written. asValue,
    // asOld and abFound share the index of aoKeys.
    asValue.push_back(sNumber(dInProjectUnits(oHull.*aoKeys[k].pdValue,
                                              aoKeys[k].pKey->nUnit, bMetric)));
  }
  std::string sOut;
  bool bInHull = false, bHadHull = false;
  std::size_t nHullEnd = std::string::npos;  // where a missing key goes
  for (std::size_t nAt = 0; nAt < sProject.size();) {
    std::size_t nNext = sProject.find('\n', nAt);
    // The line keeps its '\n'; a last line without one runs to the end of the text, which also
    // ends the loop.
    nNext = nNext == std::string::npos ? sProject.size() : nNext + 1;
    const std::string sLine = sProject.substr(nAt, nNext - nAt);
    nAt = nNext;
    const bool bComment = !sLine.empty() && sLine[0] == ';';
    int nSections = 0;
    const ProjectSection *pSections = ProjectSections(&nSections);
    for (int n = 0; n < nSections; ++n) {
      if (!bComment &&
          sLine.find(pSections[n].pchHeader) != std::string::npos) {
        // The header of another section ends the hull's, so a key of the same name elsewhere is
        // left alone.
        bInHull = pSections[n].nSection == Section::kHull;
        bHadHull |= bInHull;
      }
    }
    const std::size_t nEq = sLine.find('=');
    std::size_t nKey = nKeys;  // none
    for (std::size_t k = 0;
         bInHull && !bComment && nEq != std::string::npos && k < nKeys; ++k) {
      if (sTrimmed(sLine.substr(0, nEq)) == aoKeys[k].pKey->pchKey) nKey = k;
    }
    if (nKey < nKeys) {
      abFound[nKey] = true;
      // Only the value's word is replaced: the blanks around it, a comment
      // after it ("Lwl=10 ; measured at the yard") and the line's end stay.
      std::size_t nFrom = sLine.find_first_not_of(" \t", nEq + 1);
      if (nFrom == std::string::npos) nFrom = sLine.size();
      std::size_t nTo = sLine.find_first_of(" \t;=\r\n", nFrom);
      if (nTo == std::string::npos) nTo = sLine.size();
      // In "Lwl= 10 ; x" nFrom is 5 and nTo is 7. An empty value has both equal, and the new one
      // is inserted there. A key given twice is replaced both times, and asOld keeps the later
      // value.
      asOld[nKey] = sLine.substr(nFrom, nTo - nFrom);
      sOut += sLine.substr(0, nFrom) + asValue[nKey] + sLine.substr(nTo);
    } else {
      sOut += sLine;
    }
    // Measured in sOut, not in sProject, because replaced values change the length. Bare line ends
    // do not move it, so the gap before the next section stays below the added keys.
    if (bInHull && !sTrimmed(sLine).empty()) nHullEnd = sOut.size();
  }
  std::string sAdded;
  for (std::size_t k = 0; k < nKeys; ++k) {
    if (!abFound[k])
      sAdded += aoKeys[k].pKey->pchKey + ("=" + asValue[k]) + sEnd;
  }
  // Keys are matched within the section alone, so without one sAdded holds the whole set.
  if (!bHadHull) {
    if (!sOut.empty() && sOut.back() != '\n') sOut += sEnd;
    sOut += sEnd + "[HULL_DATA]" + sEnd + sAdded;
  } else if (!sAdded.empty()) {
    // A section that ends the file without a line end would otherwise have the first added key
    // joined to its last line.
    if (sOut[nHullEnd - 1] != '\n') sAdded = sEnd + sAdded;
    sOut.insert(nHullEnd, sAdded);
  }
  psChanges->clear();
  for (std::size_t k = 0; k < nKeys; ++k) {
    const char *pchUnit = pchProjectUnit(aoKeys[k].pKey->nUnit, bMetric);
    *psChanges += std::string(aoKeys[k].pKey->pchKey) + " " +
                  (abFound[k] ? asOld[k] : "(new)") + " -> " + asValue[k] +
                  (bMetric || *pchUnit == '\0' ? "" : " ") +
                  (bMetric ? "" : pchUnit) + "\n";
  }
  return sOut;
}

}  // namespace kelvaron
