// The project file's keys as Python names them.
#include "keys.h"

#include "pybind.h"

namespace kelvaron_python {

using kelvaron::ProjectKey;
using kelvaron::Section;

namespace {

// The model's keys, every one of them.
std::vector<const ProjectKey *> AllKeys() {
  int nCount = 0;
  const ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  std::vector<const ProjectKey *> apKeys;
  // The pointers go into the model's own array rather than to copies, so two lookups of one key
  // give the same address and callers can compare keys by pointer.
  for (int n = 0; n < nCount; ++n) apKeys.push_back(&pKeys[n]);
  return apKeys;
}

}  // namespace

const char *SectionName(Section nSection) {
  return kelvaron::SectionNames(nSection).pchShort;
}

std::vector<const ProjectKey *> AttributeKeys(Section nSection) {
  std::vector<const ProjectKey *> apKeys;
  for (const ProjectKey *pKey : AllKeys()) {
    // Keys of any other kind are passed over; the rest keep the order of the model's list, which
    // SectionDoc relies on for its text.
    if (pKey->nSection == nSection &&
        (pKey->nKind == kelvaron::FieldKind::kReal ||
         pKey->nKind == kelvaron::FieldKind::kInteger)) {
      apKeys.push_back(pKey);
    }
  }
  return apKeys;
}

namespace {

// The model's meaning of the key as a sentence with its unit: "The length
// of the waterline; m, or in."
std::string DocOf(const ProjectKey &oKey) {
  std::string sDoc = oKey.pchMeaning;
  // Only a lower-case ASCII letter is raised, whatever the locale; a meaning that starts with a
  // capital or a digit stays as it is, and an empty one is never indexed.
  if (!sDoc.empty() && sDoc[0] >= 'a' && sDoc[0] <= 'z') {
    sDoc[0] = static_cast<char>(sDoc[0] - 'a' + 'A');
  }
  if (oKey.bCarried) sDoc += " (kept, not used)";
  const kelvaron::ProjectUnit &oUnit = kelvaron::UnitNames(oKey.nUnit);
  // The integer kind is tested before the unit, so an integer key's text never mentions one. A
  // unit that is not converted and has no words adds nothing.
  if (oKey.nKind == kelvaron::FieldKind::kInteger) {
    sDoc += ", a 16-bit integer";
  } else if (oUnit.bConverted) {
    sDoc += std::string("; ") + oUnit.pchMetric + ", or " + oUnit.pchImperial;
  } else if (*oUnit.pchMetricWords != '\0') {
    sDoc += std::string("; ") + oUnit.pchMetricWords + " in either unit system";
  }
  return sDoc + ".";
}

}  // namespace

const char *KeyDoc(const ProjectKey &oKey) {
  // Built once for every key, so that each text outlives the module.
  static const std::vector<std::string> asDocs = [] {
    std::vector<std::string> asAll;
    for (const ProjectKey *pKey : AllKeys()) asAll.push_back(DocOf(*pKey));
    return asAll;
  }();
  // The text is found by nIndex, so a key's index must equal its position in the model's list. The
  // sign is tested before the cast, which would turn -1 into a huge index.
  if (oKey.nIndex < 0 || oKey.nIndex >= static_cast<int>(asDocs.size())) {
    return "";
  }
  return asDocs[static_cast<std::size_t>(oKey.nIndex)].c_str();
}

const char *SectionDoc(Section nSection) {
  // Built once for every section, so that each text outlives the module.
  static const std::vector<std::string> asDocs = [] {
    std::vector<std::string> asAll;
    int nCount = 0;
    const kelvaron::ProjectSection *pSections =
        kelvaron::ProjectSections(&nCount);
    for (int n = 0; n < nCount; ++n) {
      std::string sDoc = std::string(pSections[n].pchHeader) + ":";
      // A space follows the colon before the first key and a comma before each later one, as in
      // "[KEEL_DATA]: KeelId, MeanChord".
      const char *pchBetween = " ";
      for (const ProjectKey *pKey : AttributeKeys(pSections[n].nSection)) {
        sDoc += pchBetween + std::string(pKey->pchKey);
        pchBetween = ", ";
      }
      asAll.push_back(sDoc + ".");
    }
    return asAll;
  }();
  // Section values count from 1 in the order of the model's section list. A value of 0 wraps round
  // to the largest size_t, fails the range test and gives "".
  const std::size_t nAt = static_cast<std::size_t>(nSection) - 1;
  return nAt < asDocs.size() ? asDocs[nAt].c_str() : "";
}

const ProjectKey &SweepKey(const std::string &sName) {
  std::vector<const ProjectKey *> apFound;
  std::string sKeys;
  for (const ProjectKey *pKey : AllKeys()) {
    // Skipped before sKeys grows, so the error text offers only keys that can be swept.
    if (pKey->nKind != kelvaron::FieldKind::kReal) continue;
    sKeys += (sKeys.empty() ? "" : ", ") + std::string(pKey->pchKey);
    // The bare name matches in every section that has the key, the prefixed one in its own
    // section: "WettedArea" can find several, "keel_WettedArea" just the keel's.
    if (sName == pKey->pchKey ||
        sName ==
            std::string(SectionName(pKey->nSection)) + "_" + pKey->pchKey) {
      apFound.push_back(pKey);
    }
  }
  // The reference is to the model's array, not to the local vector, so it stays good after the
  // return.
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
