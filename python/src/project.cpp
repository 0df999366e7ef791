// A project as Python holds it: made, read and checked.
#include "project.h"

#include <cstring>
#include <utility>

#include "code-words.h"
#include "errors.h"
#include "keys.h"
#include "values.h"

namespace kelvaron_python {

// Copies the record and, unlike ProjectOfText, sets neither sText nor bFromText, so there are no
// source bytes to go with it.
ProjectRef NewProject(const kelvaron::Project &oRecord) {
  auto pProject = std::make_shared<ProjectData>();
  pProject->oRecord = oRecord;
  return pProject;
}

ProjectRef ProjectOfText(std::string sText) {
  auto pProject = std::make_shared<ProjectData>();
  pProject->sText = std::move(sText);
  // Parses the member and not the argument, which the move above has emptied. Record and kept
  // bytes thus come from the same text.
  pProject->oRecord = kelvaron::ParseProject(pProject->sText);
  // Says that sText belongs to the record; the text property returns None where it is false.
  pProject->bFromText = true;
  return pProject;
}

ProjectRef ParseText(const py::object &oText) {
  return ProjectOfText(Bytes(oText, "the project text"));
}

// Without bCheck the record is only converted to metric units. With it the hull check's completed
// record is returned, and any nonzero code raises, because no predicate is passed.
kelvaron::Project MetricRecord(const ProjectData &oProject, bool bCheck) {
  kelvaron::Project oMetric = kelvaron::ToMetric(oProject.oRecord);
  if (!bCheck) return oMetric;
  return CheckedRecord(oMetric, nullptr);
}

// The record must be metric already; both callers convert it with ToMetric first. A code of 0
// returns the completed record. Any other code raises HullRejected unless fnPasses accepts it, and
// then the completed record is returned all the same.
kelvaron::Project CheckedRecord(const kelvaron::Project &oMetric,
                                bool (*fnPasses)(int nCode),
                                std::int16_t *pnCode, std::string *psWords) {
  kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
  // Written for every outcome, 0 included and also before a throw. The words below are written
  // only for a nonzero code, so a caller's string stays as it was when the hull passes.
  if (pnCode != nullptr) *pnCode = oCheck.nCode;
  if (oCheck.nCode == 0) return oCheck.oCompleted;
  const CodeMeaning oMeaning = MeaningOf(oCheck.nCode, oCheck.sMessage);
  if (psWords != nullptr) *psWords = oMeaning.sText;
  // A null predicate accepts nothing, and the || keeps it from being called.
  if (fnPasses == nullptr || !fnPasses(oCheck.nCode)) {
    // The parts are passed separately beside the joined sentence, so a handler does not have to
    // take the text apart.
    throw HullRejected(oCheck.nCode, oMeaning.sText, oCheck.sMessage,
                       "hull check code " + std::to_string(oCheck.nCode) +
                           ": " + oMeaning.sText);
  }
  return oCheck.oCompleted;
}

py::str ProjectName(const kelvaron::Project &oRecord) {
  const char *pchName = oRecord.szProjectName;
  // The length is bounded because a name that fills its field need not end in a zero byte; a
  // shorter one stops at the first zero.
  return Text(
      std::string(pchName, strnlen(pchName, kelvaron::nProjectNameSize)),
      "surrogateescape");
}

void BindProject(py::module_ &m) {
  // The shared pointer is the holder, so that a section view can keep its project alive. In h =
  // Project().hull the project lives on as long as h does, and the view refers to that project,
  // not to a copy.
  py::class_<ProjectData, ProjectRef>(
      m, "Project",
      "One yacht and the conditions it sails in, as read: values in the "
      "units of its file. Project() holds the start values of a run (all "
      "numbers 0, the name \"Unnamed\").")
      .def(py::init([] { return std::make_shared<ProjectData>(); }))
      .def_property_readonly(
          "hull", [](const ProjectRef &pSelf) { return HullView{pSelf}; },
          SectionDoc(kelvaron::Section::kHull))
      .def_property_readonly(
          "keel", [](const ProjectRef &pSelf) { return KeelView{pSelf}; },
          SectionDoc(kelvaron::Section::kKeel))
      .def_property_readonly(
          "rudder", [](const ProjectRef &pSelf) { return RudderView{pSelf}; },
          SectionDoc(kelvaron::Section::kRudder))
      .def_property_readonly(
          "environment",
          [](const ProjectRef &pSelf) { return EnvironmentView{pSelf}; },
          SectionDoc(kelvaron::Section::kEnvironment))
      .def_property_readonly(
          "system", [](const ProjectRef &pSelf) { return SystemView{pSelf}; },
          "[SYSTEM]: ProjectName, InputUnits, OutputUnits, Changed.")
      .def_property_readonly(
          "text",
          [](const ProjectData &oSelf) -> py::object {
            if (!oSelf.bFromText) return py::none();
            // The caller gets a copy of the bytes, and they cannot be changed through it.
            return py::bytes(oSelf.sText);
          },
          "The bytes the project was read from, or None once a field has "
          "been set (check() then falls back to the hull check).")
      .def(
          "copy",
          [](const ProjectData &oSelf) {
            // The copy constructor takes the record, the text and its flag together, so the copy
            // reports the same text as its source.
            return std::make_shared<ProjectData>(oSelf);
          },
          "An independent copy, its text kept.")
      .def("__copy__",
           [](const ProjectData &oSelf) {
             return std::make_shared<ProjectData>(oSelf);
           })
      .def("__deepcopy__",
           [](const ProjectData &oSelf, const py::object &) {
             // Python passes a memo dict to __deepcopy__, so the parameter has to be there,
             // although the copy has no need of it.
             return std::make_shared<ProjectData>(oSelf);
           })
      .def("__repr__", [](const py::object &oSelf) {
        // The function takes the Python object and not the C++ one, because the loop below reads
        // the sections as Python attributes.
        const ProjectData &oData = oSelf.cast<const ProjectData &>();
        // The sections' own reprs: every key with its value.
        std::string sOut =
            "<kelvaron.Project " +
            py::repr(ProjectName(oData.oRecord)).cast<std::string>() +
            (oData.oRecord.nInputMetric == 1 ? ", Metric" : ", Imperial") +
            (oData.bFromText ? ", as read" : "");
        for (const char *pchSection :
             {"hull", "keel", "rudder", "environment"}) {
          // Each section is formatted by its own view, so a change to a view's repr shows here as
          // well.
          sOut += ": " + py::repr(oSelf.attr(pchSection)).cast<std::string>();
        }
        return sOut + ">";
      });
}

}  // namespace kelvaron_python
