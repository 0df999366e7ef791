// Values between C++ and Python.
#include "values.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kelvaron_python {

py::str Text(const std::string &sBytes, const char *pchErrors) {
  PyObject *pText = PyUnicode_DecodeUTF8(
      sBytes.data(), static_cast<Py_ssize_t>(sBytes.size()), pchErrors);
  if (pText == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(pText);
}

std::string Bytes(const py::handle &oValue, const char *pchWhat) {
  if (PyBytes_Check(oValue.ptr())) return oValue.cast<std::string>();
  if (PyUnicode_Check(oValue.ptr())) {
    PyObject *pBytes =
        PyUnicode_AsEncodedString(oValue.ptr(), "utf-8", "surrogateescape");
    if (pBytes == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::bytes>(pBytes).cast<std::string>();
  }
  throw py::type_error(std::string(pchWhat) + " must be str or bytes");
}

double Number(const py::handle &oValue, const std::string &sWhat) {
  PyObject *pValue = oValue.ptr();
  if (PyFloat_Check(pValue)) return PyFloat_AS_DOUBLE(pValue);
  const bool bText = PyUnicode_Check(pValue) || PyBytes_Check(pValue) ||
                     PyByteArray_Check(pValue);
  if (!bText) {
    const double dValue = PyFloat_AsDouble(pValue);
    if (!(dValue == -1.0 && PyErr_Occurred())) return dValue;
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) {
      throw py::error_already_set();  // an overflow, say
    }
    PyErr_Clear();
  }
  std::string sText = sWhat + " takes a number, not " +
                      std::string(Py_TYPE(pValue)->tp_name) + " " +
                      py::repr(oValue).cast<std::string>();
  if (bText) sText += " (write the number itself, with a decimal point)";
  throw py::type_error(sText);
}

bool HaveNumpy() {
  static int nHave = -1;  // the GIL guards it
  if (nHave < 0) {
    try {
      py::module_::import("numpy");
      nHave = 1;
    } catch (py::error_already_set &) {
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
  std::snprintf(szValue, sizeof szValue, "%g", dValue);
  return szValue;
}

}  // namespace kelvaron_python
