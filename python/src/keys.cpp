// The project file's keys as Python names them.
#include "keys.h"

#include "pybind.h"

namespace kelvaron_python {

using kelvaron::ProjectKey;
using kelvaron::Section;

namespace {

// What each real key means to the designer, in the units of the file.
const struct {
  Section nSection;
  const char *pchKey;
  const char *pchDoc;
} aoDocs[] = {
    {Section::kHull, "Lwl", "Length of the waterline; m, or in."},
    {Section::kHull, "Loa", "Length over all; m, or in."},
    {Section::kHull, "Bwl", "Beam of the waterline; m, or in."},
    {Section::kHull, "Boa", "Beam over all; m, or in."},
    {Section::kHull, "Tc", "Draft of the canoe body; m, or in."},
    {Section::kHull, "T", "Total draft, keel included; m, or in."},
    {Section::kHull, "WettedArea",
     "Wetted area of the canoe body, 0: computed from the form; m2, or ft2."},
    {Section::kHull, "Aw", "Waterplane area; m2, or ft2."},
    {Section::kHull, "Cp", "Prismatic coefficient."},
    {Section::kHull, "LCB",
     "Centre of buoyancy in % of Lwl from half its length, forward positive."},
    {Section::kHull, "DisplV",
     "Displaced volume of the canoe body; m3, or ft3."},
    {Section::kKeel, "MeanChord", "Mean chord of the keel; m, or in."},
    {Section::kKeel, "WettedArea",
     "Wetted area of the keel, 0: no keel; m2, or ft2."},
    {Section::kKeel, "Volume",
     "Volume of the keel (kept, not used); m3, or ft3."},
    {Section::kKeel, "Weight",
     "Weight of the keel (kept, not used, never converted)."},
    {Section::kRudder, "MeanChord", "Mean chord of the rudder; m, or in."},
    {Section::kRudder, "WettedArea",
     "Wetted area of the rudder, 0: no rudder; m2, or ft2."},
    {Section::kRudder, "Volume",
     "Volume of the rudder (kept, not used); m3, or ft3."},
    {Section::kEnvironment, "HeelAngle", "Heel angle, degrees."},
    {Section::kEnvironment, "WaterDensity",
     "Water density, kg/m3 in either unit system."},
    {Section::kEnvironment, "BoatSpeed",
     "The Froude number the optimizer works at (not a speed); taken to the "
     "0.025 step at or below it."},
};

// The model's keys, every one of them.
std::vector<const ProjectKey *> AllKeys() {
  int nCount = 0;
  const ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  std::vector<const ProjectKey *> apKeys;
  for (int n = 0; n < nCount; ++n) apKeys.push_back(&pKeys[n]);
  return apKeys;
}

}  // namespace

const char *SectionName(Section nSection) {
  switch (nSection) {
    case Section::kSystem:
      return "system";
    case Section::kHull:
      return "hull";
    case Section::kKeel:
      return "keel";
    case Section::kRudder:
      return "rudder";
    case Section::kEnvironment:
      return "environment";
    case Section::kNone:
      break;
  }
  return "";
}

std::vector<const ProjectKey *> AttributeKeys(Section nSection) {
  std::vector<const ProjectKey *> apKeys;
  for (const ProjectKey *pKey : AllKeys()) {
    if (pKey->nSection == nSection &&
        (pKey->nKind == kelvaron::FieldKind::kReal ||
         pKey->nKind == kelvaron::FieldKind::kInteger)) {
      apKeys.push_back(pKey);
    }
  }
  return apKeys;
}

const char *KeyDoc(const ProjectKey &oKey) {
  for (const auto &oDoc : aoDocs) {
    if (oDoc.nSection == oKey.nSection &&
        std::string(oDoc.pchKey) == oKey.pchKey) {
      return oDoc.pchDoc;
    }
  }
  return "";
}

const ProjectKey &SweepKey(const std::string &sName) {
  std::vector<const ProjectKey *> apFound;
  std::string sKeys;
  for (const ProjectKey *pKey : AllKeys()) {
    if (pKey->nKind != kelvaron::FieldKind::kReal) continue;
    sKeys += (sKeys.empty() ? "" : ", ") + std::string(pKey->pchKey);
    if (sName == pKey->pchKey ||
        sName ==
            std::string(SectionName(pKey->nSection)) + "_" + pKey->pchKey) {
      apFound.push_back(pKey);
    }
  }
  if (apFound.size() == 1) return *apFound[0];
  if (apFound.size() > 1) {
    std::string sChoices;
    for (const ProjectKey *pKey : apFound) {
      sChoices += (sChoices.empty() ? "" : ", ") +
                  std::string(SectionName(pKey->nSection)) + "_" + pKey->pchKey;
    }
    throw py::value_error(sName + " is a key of more than one section: name " +
                          "one of " + sChoices);
  }
  throw py::value_error("no key " + sName + " to sweep; the keys: " + sKeys +
                        " (with hull_, keel_, rudder_ or environment_ before "
                        "a key of more than one section)");
}

}  // namespace kelvaron_python
