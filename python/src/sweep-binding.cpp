// sweep() from Python: the keywords and their values checked and turned
// into axes, the designs evaluated without the GIL, the totals and codes
// handed back as arrays (lists without NumPy) of the sweep's shape.

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "code-words.h"
#include "errors.h"
#include "keys.h"
#include "project.h"
#include "pybind.h"
#include "sweep-arguments.h"
#include "sweep-record.h"
#include "sweep.h"
#include "values.h"

namespace kelvaron_python {

// The values of one keyword; *pbScalar tells a single number from an array
// of one.
std::vector<double> SweepValues(const std::string &sName,
                                const py::handle &oValues, bool *pbScalar) {
  *pbScalar = false;
  // Stands before the conversion because NumPy's forced cast is lenient by itself: it would turn a
  // text such as "1.5" into a number.
  RequireNumbers(oValues, sName);
  if (HaveNumpy()) {
    // c_style asks for contiguous data, which the pointer range below depends on. A slice such as
    // a[::2] is copied together first; read with its own stride it would give the wrong elements.
    auto oArray =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
            oValues);
    if (!oArray) {
      // ensure reports failure with an empty object. Any Python error still pending is cleared, so
      // that the TypeError naming the keyword is the one seen.
      PyErr_Clear();
      throw py::type_error(sName + ": values must be numbers");
    }
    // Zero dimensions is a single number and one is an array, so only two or more are refused.
    if (oArray.ndim() > 1) {
      throw py::value_error(sName + ": one value or a 1-D array of values");
    }
    *pbScalar = oArray.ndim() == 0;
    // The values are copied into a vector, so the sweep can read them later without the GIL and
    // without the array staying alive. A zero-dimensional array has size 1 and gives one value.
    return std::vector<double>(oArray.data(), oArray.data() + oArray.size());
  }
  if (PyFloat_Check(oValues.ptr()) || PyLong_Check(oValues.ptr())) {
    *pbScalar = true;
    return {Number(oValues, sName)};
  }
  std::vector<double> adValues;
  // Something that is neither a number nor iterable raises Python's TypeError here. There is no
  // test of dimensions on this path: Number sees each item.
  for (const py::handle &oValue : py::iter(oValues)) {
    adValues.push_back(Number(oValue, sName));
  }
  return adValues;
}

// The result's shape: one axis per keyword (grid), or one of the common
// length (rows); *pnDesigns is set to the number of designs.
std::vector<py::ssize_t> ShapeOf(const std::vector<SweepAxis> &aoAxes,
                                 bool bGrid, std::size_t *pnDesigns) {
  std::vector<py::ssize_t> anShape;
  // Starts at 1, the empty product: a grid without axes, for example a single speed in knots
  // alone, is one design with the shape (). Axes of 3 and 4 values give 12 designs and the shape
  // (3, 4).
  std::size_t nDesigns = 1;
  if (bGrid) {
    for (const SweepAxis &oAxis : aoAxes) {
      const std::size_t nSize = oAxis.adValues.size();
      // The limit is divided by the axis's size before anything is multiplied, so the product
      // itself cannot overflow. An empty axis is let past first, as it would divide by zero; it
      // makes the number of designs 0.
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
    // Must come before aoAxes[0] is read. The list is empty when no keyword was given or only a
    // single speed in knots, which is no axis.
    if (aoAxes.empty()) throw py::value_error("mode \"rows\" needs a key");
    nDesigns = aoAxes[0].adValues.size();
    for (std::size_t n = 0; n < aoAxes.size(); ++n) {
      // Nothing is stretched to fit: a single number for a key counts as length 1 and is refused
      // beside an array of 3.
      if (aoAxes[n].adValues.size() != nDesigns) {
        throw py::value_error(
            "mode \"rows\" needs arrays of one length: " + aoAxes[0].sName +
            " has " + std::to_string(nDesigns) + " values, " + aoAxes[n].sName +
            " " + std::to_string(aoAxes[n].adValues.size()));
      }
    }
    anShape.push_back(static_cast<py::ssize_t>(nDesigns));
  }
  *pnDesigns = nDesigns;
  return anShape;
}

// threads=: a whole number from 1, as int or any integer type (NumPy's).
int ThreadsOf(const py::object &oThreads) {
  if (oThreads.is_none()) return UsableCores();
  const std::string sWhat =
      "threads must be a whole number of 1 or more, not " +
      py::repr(oThreads).cast<std::string>();
  // The test on bool comes first because True has an index value and would otherwise count as 1
  // thread.
  if (PyBool_Check(oThreads.ptr()) || !PyIndex_Check(oThreads.ptr())) {
    throw py::value_error(sWhat);
  }
  const py::object oIndex =
      py::reinterpret_steal<py::object>(PyNumber_Index(oThreads.ptr()));
  if (!oIndex) throw py::error_already_set();
  int nOverflow = 0;
  const long long nThreads =
      PyLong_AsLongLongAndOverflow(oIndex.ptr(), &nOverflow);
  // -1 is both a possible value and the sign of an error, so the pending Python error decides. An
  // overflow also returns -1 but leaves no error set, and is sorted out below.
  if (nThreads == -1 && PyErr_Occurred()) throw py::error_already_set();
  // nThreads is looked at only without an overflow: for 2**70 it is -1, and without that condition
  // the number would be called too small instead of too large.
  if (nOverflow < 0 || (nOverflow == 0 && nThreads < 1)) {
    throw py::value_error(sWhat);
  }
  // Catches both a number beyond 64 bits and one that fits long long but not int, such as
  // 3000000000, so the cast at the end keeps the value.
  if (nOverflow > 0 || nThreads > std::numeric_limits<int>::max()) {
    PyErr_SetString(PyExc_OverflowError,
                    ("threads is at most " +
                     std::to_string(std::numeric_limits<int>::max()) +
                     ", not " + py::repr(oThreads).cast<std::string>())
                        .c_str());
    throw py::error_already_set();
  }
  return static_cast<int>(nThreads);
}

void RaiseSweepFaults(const SweepOutcome &oOutcome, bool bRaise) {
  // Tested first and whatever bRaise says: failures="nan" keeps quiet about failed checks, not
  // about other exceptions. Rethrown here, it leaves through the binding as if the call itself had
  // thrown it.
  if (oOutcome.pError) std::rethrow_exception(oOutcome.pError);
  if (oOutcome.bFailed && bRaise) {
    // The exception object is rebuilt from the outcome's fields to get its wording from what().
    // SetCheckFailure then gets the design's number too, and the throw hands the error to Python.
    const kelvaron::CheckFailure oFailure(oOutcome.pchExpression,
                                          oOutcome.pchModule, oOutcome.nLine);
    SetCheckFailure(oFailure.pchExpression, oFailure.pchModule, oFailure.nLine,
                    oFailure.what(), oOutcome.nDesign);
    throw py::error_already_set();
  }
}

// Later code compares only with "grid" and "raise", so any other word would silently count as
// "rows" or "nan". This has to run before those comparisons.
void CheckWords(const std::string &sMode, const std::string &sFailures) {
  if (sMode != "grid" && sMode != "rows") {
    throw py::value_error("mode must be \"grid\" or \"rows\", not \"" + sMode +
                          "\"");
  }
  if (sFailures != "raise" && sFailures != "nan") {
    throw py::value_error("failures must be \"raise\" or \"nan\", not \"" +
                          sFailures + "\"");
  }
}

std::size_t nDesignsAsked(std::size_t nDesigns, std::size_t nFirst,
                          const py::object &oCount) {
  if (oCount.is_none()) {
    // Without a count the whole sweep is meant, which a first design other than 0 would
    // contradict.
    if (nFirst != 0) throw py::value_error("a first design needs a count");
    return nDesigns;
  }
  const std::size_t nCount = oCount.cast<std::size_t>();
  // Compared by subtraction so that no sum can overflow; the first test guarantees that the
  // difference does not wrap below zero. Of 10 designs, first 8 with count 2 passes and count 3 is
  // refused; first 10 with count 0 is an empty block and passes.
  if (nFirst > nDesigns || nCount > nDesigns - nFirst) {
    throw py::value_error("designs " + std::to_string(nFirst) + " to " +
                          std::to_string(nFirst + nCount) +
                          " lie outside the sweep's " +
                          std::to_string(nDesigns));
  }
  return nCount;
}

namespace {

// The keyword of the speed in knots: a number for a fixed speed, an array
// for an axis of speeds.
constexpr char szKnots[] = "knots";

// One axis per keyword, no key named twice; a single speed in knots is no
// axis but *pSpeed.
std::vector<SweepAxis> AxesOf(const std::vector<std::string> &asNames,
                              const py::list &oValues, SweepSpeed *pSpeed) {
  std::vector<SweepAxis> aoAxes;
  for (std::size_t n = 0; n < asNames.size(); ++n) {
    bool bScalar = false;
    const bool bKnots = asNames[n] == szKnots;
    // The speed in knots is no key of the record, so its axis carries a null pKey. Code that walks
    // the axes must test for null before using the key.
    SweepAxis oAxis{bKnots ? nullptr : &SweepKey(asNames[n]),
                    SweepValues(asNames[n], oValues[n], &bScalar), asNames[n]};
    if (bKnots) {
      // Set for a single speed and for an array alike. Only the single one fills dKnots and leaves
      // the loop early, so it adds no dimension to the result.
      pSpeed->bAtKnots = true;
      if (bScalar) {
        pSpeed->dKnots = oAxis.adValues[0];
        if (!std::isfinite(pSpeed->dKnots)) {
          throw py::value_error("knots must be a finite number, not " +
                                FormatNumber(pSpeed->dKnots));
        }
        continue;
      }
    }
    for (const SweepAxis &oSeen : aoAxes) {
      // Keys are compared by address, not by spelling, so two names that lead to the same key are
      // caught. A second array of knots is caught too, since null equals null.
      if (oSeen.pKey == oAxis.pKey) {
        throw py::value_error(asNames[n] + " is named twice");
      }
    }
    aoAxes.push_back(std::move(oAxis));
  }
  // Needs its own pass after the loop: knots may be named after BoatSpeed, so the clash is only
  // certain once all names are read.
  if (pSpeed->bAtKnots) {
    for (std::size_t n = 0; n < aoAxes.size(); ++n) {
      if (aoAxes[n].pKey != nullptr &&
          aoAxes[n].pKey->nSection == kelvaron::Section::kEnvironment &&
          std::string(aoAxes[n].pKey->pchKey) == "BoatSpeed") {
        throw py::value_error(
            "BoatSpeed (a Froude number) plays no part at a speed in knots: "
            "sweep one or the other");
      }
    }
  }
  return aoAxes;
}

// Where the designs' totals and codes go: NumPy arrays of the shape, or
// vectors made lists at the end.
struct SweepResults {
  // Holds the array, and with it the memory pdTotal points into, until the tuple is made.
  py::object oTotal;
  py::object oCode;
  std::vector<double> adTotal;
  std::vector<std::int16_t> anCode;
  // Where the sweep writes, whichever storage is behind it. The pointers stay good only while the
  // vectors are not resized and this object is not copied: a copy would still point into the first
  // one's vectors.
  double *pdTotal = nullptr;
  std::int16_t *pnCode = nullptr;

  SweepResults(const std::vector<py::ssize_t> &anShape, std::size_t nDesigns) {
    if (HaveNumpy()) {
      py::array_t<double> oTotalArray(anShape);
      py::array_t<std::int16_t> oCodeArray(anShape);
      // Taken before the arrays are moved into the members. The move passes on the reference, not
      // the data, so the pointers remain right.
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
    // The lists are flat whatever the sweep's shape, which is why the shape travels with them.
    // NumPy arrays already have it and pass through unchanged.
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

// The shape of a sweep, every argument checked as sweep() checks it, and
// nothing computed: for a sweep cut into blocks.
py::tuple SweepShape(const std::vector<std::string> &asNames,
                     const py::list &oValues, const std::string &sMode,
                     const py::object &oThreads, const std::string &sFailures) {
  CheckWords(sMode, sFailures);
  // Called for its checks alone, the number is dropped: a bad threads= is then reported before a
  // sweep is cut into blocks.
  ThreadsOf(oThreads);
  SweepSpeed oSpeed;
  const std::vector<SweepAxis> aoAxes = AxesOf(asNames, oValues, &oSpeed);
  std::size_t nDesigns = 0;
  const std::vector<py::ssize_t> anShape =
      ShapeOf(aoAxes, sMode == "grid", &nDesigns);
  py::tuple oShape(anShape.size());
  for (std::size_t n = 0; n < anShape.size(); ++n) oShape[n] = anShape[n];
  return oShape;
}

// The sweep's designs nFirst .. nFirst + nCount - 1 (every design when
// nCount is None), as (total, code, shape): of the sweep's shape for the
// whole sweep, flat for a block.
py::tuple SweepOf(const kelvaron::Project &oRecord,
                  const std::vector<std::string> &asNames,
                  const py::list &oValues, const std::string &sMode,
                  const py::object &oThreads, const std::string &sFailures,
                  std::size_t nFirst, const py::object &oCount) {
  CheckWords(sMode, sFailures);
  const bool bGrid = sMode == "grid";
  const int nThreads = ThreadsOf(oThreads);
  SweepSpeed oSpeed;
  const std::vector<SweepAxis> aoAxes = AxesOf(asNames, oValues, &oSpeed);
  std::size_t nDesigns = 0;
  std::vector<py::ssize_t> anShape = ShapeOf(aoAxes, bGrid, &nDesigns);
  // From here nDesigns is the number asked for, not the sweep's total. In a grid of 3 by 4, first
  // 4 and count 4 turn 12 into 4, and the shape below becomes (4,). The axes still describe the
  // whole sweep, so nFirst counts within it.
  nDesigns = nDesignsAsked(nDesigns, nFirst, oCount);
  // A block is a row of designs, whatever the sweep's own shape.
  if (!oCount.is_none()) anShape = {static_cast<py::ssize_t>(nDesigns)};
  // Creates Python objects when NumPy is there, so it must stand before the GIL is released; the
  // sweep gets only the raw pointers.
  SweepResults oResults(anShape, nDesigns);
  SweepOutcome oOutcome;
  {
    // The inner block ends the release before RaiseSweepFaults and Tuple, both of which use Python
    // objects.
    py::gil_scoped_release oReleased;
    oOutcome =
        SweepDesigns(oRecord, aoAxes, bGrid, oSpeed, nFirst, nDesigns, nThreads,
                     sFailures == "raise", oResults.pdTotal, oResults.pnCode);
  }
  // Comes before the tuple is built, so with failures="raise" a failed design gives an exception
  // and no partial result.
  RaiseSweepFaults(oOutcome, sFailures == "raise");
  return oResults.Tuple(anShape);
}

py::tuple Sweep(const ProjectRef &pProject,
                const std::vector<std::string> &asNames,
                const py::list &oValues, const std::string &sMode,
                const py::object &oThreads, const std::string &sFailures,
                std::size_t nFirst, const py::object &oCount) {
  return SweepOf(pProject->oRecord, asNames, oValues, sMode, oThreads,
                 sFailures, nFirst, oCount);
}

// A block of a sweep on the record of _record_bytes(), in another process.
py::tuple SweepBlock(const py::bytes &oRecord,
                     const std::vector<std::string> &asNames,
                     const py::list &oValues, const std::string &sMode,
                     const py::object &oThreads, const std::string &sFailures,
                     std::size_t nFirst, const py::object &oCount) {
  kelvaron::Project oProject;
  // The return value must be tested before the record is used: false means that the bytes could
  // not be taken as a record, and the call ends in ValueError without computing.
  if (!RecordOfBytes(std::string(oRecord), &oProject)) {
    throw py::value_error(
        "the project's record comes from another version of kelvaron "
        "than " KELVARON_VERSION);
  }
  return SweepOf(oProject, asNames, oValues, sMode, oThreads, sFailures, nFirst,
                 oCount);
}

// The words for a code of the hull check or of a sweep.
std::string DescribeCode(const py::object &oCode) {
  if (PyBool_Check(oCode.ptr()) || !PyIndex_Check(oCode.ptr())) {
    throw py::type_error("a code is a whole number, not " +
                         py::repr(oCode).cast<std::string>());
  }
  const py::object oIndex =
      py::reinterpret_steal<py::object>(PyNumber_Index(oCode.ptr()));
  if (!oIndex) throw py::error_already_set();
  int nOverflow = 0;
  const long long nWhole =
      PyLong_AsLongLongAndOverflow(oIndex.ptr(), &nOverflow);
  // Numbers far out are folded into 1001 before the cast, since narrowing could turn them into
  // real codes: 2**32 would become 0, computed. The overflow test matters likewise, because 2**70
  // comes back as -1.
  const int nCode = nOverflow != 0 || nWhole < -1000 || nWhole > 1000
                        ? 1001
                        : static_cast<int>(nWhole);
  // 0 and the sweep's own codes are answered here; anything else goes on to the words of the hull
  // check.
  switch (nCode) {
    case 0:
      return "computed: the hull passes the check";
    case nFailedCheck:
      return "not computed: a check of the formulas failed (CheckFailure)";
    case nNotFinite:
      return "not computed: a value of the design is not a finite number "
             "(inf or nan)";
    case nSpeedOutOfRange:
      return "not computed: the speed lies outside the model's range, Fn "
             "0.125 to 0.750, on the design's Lwl";
    case nSailsRefused:
      return "not computed: the design's sail plan has a problem (polar() "
             "of the design names it)";
    default:
      break;
  }
  const std::string sWords = CodeWords(nCode);
  // An empty text means CodeWords has nothing for the number, and it is then refused rather than
  // described.
  if (sWords.empty()) {
    throw py::value_error(std::to_string(nCode) +
                          " is no code of the hull check or of a sweep");
  }
  return "refused by the hull check: " + sWords;
}

}  // namespace

void BindSweep(py::module_ &m) {
  // Python gets the very constants that describe_code() switches on, so the names and the words
  // stay in step.
  m.attr("CODE_FAILED_CHECK") = nFailedCheck;
  m.attr("CODE_NOT_FINITE") = nNotFinite;
  m.attr("CODE_SPEED_OUT_OF_RANGE") = nSpeedOutOfRange;
  m.attr("CODE_SAILS_REFUSED") = nSailsRefused;
  m.def("describe_code", &DescribeCode, py::arg("code"),
        "The words for a code of sweep() or of the hull check: 0 computed, "
        "1 .. 400 the hull check's refusals (describe_code(201): \"refused "
        "by the hull check: Cp smaller than 0.52, or Cp larger than 0.60\"), "
        "CODE_FAILED_CHECK (-1), CODE_NOT_FINITE (-2), "
        "CODE_SPEED_OUT_OF_RANGE (-3), CODE_SAILS_REFUSED (-4). ValueError "
        "for any other number.");
  // none(false) makes pybind11 refuse None for the project; it would otherwise arrive as a null
  // pointer, which Sweep dereferences. The defaults of first and count ask for the whole sweep.
  m.def("_sweep", &Sweep, py::arg("project").none(false), py::arg("names"),
        py::arg("values"), py::arg("mode"), py::arg("threads"),
        py::arg("failures"), py::arg("first") = 0,
        py::arg("count") = py::none());
  m.def("_sweep_shape", &SweepShape, py::arg("names"), py::arg("values"),
        py::arg("mode"), py::arg("threads"), py::arg("failures"));
  // Takes the record as bytes, as _record_bytes makes them, in place of a project. first and count
  // have no defaults, so the caller must state the block.
  m.def("_sweep_block", &SweepBlock, py::arg("record"), py::arg("names"),
        py::arg("values"), py::arg("mode"), py::arg("threads"),
        py::arg("failures"), py::arg("first"), py::arg("count"));
  m.def(
      "_record_bytes",
      [](const ProjectRef &pProject) {
        return py::bytes(RecordBytes(pProject->oRecord));
      },
      py::arg("project").none(false));
  // The same function that ThreadsOf calls for threads=None, so this number and the default agree.
  m.def("usable_cores", &UsableCores,
        "The cores this process may run on: sweep()'s threads by default.");
}

}  // namespace kelvaron_python
