// The project file's keys, sections and unit classes as the public lists:
// read-only views of the reader's and writer's own tables, with get and set
// by key.
#include <kelvaron/project-keys.h>

#include <limits>
#include <string_view>
#include <vector>

#include "model/fields.h"

namespace kelvaron {

namespace {

// The field behind a key, when the key is one of ProjectKeys() (its place
// and name agree with the table) and of the kind asked for.
const Field *FieldOf(const ProjectKey &oKey, bool bReal) {
  if (oKey.nIndex < 0 || oKey.nIndex >= nFieldCount) return nullptr;
  const Field &oField = aoFields[oKey.nIndex];
  if (oKey.pchKey == nullptr || oField.nSection != oKey.nSection ||
      std::string_view(oKey.pchKey) != oField.pchKey) {
    return nullptr;
  }
  if (bReal) return oField.fnReal != nullptr ? &oField : nullptr;
  return oField.fnInteger != nullptr ? &oField : nullptr;
}

}  // namespace

const ProjectSection *ProjectSections(int *pnCount) {
  // The table's first row is kNone's, which no file has.
  *pnCount = nSectionCount - 1;
  return aoSections + 1;
}

const ProjectSection &SectionNames(Section nSection) {
  const int n = static_cast<int>(nSection);
  return n >= 0 && n < nSectionCount ? aoSections[n] : aoSections[0];
}

const char *pchSectionName(Section nSection) {
  return SectionNames(nSection).pchHeader;
}

const ProjectUnit *ProjectUnits(int *pnCount) {
  *pnCount = nUnitCount;
  return aoUnits;
}

const ProjectUnit &UnitNames(UnitClass nUnit) {
  const int n = static_cast<int>(nUnit);
  return n >= 0 && n < nUnitCount ? aoUnits[n] : aoUnits[0];
}

const ProjectKey *ProjectKeys(int *pnCount) {
  static const std::vector<ProjectKey> aoKeys = [] {
    std::vector<ProjectKey> aoList;
    for (int n = 0; n < nFieldCount; ++n) {
      const Field &oField = aoFields[n];
      aoList.push_back(ProjectKey{n, oField.nSection, oField.pchKey,
                                  oField.nKind, oField.nUnit, oField.pchMeaning,
                                  oField.bCarried});
    }
    return aoList;
  }();
  *pnCount = static_cast<int>(aoKeys.size());
  return aoKeys.data();
}

const ProjectKey *FindProjectKey(Section nSection, std::string_view sKey) {
  int nCount = 0;
  const ProjectKey *pKeys = ProjectKeys(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (pKeys[n].nSection == nSection && sKey == pKeys[n].pchKey) {
      return &pKeys[n];
    }
  }
  return nullptr;
}

double dRealKey(const Project &oProject, const ProjectKey &oKey) {
  const Field *pField = FieldOf(oKey, true);
  if (pField == nullptr) return std::numeric_limits<double>::quiet_NaN();
  return dRealOf(*pField, oProject);
}

bool SetRealKey(Project *pProject, const ProjectKey &oKey, double dValue) {
  double *pdField = pdRealField(pProject, oKey);
  if (pdField == nullptr) return false;
  *pdField = dValue;
  return true;
}

double *pdRealField(Project *pProject, const ProjectKey &oKey) {
  const Field *pField = FieldOf(oKey, true);
  return pField == nullptr ? nullptr : pField->fnReal(pProject);
}

std::int16_t nIntegerKey(const Project &oProject, const ProjectKey &oKey) {
  const Field *pField = FieldOf(oKey, false);
  if (pField == nullptr) return 0;
  return nIntegerOf(*pField, oProject);
}

bool SetIntegerKey(Project *pProject, const ProjectKey &oKey,
                   std::int16_t nValue) {
  const Field *pField = FieldOf(oKey, false);
  if (pField == nullptr) return false;
  *pField->fnInteger(pProject) = nValue;
  return true;
}

}  // namespace kelvaron
