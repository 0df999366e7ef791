// The keys of the project file as a list to read: for each its section, its
// name, what kind of value it holds and what it measures, in the order the
// reader tests them and the writer writes them. A front end that shows or
// sets a project key by key (the Python module's attributes and sweeps, a
// form on the page) takes them from here rather than listing them again.
//
//   const kelvaron::ProjectKey *pKey =
//       kelvaron::FindProjectKey(kelvaron::Section::kHull, "Lwl");
//   kelvaron::SetRealKey(&oProject, *pKey, 10.5);  // in the file's units
#ifndef KELVARON_PROJECT_KEYS_H_
#define KELVARON_PROJECT_KEYS_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>
#include <string_view>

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

// One section of the project file, with its names. The text points at
// static storage.
struct ProjectSection {
  Section nSection;
  const char *pchHeader;  // "[HULL_DATA]": opens the section in a file
  const char *pchWord;    // "HULL_DATA": the header without its brackets
  const char *pchShort;   // "hull": a section in a program's own names
  const char *pchTitle;   // "Canoe body": a form's heading over its keys
};

// The five sections, in the order the saved file writes them (SYSTEM,
// HULL_DATA, KEEL_DATA, RUDDER_DATA, ENVIRONMENT) and the reader tests a
// line for them; *pnCount is set to 5.
const ProjectSection *ProjectSections(int *pnCount);
// The row of nSection; for kNone one whose names are all "".
const ProjectSection &SectionNames(Section nSection);

// "[SYSTEM]", "[HULL_DATA]", ... for a section other than kNone; "" for
// kNone.
const char *pchSectionName(Section nSection);

// One unit class with the names of its unit in either system, and the
// factor the reader takes a file that is not metric to metric with.
struct ProjectUnit {
  UnitClass nUnit;
  const char *pchClass;          // "length", "area", ..., "none"
  const char *pchMetric;         // "m", "m2", "m3", "kg/m3", "deg"; "" for none
  const char *pchImperial;       // "in", "ft2", "ft3", "kg/m3", "deg"; ""
  const char *pchMetricWords;    // "m", "m2", "m3", "kg/m3", "degrees"
  const char *pchImperialWords;  // "inches", "square feet", "cubic feet", ...
  // Metres, square or cubic metres per unit of a file that is not metric;
  // 1 for a value carried as written in either system.
  double dMetricPerImperial;
  bool bConverted;  // lengths, areas and volumes: the two systems differ
};

// Every unit class, kNone first; *pnCount is set to their number (8).
const ProjectUnit *ProjectUnits(int *pnCount);
// The row of nUnit.
const ProjectUnit &UnitNames(UnitClass nUnit);

// One key of the project file. The text points at static storage.
struct ProjectKey {
  int nIndex;          // its place in ProjectKeys(), from 0
  Section nSection;    // the section it is read in
  const char *pchKey;  // as the saved file writes it, e.g. "WettedArea"
  FieldKind nKind;
  UnitClass nUnit;
  // What the key means to a designer, in lower case, without its unit:
  // "the length of the waterline", "the keel's volume".
  const char *pchMeaning = "";
  // Read and written back, but used by no formula (the appendages'
  // volumes, the keel's weight).
  bool bCarried = false;
};

// Every key, section by section in the file's order (ProjectName,
// InputUnits, OutputUnits, HullId, Lwl, ... BoatSpeed); *pnCount is set to
// their number.
const ProjectKey *ProjectKeys(int *pnCount);

// The key sKey (exactly as written, case counts) of section nSection, or
// nullptr when the section has none of that name.
const ProjectKey *FindProjectKey(Section nSection, std::string_view sKey);

// The value of a real key (kind kReal) in oProject, in the record's units;
// "nan" for a key of another kind or one not from ProjectKeys().
double dRealKey(const Project &oProject, const ProjectKey &oKey);
// Sets a real key; false, and nothing changed, for a key of another kind or
// one not from ProjectKeys().
bool SetRealKey(Project *pProject, const ProjectKey &oKey, double dValue);
// The field of a real key in *pProject itself, for a caller that sets it
// again and again (a sweep of designs): valid while *pProject lives;
// nullptr for a key of another kind or one not from ProjectKeys().
double *pdRealField(Project *pProject, const ProjectKey &oKey);

// The value of an integer key (kinds kInteger and kUnits: an identifier, or
// 1 for a metric unit system and 0 for imperial); 0 for a key of another
// kind or one not from ProjectKeys().
std::int16_t nIntegerKey(const Project &oProject, const ProjectKey &oKey);
// Sets an integer key; false, and nothing changed, for a key of another
// kind or one not from ProjectKeys().
bool SetIntegerKey(Project *pProject, const ProjectKey &oKey,
                   std::int16_t nValue);

// A metric value (m, m2, m3) in a project's units: itself when bMetric,
// else inches, square feet, cubic feet, by the very factors ParseProject's
// record is taken to metric with (ToMetric); a value of kNone, kDensity and
// the rest as it is.
double dInProjectUnits(double dMetric, UnitClass nUnit, bool bMetric);
// "m", "m2", "m3" or "in", "ft2", "ft3"; "" for a value never converted.
const char *pchProjectUnit(UnitClass nUnit, bool bMetric);

}  // namespace kelvaron

#endif  // KELVARON_PROJECT_KEYS_H_
