// The module's exceptions, as Python classes made at import.
#include "errors.h"

#include <kelvaron/kelvaron.h>

#include <exception>

#include "values.h"

namespace kelvaron_python {
namespace {

PyObject *pCheckFailureType = nullptr;
PyObject *pHullRejectedType = nullptr;

void SetHullRejected(const HullRejected &oRejected) {
  py::object oType = py::reinterpret_borrow<py::object>(pHullRejectedType);
  py::object oError = oType(Text(oRejected.what()));
  oError.attr("code") = oRejected.nCode;
  oError.attr("message") = Text(oRejected.sMessage);
  PyErr_SetObject(pHullRejectedType, oError.ptr());
}

}  // namespace

void SetCheckFailure(const char *pchExpression, const char *pchModule,
                     int nLine, const std::string &sWhat,
                     std::optional<std::size_t> onDesign) {
  py::object oType = py::reinterpret_borrow<py::object>(pCheckFailureType);
  py::object oError = oType(Text(sWhat));
  oError.attr("expression") = Text(pchExpression);
  oError.attr("module") = Text(pchModule);
  oError.attr("line") = nLine;
  oError.attr("design") = onDesign ? py::cast(*onDesign) : py::none();
  PyErr_SetObject(pCheckFailureType, oError.ptr());
}

void BindErrors(py::module_ &m) {
  pCheckFailureType = PyErr_NewExceptionWithDoc(
      "kelvaron.CheckFailure",
      "A broken precondition of a formula (no BoatSpeed, a keel area with no "
      "chord): str() is the line the program prints, \"Assertion failed:  "
      "<expression> <module> <line>\"; the attributes expression, module and "
      "line name the check, design the design of a sweep (or None).",
      PyExc_ValueError, nullptr);
  pHullRejectedType = PyErr_NewExceptionWithDoc(
      "kelvaron.HullRejected",
      "The hull check refuses the hull (a main dimension not given, a ratio "
      "outside the regression's range, a warning): code is the check's code, "
      "message its console message.",
      PyExc_ValueError, nullptr);
  if (pCheckFailureType == nullptr || pHullRejectedType == nullptr) {
    throw py::error_already_set();
  }
  m.add_object("CheckFailure", py::handle(pCheckFailureType));
  m.add_object("HullRejected", py::handle(pHullRejectedType));
  py::register_exception_translator([](std::exception_ptr pError) {
    try {
      if (pError) std::rethrow_exception(pError);
    } catch (const kelvaron::CheckFailure &oFailure) {
      SetCheckFailure(oFailure.pchExpression, oFailure.pchModule,
                      oFailure.nLine, oFailure.what(), std::nullopt);
    } catch (const HullRejected &oRejected) {
      SetHullRejected(oRejected);
    }
  });
}

}  // namespace kelvaron_python
