// The project file's keys for the page: their sections, kinds and units,
// the record's values in their order, and a value as the reader takes it
// and as the writer writes it.
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <cstring>
#include <string>
#include <string_view>

#include "bindings.h"

namespace kelvaron_web {
namespace {

const char *pchKindOf(kelvaron::FieldKind nKind) {
  switch (nKind) {
    case kelvaron::FieldKind::kName:
      return "name";
    case kelvaron::FieldKind::kUnits:
      return "units";
    case kelvaron::FieldKind::kInteger:
      return "integer";
    case kelvaron::FieldKind::kReal:
      return "real";
  }
  return "";
}

}  // namespace

// The record's values in the order of the field list: the name as text,
// the unit switches and identifiers as integers, the rest as reals.
void AppendValues(std::string *psOut, const kelvaron::Project &oProject) {
  *psOut += '[';
  int nKeys = 0;
  const kelvaron::ProjectKey *pKeys = kelvaron::ProjectKeys(&nKeys);
  for (int n = 0; n < nKeys; ++n) {
    const kelvaron::ProjectKey &oField = pKeys[n];
    if (n > 0) *psOut += ',';
    switch (oField.nKind) {
      case kelvaron::FieldKind::kName:
        AppendString(psOut,
                     std::string_view(oProject.szProjectName,
                                      strnlen(oProject.szProjectName,
                                              sizeof oProject.szProjectName)));
        break;
      case kelvaron::FieldKind::kUnits:
      case kelvaron::FieldKind::kInteger:
        *psOut += std::to_string(kelvaron::nIntegerKey(oProject, oField));
        break;
      case kelvaron::FieldKind::kReal:
        AppendNumber(psOut, kelvaron::dRealKey(oProject, oField));
        break;
    }
  }
  *psOut += ']';
}

}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// The keys of the project file, section by section, from the model's
// tables: each key's section with its title, its kind and meaning, its unit
// class with the unit's names in both systems, whether the two systems
// differ for it, and the factor that takes the file's other units to metric
// (found by converting a record of ones, so it is the model's own).
KELVARON_EXPORT const char *kelvaron_fields() {
  kelvaron::Project oOnes;
  int nKeys = 0;
  const kelvaron::ProjectKey *pKeys = kelvaron::ProjectKeys(&nKeys);
  for (int n = 0; n < nKeys; ++n) {
    kelvaron::SetRealKey(&oOnes, pKeys[n], 1.0);  // reals only
  }
  oOnes.nInputMetric = 0;
  const kelvaron::Project oFactors = kelvaron::ToMetric(oOnes);
  sJson = "[";
  for (int n = 0; n < nKeys; ++n) {
    const kelvaron::ProjectKey &oField = pKeys[n];
    const kelvaron::ProjectSection &oSection =
        kelvaron::SectionNames(oField.nSection);
    const kelvaron::ProjectUnit &oUnit = kelvaron::UnitNames(oField.nUnit);
    if (n > 0) sJson += ',';
    sJson += '{';
    AppendKey(&sJson, "section");
    AppendString(&sJson, oSection.pchWord);
    AppendKey(&sJson, ",sectionTitle");
    AppendString(&sJson, oSection.pchTitle);
    AppendKey(&sJson, ",key");
    AppendString(&sJson, oField.pchKey);
    AppendKey(&sJson, ",kind");
    AppendString(&sJson, pchKindOf(oField.nKind));
    AppendKey(&sJson, ",meaning");
    AppendString(&sJson, oField.pchMeaning);
    AppendKey(&sJson, ",unitClass");
    AppendString(&sJson, oUnit.pchClass);
    AppendKey(&sJson, ",metricUnit");
    AppendString(&sJson, oUnit.pchMetric);
    AppendKey(&sJson, ",imperialUnit");
    AppendString(&sJson, oUnit.pchImperial);
    AppendKey(&sJson, ",converted");
    AppendBool(&sJson, oUnit.bConverted);
    AppendKey(&sJson, ",toMetric");
    AppendNumber(&sJson, oField.nKind == kelvaron::FieldKind::kReal
                             ? kelvaron::dRealKey(oFactors, oField)
                             : 1.0);
    sJson += '}';
  }
  sJson += ']';
  return sJson.c_str();
}

// A value as the reader takes it after "=": leading blanks skipped, the
// number's own characters only, anything else 0.
KELVARON_EXPORT double kelvaron_read_real(const char *szText) {
  return kelvaron::ParseProject(std::string("[HULL_DATA]\nLwl=") + szText)
      .oHD.dLwl;
}

// A value as the saved project writes it: six significant digits, the
// writer's own formatting (its BoatSpeed line).
KELVARON_EXPORT const char *kelvaron_format_value(double dValue) {
  kelvaron::Project oRecord;
  oRecord.dBoatSpeed = dValue;
  const std::string sSaved = kelvaron::FormatProject(oRecord, "");
  const std::string sKey = "\nBoatSpeed=";
  const std::size_t nAt = sSaved.find(sKey);
  sJson.clear();
  if (nAt != std::string::npos) {
    const std::size_t nStart = nAt + sKey.size();
    sJson = sSaved.substr(nStart, sSaved.find('\n', nStart) - nStart);
  }
  return sJson.c_str();
}

}  // extern "C"
