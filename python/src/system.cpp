// [SYSTEM] of a project as a Python class: the name and the unit systems.
#include <cstring>
#include <string>

#include "project.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// Exposes a project's name, its two unit systems and its change flag to Python as properties of a
// view. Getters read the record through the view's project pointer at each access, so the view
// holds no copy of these values. Setters check the Python value first, then write the field, then
// call Edited() on the project; a refused value throws before the write, so the record stays as it
// was. A unit code other than 1 reads as Imperial.
const char *UnitsName(std::int16_t nMetric) {
  return nMetric == 1 ? "Metric" : "Imperial";
}

// "Metric" or "Imperial" into *pnMetric; other text raises ValueError
// naming pchKey, anything but text TypeError.
void SetUnits(const char *pchKey, const py::object &oUnits,
              std::int16_t *pnMetric) {
  if (!PyUnicode_Check(oUnits.ptr())) {
    throw py::type_error(std::string(pchKey) +
                         " takes \"Metric\" or \"Imperial\", not " +
                         Py_TYPE(oUnits.ptr())->tp_name + " " +
                         py::repr(oUnits).cast<std::string>());
  }
  const std::string sUnits = oUnits.cast<std::string>();
  if (sUnits != "Metric" && sUnits != "Imperial") {
    throw py::value_error(std::string(pchKey) +
                          " is \"Metric\" or \"Imperial\"");
  }
  *pnMetric = sUnits == "Metric" ? 1 : 0;
}

void SetName(SystemView &oView, const py::object &oName) {
  const std::string sName = Bytes(oName, "ProjectName");
  // The size counts encoded bytes, not characters: 20 letters of two bytes each make 40 and are
  // refused. The limit keeps room for the closing NUL.
  if (sName.size() >= kelvaron::nProjectNameSize) {
    throw py::value_error("ProjectName holds at most 39 bytes");
  }
  // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the set
  // would be empty and nothing would be found.
  if (sName.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
    throw py::value_error("ProjectName is one line: no line end, no NUL");
  }
  char *pchName = oView.pProject->oRecord.szProjectName;
  // Clearing the whole field first closes the new name with a NUL and removes the old one: "Ab"
  // over "Long" would otherwise read "Abng".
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
          [](SystemView &oView, const py::object &oUnits) {
            SetUnits("InputUnits", oUnits,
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
          [](SystemView &oView, const py::object &oUnits) {
            SetUnits("OutputUnits", oUnits,
                     &oView.pProject->oRecord.nOutputMetric);
            oView.pProject->Edited();
          },
          "Kept with the project; changes no output.")
      .def_property(
          "Changed",
          [](const SystemView &oView) {
            return oView.pProject->oRecord.nChanged == 1;
          },
          [](SystemView &oView, const py::object &oChanged) {
            // No truthiness here: 1, 0 and None are refused rather than turned into a flag.
            if (!PyBool_Check(oChanged.ptr())) {
              throw py::type_error(
                  "Changed takes True or False, not " +
                  std::string(Py_TYPE(oChanged.ptr())->tp_name) + " " +
                  py::repr(oChanged).cast<std::string>());
            }
            // Python has a single True object and only bools get this far, so comparing pointers
            // decides the value.
            oView.pProject->oRecord.nChanged =
                oChanged.ptr() == Py_True ? 1 : 0;
            oView.pProject->Edited();
          },
          "Whether the program changed the project; a run saves it True.")
      .def("__repr__", [](const SystemView &oView) {
        const kelvaron::Project &oRecord = oView.pProject->oRecord;
        // repr() quotes the name and spells surrogate escapes out in ASCII, so the cast to UTF-8
        // also works for a name with stray bytes.
        return "system(ProjectName=" +
               py::repr(ProjectName(oRecord)).cast<std::string>() +
               ", InputUnits=" + UnitsName(oRecord.nInputMetric) +
               ", OutputUnits=" + UnitsName(oRecord.nOutputMetric) + ")";
      });
}

}  // namespace kelvaron_python
