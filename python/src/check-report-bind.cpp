// The report of check() and its parts as Python classes.
#include "check-report.h"
#include "values.h"

namespace kelvaron_python {

// Gives Python read-only views of a project's check: the small records a report lists, and the
// report itself with its design-against-optimum figures. CheckProject fills a CheckReport either
// from the diagnosis of a text or from a record set in Python, and the getters here read that
// finished report without computing anything again. The two sources share the plain fields, but
// only the text's diagnosis is kept whole in ooDiagnosis, so the figures taken from it can be
// None. The record classes have to be registered by the time Python reads a report's lists, since
// the items could not be converted otherwise.
void BindReportParts(py::module_ &m) {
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
          "text", [](const kelvaron::Problem &o) { return Text(o.sText); },
          "What is wrong and what to write instead.")
      .def_readonly("more_of_kind", &kelvaron::Problem::nMoreOfKind,
                    "How many more problems of this kind the file has "
                    "beyond the first 100 listed (0 for most).")
      .def("__repr__", [](const kelvaron::Problem &o) {
        // {!r} puts the key and text in quotes and escapes line ends, so a problem prints on one
        // line: Problem(key='Lwl', line=7, text='...').
        return py::str("Problem(key={!r}, line={}, text={!r})")
            .format(Text(o.sKey), o.nLine, Text(o.sText));
      });
  // A hull check's report keeps only the ranges with bounds, so has_range is False only on items
  // of a diagnosis.
  py::class_<kelvaron::RangeValue>(
      m, "Range", "A quantity of the hull beside the regression's range.")
      .def_property_readonly(
          "name", [](const kelvaron::RangeValue &o) { return Text(o.sName); },
          "The quantity, \"Lwl/Bwl\", \"Cp\", ...")
      .def_readonly("value", &kelvaron::RangeValue::dValue,
                    "\"nan\" when a quantity it needs is not given.")
      .def_readonly("has_range", &kelvaron::RangeValue::bHasRange,
                    "False for a quantity shown without a range.")
      .def_readonly("low", &kelvaron::RangeValue::dLow,
                    "The lowest value the regression holds for.")
      .def_readonly("high", &kelvaron::RangeValue::dHigh,
                    "The highest value the regression holds for.")
      .def_readonly("in_range", &kelvaron::RangeValue::bInRange,
                    "Whether the value lies in the range.")
      .def("__repr__", [](const kelvaron::RangeValue &o) {
        // The last word follows bInRange alone; nothing is compared again here. A Cp of 0.56 with
        // bounds 0.52 and 0.6 and the flag set prints Range('Cp', 0.56, 0.52 to 0.6, in range).
        return py::str("Range({!r}, {}, {} to {}, {})")
            .format(Text(o.sName), o.dValue, o.dLow, o.dHigh,
                    o.bInRange ? "in range" : "outside");
      });
  // These items come from a diagnosis only: a record set in Python has no text to take them from,
  // and its report leaves the list empty.
  py::class_<kelvaron::ReadValue>(m, "Value",
                                  "One value the reader took from the file.")
      .def_property_readonly(
          "key", [](const kelvaron::ReadValue &o) { return Text(o.sKey); },
          "The key, \"Lwl\".")
      .def_property_readonly(
          "section",
          [](const kelvaron::ReadValue &o) { return Text(o.sSection); },
          "Its section, \"HULL_DATA\".")
      .def_readonly("line", &kelvaron::ReadValue::nLine,
                    "Its line in the file.")
      .def_property_readonly(
          "text", [](const kelvaron::ReadValue &o) { return Text(o.sText); },
          "The value as written after \"=\".")
      .def_readonly("number", &kelvaron::ReadValue::bNumber,
                    "A number key: value was read from text.")
      .def_readonly("value", &kelvaron::ReadValue::dValue,
                    "The number the reader took, in the file's unit.")
      .def_readonly("metric", &kelvaron::ReadValue::dMetric,
                    "The same in metric units.")
      .def_property_readonly(
          "unit", [](const kelvaron::ReadValue &o) { return Text(o.sUnit); },
          "The file's unit of it, \"in\", \"ft2\", or \"\".")
      .def_property_readonly(
          "metric_unit",
          [](const kelvaron::ReadValue &o) { return Text(o.sMetricUnit); },
          "The metric unit, \"m\", \"m2\", or \"\".")
      .def("__repr__", [](const kelvaron::ReadValue &o) {
        // Without bNumber no number was read from the text, so value and metric are left out
        // rather than printed as if they came from the file.
        if (!o.bNumber) {
          return py::str("Value({}.{}, line={}, text={!r})")
              .format(Text(o.sSection), Text(o.sKey), o.nLine, Text(o.sText));
        }
        // {!r} prints the doubles with the digits needed to read them back exactly, unlike the
        // rounded figures of the report's own repr. A length of 400 in shows as text='400',
        // value=400.0 in, metric=10.16 m.
        return py::str(
                   "Value({}.{}, line={}, text={!r}, value={!r} {}, "
                   "metric={!r} {})")
            .format(Text(o.sSection), Text(o.sKey), o.nLine, Text(o.sText),
                    o.dValue, Text(o.sUnit), o.dMetric, Text(o.sMetricUnit));
      });
}

// Adds the report class in three steps on one handle: the fields both sources fill, the figures
// from a table, then the flag and the repr.
void BindCheckReport(py::module_ &m) {
  py::class_<CheckReport> oCheck(
      m, "CheckReport",
      "What is wrong with a project, as the model's diagnosis finds it. "
      "source \"diagnosis\": of the text it was read from; \"hull "
      "check\": of a project set in Python, its record without lines: the "
      "hull check, its ranges and the checks of a run.");
  // For a hull check, code 0 has two meanings: the hull passed, or a run never gets to the check.
  // check_reached tells them apart, so read the two together.
  oCheck
      .def_property_readonly(
          "source", [](const CheckReport &o) { return Text(o.sSource); },
          "\"diagnosis\" or \"hull check\".")
      .def_readonly("code", &CheckReport::nCode,
                    "The hull check's code, 0 when the hull passes.")
      .def_property_readonly(
          "message", [](const CheckReport &o) { return Text(o.sMessage); },
          "The code's console message, line ends included, or \"\".")
      .def_readonly("problems", &CheckReport::aoProblems,
                    "What to change: Problem items.")
      .def_readonly("ranges", &CheckReport::aoRanges,
                    "The hull's quantities beside the regression's ranges.")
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
      .def_readonly("area_computed", &CheckReport::bAreaComputed,
                    "The hull's wetted area is computed from its form.")
      .def_readonly("wetted_area", &CheckReport::dWettedArea, "m2")
      .def_readonly("displ_mass", &CheckReport::dDisplMass, "kg");
  // The diagnosis's figures of the design against the optimum; None for
  // a hull check, or when the run would not complete.
  const struct {
    const char *pchName;
    // A pointer to member names a field without an object; the getter applies it to the report at
    // hand. A new figure needs just a row in the table, as long as it is a double held directly in
    // Diagnosis.
    double kelvaron::Diagnosis::*pdField;
    const char *pchDoc;
  } aoFigures[] = {
      {"froude", &kelvaron::Diagnosis::dFroude,
       "The optimizer's Froude number, or None."},
      {"speed_knots", &kelvaron::Diagnosis::dSpeedKnots,
       "Its speed in knots, or None."},
      {"design_total", &kelvaron::Diagnosis::dDesignTotal,
       "The design's total resistance there, N, or None."},
      {"best_total", &kelvaron::Diagnosis::dBestTotal,
       "The optimum grid's lowest total, N, or None."},
      {"best_cp", &kelvaron::Diagnosis::dBestCp,
       "Its prismatic coefficient, or None."},
      {"best_lcb", &kelvaron::Diagnosis::dBestLcb,
       "Its LCB position, % of Lwl, or None."},
      {"saving_percent", &kelvaron::Diagnosis::dSavingPercent,
       "How much less the optimum needs than the design, %, or None."},
  };
  for (const auto &oFigure : aoFigures) {
    // Copied so that the getter holds the pointer by value. Python calls it long after this
    // function has returned and the table is gone, so a captured reference to the row would
    // dangle.
    const auto pdField = oFigure.pdField;
    oCheck.def_property_readonly(
        oFigure.pchName,
        [pdField](const CheckReport &o) -> py::object {
          // The optional is tested first, because reading through an empty one is undefined. A
          // hull check never sets it, so its figures are None even where completes is True.
          if (!o.ooDiagnosis || !o.ooDiagnosis->bCompletes) {
            return py::none();
          }
          return py::float_((*o.ooDiagnosis).*pdField);
        },
        oFigure.pchDoc);
  }
  // Bound apart from the table, whose pointers take only double fields; this one is a bool.
  oCheck
      .def_property_readonly(
          "best_on_edge",
          [](const CheckReport &o) -> py::object {
            if (!o.ooDiagnosis || !o.ooDiagnosis->bCompletes) {
              return py::none();
            }
            return py::bool_(o.ooDiagnosis->bBestOnEdge);
          },
          "Whether the optimum lies on the grid's edge (the best form may "
          "lie beyond it), or None.")
      .def("__repr__", [](const CheckReport &o) {
        // Starts empty so that the last placeholder of the format below has its argument when
        // there are no figures.
        py::str oFigures("");
        // The same condition as in the getters, so the repr shows figures exactly when the
        // attributes are not None.
        if (o.ooDiagnosis && o.ooDiagnosis->bCompletes) {
          const kelvaron::Diagnosis &oD = *o.ooDiagnosis;
          // The leading comma joins this to the displacement before it, as in ", Fn 0.350 (6.80
          // kn): total 412.3 N, best 398.0 N at Cp 0.5600, LCB -3.50 %".
          oFigures = py::str(
                         ", Fn {:.3f} ({:.2f} kn): total {:.1f} N, best "
                         "{:.1f} N at Cp {:.4f}, LCB {:.2f} %")
                         .format(oD.dFroude, oD.dSpeedKnots, oD.dDesignTotal,
                                 oD.dBestTotal, oD.dBestCp, oD.dBestLcb);
        }
        // The count is of the items listed; what more_of_kind adds is not in it. "a check fails"
        // depends on sFailure, not on the code, so it can stand beside code 0.
        return py::str(
                   "<kelvaron.CheckReport {}: code {}, {} problems{}, wetted "
                   "area {:.3f} m2, displacement {:.1f} kg{}>")
            .format(Text(o.sSource), o.nCode, o.aoProblems.size(),
                    o.sFailure.empty() ? "" : ", a check fails", o.dWettedArea,
                    o.dDisplMass, oFigures);
      });
}

}  // namespace kelvaron_python
