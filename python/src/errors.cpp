// The module's exceptions, as Python classes made at import.
#include "errors.h"

#include <kelvaron/check-words.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <exception>

#include "values.h"

namespace kelvaron_python {
namespace {

// The four types are null until BindErrors has run and are then kept for the life of the process.
// The references held here are not released, so the Set functions can borrow them at any later
// time.
PyObject *pCheckFailureType = nullptr;
PyObject *pHullRejectedType = nullptr;
PyObject *pSpeedOutOfRangeType = nullptr;
PyObject *pSailPlanRejectedType = nullptr;

// Makes the exception by calling the Python type with the text for str(), adds the details as
// attributes, and leaves it as the pending Python error. Nothing is thrown here; the caller
// returns to Python with the error set.
void SetHullRejected(const HullRejected &oRejected) {
  // Borrowing adds a reference that oType drops at the end, so the one held by the static pointer
  // stays intact.
  py::object oType = py::reinterpret_borrow<py::object>(pHullRejectedType);
  py::object oError = oType(Text(oRejected.what()));
  oError.attr("code") = oRejected.nCode;
  oError.attr("message") = Text(oRejected.sMessage);
  oError.attr("console_text") = Text(oRejected.sConsole);
  // PyErr_SetObject takes its own references to the type and the instance, so oError may go out of
  // scope afterwards.
  PyErr_SetObject(pHullRejectedType, oError.ptr());
}

void SetSpeedOutOfRange(const kelvaron::SpeedOutOfRange &oOut) {
  py::object oType = py::reinterpret_borrow<py::object>(pSpeedOutOfRangeType);
  py::object oError = oType(Text(oOut.what()));
  oError.attr("speed") = oOut.dSpeed;
  // Derived from the same m/s figure as the speed attribute, so the two agree; the limits come
  // ready in knots from the exception.
  oError.attr("knots") = kelvaron::dMetresPerSecondToKnots(oOut.dSpeed);
  oError.attr("froude") = oOut.dFroude;
  oError.attr("low_knots") = oOut.dLowKnots;
  oError.attr("high_knots") = oOut.dHighKnots;
  PyErr_SetObject(pSpeedOutOfRangeType, oError.ptr());
}

void SetSailPlanRejected(const SailPlanRejected &oRejected) {
  py::object oType = py::reinterpret_borrow<py::object>(pSailPlanRejectedType);
  py::object oError = oType(Text(oRejected.what()));
  py::list oProblems;
  // The problems keep their order and become plain tuples, so Python code can unpack them without
  // a class of their own.
  for (const kelvaron::SailProblem &o : oRejected.aoProblems) {
    oProblems.append(py::make_tuple(o.nLine, Text(o.sSection), Text(o.sKey),
                                    Text(o.sWords)));
  }
  oError.attr("problems") = oProblems;
  oError.attr("console_text") = Text(oRejected.sConsole);
  PyErr_SetObject(pSailPlanRejectedType, oError.ptr());
}

}  // namespace

// Serves the translator below and also callers that hold the parts of a failure and not the
// exception, such as a sweep that knows which design failed.
void SetCheckFailure(const char *pchExpression, const char *pchModule,
                     int nLine, const std::string &sWhat,
                     std::optional<std::size_t> onDesign) {
  py::object oType = py::reinterpret_borrow<py::object>(pCheckFailureType);
  // The plain words are looked up from a CheckFailure rebuilt from its three parts. If there are
  // none, str() falls back to the program's own line, which console_text carries in both cases.
  const std::string sWords = kelvaron::CheckFailureWords(
      kelvaron::CheckFailure(pchExpression, pchModule, nLine));
  py::object oError = oType(Text(sWords.empty() ? sWhat : sWords));
  oError.attr("console_text") = Text(sWhat);
  oError.attr("expression") = Text(pchExpression);
  oError.attr("module") = Text(pchModule);
  oError.attr("line") = nLine;
  // The optional itself is tested, not its number, so the first design of a sweep gives 0 and not
  // None.
  oError.attr("design") = onDesign ? py::cast(*onDesign) : py::none();
  PyErr_SetObject(pCheckFailureType, oError.ptr());
}

// Creates the types before registering the translator, because the Set functions it calls need the
// static pointers filled in.
void BindErrors(py::module_ &m) {
  // ValueError is the base of all four types, so Python code that catches ValueError also catches
  // these.
  pCheckFailureType = PyErr_NewExceptionWithDoc(
      "kelvaron.CheckFailure",
      "A broken precondition of a formula (no BoatSpeed, a keel area with no "
      "chord): str() says in plain words what to mend in the project, "
      "console_text is the line the program prints, \"Assertion failed:  "
      "<expression> <module> <line>\"; the attributes expression, module and "
      "line name the check, design the design of a sweep (or None).",
      PyExc_ValueError, nullptr);
  pHullRejectedType = PyErr_NewExceptionWithDoc(
      "kelvaron.HullRejected",
      "The hull check refuses the hull (a main dimension not given, a ratio "
      "outside the regression's range, a warning): code is the check's code, "
      "message what is wrong in one line (\"Cp larger than 0.60.\"), "
      "console_text the message as the console prints it, with its "
      "indentation and line ends.",
      PyExc_ValueError, nullptr);
  pSpeedOutOfRangeType = PyErr_NewExceptionWithDoc(
      "kelvaron.SpeedOutOfRange",
      "A speed whose Froude number on the hull lies outside the model's "
      "range, Fn 0.125 to 0.750: str() names the speed in knots and m/s, its "
      "Froude number and the hull's range in knots; the attributes speed "
      "(m/s), knots, froude, low_knots and high_knots give the figures.",
      PyExc_ValueError, nullptr);
  pSailPlanRejectedType = PyErr_NewExceptionWithDoc(
      "kelvaron.SailPlanRejected",
      "A sail plan with problems, which leave no polar: str() gives each "
      "problem in plain words, problems the (line, section, key, words) of "
      "each (line 0 for a key not given), console_text the lines `kelvaron "
      "--check PROJECT --sails FILE` prints for them.",
      PyExc_ValueError, nullptr);
  // A null pointer means that Python could not create the type and has set an error, which
  // error_already_set carries on so that the import fails with it.
  if (pCheckFailureType == nullptr || pHullRejectedType == nullptr ||
      pSpeedOutOfRangeType == nullptr || pSailPlanRejectedType == nullptr) {
    throw py::error_already_set();
  }
  // add_object takes a reference of its own for the module, so deleting the name in Python leaves
  // the static pointer valid.
  m.add_object("CheckFailure", py::handle(pCheckFailureType));
  m.add_object("HullRejected", py::handle(pHullRejectedType));
  m.add_object("SpeedOutOfRange", py::handle(pSpeedOutOfRangeType));
  m.add_object("SailPlanRejected", py::handle(pSailPlanRejectedType));
  // pybind11 calls this with an exception that left a bound function. Types not caught below are
  // thrown on out of the lambda, which hands them to the next registered translator.
  py::register_exception_translator([](std::exception_ptr pError) {
    try {
      if (pError) std::rethrow_exception(pError);
    } catch (const kelvaron::CheckFailure &oFailure) {
      // A failure that arrives as an exception belongs to a single call, so it has no design
      // number.
      SetCheckFailure(oFailure.pchExpression, oFailure.pchModule,
                      oFailure.nLine, oFailure.what(), std::nullopt);
    } catch (const HullRejected &oRejected) {
      SetHullRejected(oRejected);
    } catch (const kelvaron::SpeedOutOfRange &oOut) {
      SetSpeedOutOfRange(oOut);
    } catch (const SailPlanRejected &oRejected) {
      SetSailPlanRejected(oRejected);
    }
  });
}

}  // namespace kelvaron_python
