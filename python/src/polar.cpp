// kelvaron.polar: the speed polar of a project and a sail plan, its
// columns as arrays from the model's one column list, and its gist.
#include "polar.h"

#include <kelvaron/polar-table.h>
#include <kelvaron/speed-table.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "calls.h"
#include "errors.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// Fills the row of a point that has no number in a column. NaN compares unequal even to itself, so
// a caller finds these cells with isnan and not with ==.
constexpr double dNan = std::numeric_limits<double>::quiet_NaN();

// The Python error has to be set before the throw, because error_already_set takes over whatever
// error is pending when it is constructed. Both steps need the interpreter lock, so this must not
// be called where the lock is released.
[[noreturn]] void RaiseValue(const std::string &sMessage) {
  PyErr_SetString(PyExc_ValueError, sMessage.c_str());
  throw py::error_already_set();
}

// The model's columns, which outlive the module.
struct ColumnRange {
  // Both pointers are borrowed: nothing here frees them, and pEnd points one past the last column,
  // so an empty list has pBegin equal to pEnd.
  const kelvaron::PolarColumn *pBegin;
  const kelvaron::PolarColumn *pEnd;
  const kelvaron::PolarColumn *begin() const { return pBegin; }
  const kelvaron::PolarColumn *end() const { return pEnd; }
};
// The start and the count come from the same call, so the range fits the list. The class binding
// and the columns dict both walk it, which keeps the attributes and the dict keys the same set of
// names.
ColumnRange Columns() {
  int nCount = 0;
  const kelvaron::PolarColumn *pColumns = kelvaron::PolarColumns(&nCount);
  return {pColumns, pColumns + nCount};
}

// Only 1 takes the singular, so 0 reads as "0 angles" and 1 as "1 angle".
std::string Counted(std::size_t nCount, const char *pchOne,
                    const char *pchMany) {
  return std::to_string(nCount) + " " + (nCount == 1 ? pchOne : pchMany);
}

// One column over the rows: numbers ("nan" where a point has none), or
// words ("" where it has none).
py::object ColumnOf(const PolarResult &oPolar,
                    const kelvaron::PolarColumn &oColumn) {
  // pdValue is a pointer to a member of PolarPoint, and null marks a column of words. The choice
  // is made per column, so one column never mixes numbers and words.
  if (oColumn.pdValue != nullptr) {
    std::vector<double> adValues;
    for (const kelvaron::PolarPoint &o : oPolar.oPolar.aoPoints) {
      // The test is made per point, since a column may have a number in one row and none in the
      // next. A missing cell still appends an entry, so index i means the same point in every
      // column.
      adValues.push_back(
          kelvaron::bPolarCellGiven(oColumn, o) ? o.*oColumn.pdValue : dNan);
    }
    return Column(adValues);
  }
  py::list oWords;
  for (const kelvaron::PolarPoint &o : oPolar.oPolar.aoPoints) {
    oWords.append(Text(kelvaron::PolarText(oColumn, o)));
  }
  // Without NumPy the list itself is returned; the move hands over its reference as the wider
  // py::object type.
  if (!HaveNumpy()) return std::move(oWords);
  // With dtype "U" NumPy sizes the strings to the longest word. It also keeps a polar without rows
  // an array of text, where an empty list would otherwise become an array of floats.
  return py::module_::import("numpy").attr("array")(oWords,
                                                    py::arg("dtype") = "U");
}

// The part is a full PolarResult, so points, beat and run are Polars again with the same columns.
// Only the rows are filtered: the wind asked for, the assumptions and the hull code still describe
// the whole polar. Asking a part for another kind gives no rows, as in polar.beat.run.
PolarResult RowsOf(const PolarResult &oPolar, kelvaron::PolarKind nKind) {
  PolarResult oPart = oPolar;
  oPart.oPolar.aoPoints.clear();
  for (const kelvaron::PolarPoint &o : oPolar.oPolar.aoPoints) {
    // Rows are copied in their old order, so the wind speeds stay in sequence and the part does
    // not depend on the polar it came from.
    if (o.nKind == nKind) oPart.oPolar.aoPoints.push_back(o);
  }
  return oPart;
}

// pchFormat must take exactly one double and print at least one character. A missing figure is
// formatted all the same, only to learn its width: "%10.3f" of 0 gives 10 characters, so the
// result is 9 spaces and a "-", which stands where the last digit would.
std::string Figure(const char *pchFormat, double dValue, bool bGiven) {
  char szOut[48];
  std::snprintf(szOut, sizeof szOut, pchFormat, dValue);
  if (bGiven) return szOut;
  return std::string(std::string(szOut).size() - 1, ' ') + "-";
}

// Per wind speed the beat, the run and the fastest point: the gist.
std::string Gist(const PolarResult &oPolar) {
  const std::vector<kelvaron::PolarPoint> &aoPoints = oPolar.oPolar.aoPoints;
  std::size_t nSolved = 0;
  // A bool adds as 0 or 1, so this counts the points with an equilibrium.
  for (const kelvaron::PolarPoint &o : aoPoints) nSolved += o.bSolved;
  std::string sOut = "Polar(" +
                     Counted(oPolar.adTws.size(), "wind speed", "wind speeds") +
                     ", " + Counted(oPolar.adTwa.size(), "angle", "angles") +
                     ": " + Counted(aoPoints.size(), "row", "rows") + ", " +
                     std::to_string(nSolved) + " solved";
  // Code 0 means the hull check had no objection, and then the summary says nothing of it.
  if (oPolar.nHullCode != 0) {
    sOut += "; extrapolated past hull check code " +
            std::to_string(oPolar.nHullCode);
  }
  sOut +=
      "\n  tws [kn]   beat twa   vmg [kn]    run twa   vmg [kn]   fastest "
      "[kn] at twa";
  // Wind speeds already printed, in order of first appearance. They are taken from the rows and
  // not from adTws, so each distinct speed that has a row gets one line, even if none of its
  // points was solved.
  std::vector<double> adSeen;
  for (const kelvaron::PolarPoint &oAt : aoPoints) {
    bool bSeen = false;
    // The comparison is exact, which suits values that are repeated and not recomputed. For tws of
    // 8 and 8 the heading counts 2 wind speeds, but the table shows one line for 8.
    for (double d : adSeen) bSeen = bSeen || d == oAt.dTwsKnots;
    if (bSeen) continue;
    adSeen.push_back(oAt.dTwsKnots);
    const kelvaron::PolarPoint *pBeat = nullptr, *pRun = nullptr,
                               *pFast = nullptr;
    // Every line scans all the points again, so the rows of a wind speed need not stand together.
    // If a speed occurs twice, the last solved beat and run are the ones shown.
    for (const kelvaron::PolarPoint &o : aoPoints) {
      // Unsolved points are skipped here, so a pointer that stays null means no solved point of
      // that kind, and its figures become dashes.
      if (o.dTwsKnots != oAt.dTwsKnots || !o.bSolved) continue;
      if (o.nKind == kelvaron::PolarKind::kBeat) pBeat = &o;
      if (o.nKind == kelvaron::PolarKind::kRun) pRun = &o;
      // Only the angles asked for compete for the fastest point; a beat or run does not count,
      // even if it is faster. The strict comparison keeps the first of equal speeds. With no
      // angles asked for, pFast stays null.
      if (o.nKind == kelvaron::PolarKind::kPoint &&
          (pFast == nullptr || o.dSpeedKnots > pFast->dSpeedKnots)) {
        pFast = &o;
      }
    }
    // Gives the references below something to bind to when a point is missing. Its values are
    // formatted for their width and never shown, because the matching flag passed to Figure is
    // false.
    const kelvaron::PolarPoint oNone;
    const auto &oBeat = pBeat ? *pBeat : oNone;
    const auto &oRun = pRun ? *pRun : oNone;
    const auto &oFast = pFast ? *pFast : oNone;
    // The widths 10, 11, 11, 11, 11, 15 and 7 match the pieces of the heading above, so changing a
    // format here means changing the heading as well.
    sOut += "\n" + Figure("%10.3f", oAt.dTwsKnots, true) +
            Figure("%11.2f", oBeat.dTwa, pBeat != nullptr) +
            Figure("%11.3f", oBeat.dVmgKnots, pBeat != nullptr) +
            Figure("%11.2f", oRun.dTwa, pRun != nullptr) +
            Figure("%11.3f", oRun.dVmgKnots, pRun != nullptr) +
            Figure("%15.3f", oFast.dSpeedKnots, pFast != nullptr) +
            Figure("%7.2f", oFast.dTwa, pFast != nullptr);
  }
  return sOut + ")";
}

// The wind is checked first, so a bad wind speed is reported before a file is read. The hull comes
// before the sail plan, because the plan is checked against the completed record. An exception at
// any step drops the half-filled result.
PolarResult ComputedPolar(const py::object &oProject, const py::object &oSails,
                          const py::object &oTws, const py::object &oTwa,
                          bool bExtrapolate) {
  // WindValues needs somewhere to write this, but the value is not read here: tws=8 and tws=[8]
  // give the same polar.
  bool bScalar = false;
  PolarResult oResult;
  oResult.adTws = WindValues(oTws, false, &bScalar);
  oResult.adTwa = WindValues(oTwa, true, &bScalar);
  const ProjectRef pProject = ProjectArgument(oProject);
  std::string sName;
  const std::string sSails = SailsArgument(oSails, &sName);
  // Without extrapolate the predicate is null and every nonzero hull code raises. With it, the
  // codes the predicate accepts go through, and the code and its words are kept in the result for
  // hull_code and outside.
  const kelvaron::Project oCompleted =
      CheckedRecord(kelvaron::ToMetric(pProject->oRecord),
                    bExtrapolate ? &kelvaron::bExtrapolableRefusal : nullptr,
                    &oResult.nHullCode, &oResult.sOutside);
  const kelvaron::SailPlanCheck oPlan = UsableSails(sSails, oCompleted, sName);
  oResult.asAssumptions = oPlan.asAssumptions;
  {
    // Other Python threads run during the computation. That is possible because the block uses
    // only C++ values local to this call; nothing in it may touch a Python object. The closing
    // brace takes the lock back before the result is returned, also when the model throws.
    py::gil_scoped_release oReleased;
    oResult.oPolar =
        kelvaron::ComputePolar(oCompleted, oPlan.oRig, oResult.adTws,
                               oResult.adTwa, kelvaron::PolarOptions{});
  }
  return oResult;
}

void BindPolarClass(py::module_ &m) {
  py::class_<PolarResult> oClass(
      m, "Polar",
      "A speed polar: a row per point (each wind speed's angles, then its "
      "beat and run), each column an array (NumPy, or a list without it) "
      "named as the CSV of `kelvaron --polar` heads it, without the unit: "
      "numbers \"nan\" and words \"\" where a point has no equilibrium.");
  for (const kelvaron::PolarColumn &oColumn : Columns()) {
    // oColumn is a reference into the model's list, so this is the address of the entry itself and
    // not of a loop variable. The getter keeps the pointer for as long as the class exists.
    const kelvaron::PolarColumn *pColumn = &oColumn;
    oClass.def_property_readonly(
        oColumn.pchName,
        [pColumn](const PolarResult &oSelf) {
          // The array is built anew on each access, so a caller who reads a column in a loop does
          // better to keep it in a variable.
          return ColumnOf(oSelf, *pColumn);
        },
        oColumn.pchDescription);
  }
  oClass
      .def_property_readonly(
          "columns",
          [](const PolarResult &oSelf) {
            // A Python dict keeps insertion order, and that is what carries the order of the
            // model's list over to the caller.
            py::dict oByName;
            for (const kelvaron::PolarColumn &oColumn : Columns()) {
              oByName[oColumn.pchName] = ColumnOf(oSelf, oColumn);
            }
            return oByName;
          },
          "Every column by name, in the CSV's order (for "
          "pandas.DataFrame(polar.columns)).")
      .def_property_readonly(
          "solved",
          [](const PolarResult &oSelf) {
            py::list oSolved;
            for (const kelvaron::PolarPoint &o : oSelf.oPolar.aoPoints) {
              oSolved.append(o.bSolved);
            }
            // The explicit py::object gives both returns of the lambda one type, which its deduced
            // return type requires.
            if (!HaveNumpy()) return py::object(oSolved);
            // The dtype keeps the array boolean even without rows, so it can serve as a mask on
            // the other columns.
            return py::module_::import("numpy").attr("array")(
                oSolved, py::arg("dtype") = "bool");
          },
          "Whether each point has its equilibrium (status says why not).")
      .def_property_readonly(
          "points",
          [](const PolarResult &oSelf) {
            return RowsOf(oSelf, kelvaron::PolarKind::kPoint);
          },
          "The rows at the angles asked for, wind speed by wind speed.")
      .def_property_readonly(
          "beat",
          [](const PolarResult &oSelf) {
            return RowsOf(oSelf, kelvaron::PolarKind::kBeat);
          },
          "The best upwind VMG of each wind speed, a row each: beat.twa, "
          "beat.vmg ...")
      .def_property_readonly(
          "run",
          [](const PolarResult &oSelf) {
            return RowsOf(oSelf, kelvaron::PolarKind::kRun);
          },
          "The best downwind VMG of each wind speed, a row each.")
      .def_property_readonly(
          "wind_speeds",
          [](const PolarResult &oSelf) { return Column(oSelf.adTws); },
          "The true wind speeds asked for, knots at 10 m.")
      .def_property_readonly(
          "wind_angles",
          [](const PolarResult &oSelf) { return Column(oSelf.adTwa); },
          "The true wind angles asked for, degrees.")
      .def_property_readonly(
          "assumptions",
          [](const PolarResult &oSelf) {
            // The list is new on each access, so changing it leaves the polar as it was.
            py::list oLines;
            for (const std::string &s : oSelf.asAssumptions) {
              oLines.append(Text(s));
            }
            return oLines;
          },
          "Each value the sail plan left open and its published estimate, "
          "as --polar names them on the standard error.")
      .def_property_readonly(
          "hull_code", [](const PolarResult &oSelf) { return oSelf.nHullCode; },
          "The hull check's code computed past with extrapolate=True: a "
          "ratio outside the regression's range; 0 within it.")
      .def_property_readonly(
          "outside",
          [](const PolarResult &oSelf) { return Text(oSelf.sOutside); },
          "What lies outside the regression's range, in words; \"\" "
          "within it.")
      .def(
          "__len__",
          [](const PolarResult &oSelf) { return oSelf.oPolar.aoPoints.size(); })
      .def("__repr__", &Gist);
}

}  // namespace

std::vector<double> WindValues(const py::object &oValues, bool bAngles,
                               bool *pbScalar) {
  const char *pchName = bAngles ? "twa" : "tws";
  *pbScalar = false;
  // The defaults return at once: they skip the range check below and count as several values, not
  // as a single number.
  if (oValues.is_none()) {
    return bAngles ? kelvaron::DefaultWindAngles()
                   : kelvaron::DefaultWindSpeeds();
  }
  std::vector<double> adValues;
  // Text has to be tested before the numbers, since a str can be iterated too and would be taken
  // apart into characters.
  if (py::isinstance<py::str>(oValues)) {
    const std::string sList = oValues.cast<std::string>();
    const kelvaron::SpeedList oList = kelvaron::ParseSpeedList(sList);
    if (!oList.sError.empty()) {
      RaiseValue(std::string(pchName) + ": \"" + sList +
                 "\" is no list: " + oList.sError);
    }
    adValues = oList.adKnots;
  } else {
    RequireNumbers(oValues, pchName);
    // Decides between one number and several. Python floats and ints are settled by the first two
    // tests, and anything without __iter__ is single too. A NumPy array of no dimensions does have
    // __iter__ but fails when iterated, so ndim is asked; the && keeps that import from running
    // where NumPy is absent.
    if (PyFloat_Check(oValues.ptr()) || PyLong_Check(oValues.ptr()) ||
        !py::hasattr(oValues, "__iter__") ||
        (HaveNumpy() &&
         py::module_::import("numpy").attr("ndim")(oValues).cast<int>() == 0)) {
      *pbScalar = true;
      adValues.push_back(Number(oValues, pchName));
    } else {
      for (const py::handle &oValue : oValues) {
        adValues.push_back(Number(oValue, pchName));
      }
    }
  }
  // Values from text and from numbers both pass here, and the first one outside its range raises.
  // For angles, 0 is refused and 180 is accepted.
  for (double d : adValues) {
    if (bAngles ? !kelvaron::bUsableWindAngle(d)
                : !kelvaron::bUsableWindSpeed(d)) {
      RaiseValue(
          std::string(pchName) + ": " + FormatNumber(d) +
          (bAngles ? " is no true wind angle: each lies from above 0 to 180 "
                     "degrees"
                   : " is no true wind speed: each lies above 0 and up to " +
                         std::to_string(kelvaron::nMaxWindKnots) + " knots"));
    }
  }
  // Only the wind speeds must not be empty. An empty twa is a valid request, for the beat and run
  // alone.
  if (!bAngles && adValues.empty()) {
    RaiseValue("tws: a polar needs a wind speed");
  }
  return adValues;
}

ProjectRef ProjectArgument(const py::object &oProject) {
  if (py::isinstance<ProjectData>(oProject)) {
    // The caller's project is shared and not copied; the returned reference keeps it alive while
    // it is in use.
    return oProject.cast<ProjectRef>();
  }
  // polar() already refuses None through its binding; this gives any other caller of the function
  // a message that names the project.
  if (oProject.is_none()) {
    throw py::type_error("the project is a kelvaron.Project or a path");
  }
  return ProjectOfText(ReadBytes(oProject, "the project file"));
}

std::string SailsArgument(const py::object &oSails, std::string *psName) {
  // A line end is what tells text from a path. A plan of one line without "\n" is therefore taken
  // as a file name, and a str or bytes path that holds a "\n" is taken as text. Path objects
  // always count as paths.
  const bool bText =
      (py::isinstance<py::str>(oSails) &&
       oSails.cast<std::string>().find('\n') != std::string::npos) ||
      (py::isinstance<py::bytes>(oSails) &&
       std::string(oSails.cast<py::bytes>()).find('\n') != std::string::npos);
  if (bText) {
    *psName = "<sails>";
    return Bytes(oSails, "the sail plan");
  }
  if (oSails.is_none()) {
    throw py::type_error(
        "the sail plan is its text (holding a line end) or a path");
  }
  *psName = py::str(py::module_::import("os").attr("fsdecode")(oSails))
                .cast<std::string>();
  // The name was set before this read, with fsdecode turning a bytes path or a path object into a
  // str first.
  return ReadBytes(oSails, "the sail plan");
}

kelvaron::SailPlanCheck UsableSails(const std::string &sText,
                                    const kelvaron::Project &oCompleted,
                                    const std::string &sName) {
  // The plan is read beside the completed record, so the hull check has to have run before this.
  kelvaron::SailPlanCheck oPlan = kelvaron::ReadSailPlan(sText, oCompleted);
  if (oPlan.bUsable) return oPlan;
  std::string sWhat = "the sail plan " + sName + " has problems, so no polar";
  for (const kelvaron::SailProblem &o : oPlan.aoProblems) {
    sWhat += "; ";
    // A line number of 0 marks a problem that belongs to no line, and then the words begin with
    // the section.
    if (o.nLine > 0) sWhat += "line " + std::to_string(o.nLine) + " ";
    sWhat += "[" + o.sSection + "] " + o.sKey + ": " + o.sWords;
  }
  // The exception carries the problems one by one, the formatted report, and this one sentence
  // that joins them all.
  throw SailPlanRejected(oPlan.aoProblems,
                         kelvaron::FormatSailPlanCheck(oPlan, sName), sWhat);
}

void BindPolar(py::module_ &m) {
  // The class is registered before the functions that use it, so that pybind11 can write Polar,
  // and not a C++ type name, into their signatures.
  BindPolarClass(m);
  // With none(false) pybind11 itself refuses None for project and sails with a TypeError, before
  // ComputedPolar runs. For tws and twa None is allowed and selects the defaults.
  m.def("polar", &ComputedPolar, py::arg("project").none(false),
        py::arg("sails").none(false), py::arg("tws") = py::none(),
        py::arg("twa") = py::none(), py::arg("extrapolate") = false,
        "The speed polar of the project (a Project, or its file's path) "
        "with the sail plan sails (its text, holding a line end, or its "
        "file's path), as `kelvaron --polar` computes it: at each true wind "
        "speed of tws (knots at 10 m; a number, numbers, or a list as --tws "
        "takes it, \"6:20:2\"; by default 6, 8, 10, 12, 14, 16 and 20) and "
        "angle of twa (degrees; by default 52, 60, 75, 90, 110, 120, 135 and "
        "150; none for the beat and run alone), then the beat and run of "
        "each wind speed. A hull the check refuses raises HullRejected; "
        "with extrapolate=True one outside the regression's range only is "
        "computed all the same (hull_code and outside name it). A sail plan "
        "with problems raises SailPlanRejected, a broken precondition "
        "CheckFailure. A point without equilibrium is no error: its row "
        "says why. Other Python threads run while it works.");
  // Takes any Polar, so the parts from points, beat and run are accepted as well.
  m.def(
      "format_polar",
      [](const PolarResult &oPolar) {
        return Text(kelvaron::FormatPolar(oPolar.oPolar));
      },
      py::arg("polar"),
      "The CSV of the polar, byte for byte what `kelvaron --polar` writes "
      "on its standard output.");
}

}  // namespace kelvaron_python
