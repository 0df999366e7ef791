// kelvaron.hull_from_mesh: the canoe body's form values from a hull's
// surface, read from a file by kelvaron-hull's own readers or given as
// vertex and face arrays, and set into a project by the tool's rule.
#include <kelvaron/hull-data.h>
#include <kelvaron/hydrostatics.h>
#if KELVARON_PYTHON_HULL_FILES
#include <kelvaron/hull-file.h>
#endif

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "hull.h"
#include "project.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// Both are null until BindHull has run and are kept for the life of the process, so the functions
// that raise them must not be called earlier.
PyObject *pHullSurfaceErrorType = nullptr;
PyObject *pHullFileErrorType = nullptr;

#if KELVARON_PYTHON_HULL_FILES
// The reader's message with the file named as Python shows its path.
std::string sShownName(std::string sMessage, const std::string &sName,
                       const std::string &sShown) {
  // The name is searched for with its quotes, so the same letters elsewhere in the message do not
  // match. n + 1 steps over the opening quote, and both quotes stay in place; a message without
  // the quoted name is returned unchanged.
  const std::size_t n = sMessage.find("'" + sName + "'");
  if (n != std::string::npos) sMessage.replace(n + 1, sName.size(), sShown);
  return sMessage;
}
#endif

// These words become the code attribute of HullSurfaceError and are listed in its docstring, so
// Python callers compare against them. A new fault needs a case here and a word there, or it shows
// as "unknown".
const char *pchFaultCode(kelvaron::HullFault nFault) {
  switch (nFault) {
    case kelvaron::HullFault::kNone:
      return "none";
    case kelvaron::HullFault::kNoTriangles:
      return "no_triangles";
    case kelvaron::HullFault::kBadNumbers:
      return "bad_numbers";
    case kelvaron::HullFault::kBadIndex:
      return "bad_index";
    case kelvaron::HullFault::kBadFrame:
      return "bad_frame";
    case kelvaron::HullFault::kScale:
      return "scale";
    case kelvaron::HullFault::kOpenBelowWater:
      return "open_below_water";
    case kelvaron::HullFault::kNotClosed:
      return "not_closed";
    case kelvaron::HullFault::kInsideOut:
      return "inside_out";
    case kelvaron::HullFault::kWaterlineAbove:
      return "waterline_above";
    case kelvaron::HullFault::kWaterlineBelow:
      return "waterline_below";
    case kelvaron::HullFault::kUnreachable:
      return "unreachable";
  }
  return "unknown";
}

// The tool's advice in this function's terms: "--units mm" is the keyword
// units="mm" here.
std::string sInPythonTerms(std::string sMessage) {
  const std::string sFlag = "--units ";
  // Replaces every occurrence, so advice that names two units is reworded in both places.
  for (std::size_t nAt = sMessage.find(sFlag); nAt != std::string::npos;
       nAt = sMessage.find(sFlag, nAt)) {
    std::size_t nEnd = nAt + sFlag.size();
    // The unit is the run of letters after the flag, so a comma or full stop behind it stays in
    // the sentence. The cast is needed because isalpha is undefined for negative char values.
    while (nEnd < sMessage.size() &&
           std::isalpha(static_cast<unsigned char>(sMessage[nEnd]))) {
      ++nEnd;
    }
    const std::string sUnit =
        sMessage.substr(nAt + sFlag.size(), nEnd - nAt - sFlag.size());
    const std::string sKeyword = "units=\"" + sUnit + "\"";
    sMessage.replace(nAt, nEnd - nAt, sKeyword);
    // The search goes on behind the inserted text. With "--units mm" at position 5, nEnd is 5 + 8
    // + 2 = 15, the ten characters become units="mm", and the next search starts at 15.
    nAt += sKeyword.size();
  }
  return sMessage;
}

// Sets the Python error and then throws error_already_set, which picks it up; the interpreter lock
// must be held. Being noreturn, it lets a function end in a call to it without a return value.
[[noreturn]] void Raise(PyObject *pType, const std::string &sMessage) {
  PyErr_SetString(pType, sMessage.c_str());
  throw py::error_already_set();
}

// The frame from the options' texts, as kelvaron-hull reads --units,
// --forward and --up.
kelvaron::HullFrame FrameOf(const std::string &sUnits,
                            const std::string &sForward, const std::string &sUp,
                            bool bHalf) {
  // The options are read one by one, and the first that does not parse is reported with the
  // accepted spellings. Whether forward and up fit together is not looked at here.
  kelvaron::HullFrame oFrame;
  if (!kelvaron::ParseHullUnits(sUnits, &oFrame.nUnits)) {
    Raise(PyExc_ValueError,
          "units must be one of m, mm, cm, in, ft, not '" + sUnits + "'");
  }
  if (!kelvaron::ParseHullAxis(sForward, &oFrame.nForward)) {
    Raise(PyExc_ValueError,
          "forward must be one of +x, -x, +y, -y, not '" + sForward + "'");
  }
  if (!kelvaron::ParseHullAxis(sUp, &oFrame.nUp)) {
    Raise(PyExc_ValueError,
          "up must be one of +z, -z, +y, -y, not '" + sUp + "'");
  }
  oFrame.bHalf = bHalf;
  return oFrame;
}

// Exactly one of draft, displacement and waterline, a finite number.
kelvaron::HullFloat FloatOf(const py::object &oDraft,
                            const py::object &oDisplacement,
                            const py::object &oWaterline) {
  // Each is_none() test counts as 0 or 1, so the sum is the number of arguments given; a value of
  // 0 counts as given.
  const int nGiven =
      !oDraft.is_none() + !oDisplacement.is_none() + !oWaterline.is_none();
  if (nGiven != 1) {
    Raise(PyExc_TypeError,
          "give exactly one of draft, displacement and waterline");
  }
  // The three selections below test the arguments in the same order and must stay in step, or the
  // name, the value and the kind of floating condition would no longer belong together. The last
  // branch needs no test, because exactly one argument is present.
  const char *pchWhat = !oDraft.is_none()          ? "draft"
                        : !oDisplacement.is_none() ? "displacement"
                                                   : "waterline";
  const py::object &oValue = !oDraft.is_none()          ? oDraft
                             : !oDisplacement.is_none() ? oDisplacement
                                                        : oWaterline;
  const double d = Number(oValue, pchWhat);
  // NaN and the infinities stop here, with the argument's name; sign and size are not examined at
  // this point.
  if (!std::isfinite(d)) {
    Raise(PyExc_ValueError, std::string(pchWhat) + " must be a finite number");
  }
  return !oDraft.is_none()          ? kelvaron::FloatAtDraft(d)
         : !oDisplacement.is_none() ? kelvaron::FloatAtDisplacement(d)
                                    : kelvaron::FloatAtWaterline(d);
}

// A vertex number as the model takes it: one that is no vertex (negative,
// or beyond 32 bits) becomes one the model refuses as a bad index.
std::uint32_t VertexNumber(long long nIndex) {
  // The comparison is made in 64 bits, before the narrowing cast could wrap. Both -1 and
  // 4294967296 become 4294967295, whereas a plain cast would turn 4294967296 into vertex 0, a
  // valid one.
  constexpr long long nLast = std::numeric_limits<std::uint32_t>::max();
  return nIndex < 0 || nIndex > nLast
             ? std::numeric_limits<std::uint32_t>::max()
             : static_cast<std::uint32_t>(nIndex);
}

[[noreturn]] void RaiseRows(const char *pchWhat) {
  Raise(PyExc_ValueError, std::string(pchWhat) +
                              " must be an N x 3 array or a list of rows of 3");
}

void RequireRows(const py::array &oArray, const char *pchWhat) {
  // The number of dimensions is tested first, because a one-dimensional array has no shape(1) to
  // ask for.
  if (oArray.ndim() != 2 || oArray.shape(1) != 3) RaiseRows(pchWhat);
}

// The mesh from the arrays: NumPy's when it is there, any sequences of
// three-number rows otherwise.
kelvaron::HullMesh MeshOf(const py::object &oVertices,
                          const py::object &oFaces) {
  // Fills two flat lists, three coordinates for each vertex and three vertex numbers for each
  // triangle. Shapes and number types are checked here; whether the indices and the surface make
  // sense is left to the model.
  kelvaron::HullMesh oMesh;
  if (HaveNumpy()) {
    // Comes before the conversion, since NumPy's asarray with float64 would itself turn texts such
    // as "1.5" into numbers.
    RequireNumbers(oVertices, "vertices");
    py::module_ oNumpy = py::module_::import("numpy");
    // The c_style flag asks for one contiguous block in row order, which is what lets the data be
    // copied out in one piece below.
    auto adVertex =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
            oNumpy.attr("asarray")(oVertices, "float64"));
    py::array oFaceArray = oNumpy.attr("asarray")(oFaces);
    if (!adVertex) throw py::error_already_set();
    const std::string sKind = py::str(oFaceArray.dtype().attr("kind"));
    // The kinds "i" and "u" are NumPy's signed and unsigned integers; floats and booleans are
    // refused, so 1.7 is not cut to 1. An empty array is let through, because asarray([]) has a
    // float type although it holds no wrong number.
    if (oFaceArray.size() > 0 && sKind != "i" && sKind != "u") {
      Raise(PyExc_TypeError, "faces must hold integer vertex numbers");
    }
    // Unsigned 64-bit numbers too large for long long turn negative in this cast, and VertexNumber
    // then maps them to the refused index.
    auto anFace =
        py::array_t<long long, py::array::c_style |
                                   py::array::forcecast>::ensure(oFaceArray);
    if (!anFace) throw py::error_already_set();
    // Empty input is exempt from the shape test, as asarray([]) has one dimension and not two; it
    // goes on as an empty list for the model to judge.
    if (adVertex.size() > 0) RequireRows(adVertex, "vertices");
    if (anFace.size() > 0) RequireRows(anFace, "faces");
    // Row k fills the places 3k to 3k + 2, so a 4 x 3 array gives 12 numbers.
    oMesh.adVertex.assign(adVertex.data(), adVertex.data() + adVertex.size());
    oMesh.anTriangle.reserve(static_cast<std::size_t>(anFace.size()));
    for (py::ssize_t n = 0; n < anFace.size(); ++n) {
      oMesh.anTriangle.push_back(VertexNumber(anFace.data()[n]));
    }
    return oMesh;
  }
  // Without NumPy the rows are walked as Python sequences, and the same lists result. Each row is
  // checked for its length before its values are added, which keeps the flat lists in groups of
  // three.
  for (const py::handle &oRow : oVertices) {
    if (py::len(oRow) != 3) RaiseRows("vertices");
    for (const py::handle &oValue : oRow) {
      oMesh.adVertex.push_back(Number(oValue, "vertices"));
    }
  }
  for (const py::handle &oRow : oFaces) {
    if (py::len(oRow) != 3) RaiseRows("faces");
    for (const py::handle &oValue : oRow) {
      // PyIndex_Check accepts integers and objects with __index__ but not floats, the counterpart
      // of the test on the array's kind above.
      if (!PyIndex_Check(oValue.ptr())) {
        Raise(PyExc_TypeError, "faces must hold integer vertex numbers");
      }
      oMesh.anTriangle.push_back(VertexNumber(oValue.cast<long long>()));
    }
  }
  return oMesh;
}

// The hull of the file at oPath, read by kelvaron-hull's readers.
HullResult FromFile(const py::object &oPath, const kelvaron::HullFrame &oFrame,
                    const kelvaron::HullFloat &oFloat,
                    kelvaron::HullMesh *pMesh,
                    const kelvaron::StabilityOptions *pCurveOptions,
                    kelvaron::StabilityCurve *pCurve) {
  // os.fsencode and os.fsdecode take str, bytes and path objects alike. The encoded name opens the
  // file; the decoded one appears in messages.
  const py::module_ oOs = py::module_::import("os");
  const std::string sName = py::bytes(oOs.attr("fsencode")(oPath));
  const std::string sShown = py::str(oOs.attr("fsdecode")(oPath));
  HullResult oResult;
  oResult.oFrame = oFrame;
#if KELVARON_PYTHON_HULL_FILES
  // kelvaron-hull's reading: a FIFO, a device or a file past the size rule
  // is refused at once, as the tool refuses it.
  std::string sBytes, sMessage;
  // Declared outside the block because the lock is released just for the block; the result is
  // examined after it, when Python calls are allowed again.
  bool bRead;
  {
    py::gil_scoped_release oRelease;
    // Runs without the interpreter lock, so a slow disk does not hold up other Python threads; it
    // touches C++ strings alone.
    bRead = kelvaron::ReadHullBytes(sName, &sBytes, &sMessage);
  }
  if (!bRead) {
    // A missing or unreadable file raises Python's own OSError.
    py::module_::import("os").attr("stat")(oPath);
    // Reached when os.stat succeeded, so the file is there but the reader refused it, and the
    // reader's own message tells why. For a missing file stat has already raised
    // FileNotFoundError.
    Raise(pHullFileErrorType, sShownName(sMessage, sName, sShown));
  }
  // The format is judged from the name together with the first 80 bytes; substr simply gives fewer
  // for a shorter file.
  const kelvaron::HullFormat nFormat =
      kelvaron::HullFormatOf(sName, sBytes.substr(0, 80));
  if (nFormat == kelvaron::HullFormat::kUnknown) {
    Raise(pHullFileErrorType,
          "'" + sShown +
              "' is not a hull format (STL, OBJ, PLY, IGES, "
              "STEP)");
  }
  {
    // The lock is released a second time, for the parsing and the computation. ReadHullFile gets
    // pointers into oResult and to the caller's mesh and curve, so none of these may be used by
    // another thread meanwhile.
    py::gil_scoped_release oRelease;
    // The frame is passed as the result's own copy, through a pointer, so that the result carries
    // the frame as the reader leaves it; the caller's oFrame is const and stays as given.
    bRead = kelvaron::ReadHullFile(
        sName, sBytes, nFormat, &oResult.oFrame, oFloat, pMesh, &oResult.oHull,
        &oResult.sNote, &sMessage, kelvaron::HullReadLimits(), pCurveOptions,
        pCurve);
  }
  // Two outcomes are kept apart: a file that could not be read raises HullFileError, while one
  // that was read but whose surface gives no canoe body raises HullSurfaceError.
  if (!bRead) Raise(pHullFileErrorType, "'" + sShown + "': " + sMessage);
  if (oResult.oHull.nFault != kelvaron::HullFault::kNone) {
    RaiseSurfaceError(oResult.oHull, "'" + sShown + "'");
  }
  return oResult;
#else
  (void)oFloat;
  (void)pMesh;
  (void)pCurveOptions;
  (void)pCurve;
  // In a build without the readers each path ends here, after the arguments have been checked, so
  // a wrong option is still reported first.
  Raise(PyExc_RuntimeError,
        "this build of kelvaron reads no hull files: it was built without the "
        "mesh library (apt-get install libassimp-dev, then rebuild); give the "
        "mesh as vertices= and faces= instead ('" +
            sShown + "')");
#endif
}

// The Python entry point. The mesh is needed just while the values are computed and is dropped on
// return; the floating condition and the stability curve are not asked for.
HullResult HullFromMesh(const py::object &oPath, const py::object &oVertices,
                        const py::object &oFaces, const py::object &oDraft,
                        const py::object &oDisplacement,
                        const py::object &oWaterline, const std::string &sUnits,
                        const std::string &sForward, const std::string &sUp,
                        bool bHalf) {
  kelvaron::HullMesh oMesh;
  // The trailing parameters are left to their defaults, while the mesh has to be supplied, since
  // LoadHull writes to it.
  return LoadHull(oPath, oVertices, oFaces, oDraft, oDisplacement, oWaterline,
                  sUnits, sForward, sUp, bHalf, &oMesh);
}

std::string HullRepr(const HullResult &o) {
  const kelvaron::Hydrostatics &h = o.oHull;
  char ach[320];  // "+ 0.0": no "-0"
  // Six significant digits are for reading, so 10.123456 shows as 10.1235; the attributes give the
  // full values. snprintf does not write past the buffer.
  std::snprintf(ach, sizeof ach,
                "HullData(Lwl=%.6g, Loa=%.6g, Bwl=%.6g, Boa=%.6g, Tc=%.6g, "
                "Aw=%.6g, Cp=%.6g, LCB=%.6g, DisplV=%.6g, WettedArea=%.6g)",
                h.dLwl + 0.0, h.dLoa + 0.0, h.dBwl + 0.0, h.dBoa + 0.0,
                h.dTc + 0.0, h.dAw + 0.0, h.dCp + 0.0, h.dLcb + 0.0,
                h.dDisplV + 0.0, h.dWettedArea + 0.0);
  return ach;
}

// The read-only attribute pdValue of the values, with its docstring.
template <typename Class>
void BindValue(Class &oClass, const char *pchName,
               double kelvaron::Hydrostatics::*pdValue, const char *pchDoc) {
  // The member pointer is captured by value, because the getter lives on with the class long after
  // BindValue has returned.
  oClass.def_property_readonly(
      pchName, [pdValue](const HullResult &o) { return o.oHull.*pdValue; },
      pchDoc);
}

// Registers the element type of HullData.checks; without it pybind11 could not convert that list
// for Python.
void BindHullCheck(py::module_ &m) {
  py::class_<kelvaron::SurfaceCheck>(
      m, "SurfaceCheck",
      "One check made on the hull's surface, as kelvaron-hull's report "
      "lists it: name, passed, result.")
      .def_property_readonly(
          "name", [](const kelvaron::SurfaceCheck &o) { return Text(o.sName); },
          "What was checked, e.g. \"closed below the waterline\".")
      .def_readonly("passed", &kelvaron::SurfaceCheck::bPassed,
                    "Whether the surface passed it.")
      .def_property_readonly(
          "result",
          [](const kelvaron::SurfaceCheck &o) { return Text(o.sResult); },
          "\"yes\", or what was found.")
      .def("__repr__", [](const kelvaron::SurfaceCheck &o) {
        // Python's own format with !r adds the quotes and escapes, so a text with a quote in it
        // still shows correctly.
        return py::str("SurfaceCheck(name={!r}, passed={}, result={!r})")
            .format(Text(o.sName), o.bPassed, Text(o.sResult));
      });
}

}  // namespace

// Shared by the file and the array path; sWhere names the source, either the quoted file name or
// "the mesh". It needs the interpreter lock, so callers leave their released block before calling
// it.
[[noreturn]] void RaiseSurfaceError(const kelvaron::Hydrostatics &oHull,
                                    const std::string &sWhere) {
  py::object oType = py::reinterpret_borrow<py::object>(pHullSurfaceErrorType);
  // The wording is adapted once and used for both str() and the message attribute, so the advice
  // in them agrees.
  const std::string sMessage = sInPythonTerms(oHull.sMessage);
  py::object oError = oType(Text(sWhere + " gives no canoe body: " + sMessage));
  // The attributes are set on a finished instance, which lets Python code tell the causes apart
  // without reading the text.
  oError.attr("code") = pchFaultCode(oHull.nFault);
  oError.attr("message") = Text(sMessage);
  PyErr_SetObject(pHullSurfaceErrorType, oError.ptr());
  throw py::error_already_set();
}

// The common path for loading a hull: check the arguments, build the frame and the floating
// condition, then take the file or the arrays. pMesh must point to a mesh, as the array path
// writes through it; pFloat may be null.
HullResult LoadHull(const py::object &oPath, const py::object &oVertices,
                    const py::object &oFaces, const py::object &oDraft,
                    const py::object &oDisplacement,
                    const py::object &oWaterline, const std::string &sUnits,
                    const std::string &sForward, const std::string &sUp,
                    bool bHalf, kelvaron::HullMesh *pMesh,
                    kelvaron::HullFloat *pFloat,
                    const kelvaron::StabilityOptions *pCurveOptions,
                    kelvaron::StabilityCurve *pCurve) {
  // True as soon as one of the two arrays is given, so that a lone vertices= or faces= is caught
  // by the next test and not mistaken for a missing path.
  const bool bArrays = !oVertices.is_none() || !oFaces.is_none();
  // The first comparison is true when there is neither a path nor an array, or when both are
  // there; the second part catches one array without the other. A path alone, or both arrays
  // alone, pass.
  if (oPath.is_none() == !bArrays ||
      (bArrays && (oVertices.is_none() || oFaces.is_none()))) {
    Raise(PyExc_TypeError,
          "give either a file's path or both vertices and faces");
  }
  // Frame and floating condition are settled before any file is opened or mesh converted, so a
  // wrong option fails at once, whatever the size of the hull.
  const kelvaron::HullFrame oFrame = FrameOf(sUnits, sForward, sUp, bHalf);
  const kelvaron::HullFloat oFloat = FloatOf(oDraft, oDisplacement, oWaterline);
  // Written before the hull is loaded, so it is filled in even if the loading then raises.
  if (pFloat != nullptr) *pFloat = oFloat;
  if (!bArrays) {
    // The curve's options and result are handed on for a file; the array path below leaves *pCurve
    // as it was.
    return FromFile(oPath, oFrame, oFloat, pMesh, pCurveOptions, pCurve);
  }
  *pMesh = MeshOf(oVertices, oFaces);
  HullResult oResult;
  oResult.oFrame = oFrame;
  {
    // By now the mesh is held in C++ vectors and no Python object is read, so other threads may
    // run during the computation.
    py::gil_scoped_release oRelease;
    oResult.oHull = kelvaron::ComputeHydrostatics(*pMesh, oFrame, oFloat);
  }
  // Checked outside the block above, when the lock is held again, because raising creates Python
  // objects. A result that is returned therefore has no fault.
  if (oResult.oHull.nFault != kelvaron::HullFault::kNone) {
    RaiseSurfaceError(oResult.oHull, "the mesh");
  }
  return oResult;
}

// Creates the two exception types first, then SurfaceCheck and HullData, and last the function
// that uses them all.
void BindHull(py::module_ &m) {
  pHullSurfaceErrorType = PyErr_NewExceptionWithDoc(
      "kelvaron.HullSurfaceError",
      "The hull's surface gives no canoe body (open below the waterline, "
      "inside out, not closed, the waterline above the hull or below it, a "
      "displacement it cannot reach, no triangles ...): str() names the "
      "cause and where, message is the cause alone, code one of "
      "\"no_triangles\", \"bad_numbers\", \"bad_index\", \"bad_frame\", "
      "\"scale\", \"open_below_water\", \"not_closed\", \"inside_out\", "
      "\"waterline_above\", \"waterline_below\", \"unreachable\".",
      PyExc_ValueError, nullptr);
  // Tested at once, before the pointer is used; the error that Python has set then ends the
  // import.
  if (pHullSurfaceErrorType == nullptr) throw py::error_already_set();
  m.add_object("HullSurfaceError", py::handle(pHullSurfaceErrorType));
  // OSError is the base, so one except OSError covers both this and the error os.stat raises for a
  // missing file.
  pHullFileErrorType = PyErr_NewExceptionWithDoc(
      "kelvaron.HullFileError",
      "The hull file cannot be read: not a regular file (a FIFO, a device, "
      "a folder), larger than an eighth of the machine's memory, or not a "
      "readable STL, OBJ, PLY, IGES or STEP file; for PLY, IGES and STEP "
      "also when their reader, run in a process of its own, crashed, took "
      "longer than its time or ran out of memory. str() says which.",
      PyExc_OSError, nullptr);
  if (pHullFileErrorType == nullptr) throw py::error_already_set();
  m.add_object("HullFileError", py::handle(pHullFileErrorType));
  BindHullCheck(m);

  py::class_<HullResult> oClass(
      m, "HullData",
      "The canoe body's form values from its surface, metric (m, m2, m3), "
      "as kelvaron-hull prints them in [HULL_DATA]: Lwl, Loa, Bwl, Boa, Tc, "
      "Aw, Cp, LCB, DisplV, WettedArea; with the coefficients, LCF, the "
      "waterline, the triangles used, the bow and the checks. apply_to() "
      "sets the ten values into a project.");
  using H = kelvaron::Hydrostatics;
  // The names with the project's spelling are the ten values that apply_to() sets; the lower-case
  // ones further down are extra figures that are not written to a project.
  BindValue(oClass, "Lwl", &H::dLwl, "The waterplane's length, m.");
  BindValue(oClass, "Loa", &H::dLoa, "The hull's length over all, m.");
  BindValue(oClass, "Bwl", &H::dBwl, "The waterplane's greatest breadth, m.");
  BindValue(oClass, "Boa", &H::dBoa, "The hull's greatest breadth, m.");
  BindValue(oClass, "Tc", &H::dTc,
            "The canoe body's draft: waterplane to its lowest point, m.");
  BindValue(oClass, "Aw", &H::dAw, "The waterplane's area, m2.");
  BindValue(oClass, "Cp", &H::dCp,
            "The prismatic coefficient, DisplV / (Ax Lwl), Ax the largest "
            "submerged section's area.");
  BindValue(oClass, "LCB", &H::dLcb,
            "The submerged volume's centroid, % of Lwl from the middle of the "
            "waterplane's length, forward positive.");
  BindValue(oClass, "DisplV", &H::dDisplV, "The submerged volume, m3.");
  BindValue(oClass, "WettedArea", &H::dWettedArea,
            "The submerged surface's area, m2.");
  // From here on the values are for information: coefficients, and positions in the file's frame.
  BindValue(oClass, "ax", &H::dAx, "The largest submerged section's area, m2.");
  BindValue(oClass, "cb", &H::dCb,
            "The block coefficient, DisplV/(Lwl Bwl Tc).");
  BindValue(oClass, "cm", &H::dCm, "The midship coefficient, Ax / (Bwl Tc).");
  BindValue(oClass, "cw", &H::dCw, "The waterplane coefficient, Aw/(Lwl Bwl).");
  BindValue(oClass, "lcf", &H::dLcf,
            "The waterplane's centroid, % of Lwl from its middle, forward "
            "positive.");
  // Given in the file's units and not in metres, so it can be passed back as waterline= with the
  // same frame to get the same waterplane.
  BindValue(oClass, "waterline", &H::dWaterline,
            "The waterplane's coordinate on the file's up axis, in the file's "
            "units (what waterline= takes).");
  BindValue(
      oClass, "bow", &H::dBowInFile,
      "The forward end's coordinate along the forward axis, in the file's "
      "units.");
  oClass
      .def_property_readonly(
          "triangles",
          [](const HullResult &o) { return o.oHull.nTrianglesUsed; },
          "The number of triangles used (after mirroring, degenerate ones "
          "left out).")
      .def_property_readonly(
          "mirrored", [](const HullResult &o) { return o.oHull.bMirrored; },
          "Whether one side was mirrored about the centre plane (half=True, "
          "or a mesh that plainly was one side).")
      .def_property_readonly(
          "checks", [](const HullResult &o) { return o.oHull.aoChecks; },
          "The checks made on the surface, a list of SurfaceCheck.")
      .def_property_readonly(
          "note", [](const HullResult &o) { return Text(o.sNote); },
          "For an IGES or STEP file, how its values were found (as "
          "kelvaron-hull's ';' line); \"\" for a mesh.")
      .def(
          "apply_to",
          [](const HullResult &o, const ProjectRef &pProject) {
            // Writes straight into the project's record, so the change is seen by everyone who
            // holds the same project; None is refused beforehand by none(false).
            kelvaron::SetHullData(o.oHull, &pProject->oRecord);
            // Has to follow the change: the record no longer matches the text it may have been
            // read from, and check() chooses between the kept text and the record.
            pProject->Edited();
          },
          py::arg("project").none(false),
          "Sets the ten values into the project's [HULL_DATA] (Lwl, Loa, "
          "Bwl, Boa, Tc, Aw, Cp, LCB, DisplV, WettedArea), in the project's "
          "units: inches, square and cubic feet when it is not metric, as "
          "kelvaron-hull --into writes them. Every other value is kept.")
      .def("__repr__", &HullRepr);

  // Only path may be given by position. The defaults of None let LoadHull tell what was left out,
  // and the texts "m", "+x" and "+z" go through the same parsing as a caller's own.
  m.def("hull_from_mesh", &HullFromMesh, py::arg("path") = py::none(),
        py::kw_only(), py::arg("vertices") = py::none(),
        py::arg("faces") = py::none(), py::arg("draft") = py::none(),
        py::arg("displacement") = py::none(), py::arg("waterline") = py::none(),
        py::arg("units") = "m", py::arg("forward") = "+x", py::arg("up") = "+z",
        py::arg("half") = false,
        "The canoe body's form values (a HullData) from a hull's surface: "
        "the file at path (STL, OBJ, PLY; IGES and STEP when built with "
        "the CAD kernel, see HULL_FORMATS) read as kelvaron-hull reads it, "
        "or vertices (N x 3 numbers) and faces (M x 3 vertex numbers, "
        "triangles facing outward). Exactly one of draft (m above the "
        "hull's lowest point), displacement (m3) and waterline (the "
        "waterplane's coordinate in the file's frame and units). units: "
        "m, mm, cm, in, ft; forward: +x, -x, +y, -y; up: +z, -z, +y, -y; "
        "half: the surface is one side, mirrored about the centre plane. "
        "Raises HullSurfaceError when the surface gives no canoe body, "
        "HullFileError (an OSError) when the file cannot be read or is no "
        "hull format, or its reader crashed or ran out of time or memory, "
        "and "
        "RuntimeError for a file when the module was built without the "
        "mesh library.");

  // Python code can test this tuple before it offers a file: it is empty in a build without the
  // readers, which still accepts vertices and faces.
  py::tuple oFormats = py::make_tuple();
#if KELVARON_PYTHON_HULL_FILES
  oFormats = py::make_tuple("STL", "OBJ", "PLY");
#if KELVARON_PYTHON_HULL_CAD
  // Replaces the shorter tuple. The test is nested in the one for files, so the CAD setting has no
  // effect here without the file readers.
  oFormats = py::make_tuple("STL", "OBJ", "PLY", "IGES", "STEP");
#endif
#endif
  m.attr("HULL_FORMATS") = oFormats;
}

}  // namespace kelvaron_python
