// Diagnosis of a project file for the designer.
#include <kelvaron/kelvaron.h>

namespace kelvaron {

Diagnosis Diagnose(std::string_view sText) {
  (void)sText;
  return Diagnosis{};
}

std::string FormatDiagnosis(const Diagnosis &oDiagnosis,
                            std::string_view sFile) {
  (void)oDiagnosis;
  (void)sFile;
  return std::string();
}

}  // namespace kelvaron
