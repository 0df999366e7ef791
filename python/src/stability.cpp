// kelvaron.stability_curve: the righting arm GZ of a hull's surface at a
// list of heel angles, with free sinkage and trim, and the curve's
// figures.
#include <kelvaron/number-list.h>
#include <kelvaron/stability.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "calls.h"
#include "hull.h"
#include "values.h"

namespace kelvaron_python {
namespace {

// Sets the Python error first, then throws the exception that picks it up. It touches Python's
// error state, so the GIL must be held.
[[noreturn]] void RaiseValue(const std::string &sMessage) {
  PyErr_SetString(PyExc_ValueError, sMessage.c_str());
  throw py::error_already_set();
}

// The angles as --heel takes them ("0:90:5", "0,10,20") or as numbers.
std::vector<double> HeelsOf(const py::object &oHeel) {
  // Text is tested first because a str is iterable too: the loop below would take "0:90:5" one
  // character at a time.
  if (py::isinstance<py::str>(oHeel)) {
    const kelvaron::NumberList oList =
        kelvaron::ParseHeelList(oHeel.cast<std::string>());
    // A parse failure comes back as a non-empty sError, not as an exception, so it has to be
    // looked at before the values are used.
    if (!oList.sError.empty()) RaiseValue("heel: " + oList.sError);
    return oList.adValue;
  }
  std::vector<double> ad;
  // Order and repeats are kept as given, and an empty sequence gives an empty list. A bare number
  // such as heel=10 is not iterable, so Python's TypeError comes out of the loop.
  for (const py::handle &oValue : oHeel) {
    const double d = Number(oValue, "heel");
    // Written as "not inside" rather than "outside" so that NaN, which fails both comparisons, is
    // refused as well. 0 and 180 themselves pass.
    if (!(d >= 0.0 && d <= 180.0)) {
      RaiseValue("heel: " + FormatNumber(d) +
                 " is no heel angle: each a number of degrees from 0 to 180");
    }
    ad.push_back(d);
  }
  return ad;
}

// Reads a number that may be None. The flag is needed because 0.0 is also a proper value: lcg=0
// sets it to true, lcg=None to false, and both return 0.0.
double dOptional(const py::object &o, const char *pchWhat, bool *pbGiven) {
  *pbGiven = !o.is_none();
  if (!*pbGiven) return 0.0;
  const double d = Number(o, pchWhat);
  // Infinity and NaN are stopped here, with the argument's name, before they can enter the
  // computation.
  if (!std::isfinite(d)) {
    RaiseValue(std::string(pchWhat) + " must be a finite number");
  }
  return d;
}

kelvaron::StabilityCurve StabilityCurveOf(
    const py::object &oPath, const py::object &oVertices,
    const py::object &oFaces, const py::object &oDraft,
    const py::object &oDisplacement, const py::object &oWaterline,
    const std::string &sUnits, const std::string &sForward,
    const std::string &sUp, bool bHalf, const py::object &oVcg,
    const py::object &oLcg, const py::object &oHeel, double dDensity) {
  kelvaron::StabilityOptions oOptions;
  bool bVcg = false;
  oOptions.dVcg = dOptional(oVcg, "vcg", &bVcg);
  // vcg has the default None only in the signature; leaving it out, or passing None, ends in a
  // TypeError, as for any missing argument.
  if (!bVcg) {
    PyErr_SetString(PyExc_TypeError,
                    "vcg, the centre of gravity's height, must be given");
    throw py::error_already_set();
  }
  // Without lcg the option holds 0.0 and bLcgGiven is false, so readers of the options must look
  // at the flag before the value.
  oOptions.dLcg = dOptional(oLcg, "lcg", &oOptions.bLcgGiven);
  // The negated comparison catches NaN along with zero and negatives; isfinite adds infinity,
  // which is above 0.
  if (!(dDensity > 0.0 && std::isfinite(dDensity))) {
    RaiseValue("density must be a number above 0");
  }
  oOptions.dWaterDensity = dDensity;
  // The angles are the last option set. oOptions must be complete by now, since LoadHull below
  // already receives it together with the curve.
  oOptions.adHeel = HeelsOf(oHeel);
  kelvaron::HullMesh oMesh;
  kelvaron::HullFloat oFloat;
  kelvaron::StabilityCurve oCurve;
  // LoadHull gets the options and the curve as well as the mesh. When a path is given nothing
  // further down computes oCurve, so that case relies on the call to fill it.
  const HullResult oHull = LoadHull(
      oPath, oVertices, oFaces, oDraft, oDisplacement, oWaterline, sUnits,
      sForward, sUp, bHalf, &oMesh, &oFloat, &oOptions, &oCurve);
  if (oPath.is_none()) {
    // The computation uses C++ objects alone, so other Python threads may run meanwhile. The lock
    // is taken again at the closing brace, before an error can be raised or the result converted.
    py::gil_scoped_release oRelease;
    oCurve = kelvaron::ComputeStability(oMesh, oHull.oFrame, oFloat, oOptions);
  }
  // Only a fault of the whole curve raises. A fault at a single angle stays in its point and shows
  // up as NaN and in faults.
  if (oCurve.nFault != kelvaron::HullFault::kNone) {
    // RaiseSurfaceError is given a Hydrostatics. If the upright hull itself is at fault, its own
    // record is passed; otherwise the lambda, called on the spot, wraps the curve's fault and
    // message in a fresh one.
    RaiseSurfaceError(oCurve.oUpright.nFault != kelvaron::HullFault::kNone
                          ? oCurve.oUpright
                          : [&] {
                              kelvaron::Hydrostatics o;
                              o.nFault = oCurve.nFault;
                              o.sMessage = oCurve.sMessage;
                              return o;
                            }(),
                      "the hull");
  }
  return oCurve;
}

// A column of one value of each angle, NaN where the angle has no GZ.
py::object PointColumn(const kelvaron::StabilityCurve &c,
                       double (*fnValue)(const kelvaron::HeelPoint &)) {
  // Each angle adds exactly one entry, so every column lines up with heel by index. Three angles
  // with a fault at the second give [a, nan, c].
  std::vector<double> ad;
  for (const kelvaron::HeelPoint &o : c.aoPoints) {
    ad.push_back(o.nFault == kelvaron::HeelFault::kNone
                     ? fnValue(o)
                     : std::numeric_limits<double>::quiet_NaN());
  }
  return Column(ad);
}

// Both branches are made py::object because the conditional needs one common type. None, not 0.0,
// stands for an unknown figure, since 0 could be a real one.
py::object Optional(bool bKnown, double d) {
  return bKnown ? py::object(py::float_(d)) : py::object(py::none());
}

std::string CurveRepr(const kelvaron::StabilityCurve &c) {
  std::size_t nWithout = 0;
  for (const kelvaron::HeelPoint &o : c.aoPoints) {
    // The comparison counts as 0 or 1, so this adds up the angles that have a fault.
    nWithout += o.nFault != kelvaron::HeelFault::kNone;
  }
  char ach[400];
  // With 37 angles, two of them at fault, the text starts "StabilityCurve(37 angles, 2 without GZ,
  // GM=". Adding 0.0 turns a negative zero into a plain one, so "-0" is not printed. The temporary
  // strings behind c_str() live until the call ends, so their pointers hold while it formats.
  // snprintf cuts the text at the buffer's size.
  std::snprintf(ach, sizeof ach,
                "StabilityCurve(%zu angles%s, GM=%.6g, max_gz=%.6g at %.6g "
                "degrees, vanishing_heel=%s, area_30=%s, area_40=%s)",
                c.aoPoints.size(),
                nWithout == 0
                    ? ""
                    : (", " + std::to_string(nWithout) + " without GZ").c_str(),
                c.dGm + 0.0, c.dMaxGz + 0.0, c.dMaxGzHeel + 0.0,
                c.bVanishes ? FormatNumber(c.dVanishingHeel).c_str() : "None",
                c.bAreasKnown ? FormatNumber(c.dArea30).c_str() : "None",
                c.bAreasKnown ? FormatNumber(c.dArea40).c_str() : "None");
  return ach;
}

}  // namespace

void BindStability(py::module_ &m) {
  using C = kelvaron::StabilityCurve;
  using P = kelvaron::HeelPoint;
  // No constructor is bound, so Python cannot build a curve itself; it gets one from
  // stability_curve().
  py::class_<C> oClass(
      m, "StabilityCurve",
      "The hull's righting arm at each heel angle asked for, floating free "
      "to sink and trim, and the curve's figures. Heel is to starboard, "
      "positive; GZ is positive when it rights the hull; trim positive bow "
      "down. The columns (NumPy arrays when NumPy is there) hold NaN where "
      "an angle has no GZ; faults says why.");
  oClass
      .def_property_readonly(
          "heel",
          [](const C &c) {
            // Built without PointColumn: the angle asked for is known even where there is no GZ,
            // so this column is not blanked with NaN.
            std::vector<double> ad;
            for (const P &o : c.aoPoints) ad.push_back(o.dHeel);
            return Column(ad);
          },
          "The heel angles, degrees, as asked for.")
      .def_property_readonly(
          "gz",
          [](const C &c) {
            // A lambda without captures converts to the plain function pointer PointColumn takes;
            // one that captured something would not compile here. The same holds for the columns
            // below.
            return PointColumn(c, [](const P &o) { return o.dGz; });
          },
          "The righting arm GZ at each angle, m.")
      .def_property_readonly(
          "righting_moment",
          [](const C &c) {
            return PointColumn(c, [](const P &o) { return o.dRightingMoment; });
          },
          "The righting moment, N m: density x g x displacement x GZ.")
      .def_property_readonly(
          "trim",
          [](const C &c) {
            return PointColumn(c, [](const P &o) { return o.dTrim; });
          },
          "The trim, degrees, bow down positive.")
      .def_property_readonly(
          "waterplane_at_g",
          [](const C &c) {
            return PointColumn(c, [](const P &o) { return o.dWaterplaneAtG; });
          },
          "The waterplane's height above the centre of gravity, m.")
      .def_property_readonly(
          "aw",
          [](const C &c) {
            return PointColumn(c, [](const P &o) { return o.dAw; });
          },
          "The heeled waterplane's area, m2.")
      .def_property_readonly(
          "wetted_area",
          [](const C &c) {
            return PointColumn(c, [](const P &o) { return o.dWettedArea; });
          },
          "The heeled submerged surface's area, m2.")
      .def_property_readonly(
          "buoyancy",
          [](const C &c) {
            // Three separate columns rather than one table, so Python can write x, y, z =
            // curve.buoyancy. An angle at fault is NaN in all three.
            return py::make_tuple(
                PointColumn(c, [](const P &o) { return o.adBuoyancy[0]; }),
                PointColumn(c, [](const P &o) { return o.adBuoyancy[1]; }),
                PointColumn(c, [](const P &o) { return o.adBuoyancy[2]; }));
          },
          "The centre of buoyancy (x, y, z), m, in the upright hull's axes: "
          "x forward of mid-Lwl, y to port, z above the upright waterplane.")
      .def_property_readonly(
          "deck_in_water",
          [](const C &c) {
            // A list of bools has no room for NaN: an angle at fault still shows its flag as the
            // point holds it, so faults must be read beside it.
            py::list o;
            for (const P &p : c.aoPoints) o.append(p.bDeckInWater);
            return o;
          },
          "Whether the deck reaches the water at each angle.")
      .def_property_readonly(
          "bilge_out",
          [](const C &c) {
            py::list o;
            for (const P &p : c.aoPoints) o.append(p.bBilgeOut);
            return o;
          },
          "Whether the bottom leaves the water at each angle.")
      .def_property_readonly(
          "faults",
          [](const C &c) {
            py::list o;
            // One text for each angle, so faults[n] belongs to heel[n].
            for (const P &p : c.aoPoints) o.append(Text(p.sMessage));
            return o;
          },
          "Why each angle has no GZ (an open body flooded, a hull that "
          "would sink), \"\" for those that have one.")
      .def_readonly("gm", &C::dGm,
                    "GM from the upright waterplane, KB + BM - KG, m.")
      .def_readonly("gm_from_slope", &C::dGmFromSlope,
                    "GM from the curve's slope at 0 (GZ per radian), m.")
      .def_readonly("max_gz", &C::dMaxGz, "The largest GZ, m.")
      .def_readonly("max_gz_heel", &C::dMaxGzHeel,
                    "The angle of the largest GZ, degrees.")
      .def_property_readonly(
          "vanishing_heel",
          [](const C &c) { return Optional(c.bVanishes, c.dVanishingHeel); },
          "The angle of vanishing stability, where GZ falls to 0, degrees; "
          "None when it is not found.")
      .def_property_readonly(
          "area_30",
          [](const C &c) { return Optional(c.bAreasKnown, c.dArea30); },
          "The area under the curve to 30 degrees, m rad (Simpson's rule on "
          "5 degrees); None when an angle below 40 has no GZ.")
      .def_property_readonly(
          "area_40",
          [](const C &c) { return Optional(c.bAreasKnown, c.dArea40); },
          "The area under the curve to 40 degrees, m rad.")
      .def_readonly("displacement", &C::dDisplV,
                    "The volume displaced at every angle, m3.")
      .def_readonly("mass", &C::dMass, "That volume's mass of water, kg.")
      .def_readonly("vcg_above_waterline", &C::dVcgAboveWaterline,
                    "G above the upright waterplane, m.")
      .def_readonly("lcg", &C::dLcg, "G forward of mid-Lwl, m.")
      .def("__repr__", &CurveRepr);

  // pybind11 pairs these names with the parameters of StabilityCurveOf by position. Many of them
  // are plain py::object, so two names swapped here would compile and silently exchange their
  // values. The default heel is a text and goes through ParseHeelList like one given by the
  // caller.
  m.def("stability_curve", &StabilityCurveOf, py::arg("path") = py::none(),
        py::kw_only(), py::arg("vertices") = py::none(),
        py::arg("faces") = py::none(), py::arg("draft") = py::none(),
        py::arg("displacement") = py::none(), py::arg("waterline") = py::none(),
        py::arg("units") = "m", py::arg("forward") = "+x", py::arg("up") = "+z",
        py::arg("half") = false, py::arg("vcg") = py::none(),
        py::arg("lcg") = py::none(), py::arg("heel") = "0:180:5",
        py::arg("density") = 1025.0,
        "The stability curve (a StabilityCurve) of the hull given as "
        "hull_from_mesh takes it, its centre of gravity at vcg on the up "
        "axis (and lcg on the forward one; by default the upright LCB) in "
        "the file's frame and units, at the heel angles heel: a text as "
        "kelvaron-hull --heel takes it (\"0:90:5\", \"0,10,20\") or numbers, "
        "degrees from 0 to 180. density: the water's, kg/m3, for the "
        "righting moment. An IGES or STEP file is computed from its "
        "tessellation. Raises HullSurfaceError when the surface gives no "
        "canoe body, ValueError for an angle or number out of range.");
}

}  // namespace kelvaron_python
