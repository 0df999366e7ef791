// Project files from Python: read by the run's own reader of files, and
// the saved file's text with the run's date.
#include <kelvaron/clock.h>
#include <kelvaron/file-system.h>
#include <kelvaron/kelvaron.h>

#include <cerrno>
#include <string>
#include <utility>

#include "calls.h"
#include "project.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// The OSError of a file that could not be read, with its name.
[[noreturn]] void RaiseUnread(kelvaron::ReadStatus nStatus,
                              const py::object &oPath,
                              kelvaron::FileSystem::Kind nKind,
                              const char *pchWhat) {
  if (nStatus == kelvaron::ReadStatus::kMissing) {
    // Python picks the subclass of OSError from errno, so ENOENT becomes FileNotFoundError. It is
    // set right before the call, because other library calls may change it.
    errno = ENOENT;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, oPath.ptr());
  } else if (nKind == kelvaron::FileSystem::Kind::kDirectory) {
    // In the same way EISDIR becomes IsADirectoryError.
    errno = EISDIR;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, oPath.ptr());
  } else {
    // The reader's status does not tell these causes apart, so no errno is set and the message
    // names them all. The repr keeps unusual characters in the path visible.
    const std::string sText =
        std::string(pchWhat) + " " + py::repr(oPath).cast<std::string>() +
        " cannot be read: no permission, a read error, or more than 64 MiB "
        "(a device that never ends), which a run refuses too";
    PyErr_SetString(PyExc_OSError, sText.c_str());
  }
  throw py::error_already_set();
}

ProjectRef ReadProject(const py::object &oPath) {
  return ProjectOfText(ReadBytes(oPath, "the project file"));
}

}  // namespace

std::string ReadBytes(const py::object &oPath, const char *pchWhat) {
  // fsencode accepts str, bytes and path objects, and raises TypeError for anything else.
  const py::object oName = py::module_::import("os").attr("fsencode")(oPath);
  const std::string sName = oName.cast<std::string>();
  std::string sText;
  // Both are declared outside the block, since the error can be raised only once the lock is held
  // again.
  kelvaron::ReadStatus nStatus = kelvaron::ReadStatus::kOk;
  kelvaron::FileSystem::Kind nKind = kelvaron::FileSystem::Kind::kRegular;
  {
    // A read may take long, so other Python threads run meanwhile. The block works on C++ strings
    // only.
    py::gil_scoped_release oReleased;
    kelvaron::RealFileSystem oFiles;
    nStatus = oFiles.ReadFile(sName, &sText, false);
    // The kind is looked up only after a failed read, to tell a directory from other causes.
    if (nStatus != kelvaron::ReadStatus::kOk) nKind = oFiles.Stat(sName);
  }
  if (nStatus != kelvaron::ReadStatus::kOk) {
    // The error shows the path as a str, even if it was passed as bytes.
    RaiseUnread(nStatus, py::module_::import("os").attr("fsdecode")(oName),
                nKind, pchWhat);
  }
  return sText;
}

void BindProjectFile(py::module_ &m) {
  m.def("read_project", &ReadProject, py::arg("path"),
        "The project in the file at path (str, bytes or a path object), read "
        "as a run reads it: a FIFO without a writer reads as empty at once, "
        "a file or device of more than 64 MiB is refused (OSError), a "
        "missing file raises FileNotFoundError. Its bytes are kept for "
        "check().");
  m.def(
      "format_project",
      [](const ProjectRef &pProject, const py::object &oDate) {
        // The clock is read at each call, so two calls without a date may give different text.
        const std::string sDate = oDate.is_none() ? kelvaron::CurrentDateText()
                                                  : Bytes(oDate, "date");
        // Bytes that do not decode become lone surrogates, such as U+DCE9 for 0xE9. Encoding the
        // text with the same handler brings them back.
        return Text(kelvaron::FormatProject(pProject->oRecord, sDate),
                    "surrogateescape");
      },
      py::arg("project").none(false), py::arg("date") = py::none(),
      "The text of the saved project file for the project in its own units, "
      "with date (\"April 07, 2001, 16:26\"; by default now, as a run "
      "writes it) as its creation date. A run saves the project as read "
      "with system.Changed = True.");
}

}  // namespace kelvaron_python
