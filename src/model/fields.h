// The keys of the project file, listed once: section, key, kind, unit class
// and the field each fills. The reader tests them in this order, the writer
// writes them in it, and the conversion to metric scales by unit class.
#ifndef KELVARON_FIELDS_H_
#define KELVARON_FIELDS_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>

namespace kelvaron {

enum class Section { kNone, kSystem, kHull, kKeel, kRudder, kEnvironment };

enum class FieldKind {
  kName,     // the project name, text
  kUnits,    // "Metric" anywhere in the line, or not
  kInteger,  // an identifier, kept as its low 16 bits
  kReal,     // a decimal number
};

// What a value measures, and so how it is converted from the file's units.
enum class UnitClass {
  kNone,     // a count, ratio or percentage: never converted
  kLength,   // m, or inches
  kArea,     // m2, or square feet
  kVolume,   // m3, or cubic feet
  kDensity,  // kg/m3 in either system
  kAngle,    // degrees
  kFroude,   // the optimizer's Froude number
  kWeight,   // the keel's weight, carried as written
};

struct Field {
  Section nSection;
  const char *pchKey;    // as written by the writer and named to the user
  const char *pchMatch;  // as the reader finds it in a line
  FieldKind nKind;
  UnitClass nUnit;
  double *(*pfnReal)(Project *pProject);           // kReal
  std::int16_t *(*pfnInteger)(Project *pProject);  // kInteger, kUnits
};

// Every key, section by section in the file's order.
extern const Field aoFields[];
extern const int nFieldCount;

// "[SYSTEM]", "[HULL_DATA]", ... for a section other than kNone.
const char *pchSectionName(Section nSection);

inline double dRealOf(const Field &oField, const Project &oProject) {
  return *oField.pfnReal(const_cast<Project *>(&oProject));
}
inline std::int16_t nIntegerOf(const Field &oField, const Project &oProject) {
  return *oField.pfnInteger(const_cast<Project *>(&oProject));
}

}  // namespace kelvaron

#endif  // KELVARON_FIELDS_H_
