// Sweeps of speed polars: each design the project and the sail plan with
// some keys set, its polar computed on every core without the GIL, and the
// figures a designer compares designs by: the beat's and the run's VMG and
// angle at each wind speed, and the boat speed at each angle.
#include <kelvaron/polar-table.h>
#include <kelvaron/polar.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "errors.h"
#include "keys.h"
#include "polar.h"
#include "project.h"
#include "pybind.h"
#include "sweep-arguments.h"
#include "sweep-record.h"
#include "sweep-threads.h"
#include "sweep.h"

namespace kelvaron_python {
namespace {

constexpr double dNan = std::numeric_limits<double>::quiet_NaN();
// A polar is some milliseconds of a core: a worker takes one at a time.
constexpr std::size_t nPolarBlock = 1;

// What every design of a sweep shares.
struct PolarSweepCase {
  const kelvaron::Project &oAsRead;
  const kelvaron::SailPlan &oSails;
  const std::vector<SweepAxis> &aoAxes;
  bool bGrid;
  const std::vector<double> &adTws, &adTwa;
  bool bExtrapolate;
  std::size_t nFirst;
  bool bRestIsFinite;
};

// Where the designs' figures go, design n's at n x the figures per design.
struct PolarFigures {
  std::int16_t *pnCode;
  double *pdBeatVmg, *pdBeatTwa, *pdRunVmg, *pdRunTwa;  // per wind speed
  double *pdBoatSpeed;  // per wind speed and angle, the angle fastest
};

// A thread's design: its own copies of the project and the sail plan, the
// axes' fields in them found once. Neither copied nor moved: the fields
// point into its own records.
struct PolarWorker {
  PolarWorker(const PolarSweepCase &oCaseOf, const PolarFigures &oOutOf)
      : oCase(oCaseOf),
        oOut(oOutOf),
        oDesign(oCaseOf.oAsRead),
        oSails(oCaseOf.oSails) {
    for (const SweepAxis &oAxis : oCase.aoAxes) {
      if (oAxis.nSailKey < 0) {
        apdFields.push_back(kelvaron::pdRealField(&oDesign, *oAxis.pKey));
        continue;
      }
      const auto nKey = static_cast<std::size_t>(oAxis.nSailKey);
      oSails.abGiven[nKey] = true;
      apdFields.push_back(&oSails.adValue[nKey]);
    }
  }
  PolarWorker(const PolarWorker &) = delete;
  PolarWorker &operator=(const PolarWorker &) = delete;

  void Evaluate(std::size_t n) {
    Blank(n);
    oOut.pnCode[n] = 0;
    SetDesign(oCase.aoAxes, oCase.bGrid, oCase.nFirst + n, apdFields);
    if (!oCase.bRestIsFinite || !bAllFinite(apdFields)) {
      oOut.pnCode[n] = nNotFinite;
      return;
    }
    const kelvaron::HullCheck oCheck =
        kelvaron::CheckHull(kelvaron::ToMetric(oDesign));
    if (oCheck.nCode != 0 &&
        !(oCase.bExtrapolate && kelvaron::bExtrapolableRefusal(oCheck.nCode))) {
      oOut.pnCode[n] = oCheck.nCode;
      return;
    }
    const kelvaron::SailPlanCheck oPlan =
        kelvaron::CheckSailPlan(oSails, oCheck.oCompleted);
    if (!oPlan.bUsable) {
      oOut.pnCode[n] = nSailsRefused;
      return;
    }
    kelvaron::PolarOptions oOptions;
    oOptions.bBand = false;
    const kelvaron::Polar oPolar = kelvaron::ComputePolar(
        oCheck.oCompleted, oPlan.oRig, oCase.adTws, oCase.adTwa, oOptions);
    // Each wind speed's angles, then its beat and its run.
    const std::size_t nTws = oCase.adTws.size(), nTwa = oCase.adTwa.size();
    std::size_t nRow = 0;
    for (std::size_t nSpeed = 0; nSpeed < nTws; ++nSpeed) {
      const std::size_t nAt = n * nTws + nSpeed;
      for (std::size_t nAngle = 0; nAngle < nTwa; ++nAngle) {
        const kelvaron::PolarPoint &o = oPolar.aoPoints[nRow++];
        if (o.bSolved) oOut.pdBoatSpeed[nAt * nTwa + nAngle] = o.dSpeedKnots;
      }
      const kelvaron::PolarPoint &oBeat = oPolar.aoPoints[nRow++];
      const kelvaron::PolarPoint &oRun = oPolar.aoPoints[nRow++];
      if (oBeat.bSolved) {
        oOut.pdBeatVmg[nAt] = oBeat.dVmgKnots;
        oOut.pdBeatTwa[nAt] = oBeat.dTwa;
      }
      if (oRun.bSolved) {
        oOut.pdRunVmg[nAt] = oRun.dVmgKnots;
        oOut.pdRunTwa[nAt] = oRun.dTwa;
      }
    }
  }

  void Failed(std::size_t n) {
    Blank(n);
    oOut.pnCode[n] = nFailedCheck;
  }

  // No figures for design n ("nan" where a point has no equilibrium).
  void Blank(std::size_t n) {
    const std::size_t nTws = oCase.adTws.size(), nTwa = oCase.adTwa.size();
    for (std::size_t k = n * nTws; k < (n + 1) * nTws; ++k) {
      oOut.pdBeatVmg[k] = oOut.pdBeatTwa[k] = dNan;
      oOut.pdRunVmg[k] = oOut.pdRunTwa[k] = dNan;
    }
    for (std::size_t k = n * nTws * nTwa; k < (n + 1) * nTws * nTwa; ++k) {
      oOut.pdBoatSpeed[k] = dNan;
    }
  }

  const PolarSweepCase &oCase;
  PolarFigures oOut;
  kelvaron::Project oDesign;
  kelvaron::SailPlan oSails;
  std::vector<double *> apdFields;
};

// The sail plan's key a keyword names, or -1.
int SailKeyNamed(const std::string &sName) {
  int nCount = 0;
  const kelvaron::SailKeyInfo *pKeys = kelvaron::SailKeys(&nCount);
  for (int n = 0; n < nCount; ++n) {
    if (sName == pKeys[n].pchKey) return static_cast<int>(pKeys[n].nKey);
  }
  return -1;
}

// One axis per keyword, a key of the project or of the sail plan, none
// named twice.
std::vector<SweepAxis> PolarAxesOf(const std::vector<std::string> &asNames,
                                   const py::list &oValues) {
  std::vector<SweepAxis> aoAxes;
  for (std::size_t n = 0; n < asNames.size(); ++n) {
    if (asNames[n] == "knots") {
      throw py::value_error(
          "knots plays no part in a polar: the boat speed is what it finds");
    }
    bool bScalar = false;
    const int nSailKey = SailKeyNamed(asNames[n]);
    SweepAxis oAxis{nSailKey < 0 ? &SweepKey(asNames[n]) : nullptr,
                    SweepValues(asNames[n], oValues[n], &bScalar), asNames[n],
                    nSailKey};
    for (const SweepAxis &oSeen : aoAxes) {
      if (oSeen.pKey == oAxis.pKey && oSeen.nSailKey == oAxis.nSailKey) {
        throw py::value_error(asNames[n] + " is named twice");
      }
    }
    aoAxes.push_back(std::move(oAxis));
  }
  return aoAxes;
}

py::tuple Shape(const std::vector<py::ssize_t> &anShape) {
  py::tuple oShape(anShape.size());
  for (std::size_t n = 0; n < anShape.size(); ++n) oShape[n] = anShape[n];
  return oShape;
}

// Everything a polar sweep is asked, checked before anything is computed.
struct PolarSweepAsk {
  bool bGrid = true;
  int nThreads = 1;
  std::vector<SweepAxis> aoAxes;
  std::vector<double> adTws, adTwa;
  bool bTwsScalar = false, bTwaScalar = false;
  std::size_t nDesigns = 0;
  std::vector<py::ssize_t> anShape;
};

PolarSweepAsk AskOf(const std::vector<std::string> &asNames,
                    const py::list &oValues, const std::string &sMode,
                    const py::object &oThreads, const std::string &sFailures,
                    const py::object &oTws, const py::object &oTwa) {
  CheckWords(sMode, sFailures);
  PolarSweepAsk o;
  o.bGrid = sMode == "grid";
  o.nThreads = ThreadsOf(oThreads);
  o.adTws = WindValues(oTws, false, &o.bTwsScalar);
  o.adTwa = WindValues(oTwa, true, &o.bTwaScalar);
  o.aoAxes = PolarAxesOf(asNames, oValues);
  o.anShape = ShapeOf(o.aoAxes, o.bGrid, &o.nDesigns);
  // Each design's figures: four per wind speed and one per wind speed and
  // angle, all of them held at once.
  const std::size_t nTws = o.adTws.size(), nTwa = o.adTwa.size();
  const std::size_t nLimit =
      static_cast<std::size_t>(std::numeric_limits<py::ssize_t>::max()) / 16;
  if (nTwa > nLimit / nTws || nTws * (4 + nTwa) > nLimit ||
      o.nDesigns > nLimit / (nTws * (4 + nTwa))) {
    throw py::value_error("too many designs and winds in the sweep");
  }
  return o;
}

// The sail plan as read: SailPlanRejected for what its reading finds, and,
// when no axis sets a key of it, for what its check beside the project
// finds (every design would have it).
kelvaron::SailPlan SailsOf(const std::string &sText,
                           const kelvaron::Project &oAsRead,
                           const std::vector<SweepAxis> &aoAxes) {
  std::vector<kelvaron::SailProblem> aoProblems;
  kelvaron::SailPlan oSails = kelvaron::ParseSailPlan(sText, &aoProblems);
  bool bSailAxis = false;
  for (const SweepAxis &oAxis : aoAxes) bSailAxis |= oAxis.nSailKey >= 0;
  if (!aoProblems.empty() || !bSailAxis) {
    // Beside the completed project where it passes its check, else as
    // converted: the designs may each pass where the project does not.
    kelvaron::Project oBeside = kelvaron::ToMetric(oAsRead);
    try {
      const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oBeside);
      if (oCheck.nCode == 0) oBeside = oCheck.oCompleted;
    } catch (const kelvaron::CheckFailure &) {
    }
    UsableSails(sText, oBeside, "<sails>");
  }
  return oSails;
}

// The figures of designs nFirst .. nFirst + nCount - 1 (every design when
// oCount is None), flat arrays: (code, beat_vmg, beat_twa, run_vmg,
// run_twa, boat_speed).
py::tuple PolarSweepOf(const kelvaron::Project &oRecord,
                       const std::string &sSails,
                       const std::vector<std::string> &asNames,
                       const py::list &oValues, const std::string &sMode,
                       const py::object &oThreads, const std::string &sFailures,
                       const py::object &oTws, const py::object &oTwa,
                       bool bExtrapolate, std::size_t nFirst,
                       const py::object &oCount) {
  const PolarSweepAsk oAsk =
      AskOf(asNames, oValues, sMode, oThreads, sFailures, oTws, oTwa);
  const kelvaron::SailPlan oSails = SailsOf(sSails, oRecord, oAsk.aoAxes);
  const std::size_t nDesigns = nDesignsAsked(oAsk.nDesigns, nFirst, oCount);
  const auto nTws = static_cast<py::ssize_t>(oAsk.adTws.size());
  const auto nTwa = static_cast<py::ssize_t>(oAsk.adTwa.size());
  const auto nRows = static_cast<py::ssize_t>(nDesigns);
  py::array_t<std::int16_t> oCode(nRows);
  py::array_t<double> oBeatVmg(nRows * nTws), oBeatTwa(nRows * nTws);
  py::array_t<double> oRunVmg(nRows * nTws), oRunTwa(nRows * nTws);
  py::array_t<double> oSpeed(nRows * nTws * nTwa);
  const PolarFigures oOut{oCode.mutable_data(),    oBeatVmg.mutable_data(),
                          oBeatTwa.mutable_data(), oRunVmg.mutable_data(),
                          oRunTwa.mutable_data(),  oSpeed.mutable_data()};
  const PolarSweepCase oCase{
      oRecord,      oSails,     oAsk.aoAxes,
      oAsk.bGrid,   oAsk.adTws, oAsk.adTwa,
      bExtrapolate, nFirst,     bRestFinite(oRecord, oAsk.aoAxes)};
  SweepOutcome oOutcome;
  {
    py::gil_scoped_release oReleased;
    oOutcome = RunDesigns(nFirst, nDesigns, nPolarBlock, oAsk.nThreads,
                          sFailures == "raise",
                          [&] { return PolarWorker(oCase, oOut); });
  }
  RaiseSweepFaults(oOutcome, sFailures == "raise");
  return py::make_tuple(oCode, oBeatVmg, oBeatTwa, oRunVmg, oRunTwa, oSpeed);
}

}  // namespace

void BindPolarSweep(py::module_ &m) {
  m.def(
      "_sweep_polar",
      [](const ProjectRef &pProject, const py::bytes &oSails,
         const std::vector<std::string> &asNames, const py::list &oValues,
         const std::string &sMode, const py::object &oThreads,
         const std::string &sFailures, const py::object &oTws,
         const py::object &oTwa, bool bExtrapolate, std::size_t nFirst,
         const py::object &oCount) {
        return PolarSweepOf(pProject->oRecord, std::string(oSails), asNames,
                            oValues, sMode, oThreads, sFailures, oTws, oTwa,
                            bExtrapolate, nFirst, oCount);
      },
      py::arg("project").none(false), py::arg("sails"), py::arg("names"),
      py::arg("values"), py::arg("mode"), py::arg("threads"),
      py::arg("failures"), py::arg("tws"), py::arg("twa"),
      py::arg("extrapolate"), py::arg("first") = 0,
      py::arg("count") = py::none());
  m.def(
      "_sweep_polar_shape",
      [](const std::vector<std::string> &asNames, const py::list &oValues,
         const std::string &sMode, const py::object &oThreads,
         const std::string &sFailures, const py::object &oTws,
         const py::object &oTwa) {
        const PolarSweepAsk o =
            AskOf(asNames, oValues, sMode, oThreads, sFailures, oTws, oTwa);
        return py::make_tuple(Shape(o.anShape), o.adTws, o.adTwa, o.bTwsScalar,
                              o.bTwaScalar);
      },
      py::arg("names"), py::arg("values"), py::arg("mode"), py::arg("threads"),
      py::arg("failures"), py::arg("tws"), py::arg("twa"));
  m.def(
      "_sweep_polar_block",
      [](const py::bytes &oRecord, const py::bytes &oSails,
         const std::vector<std::string> &asNames, const py::list &oValues,
         const std::string &sMode, const py::object &oThreads,
         const std::string &sFailures, const py::object &oTws,
         const py::object &oTwa, bool bExtrapolate, std::size_t nFirst,
         const py::object &oCount) {
        kelvaron::Project oProject;
        if (!RecordOfBytes(std::string(oRecord), &oProject)) {
          throw py::value_error(
              "the project's record comes from another version of kelvaron "
              "than " KELVARON_VERSION);
        }
        return PolarSweepOf(oProject, std::string(oSails), asNames, oValues,
                            sMode, oThreads, sFailures, oTws, oTwa,
                            bExtrapolate, nFirst, oCount);
      },
      py::arg("record"), py::arg("sails"), py::arg("names"), py::arg("values"),
      py::arg("mode"), py::arg("threads"), py::arg("failures"), py::arg("tws"),
      py::arg("twa"), py::arg("extrapolate"), py::arg("first"),
      py::arg("count"));
  m.def(
      "_sails_text",
      [](const py::object &oSails) {
        std::string sName;
        const std::string sText = SailsArgument(oSails, &sName);
        return py::bytes(sText);
      },
      py::arg("sails"));
}

}  // namespace kelvaron_python
