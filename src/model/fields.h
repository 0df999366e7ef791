// The keys of the project file, listed once: section, key, kind, unit class,
// the field each fills and what it means. The reader tests them in this order,
// the writer writes them in it, and the conversion to metric scales by unit
// class. Front ends see them through <kelvaron/project-keys.h>.
#ifndef KELVARON_FIELDS_H_
#define KELVARON_FIELDS_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>  // Section, FieldKind, UnitClass

#include <cstdint>

namespace kelvaron {

struct Field {
  Section nSection;
  const char *pchKey;    // as written by the writer and named to the user
  const char *pchMatch;  // as the reader finds it in a line
  FieldKind nKind;
  UnitClass nUnit;
  double *(*fnReal)(Project *pProject);           // kReal
  std::int16_t *(*fnInteger)(Project *pProject);  // kInteger, kUnits
  const char *pchMeaning;  // in a designer's words, lower case, no unit
  bool bCarried;           // read and written back, used by no formula
};

// Every key, section by section in the file's order.
extern const Field aoFields[];
extern const int nFieldCount;

// The sections and the unit classes with their names (see
// <kelvaron/project-keys.h>), in the order of the enumerations.
extern const ProjectSection aoSections[];
extern const int nSectionCount;
extern const ProjectUnit aoUnits[];
extern const int nUnitCount;

inline double dRealOf(const Field &oField, const Project &oProject) {
  return *oField.fnReal(const_cast<Project *>(&oProject));
}
inline std::int16_t nIntegerOf(const Field &oField, const Project &oProject) {
  return *oField.fnInteger(const_cast<Project *>(&oProject));
}

}  // namespace kelvaron

#endif  // KELVARON_FIELDS_H_
