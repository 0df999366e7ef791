// A project as Python holds it, and the bindings of the class Project and
// its sections.
#ifndef KELVARON_PYTHON_PROJECT_H_
#define KELVARON_PYTHON_PROJECT_H_

#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pybind.h"

namespace kelvaron_python {

// A project as Python holds it. The sections are views onto it, so that
// p.hull.Lwl = 10 changes p itself.
struct ProjectData {
  kelvaron::Project oRecord;
  // The bytes the record was read from, while no field has been set since:
  // the diagnosis reads the file, with its lines, not the record.
  bool bFromText = false;
  std::string sText;

  void Edited() {
    bFromText = false;
    sText.clear();
    sText.shrink_to_fit();
  }
};
using ProjectRef = std::shared_ptr<ProjectData>;

// One section of a project, a view onto it.
template <kelvaron::Section nSectionOf>
struct SectionView {
  static constexpr kelvaron::Section nSection = nSectionOf;
  ProjectRef pProject;
};
using HullView = SectionView<kelvaron::Section::kHull>;
using KeelView = SectionView<kelvaron::Section::kKeel>;
using RudderView = SectionView<kelvaron::Section::kRudder>;
using EnvironmentView = SectionView<kelvaron::Section::kEnvironment>;
using SystemView = SectionView<kelvaron::Section::kSystem>;

ProjectRef NewProject(const kelvaron::Project &oRecord);

// The project in oText (bytes, or str taken as UTF-8) by the reader's
// rules, its text kept.
ProjectRef ParseText(const py::object &oText);

// The project in sText by the reader's rules, its text kept.
ProjectRef ProjectOfText(std::string sText);

// The bytes of the file at oPath (str, bytes or a path object) as a run
// reads a file; OSError naming pchWhat ("the sail plan") and the path when
// it cannot be read.
std::string ReadBytes(const py::object &oPath, const char *pchWhat);

// The metric working record of a project, hull-checked as a run checks it
// (bCheck; a refused hull throws HullRejected), or only converted.
kelvaron::Project MetricRecord(const ProjectData &oProject, bool bCheck);

// The completed record of a metric one that passes the hull check, or whose
// refusal fnPasses lets through (may be nullptr: none); any other refusal
// throws HullRejected. *pnCode and *psWords (each may be nullptr) are set
// to the check's code and, for a refusal, its words.
kelvaron::Project CheckedRecord(const kelvaron::Project &oMetric,
                                bool (*fnPasses)(int nCode),
                                std::int16_t *pnCode = nullptr,
                                std::string *psWords = nullptr);

// The project's name as Python shows it: its bytes, surrogate-escaped.
py::str ProjectName(const kelvaron::Project &oRecord);

// The classes Hull, Keel, Rudder, Environment, System and Project.
void BindSections(py::module_ &m);
void BindSystem(py::module_ &m);
void BindProject(py::module_ &m);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_PROJECT_H_
