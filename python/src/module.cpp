// Kelvaron's resistance model for Python: the project record with its keys
// as attributes, the table, the optimum grid, the result files' texts, the
// diagnosis and sweeps of designs over every core. A broken precondition
// raises kelvaron.CheckFailure; nothing here ends the interpreter.
#include <kelvaron/kelvaron.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sweep.h"

namespace py = pybind11;

namespace kelvaron_python {
namespace {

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

// One section of a project; the number only tells the sections apart.
template <int nSection>
struct SectionView {
  ProjectRef pProject;
};
using HullView = SectionView<0>;
using KeelView = SectionView<1>;
using RudderView = SectionView<2>;
using EnvironmentView = SectionView<3>;
using SystemView = SectionView<4>;

// The project file's keys as Python names them, section by section.
struct RealKey {
  const char *pchSection;
  const char *pchKey;
  RealAccess pfnField;
  const char *pchDoc;
};

#define KELVARON_REAL(section, key, member, doc)      \
  {                                                   \
    section, key,                                     \
        [](kelvaron::Project &oProject) -> double & { \
          return oProject.member;                     \
        },                                            \
        doc                                           \
  }

const RealKey aoRealKeys[] = {
    KELVARON_REAL("hull", "Lwl", oHD.dLwl,
                  "Length of the waterline; m, or in."),
    KELVARON_REAL("hull", "Loa", oHD.dLoa, "Length over all; m, or in."),
    KELVARON_REAL("hull", "Bwl", oHD.dBwl, "Beam of the waterline; m, or in."),
    KELVARON_REAL("hull", "Boa", oHD.dBoa, "Beam over all; m, or in."),
    KELVARON_REAL("hull", "Tc", oHD.dTc, "Draft of the canoe body; m, or in."),
    KELVARON_REAL("hull", "T", oHD.dT, "Total draft, keel included; m, or in."),
    KELVARON_REAL("hull", "WettedArea", oHD.dWettedArea,
                  "Wetted area of the canoe body, 0: computed from the form; "
                  "m2, or ft2."),
    KELVARON_REAL("hull", "Aw", oHD.dAw, "Waterplane area; m2, or ft2."),
    KELVARON_REAL("hull", "Cp", oHD.dCp, "Prismatic coefficient."),
    KELVARON_REAL("hull", "LCB", oHD.dLcb,
                  "Centre of buoyancy in % of Lwl from half its length, "
                  "forward positive."),
    KELVARON_REAL("hull", "DisplV", oHD.dDisplV,
                  "Displaced volume of the canoe body; m3, or ft3."),
    KELVARON_REAL("keel", "MeanChord", oKD.dMeanChord,
                  "Mean chord of the keel; m, or in."),
    KELVARON_REAL("keel", "WettedArea", oKD.dWettedArea,
                  "Wetted area of the keel, 0: no keel; m2, or ft2."),
    KELVARON_REAL("keel", "Volume", oKD.dVolume,
                  "Volume of the keel (kept, not used); m3, or ft3."),
    KELVARON_REAL("keel", "Weight", oKD.dWeight,
                  "Weight of the keel (kept, not used, never converted)."),
    KELVARON_REAL("rudder", "MeanChord", oRuD.dMeanChord,
                  "Mean chord of the rudder; m, or in."),
    KELVARON_REAL("rudder", "WettedArea", oRuD.dWettedArea,
                  "Wetted area of the rudder, 0: no rudder; m2, or ft2."),
    KELVARON_REAL("rudder", "Volume", oRuD.dVolume,
                  "Volume of the rudder (kept, not used); m3, or ft3."),
    KELVARON_REAL("environment", "HeelAngle", dHeelAngle,
                  "Heel angle, degrees."),
    KELVARON_REAL("environment", "WaterDensity", dWaterDensity,
                  "Water density, kg/m3 in either unit system."),
    KELVARON_REAL("environment", "BoatSpeed", dBoatSpeed,
                  "The Froude number the optimizer works at (not a speed); "
                  "taken to the 0.025 step at or below it."),
};
#undef KELVARON_REAL

using IntegerAccess = std::int16_t &(*)(kelvaron::Project &oProject);
struct IntegerKey {
  const char *pchSection;
  const char *pchKey;
  IntegerAccess pfnField;
};
const IntegerKey aoIntegerKeys[] = {
    {"hull", "HullId",
     [](kelvaron::Project &oProject) -> std::int16_t & {
       return oProject.oHD.nHullId;
     }},
    {"keel", "KeelId",
     [](kelvaron::Project &oProject) -> std::int16_t & {
       return oProject.oKD.nKeelId;
     }},
    {"rudder", "RudderId",
     [](kelvaron::Project &oProject) -> std::int16_t & {
       return oProject.oRuD.nRudderId;
     }},
};

// A hull the check refuses, raised as kelvaron.HullRejected.
class HullRejected : public std::runtime_error {
 public:
  HullRejected(std::int16_t nCodeOf, std::string sMessageOf,
               const std::string &sWhat)
      : std::runtime_error(sWhat),
        nCode(nCodeOf),
        sMessage(std::move(sMessageOf)) {}
  std::int16_t nCode;
  std::string sMessage;
};

PyObject *pCheckFailureType = nullptr;
PyObject *pHullRejectedType = nullptr;

// Text from the file (a project name, a value as written) may be any bytes:
// decoded so that it never fails, with sErrors "surrogateescape" where the
// bytes must come back unchanged, "replace" where they are only read.
py::str Text(const std::string &sBytes, const char *pchErrors = "replace") {
  PyObject *pText = PyUnicode_DecodeUTF8(
      sBytes.data(), static_cast<Py_ssize_t>(sBytes.size()), pchErrors);
  if (pText == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(pText);
}

// The bytes of a str (encoded with surrogateescape, so that a name read
// from the file goes back as it came) or of bytes.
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

// Raises kelvaron.CheckFailure for a failed check; nDesign is the design of
// a sweep, if any.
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

void SetHullRejected(const HullRejected &oRejected) {
  py::object oType = py::reinterpret_borrow<py::object>(pHullRejectedType);
  py::object oError = oType(Text(oRejected.what()));
  oError.attr("code") = oRejected.nCode;
  oError.attr("message") = Text(oRejected.sMessage);
  PyErr_SetObject(pHullRejectedType, oError.ptr());
}

// What a hull check code means, for the designer: the key concerned (for a
// ratio, its divisor) and the text.
struct CodeMeaning {
  const char *pchKey;
  std::string sText;
};
CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage) {
  static const struct {
    std::int16_t nCode;
    const char *pchKey;
  } aoKeys[] = {{1, "Lwl"},
                {2, "Loa"},
                {3, "Bwl"},
                {4, "Boa"},
                {5, "Tc"},
                {6, "T"},
                {8, "Aw"},
                {11, "DisplV"},
                {100, "Bwl"},
                {101, "Tc"},
                {102, "DisplV"},
                {200, "LCB"},
                {201, "Cp"},
                {300, "Loa"},
                {301, "Boa"},
                {302, "T"},
                {400, "WaterDensity"}};
  CodeMeaning oMeaning{"", ""};
  for (const auto &oKey : aoKeys) {
    if (oKey.nCode == nCode) oMeaning.pchKey = oKey.pchKey;
  }
  // The console message without its line ends and indentation.
  std::string sText = sMessage;
  std::size_t nFirst = sText.find_first_not_of("\n -");
  sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
  for (const char *pchLabel : {"ERROR:", "WARNING:"}) {
    if (sText.rfind(pchLabel, 0) == 0) {
      nFirst = sText.find_first_not_of(' ', std::strlen(pchLabel));
      sText = nFirst == std::string::npos ? "" : sText.substr(nFirst);
    }
  }
  while (!sText.empty() && (sText.back() == '\n' || sText.back() == ' ')) {
    sText.pop_back();
  }
  if (nCode >= 1 && nCode <= 11) {
    sText = std::string(oMeaning.pchKey) +
            " is not given (missing or 0) in [HULL_DATA]";
  } else if (nCode == 302) {
    sText = "T is not below Tc: no keel below the canoe body";
  }
  oMeaning.sText = sText;
  return oMeaning;
}

// The metric working record of a project, hull-checked as a run checks it
// (bCheck), or only converted.
kelvaron::Project MetricRecord(const ProjectData &oProject, bool bCheck) {
  kelvaron::Project oMetric = kelvaron::ToMetric(oProject.oRecord);
  if (!bCheck) return oMetric;
  kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
  if (oCheck.nCode != 0) {
    const CodeMeaning oMeaning = MeaningOf(oCheck.nCode, oCheck.sMessage);
    throw HullRejected(oCheck.nCode, oCheck.sMessage,
                       "hull check code " + std::to_string(oCheck.nCode) +
                           ": " + oMeaning.sText);
  }
  return oCheck.oCompleted;
}

// NumPy arrays when NumPy can be imported, lists otherwise; asked once.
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

template <std::size_t nSize>
py::object Column(const std::array<double, nSize> &adValues) {
  return Column(std::vector<double>(adValues.begin(), adValues.end()));
}

// The resistance table of a project, column by column.
struct Table {
  kelvaron::ResistanceTable oTable;

  py::object Of(double kelvaron::ResistanceRow::*pdField) const {
    std::vector<double> adValues;
    for (const kelvaron::ResistanceRow &oRow : oTable.aoRows) {
      adValues.push_back(oRow.*pdField);
    }
    return Column(adValues);
  }
};

const struct {
  const char *pchName;
  double kelvaron::ResistanceRow::*pdField;
  const char *pchDoc;
} aoColumns[] = {
    {"froude", &kelvaron::ResistanceRow::dFroude,
     "Froude number, 0.125 to 0.750."},
    {"speed", &kelvaron::ResistanceRow::dSpeed, "Speed, m/s."},
    {"speed_feet", &kelvaron::ResistanceRow::dSpeedFeet, "Speed, ft/s."},
    {"speed_knots", &kelvaron::ResistanceRow::dSpeedKnots, "Speed, knots."},
    {"hull_friction", &kelvaron::ResistanceRow::dHullFriction,
     "Friction of the canoe body (ITTC-1957), N."},
    {"keel_friction", &kelvaron::ResistanceRow::dKeelFriction,
     "Friction of the keel, N."},
    {"rudder_friction", &kelvaron::ResistanceRow::dRudderFriction,
     "Friction of the rudder, N."},
    {"heeling", &kelvaron::ResistanceRow::dHeeling,
     "Added resistance due to heel, N."},
    {"residuary", &kelvaron::ResistanceRow::dResiduary,
     "Residuary resistance (Delft series regression), N."},
    {"roughness", &kelvaron::ResistanceRow::dRoughness,
     "Roughness allowance, 0.1 x the three frictions, N."},
    {"total", &kelvaron::ResistanceRow::dTotal,
     "Total resistance, the six above, N."},
};

// The optimizer's grid of a project.
struct Optimum {
  kelvaron::OptimumGrid oGrid;
};

// What is wrong with a project: the diagnosis of its file, or for a record
// changed in Python the hull check and the regression's ranges.
struct CheckReport {
  std::string sSource;  // "diagnosis" or "hull check"
  std::int16_t nCode = 0;
  std::string sMessage;
  std::vector<kelvaron::Problem> aoProblems;
  std::vector<kelvaron::RangeValue> aoRanges;
  std::vector<kelvaron::ReadValue> aoValues;
  std::string sFailure;
  bool bCompletes = false;
  bool bCheckReached = false;
  bool bAreaComputed = false;
  double dWettedArea = 0.0;
  double dDisplMass = 0.0;
  std::optional<kelvaron::Diagnosis> ooDiagnosis;  // its figures
};

CheckReport FromDiagnosis(const std::string &sText) {
  kelvaron::Diagnosis oDiagnosis = kelvaron::Diagnose(sText);
  CheckReport oReport;
  oReport.sSource = "diagnosis";
  oReport.nCode = oDiagnosis.nCheckCode;
  oReport.sMessage = oDiagnosis.sCheckMessage;
  oReport.aoProblems = oDiagnosis.aoProblems;
  oReport.aoRanges = oDiagnosis.aoRanges;
  oReport.aoValues = oDiagnosis.aoValues;
  oReport.sFailure = oDiagnosis.sFailure;
  oReport.bCompletes = oDiagnosis.bCompletes;
  oReport.bCheckReached = oDiagnosis.bCheckReached;
  oReport.bAreaComputed = oDiagnosis.bAreaComputed;
  oReport.dWettedArea = oDiagnosis.dWettedArea;
  oReport.dDisplMass = oDiagnosis.dDisplMass;
  oReport.ooDiagnosis = std::move(oDiagnosis);
  return oReport;
}

// The hull check's own ranges, on the completed metric record.
std::vector<kelvaron::RangeValue> RangesOf(const kelvaron::HD &oHD) {
  auto Range = [](const char *pchName, double dValue, double dLow,
                  double dHigh) {
    kelvaron::RangeValue oRange;
    oRange.sName = pchName;
    oRange.dValue = dValue;
    oRange.dLow = dLow;
    oRange.dHigh = dHigh;
    oRange.bInRange = dValue >= dLow && dValue <= dHigh;  // false for "nan"
    return oRange;
  };
  return {Range("Lwl/Bwl", oHD.dLwl / oHD.dBwl, 2.76, 5.0),
          Range("Bwl/Tc", oHD.dBwl / oHD.dTc, 2.46, 19.32),
          Range("Lwl/vol^(1/3)", oHD.dLwl / std::cbrt(oHD.dDisplV), 4.34, 8.5),
          Range("Cp", oHD.dCp, 0.52, 0.60), Range("LCB", oHD.dLcb, -6.0, 0.0)};
}

CheckReport FromHullCheck(const ProjectData &oProject) {
  CheckReport oReport;
  oReport.sSource = "hull check";
  const kelvaron::Project oMetric = kelvaron::ToMetric(oProject.oRecord);
  auto AddProblem = [&](const char *pchKey, const std::string &sText) {
    kelvaron::Problem oProblem;
    const std::string sKey = pchKey;
    if (!sKey.empty()) {
      oProblem.sSection = sKey == "WaterDensity" || sKey == "BoatSpeed"
                              ? "ENVIRONMENT"
                              : "HULL_DATA";
    }
    oProblem.sKey = sKey;
    oProblem.sText = sText;
    oReport.aoProblems.push_back(oProblem);
  };
  try {
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oMetric);
    const kelvaron::Project &oCompleted = oCheck.oCompleted;
    oReport.bCheckReached = true;
    oReport.nCode = oCheck.nCode;
    oReport.sMessage = oCheck.sMessage;
    oReport.bAreaComputed = oMetric.oHD.dWettedArea == 0.0;
    oReport.dWettedArea = oCompleted.oHD.dWettedArea;
    oReport.dDisplMass = oCompleted.oHD.dDisplMass;
    oReport.aoRanges = RangesOf(oCompleted.oHD);
    if (oCheck.nCode != 0) {
      const CodeMeaning oMeaning = MeaningOf(oCheck.nCode, oCheck.sMessage);
      AddProblem(oMeaning.pchKey, oMeaning.sText);
    }
    // The ranges the check did not reach, after its first refusal.
    static const char *const apchRangeKeys[] = {"Bwl", "Tc", "DisplV", "Cp",
                                                "LCB"};
    for (std::size_t n = 0; n < oReport.aoRanges.size(); ++n) {
      const kelvaron::RangeValue &oRange = oReport.aoRanges[n];
      if (oRange.bInRange) continue;
      if (!oReport.aoProblems.empty() &&
          oReport.aoProblems[0].sKey == apchRangeKeys[n]) {
        continue;
      }
      char szText[160];
      std::snprintf(szText, sizeof szText,
                    "%s is %g, outside %g to %g where the residuary "
                    "regression holds",
                    oRange.sName.c_str(), oRange.dValue, oRange.dLow,
                    oRange.dHigh);
      AddProblem(apchRangeKeys[n], szText);
    }
    if (oCheck.nCode == 0) {
      kelvaron::ComputeResistance(oCompleted);
      kelvaron::SearchOptimum(oCompleted);
      oReport.bCompletes = true;
    }
  } catch (const kelvaron::CheckFailure &oFailure) {
    oReport.sFailure = oFailure.what();
    const std::string sModule = oFailure.pchModule;
    const bool bSpeed = (sModule == "fn-2-ms.cpp" && oFailure.nLine == 30) ||
                        (sModule == "r-residu.cpp" &&
                         (oFailure.nLine == 77 || oFailure.nLine == 78));
    AddProblem(bSpeed ? "BoatSpeed" : "", oReport.sFailure);
  }
  return oReport;
}

ProjectRef NewProject(const kelvaron::Project &oRecord) {
  auto pProject = std::make_shared<ProjectData>();
  pProject->oRecord = oRecord;
  return pProject;
}

ProjectRef ParseText(const py::object &oText) {
  auto pProject = std::make_shared<ProjectData>();
  pProject->sText = Bytes(oText, "the project text");
  pProject->oRecord = kelvaron::ParseProject(pProject->sText);
  pProject->bFromText = true;
  return pProject;
}

std::string FormatNumber(double dValue) {
  char szValue[40];
  std::snprintf(szValue, sizeof szValue, "%g", dValue);
  return szValue;
}

// Properties of a section: its real and integer keys.
template <class View>
void AddKeys(py::class_<View> *pClass, const char *pchSection) {
  for (const RealKey &oKey : aoRealKeys) {
    if (std::strcmp(oKey.pchSection, pchSection) != 0) continue;
    const RealAccess pfnField = oKey.pfnField;
    pClass->def_property(
        oKey.pchKey,
        [pfnField](const View &oView) {
          return pfnField(oView.pProject->oRecord);
        },
        [pfnField](View &oView, double dValue) {
          pfnField(oView.pProject->oRecord) = dValue;
          oView.pProject->Edited();
        },
        oKey.pchDoc);
  }
  for (const IntegerKey &oKey : aoIntegerKeys) {
    if (std::strcmp(oKey.pchSection, pchSection) != 0) continue;
    const IntegerAccess pfnField = oKey.pfnField;
    const std::string sKey = oKey.pchKey;
    pClass->def_property(
        oKey.pchKey,
        [pfnField](const View &oView) {
          return static_cast<int>(pfnField(oView.pProject->oRecord));
        },
        [pfnField, sKey](View &oView, long long nValue) {
          if (nValue < std::numeric_limits<std::int16_t>::min() ||
              nValue > std::numeric_limits<std::int16_t>::max()) {
            throw py::value_error(sKey + " must lie in -32768..32767");
          }
          pfnField(oView.pProject->oRecord) = static_cast<std::int16_t>(nValue);
          oView.pProject->Edited();
        },
        "Identifier, a 16-bit integer.");
  }
  const std::string sSection = pchSection;
  pClass->def(
      "as_dict",
      [sSection](const View &oView) {
        py::dict oValues;
        for (const IntegerKey &oKey : aoIntegerKeys) {
          if (sSection == oKey.pchSection) {
            oValues[oKey.pchKey] =
                static_cast<int>(oKey.pfnField(oView.pProject->oRecord));
          }
        }
        for (const RealKey &oKey : aoRealKeys) {
          if (sSection == oKey.pchSection) {
            oValues[oKey.pchKey] = oKey.pfnField(oView.pProject->oRecord);
          }
        }
        return oValues;
      },
      "The section's keys and values, in the file's order.");
  pClass->def("__repr__", [sSection](const View &oView) {
    std::string sOut = sSection + "(";
    bool bFirst = true;
    for (const IntegerKey &oKey : aoIntegerKeys) {
      if (sSection != oKey.pchSection) continue;
      sOut += (bFirst ? "" : ", ") + std::string(oKey.pchKey) + "=" +
              std::to_string(oKey.pfnField(oView.pProject->oRecord));
      bFirst = false;
    }
    for (const RealKey &oKey : aoRealKeys) {
      if (sSection != oKey.pchSection) continue;
      sOut += (bFirst ? "" : ", ") + std::string(oKey.pchKey) + "=" +
              FormatNumber(oKey.pfnField(oView.pProject->oRecord));
      bFirst = false;
    }
    return sOut + ")";
  });
}

// The field a sweep's key names: "Lwl", or with its section "keel_WettedArea".
RealAccess SweepField(const std::string &sName) {
  std::vector<const RealKey *> apFound;
  for (const RealKey &oKey : aoRealKeys) {
    if (sName == oKey.pchKey ||
        sName == std::string(oKey.pchSection) + "_" + oKey.pchKey) {
      apFound.push_back(&oKey);
    }
  }
  if (apFound.size() == 1) return apFound[0]->pfnField;
  if (apFound.size() > 1) {
    std::string sChoices;
    for (const RealKey *pKey : apFound) {
      sChoices += (sChoices.empty() ? "" : ", ") +
                  std::string(pKey->pchSection) + "_" + pKey->pchKey;
    }
    throw py::value_error(sName + " is a key of more than one section: name " +
                          "one of " + sChoices);
  }
  std::string sKeys;
  for (const RealKey &oKey : aoRealKeys) {
    sKeys += (sKeys.empty() ? "" : ", ") + std::string(oKey.pchKey);
  }
  throw py::value_error("no key " + sName + " to sweep; the keys: " + sKeys +
                        " (with hull_, keel_, rudder_ or environment_ before "
                        "a key of more than one section)");
}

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
  int nThreads = UsableCores();
  if (!oThreads.is_none()) {
    nThreads = oThreads.cast<int>();
    if (nThreads < 1) throw py::value_error("threads must be 1 or more");
  }
  std::vector<SweepAxis> aoAxes;
  std::vector<RealAccess> apfnSeen;
  for (std::size_t n = 0; n < asNames.size(); ++n) {
    SweepAxis oAxis{SweepField(asNames[n]),
                    SweepValues(asNames[n], oValues[n])};
    for (RealAccess pfnSeen : apfnSeen) {
      if (pfnSeen == oAxis.pfnField) {
        throw py::value_error(asNames[n] + " is named twice");
      }
    }
    apfnSeen.push_back(oAxis.pfnField);
    aoAxes.push_back(std::move(oAxis));
  }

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

  py::object oTotal;
  py::object oCode;
  std::vector<double> adTotal;
  std::vector<std::int16_t> anCode;
  double *pdTotal = nullptr;
  std::int16_t *pnCode = nullptr;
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
  SweepOutcome oOutcome;
  {
    py::gil_scoped_release oReleased;
    oOutcome = SweepDesigns(pProject->oRecord, aoAxes, bGrid, nDesigns,
                            nThreads, sFailures == "raise", pdTotal, pnCode);
  }
  if (oOutcome.pError) std::rethrow_exception(oOutcome.pError);
  if (oOutcome.bFailed && sFailures == "raise") {
    const kelvaron::CheckFailure oFailure(oOutcome.pchExpression,
                                          oOutcome.pchModule, oOutcome.nLine);
    SetCheckFailure(oFailure.pchExpression, oFailure.pchModule, oFailure.nLine,
                    oFailure.what(), oOutcome.nDesign);
    throw py::error_already_set();
  }
  if (!HaveNumpy()) {
    py::list oTotalList;
    py::list oCodeList;
    for (std::size_t n = 0; n < nDesigns; ++n) {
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

}  // namespace
}  // namespace kelvaron_python

PYBIND11_MODULE(_kelvaron, m) {
  using namespace kelvaron_python;
  m.doc() =
      "Kelvaron's resistance model: the compiled part of the package "
      "kelvaron.";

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

  {
    py::class_<HullView> oHull(m, "Hull",
                               "[HULL_DATA] of a project, in its units.");
    AddKeys(&oHull, "hull");
    oHull.def_property_readonly(
        "DisplMass",
        [](const HullView &oView) {
          return oView.pProject->oRecord.oHD.dDisplMass;
        },
        "Displacement mass as the reader left it, kg (never in the file; the "
        "metric record recomputes it from WaterDensity and DisplV).");
    py::class_<KeelView> oKeel(m, "Keel",
                               "[KEEL_DATA] of a project, in its units.");
    AddKeys(&oKeel, "keel");
    py::class_<RudderView> oRudder(m, "Rudder",
                                   "[RUDDER_DATA] of a project, in its units.");
    AddKeys(&oRudder, "rudder");
    py::class_<EnvironmentView> oEnvironment(m, "Environment",
                                             "[ENVIRONMENT] of a project.");
    AddKeys(&oEnvironment, "environment");
  }

  py::class_<SystemView>(m, "System", "[SYSTEM] of a project.")
      .def_property(
          "ProjectName",
          [](const SystemView &oView) {
            const char *pchName = oView.pProject->oRecord.szProjectName;
            return Text(
                std::string(pchName,
                            strnlen(pchName, kelvaron::nProjectNameSize)),
                "surrogateescape");
          },
          [](SystemView &oView, const py::object &oName) {
            const std::string sName = Bytes(oName, "ProjectName");
            if (sName.size() >= kelvaron::nProjectNameSize) {
              throw py::value_error("ProjectName holds at most 39 bytes");
            }
            if (sName.find_first_of(std::string("\0\r\n", 3)) !=
                std::string::npos) {
              throw py::value_error(
                  "ProjectName is one line: no line end, no NUL");
            }
            char *pchName = oView.pProject->oRecord.szProjectName;
            std::memset(pchName, 0, kelvaron::nProjectNameSize);
            std::memcpy(pchName, sName.data(), sName.size());
            oView.pProject->Edited();
          },
          "Name of the project, up to 39 bytes (bytes that are not UTF-8 "
          "come as surrogate escapes and go back unchanged).")
      .def_property(
          "InputUnits",
          [](const SystemView &oView) {
            return oView.pProject->oRecord.nInputMetric == 1 ? "Metric"
                                                             : "Imperial";
          },
          [](SystemView &oView, const std::string &sUnits) {
            if (sUnits != "Metric" && sUnits != "Imperial") {
              throw py::value_error("InputUnits is \"Metric\" or \"Imperial\"");
            }
            oView.pProject->oRecord.nInputMetric = sUnits == "Metric" ? 1 : 0;
            oView.pProject->Edited();
          },
          "\"Metric\": the values are in m, m2, m3; \"Imperial\": in in, ft2, "
          "ft3. Setting it converts nothing.")
      .def_property(
          "OutputUnits",
          [](const SystemView &oView) {
            return oView.pProject->oRecord.nOutputMetric == 1 ? "Metric"
                                                              : "Imperial";
          },
          [](SystemView &oView, const std::string &sUnits) {
            if (sUnits != "Metric" && sUnits != "Imperial") {
              throw py::value_error(
                  "OutputUnits is \"Metric\" or \"Imperial\"");
            }
            oView.pProject->oRecord.nOutputMetric = sUnits == "Metric" ? 1 : 0;
            oView.pProject->Edited();
          },
          "Kept with the project; changes no output.")
      .def_property(
          "Changed",
          [](const SystemView &oView) {
            return oView.pProject->oRecord.nChanged == 1;
          },
          [](SystemView &oView, bool bChanged) {
            oView.pProject->oRecord.nChanged = bChanged ? 1 : 0;
            oView.pProject->Edited();
          },
          "Whether the program changed the project; a run saves it True.")
      .def("__repr__", [](const SystemView &oView) {
        const kelvaron::Project &oRecord = oView.pProject->oRecord;
        const char *pchName = oRecord.szProjectName;
        py::str oName = Text(
            std::string(pchName, strnlen(pchName, kelvaron::nProjectNameSize)),
            "surrogateescape");
        return "system(ProjectName=" + py::repr(oName).cast<std::string>() +
               ", InputUnits=" +
               (oRecord.nInputMetric == 1 ? "Metric" : "Imperial") +
               ", OutputUnits=" +
               (oRecord.nOutputMetric == 1 ? "Metric" : "Imperial") + ")";
      });

  py::class_<ProjectData, ProjectRef>(
      m, "Project",
      "One yacht and the conditions it sails in, as read: values in the "
      "units of its file. Project() holds the start values of a run (all "
      "numbers 0, the name \"Unnamed\").")
      .def(py::init([] { return std::make_shared<ProjectData>(); }))
      .def_property_readonly(
          "hull", [](const ProjectRef &pSelf) { return HullView{pSelf}; },
          "[HULL_DATA]: Lwl, Loa, Bwl, Boa, Tc, T, WettedArea, Aw, Cp, LCB, "
          "DisplV, HullId.")
      .def_property_readonly(
          "keel", [](const ProjectRef &pSelf) { return KeelView{pSelf}; },
          "[KEEL_DATA]: MeanChord, WettedArea, Volume, Weight, KeelId.")
      .def_property_readonly(
          "rudder", [](const ProjectRef &pSelf) { return RudderView{pSelf}; },
          "[RUDDER_DATA]: MeanChord, WettedArea, Volume, RudderId.")
      .def_property_readonly(
          "environment",
          [](const ProjectRef &pSelf) { return EnvironmentView{pSelf}; },
          "[ENVIRONMENT]: HeelAngle, WaterDensity, BoatSpeed.")
      .def_property_readonly(
          "system", [](const ProjectRef &pSelf) { return SystemView{pSelf}; },
          "[SYSTEM]: ProjectName, InputUnits, OutputUnits, Changed.")
      .def_property_readonly(
          "text",
          [](const ProjectData &oSelf) -> py::object {
            if (!oSelf.bFromText) return py::none();
            return py::bytes(oSelf.sText);
          },
          "The bytes the project was read from, or None once a field has "
          "been set (check() then falls back to the hull check).")
      .def(
          "copy",
          [](const ProjectData &oSelf) {
            return std::make_shared<ProjectData>(oSelf);
          },
          "An independent copy, its text kept.")
      .def("__copy__",
           [](const ProjectData &oSelf) {
             return std::make_shared<ProjectData>(oSelf);
           })
      .def("__deepcopy__",
           [](const ProjectData &oSelf, const py::object &) {
             return std::make_shared<ProjectData>(oSelf);
           })
      .def("__repr__", [](const ProjectData &oSelf) {
        const char *pchName = oSelf.oRecord.szProjectName;
        py::str oName = Text(
            std::string(pchName, strnlen(pchName, kelvaron::nProjectNameSize)),
            "surrogateescape");
        return "<kelvaron.Project " + py::repr(oName).cast<std::string>() +
               (oSelf.oRecord.nInputMetric == 1 ? ", Metric" : ", Imperial") +
               (oSelf.bFromText ? ", as read>" : ">");
      });

  py::class_<kelvaron::ResistanceRow>(
      m, "ResistanceRow", "The resistance at one Froude number; forces in N.")
      .def_readonly("froude", &kelvaron::ResistanceRow::dFroude)
      .def_readonly("speed", &kelvaron::ResistanceRow::dSpeed)
      .def_readonly("speed_feet", &kelvaron::ResistanceRow::dSpeedFeet)
      .def_readonly("speed_knots", &kelvaron::ResistanceRow::dSpeedKnots)
      .def_readonly("hull_friction", &kelvaron::ResistanceRow::dHullFriction)
      .def_readonly("keel_friction", &kelvaron::ResistanceRow::dKeelFriction)
      .def_readonly("rudder_friction",
                    &kelvaron::ResistanceRow::dRudderFriction)
      .def_readonly("heeling", &kelvaron::ResistanceRow::dHeeling)
      .def_readonly("residuary", &kelvaron::ResistanceRow::dResiduary)
      .def_readonly("roughness", &kelvaron::ResistanceRow::dRoughness)
      .def_readonly("total", &kelvaron::ResistanceRow::dTotal)
      .def("__repr__", [](const kelvaron::ResistanceRow &oRow) {
        char szText[120];
        std::snprintf(szText, sizeof szText,
                      "ResistanceRow(froude=%.3f, speed_knots=%.2f, "
                      "total=%.1f N)",
                      oRow.dFroude, oRow.dSpeedKnots, oRow.dTotal);
        return std::string(szText);
      });

  {
    py::class_<Table> oTable(
        m, "ResistanceTable",
        "The resistance at the 26 Froude numbers 0.125 ... 0.750, as columns "
        "(NumPy arrays, or lists without NumPy); forces in N.");
    for (const auto &oColumn : aoColumns) {
      const auto pdField = oColumn.pdField;
      oTable.def_property_readonly(
          oColumn.pchName,
          [pdField](const Table &oSelf) { return oSelf.Of(pdField); },
          oColumn.pchDoc);
    }
    oTable
        .def_property_readonly(
            "columns",
            [](const Table &oSelf) {
              py::dict oColumns;
              for (const auto &oColumn : aoColumns) {
                oColumns[oColumn.pchName] = oSelf.Of(oColumn.pdField);
              }
              return oColumns;
            },
            "Every column by name, in the order of drag.prn (for "
            "pandas.DataFrame(table.columns)).")
        .def_property_readonly(
            "rows",
            [](const Table &oSelf) {
              return std::vector<kelvaron::ResistanceRow>(
                  oSelf.oTable.aoRows.begin(), oSelf.oTable.aoRows.end());
            },
            "The 26 rows.")
        .def("__len__",
             [](const Table &) { return kelvaron::nResistanceRows; });
  }

  py::class_<kelvaron::GridMinimum>(
      m, "GridMinimum",
      "The lowest total of the grid by the report's rule (on equal totals "
      "the point met later, row by row); found is False when every total is "
      "\"nan\".")
      .def_readonly("found", &kelvaron::GridMinimum::bFound)
      .def_readonly("row", &kelvaron::GridMinimum::nRow)
      .def_readonly("column", &kelvaron::GridMinimum::nColumn)
      .def_readonly("total", &kelvaron::GridMinimum::dTotal);

  py::class_<Optimum>(m, "Optimum",
                      "The optimizer's grid: the total resistance at the "
                      "project's Froude number over 26 prismatic coefficients "
                      "by 25 LCB positions.")
      .def_property_readonly(
          "froude", [](const Optimum &oSelf) { return oSelf.oGrid.dFroude; },
          "BoatSpeed taken to the 0.025 step at or below it.")
      .def_property_readonly(
          "speed", [](const Optimum &oSelf) { return oSelf.oGrid.dSpeed; },
          "m/s at that Froude number.")
      .def_property_readonly(
          "cp", [](const Optimum &oSelf) { return Column(oSelf.oGrid.adCp); },
          "The 26 prismatic coefficients, 0.52 ... 0.60 (the rows).")
      .def_property_readonly(
          "lcb", [](const Optimum &oSelf) { return Column(oSelf.oGrid.adLcb); },
          "The 25 LCB positions, 0 ... -6 % of Lwl (the columns).")
      .def_property_readonly(
          "total",
          [](const Optimum &oSelf) -> py::object {
            if (HaveNumpy()) {
              py::array_t<double> oArray(
                  {kelvaron::nCpSteps, kelvaron::nLcbSteps});
              double *pd = oArray.mutable_data();
              for (const auto &adRow : oSelf.oGrid.aadTotal) {
                pd = std::copy(adRow.begin(), adRow.end(), pd);
              }
              return std::move(oArray);
            }
            py::list oRows;
            for (const auto &adRow : oSelf.oGrid.aadTotal) {
              oRows.append(Column(adRow));
            }
            return std::move(oRows);
          },
          "The totals in N, 26 rows (Cp) by 25 columns (LCB).")
      .def_property_readonly(
          "best", [](const Optimum &oSelf) { return oSelf.oGrid.oBest; },
          "The grid's lowest point.")
      .def_property_readonly(
          "best_cp", [](const Optimum &oSelf) { return oSelf.oGrid.dCpBest; })
      .def_property_readonly("best_lcb", [](const Optimum &oSelf) {
        return oSelf.oGrid.dLcbBest;
      });

  py::class_<kelvaron::Problem>(m, "Problem",
                                "One thing the designer should change.")
      .def_property_readonly(
          "key", [](const kelvaron::Problem &o) { return Text(o.sKey); },
          "The key concerned, or \"\" for the file.")
      .def_property_readonly(
          "section",
          [](const kelvaron::Problem &o) { return Text(o.sSection); },
          "Its section, \"KEEL_DATA\", or \"\".")
      .def_readonly("line", &kelvaron::Problem::nLine,
                    "Its line in the file, or 0.")
      .def_property_readonly(
          "text", [](const kelvaron::Problem &o) { return Text(o.sText); })
      .def("__repr__", [](const kelvaron::Problem &o) {
        return py::str("Problem(key={!r}, line={}, text={!r})")
            .format(Text(o.sKey), o.nLine, Text(o.sText));
      });
  py::class_<kelvaron::RangeValue>(
      m, "Range", "A quantity of the hull beside the regression's range.")
      .def_property_readonly(
          "name", [](const kelvaron::RangeValue &o) { return Text(o.sName); })
      .def_readonly("value", &kelvaron::RangeValue::dValue,
                    "\"nan\" when a quantity it needs is not given.")
      .def_readonly("has_range", &kelvaron::RangeValue::bHasRange,
                    "False for a quantity shown without a range.")
      .def_readonly("low", &kelvaron::RangeValue::dLow)
      .def_readonly("high", &kelvaron::RangeValue::dHigh)
      .def_readonly("in_range", &kelvaron::RangeValue::bInRange)
      .def("__repr__", [](const kelvaron::RangeValue &o) {
        return py::str("Range({!r}, {}, {} to {}, {})")
            .format(Text(o.sName), o.dValue, o.dLow, o.dHigh,
                    o.bInRange ? "in range" : "outside");
      });
  py::class_<kelvaron::ReadValue>(m, "Value",
                                  "One value the reader took from the file.")
      .def_property_readonly(
          "key", [](const kelvaron::ReadValue &o) { return Text(o.sKey); })
      .def_property_readonly(
          "section",
          [](const kelvaron::ReadValue &o) { return Text(o.sSection); })
      .def_readonly("line", &kelvaron::ReadValue::nLine)
      .def_property_readonly(
          "text", [](const kelvaron::ReadValue &o) { return Text(o.sText); })
      .def_readonly("number", &kelvaron::ReadValue::bNumber,
                    "A number key: value was read from text.")
      .def_readonly("value", &kelvaron::ReadValue::dValue)
      .def_readonly("metric", &kelvaron::ReadValue::dMetric)
      .def_property_readonly(
          "unit", [](const kelvaron::ReadValue &o) { return Text(o.sUnit); })
      .def_property_readonly("metric_unit", [](const kelvaron::ReadValue &o) {
        return Text(o.sMetricUnit);
      });

  {
    py::class_<CheckReport> oCheck(
        m, "CheckReport",
        "What is wrong with a project. source \"diagnosis\": the diagnosis "
        "of the text it was read from; \"hull check\": a project set in "
        "Python, the hull check, its ranges and the checks of a run.");
    oCheck
        .def_property_readonly(
            "source", [](const CheckReport &o) { return Text(o.sSource); })
        .def_readonly("code", &CheckReport::nCode,
                      "The hull check's code, 0 when the hull passes.")
        .def_property_readonly(
            "message", [](const CheckReport &o) { return Text(o.sMessage); },
            "The code's console message, line ends included, or \"\".")
        .def_readonly("problems", &CheckReport::aoProblems)
        .def_readonly("ranges", &CheckReport::aoRanges)
        .def_readonly("values", &CheckReport::aoValues,
                      "The values as read, with lines (diagnosis only).")
        .def_property_readonly(
            "failure", [](const CheckReport &o) { return Text(o.sFailure); },
            "The check line a run would end in, or \"\".")
        .def_readonly("completes", &CheckReport::bCompletes,
                      "A run would complete: the table and the optimum can "
                      "be computed.")
        .def_readonly("check_reached", &CheckReport::bCheckReached,
                      "A run gets to the hull check: no fatal check while "
                      "the hull wetted area is computed from the form.")
        .def_readonly("area_computed", &CheckReport::bAreaComputed)
        .def_readonly("wetted_area", &CheckReport::dWettedArea, "m2")
        .def_readonly("displ_mass", &CheckReport::dDisplMass, "kg");
    // The diagnosis's figures of the design against the optimum; None for
    // a hull check, or when the run would not complete.
    const struct {
      const char *pchName;
      double kelvaron::Diagnosis::*pdField;
    } aoFigures[] = {
        {"froude", &kelvaron::Diagnosis::dFroude},
        {"speed_knots", &kelvaron::Diagnosis::dSpeedKnots},
        {"design_total", &kelvaron::Diagnosis::dDesignTotal},
        {"best_total", &kelvaron::Diagnosis::dBestTotal},
        {"best_cp", &kelvaron::Diagnosis::dBestCp},
        {"best_lcb", &kelvaron::Diagnosis::dBestLcb},
        {"saving_percent", &kelvaron::Diagnosis::dSavingPercent},
    };
    for (const auto &oFigure : aoFigures) {
      const auto pdField = oFigure.pdField;
      oCheck.def_property_readonly(
          oFigure.pchName, [pdField](const CheckReport &o) -> py::object {
            if (!o.ooDiagnosis || !o.ooDiagnosis->bCompletes) {
              return py::none();
            }
            return py::float_((*o.ooDiagnosis).*pdField);
          });
    }
    oCheck
        .def_property_readonly(
            "best_on_edge",
            [](const CheckReport &o) -> py::object {
              if (!o.ooDiagnosis || !o.ooDiagnosis->bCompletes) {
                return py::none();
              }
              return py::bool_(o.ooDiagnosis->bBestOnEdge);
            })
        .def("__repr__", [](const CheckReport &o) {
          return py::str("<kelvaron.CheckReport {}: code {}, {} problems{}>")
              .format(Text(o.sSource), o.nCode, o.aoProblems.size(),
                      o.sFailure.empty() ? "" : ", a check fails");
        });
  }

  m.def("parse_project", &ParseText, py::arg("text"),
        "The project in text (bytes, or str taken as UTF-8) by the reader's "
        "rules; never fails. The text is kept for check().");
  m.def(
      "to_metric",
      [](const ProjectRef &pProject) {
        kelvaron::Project oMetric = kelvaron::ToMetric(pProject->oRecord);
        // Labelled metric, so that it is a metric project in its own right:
        // the functions convert it no further, and its saved file reads
        // back the same.
        oMetric.nInputMetric = 1;
        return NewProject(oMetric);
      },
      py::arg("project"),
      "The metric working record: lengths from inches, areas from square "
      "feet, volumes from cubic feet (a metric project as it is), the "
      "displacement mass from WaterDensity and DisplV, and InputUnits "
      "\"Metric\".");
  m.def(
      "check",
      [](const ProjectRef &pProject) {
        if (pProject->bFromText) return FromDiagnosis(pProject->sText);
        return FromHullCheck(*pProject);
      },
      py::arg("project"), "What is wrong with the project; never raises.");
  m.def(
      "resistance",
      [](const ProjectRef &pProject, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        py::gil_scoped_release oReleased;
        return Table{kelvaron::ComputeResistance(oMetric)};
      },
      py::arg("project"), py::arg("check") = true,
      "The resistance table of the project as read (converted to metric "
      "inside). A hull the check refuses raises HullRejected, unless "
      "check=False; a broken precondition raises CheckFailure.");
  m.def(
      "resistance_at",
      [](const ProjectRef &pProject, const py::object &oFroude, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        const double dFroude = oFroude.is_none()
                                   ? OptimizerFroude(oMetric.dBoatSpeed)
                                   : oFroude.cast<double>();
        return kelvaron::ResistanceAt(oMetric, dFroude);
      },
      py::arg("project"), py::arg("froude") = py::none(),
      py::arg("check") = true,
      "The six components at one Froude number (0.125 to 0.751), by default "
      "the optimizer's: BoatSpeed taken to the 0.025 step at or below it.");
  m.def(
      "optimum",
      [](const ProjectRef &pProject, bool bCheck) {
        kelvaron::Project oMetric = MetricRecord(*pProject, bCheck);
        py::gil_scoped_release oReleased;
        return Optimum{kelvaron::SearchOptimum(oMetric)};
      },
      py::arg("project"), py::arg("check") = true,
      "The optimizer's grid for the project as read; raises as "
      "resistance() does, and CheckFailure for a BoatSpeed that gives no "
      "Froude number of the table.");
  m.def(
      "format_drag",
      [](const Table &oTable) { return kelvaron::FormatDrag(oTable.oTable); },
      py::arg("table"), "The text of drag.prn.");
  m.def(
      "format_optimum",
      [](const Optimum &oOptimum) {
        return kelvaron::FormatOptimum(oOptimum.oGrid);
      },
      py::arg("optimum"), "The text of optimum.prn.");
  m.def(
      "format_report",
      [](const Optimum &oOptimum) {
        return kelvaron::FormatReport(oOptimum.oGrid);
      },
      py::arg("optimum"), "The optimizer's console report.");
  m.def(
      "_format_project",
      [](const ProjectRef &pProject, const py::object &oDate) {
        return Text(
            kelvaron::FormatProject(pProject->oRecord, Bytes(oDate, "date")),
            "surrogateescape");
      },
      py::arg("project"), py::arg("date"));
  m.def("_sweep", &Sweep, py::arg("project"), py::arg("names"),
        py::arg("values"), py::arg("mode"), py::arg("threads"),
        py::arg("failures"));
  m.def("usable_cores", &UsableCores,
        "The cores this process may run on: sweep()'s threads by default.");
}
