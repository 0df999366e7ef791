// [SYSTEM] of a project as a Python class: the name and the unit systems.
#include <cstring>
#include <string>

#include "project.h"
#include "values.h"

namespace kelvaron_python {
namespace {

const char *UnitsName(std::int16_t nMetric) {
  return nMetric == 1 ? "Metric" : "Imperial";
}

// "Metric" or "Imperial" into *pnMetric; anything else raises ValueError
// naming pchKey.
void SetUnits(const char *pchKey, const std::string &sUnits,
              std::int16_t *pnMetric) {
  if (sUnits != "Metric" && sUnits != "Imperial") {
    throw py::value_error(std::string(pchKey) +
                          " is \"Metric\" or \"Imperial\"");
  }
  *pnMetric = sUnits == "Metric" ? 1 : 0;
}

void SetName(SystemView &oView, const py::object &oName) {
  const std::string sName = Bytes(oName, "ProjectName");
  if (sName.size() >= kelvaron::nProjectNameSize) {
    throw py::value_error("ProjectName holds at most 39 bytes");
  }
  if (sName.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
    throw py::value_error("ProjectName is one line: no line end, no NUL");
  }
  char *pchName = oView.pProject->oRecord.szProjectName;
  std::memset(pchName, 0, kelvaron::nProjectNameSize);
  std::memcpy(pchName, sName.data(), sName.size());
  oView.pProject->Edited();
}

}  // namespace

void BindSystem(py::module_ &m) {
  py::class_<SystemView>(m, "System", "[SYSTEM] of a project.")
      .def_property(
          "ProjectName",
          [](const SystemView &oView) {
            return ProjectName(oView.pProject->oRecord);
          },
          &SetName,
          "Name of the project, up to 39 bytes (bytes that are not UTF-8 "
          "come as surrogate escapes and go back unchanged).")
      .def_property(
          "InputUnits",
          [](const SystemView &oView) {
            return UnitsName(oView.pProject->oRecord.nInputMetric);
          },
          [](SystemView &oView, const std::string &sUnits) {
            SetUnits("InputUnits", sUnits,
                     &oView.pProject->oRecord.nInputMetric);
            oView.pProject->Edited();
          },
          "\"Metric\": the values are in m, m2, m3; \"Imperial\": in in, ft2, "
          "ft3. Setting it converts nothing.")
      .def_property(
          "OutputUnits",
          [](const SystemView &oView) {
            return UnitsName(oView.pProject->oRecord.nOutputMetric);
          },
          [](SystemView &oView, const std::string &sUnits) {
            SetUnits("OutputUnits", sUnits,
                     &oView.pProject->oRecord.nOutputMetric);
            oView.pProject->Edited();
          },
          "Kept with the project; changes no output.")
      .def_property(
          "Changed",
          [](const SystemView &oView) {
            return oView.pProject->oRecord.nChanged == 1;
          },
          [](SystemView &oView, bool bChanged) {
            oView.pProject->oRecord.nChanged = bChanged ? 1 : 0;
            oView.pProject->Edited();
          },
          "Whether the program changed the project; a run saves it True.")
      .def("__repr__", [](const SystemView &oView) {
        const kelvaron::Project &oRecord = oView.pProject->oRecord;
        return "system(ProjectName=" +
               py::repr(ProjectName(oRecord)).cast<std::string>() +
               ", InputUnits=" + UnitsName(oRecord.nInputMetric) +
               ", OutputUnits=" + UnitsName(oRecord.nOutputMetric) + ")";
      });
}

}  // namespace kelvaron_python
