// sweep() from Python: the keywords and their values checked and turned
// into axes, the designs evaluated without the GIL, the totals and codes
// handed back as arrays (lists without NumPy) of the sweep's shape.

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "errors.h"
#include "keys.h"
#include "project.h"
#include "pybind.h"
#include "sweep.h"
#include "values.h"

namespace kelvaron_python {
namespace {

std::vector<double> SweepValues(const std::string &sName,
                                const py::handle &oValues) {
  if (HaveNumpy()) {
    auto oArray =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
            oValues);
    if (!oArray) {
      throw py::type_error(sName + ": values must be numbers");
    }
    if (oArray.ndim() > 1) {
      throw py::value_error(sName + ": one value or a 1-D array of values");
    }
    return std::vector<double>(oArray.data(), oArray.data() + oArray.size());
  }
  if (PyFloat_Check(oValues.ptr()) || PyLong_Check(oValues.ptr())) {
    return {oValues.cast<double>()};
  }
  std::vector<double> adValues;
  for (const py::handle &oValue : py::iter(oValues)) {
    adValues.push_back(py::float_(py::reinterpret_borrow<py::object>(oValue)));
  }
  return adValues;
}

// One axis per keyword, no key named twice.
std::vector<SweepAxis> AxesOf(const std::vector<std::string> &asNames,
                              const py::list &oValues) {
  std::vector<SweepAxis> aoAxes;
  for (std::size_t n = 0; n < asNames.size(); ++n) {
    SweepAxis oAxis{&SweepKey(asNames[n]), SweepValues(asNames[n], oValues[n])};
    for (const SweepAxis &oSeen : aoAxes) {
      if (oSeen.pKey == oAxis.pKey) {
        throw py::value_error(asNames[n] + " is named twice");
      }
    }
    aoAxes.push_back(std::move(oAxis));
  }
  return aoAxes;
}

// The result's shape: one axis per keyword (grid), or one of the common
// length (rows); *pnDesigns is set to the number of designs.
std::vector<py::ssize_t> ShapeOf(const std::vector<SweepAxis> &aoAxes,
                                 const std::vector<std::string> &asNames,
                                 bool bGrid, std::size_t *pnDesigns) {
  std::vector<py::ssize_t> anShape;
  std::size_t nDesigns = 1;
  if (bGrid) {
    for (const SweepAxis &oAxis : aoAxes) {
      const std::size_t nSize = oAxis.adValues.size();
      if (nSize != 0 &&
          nDesigns > static_cast<std::size_t>(
                         std::numeric_limits<py::ssize_t>::max() / 16) /
                         nSize) {
        throw py::value_error("too many designs in the grid");
      }
      nDesigns *= nSize;
      anShape.push_back(static_cast<py::ssize_t>(nSize));
    }
  } else {
    if (aoAxes.empty()) throw py::value_error("mode \"rows\" needs a key");
    nDesigns = aoAxes[0].adValues.size();
    for (std::size_t n = 0; n < aoAxes.size(); ++n) {
      if (aoAxes[n].adValues.size() != nDesigns) {
        throw py::value_error(
            "mode \"rows\" needs arrays of one length: " + asNames[0] +
            " has " + std::to_string(nDesigns) + " values, " + asNames[n] +
            " " + std::to_string(aoAxes[n].adValues.size()));
      }
    }
    anShape.push_back(static_cast<py::ssize_t>(nDesigns));
  }
  *pnDesigns = nDesigns;
  return anShape;
}

// Where the designs' totals and codes go: NumPy arrays of the shape, or
// vectors made lists at the end.
struct SweepResults {
  py::object oTotal;
  py::object oCode;
  std::vector<double> adTotal;
  std::vector<std::int16_t> anCode;
  double *pdTotal = nullptr;
  std::int16_t *pnCode = nullptr;

  SweepResults(const std::vector<py::ssize_t> &anShape, std::size_t nDesigns) {
    if (HaveNumpy()) {
      py::array_t<double> oTotalArray(anShape);
      py::array_t<std::int16_t> oCodeArray(anShape);
      pdTotal = oTotalArray.mutable_data();
      pnCode = oCodeArray.mutable_data();
      oTotal = std::move(oTotalArray);
      oCode = std::move(oCodeArray);
    } else {
      adTotal.resize(nDesigns);
      anCode.resize(nDesigns);
      pdTotal = adTotal.data();
      pnCode = anCode.data();
    }
  }

  // (total, code, shape) for the package's sweep().
  py::tuple Tuple(const std::vector<py::ssize_t> &anShape) {
    if (!HaveNumpy()) {
      py::list oTotalList;
      py::list oCodeList;
      for (std::size_t n = 0; n < adTotal.size(); ++n) {
        oTotalList.append(adTotal[n]);
        oCodeList.append(static_cast<int>(anCode[n]));
      }
      oTotal = std::move(oTotalList);
      oCode = std::move(oCodeList);
    }
    py::tuple oShape(anShape.size());
    for (std::size_t n = 0; n < anShape.size(); ++n) oShape[n] = anShape[n];
    return py::make_tuple(oTotal, oCode, oShape);
  }
};

int ThreadsOf(const py::object &oThreads) {
  if (oThreads.is_none()) return UsableCores();
  const int nThreads = oThreads.cast<int>();
  if (nThreads < 1) throw py::value_error("threads must be 1 or more");
  return nThreads;
}

py::tuple Sweep(const ProjectRef &pProject,
                const std::vector<std::string> &asNames,
                const py::list &oValues, const std::string &sMode,
                const py::object &oThreads, const std::string &sFailures) {
  if (sMode != "grid" && sMode != "rows") {
    throw py::value_error("mode must be \"grid\" or \"rows\", not \"" + sMode +
                          "\"");
  }
  if (sFailures != "raise" && sFailures != "nan") {
    throw py::value_error("failures must be \"raise\" or \"nan\", not \"" +
                          sFailures + "\"");
  }
  const bool bGrid = sMode == "grid";
  const int nThreads = ThreadsOf(oThreads);
  const std::vector<SweepAxis> aoAxes = AxesOf(asNames, oValues);
  std::size_t nDesigns = 0;
  const std::vector<py::ssize_t> anShape =
      ShapeOf(aoAxes, asNames, bGrid, &nDesigns);
  SweepResults oResults(anShape, nDesigns);
  SweepOutcome oOutcome;
  {
    py::gil_scoped_release oReleased;
    oOutcome =
        SweepDesigns(pProject->oRecord, aoAxes, bGrid, nDesigns, nThreads,
                     sFailures == "raise", oResults.pdTotal, oResults.pnCode);
  }
  if (oOutcome.pError) std::rethrow_exception(oOutcome.pError);
  if (oOutcome.bFailed && sFailures == "raise") {
    const kelvaron::CheckFailure oFailure(oOutcome.pchExpression,
                                          oOutcome.pchModule, oOutcome.nLine);
    SetCheckFailure(oFailure.pchExpression, oFailure.pchModule, oFailure.nLine,
                    oFailure.what(), oOutcome.nDesign);
    throw py::error_already_set();
  }
  return oResults.Tuple(anShape);
}

}  // namespace

void BindSweep(py::module_ &m) {
  m.def("_sweep", &Sweep, py::arg("project"), py::arg("names"),
        py::arg("values"), py::arg("mode"), py::arg("threads"),
        py::arg("failures"));
  m.def("usable_cores", &UsableCores,
        "The cores this process may run on: sweep()'s threads by default.");
}

}  // namespace kelvaron_python
