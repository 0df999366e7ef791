// Values between C++ and Python.
#include "values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace kelvaron_python {

// Carries text, single numbers and columns of numbers across the Python boundary. Text() and
// Bytes() are inverses when both use surrogateescape. RequireNumbers() walks nested values and
// leaves each single one to Number(), so both apply the same rule. HaveNumpy() caches one answer
// that decides whether arrays are examined and whether Column() builds an array or a list.
py::str Text(const std::string &sBytes, const char *pchErrors) {
  PyObject *pText = PyUnicode_DecodeUTF8(
      sBytes.data(), static_cast<Py_ssize_t>(sBytes.size()), pchErrors);
  if (pText == nullptr) throw py::error_already_set();
  // Decoding returned a new reference; stealing takes it over, where borrowing would leak it.
  return py::reinterpret_steal<py::str>(pText);
}

std::string Bytes(const py::handle &oValue, const char *pchWhat) {
  if (PyBytes_Check(oValue.ptr())) return oValue.cast<std::string>();
  if (PyUnicode_Check(oValue.ptr())) {
    // A byte 0xFF read as U+DCFF becomes 0xFF again. Surrogates outside U+DC80 to U+DCFF still
    // fail, and Python's own error is passed on.
    PyObject *pBytes =
        PyUnicode_AsEncodedString(oValue.ptr(), "utf-8", "surrogateescape");
    if (pBytes == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::bytes>(pBytes).cast<std::string>();
  }
  throw py::type_error(std::string(pchWhat) + " must be str or bytes");
}

namespace {

// True and False are ints to Python, and NumPy's bool has __float__; as a
// length or a speed they are a mistake (knots=True would be 1 knot).
bool bTruthValue(PyObject *pValue) {
  if (PyBool_Check(pValue)) return true;
  // Comparing type names avoids needing NumPy here; its bool goes by either name, depending on the
  // version.
  const char *pchType = Py_TYPE(pValue)->tp_name;
  return std::strcmp(pchType, "numpy.bool_") == 0 ||
         std::strcmp(pchType, "numpy.bool") == 0;
}

}  // namespace

double Number(const py::handle &oValue, const std::string &sWhat) {
  PyObject *pValue = oValue.ptr();
  if (PyFloat_Check(pValue)) return PyFloat_AS_DOUBLE(pValue);
  const bool bText = PyUnicode_Check(pValue) || PyBytes_Check(pValue) ||
                     PyByteArray_Check(pValue);
  if (!bText && !bTruthValue(pValue)) {
    const double dValue = PyFloat_AsDouble(pValue);
    // -1.0 is both a valid result and the error mark, so only a pending error tells them apart:
    // the int -1 returns normally.
    if (!(dValue == -1.0 && PyErr_Occurred())) return dValue;
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) {
      throw py::error_already_set();  // an overflow, say
    }
    // The pending error must go before repr() below calls into Python again.
    PyErr_Clear();
  }
  std::string sText = sWhat + " takes a number, not " +
                      std::string(Py_TYPE(pValue)->tp_name) + " " +
                      py::repr(oValue).cast<std::string>();
  if (bText) sText += " (write the number itself, with a decimal point)";
  throw py::type_error(sText);
}

void RequireNumbers(const py::handle &oValues, const std::string &sWhat,
                    int nDepth) {
  // HaveNumpy() comes first because the array test itself needs NumPy to be importable.
  if (HaveNumpy() && py::isinstance<py::array>(oValues)) {
    const py::array oArray = py::reinterpret_borrow<py::array>(oValues);
    const char chKind = oArray.dtype().kind();
    // Integers and reals; not bools, text, objects (None among numbers)
    // or complex numbers, which NumPy would cast to a real quietly.
    if (oArray.size() > 0 && chKind != 'i' && chKind != 'u' && chKind != 'f') {
      throw py::type_error(sWhat + " takes numbers, not an array of " +
                           py::str(oArray.dtype()).cast<std::string>());
    }
    return;
  }
  // The depth limit ends the walk through a list that contains itself; at depth 64 a list is
  // accepted unexamined by the sequence test below.
  if ((PyList_Check(oValues.ptr()) || PyTuple_Check(oValues.ptr())) &&
      nDepth < 64) {
    for (const py::handle &oItem : oValues) {
      RequireNumbers(oItem, sWhat, nDepth + 1);
    }
    return;
  }
  // Any other sequence (a range, say) NumPy reads as numbers or refuses.
  if (PySequence_Check(oValues.ptr()) && !PyUnicode_Check(oValues.ptr()) &&
      !PyBytes_Check(oValues.ptr()) && !PyByteArray_Check(oValues.ptr())) {
    return;
  }
  if (nDepth == 0) {
    Number(oValues, sWhat);
    return;
  }
  // Inside a list the message is reworded for the whole argument: [1, None] gives "takes numbers,
  // not NoneType None". An overflow is no type_error and passes through unchanged.
  try {
    Number(oValues, sWhat);
  } catch (const py::type_error &) {
    throw py::type_error(sWhat + " takes numbers, not " +
                         std::string(Py_TYPE(oValues.ptr())->tp_name) + " " +
                         py::repr(oValues).cast<std::string>());
  }
}

bool HaveNumpy() {
  static int nHave = -1;  // the GIL guards it
  if (nHave < 0) {
    try {
      py::module_::import("numpy");
      nHave = 1;
    } catch (py::error_already_set &) {
      // A failed import is remembered too, so the choice between arrays and lists holds for the
      // life of the process.
      nHave = 0;
    }
  }
  return nHave == 1;
}

py::object Column(const std::vector<double> &adValues) {
  if (HaveNumpy()) {
    py::array_t<double> oArray(static_cast<py::ssize_t>(adValues.size()));
    std::copy(adValues.begin(), adValues.end(), oArray.mutable_data());
    return std::move(oArray);
  }
  py::list oList;
  for (double d : adValues) oList.append(d);
  return std::move(oList);
}

std::string FormatNumber(double dValue) {
  char szValue[40];
  // "%g" keeps six significant digits: 0.7500000000000003 gives "0.75", 1234567 gives
  // "1.23457e+06".
  std::snprintf(szValue, sizeof szValue, "%g", dValue);
  return szValue;
}

}  // namespace kelvaron_python
