// The sections of a project as Python classes: Hull, Keel, Rudder and
// Environment, each key of the model's list an attribute.
#include <cstdint>
#include <limits>
#include <string>

#include "keys.h"
#include "project.h"
#include "values.h"

namespace kelvaron_python {
namespace {

using kelvaron::ProjectKey;

// The property of one real key.
template <class View>
void AddRealKey(py::class_<View> *pClass, const ProjectKey *pKey) {
  // The getter and setter hold the pointer pKey, not a copy, so the key must outlive the class.
  // They reach the record through the view's shared pointer, so a section kept in Python after its
  // project still works.
  pClass->def_property(
      pKey->pchKey,
      [pKey](const View &oView) {
        return kelvaron::dRealKey(oView.pProject->oRecord, *pKey);
      },
      [pKey](View &oView, const py::object &oValue) {
        // Number runs before SetRealKey is entered, so a value it refuses with an exception leaves
        // the record and the kept text as they were.
        kelvaron::SetRealKey(&oView.pProject->oRecord, *pKey,
                             Number(oValue, pKey->pchKey));
        // Comes after the set has succeeded: from here on the kept text no longer describes the
        // record.
        oView.pProject->Edited();
      },
      KeyDoc(*pKey));
}

// A whole number (int, NumPy's integers) for the key pchKey; anything else
// raises TypeError naming the key (so does a number beyond 64 bits).
long long Whole(const py::object &oValue, const char *pchKey) {
  // bool is a subclass of int and would pass the index test, so it is refused first. Floats have
  // no __index__, so 3.0 is refused too.
  if (PyBool_Check(oValue.ptr()) || !PyIndex_Check(oValue.ptr())) {
    throw py::type_error(std::string(pchKey) + " takes a whole number, not " +
                         Py_TYPE(oValue.ptr())->tp_name + " " +
                         py::repr(oValue).cast<std::string>());
  }
  // PyNumber_Index gives a new reference, which the steal takes over, or null with a Python error
  // set when __index__ raises.
  const py::object oIndex =
      py::reinterpret_steal<py::object>(PyNumber_Index(oValue.ptr()));
  if (!oIndex) throw py::error_already_set();
  int nOverflow = 0;
  const long long nValue =
      PyLong_AsLongLongAndOverflow(oIndex.ptr(), &nOverflow);
  // Beyond 64 bits the conversion returns -1 and sets no Python error, so only nOverflow tells
  // 2**70 from a real -1.
  if (nOverflow != 0) {
    throw py::type_error(std::string(pchKey) +
                         " takes a whole number in -32768..32767");
  }
  return nValue;
}

// The property of an identifier, a 16-bit integer.
template <class View>
void AddIntegerKey(py::class_<View> *pClass, const ProjectKey *pKey) {
  pClass->def_property(
      pKey->pchKey,
      [pKey](const View &oView) {
        return static_cast<int>(
            kelvaron::nIntegerKey(oView.pProject->oRecord, *pKey));
      },
      [pKey](View &oView, const py::object &oValue) {
        const long long nValue = Whole(oValue, pKey->pchKey);
        // The range is checked on the wide value, before the cast: 40000 cut to 16 bits would be
        // stored as -25536.
        if (nValue < std::numeric_limits<std::int16_t>::min() ||
            nValue > std::numeric_limits<std::int16_t>::max()) {
          throw py::value_error(std::string(pKey->pchKey) +
                                " must lie in -32768..32767");
        }
        kelvaron::SetIntegerKey(&oView.pProject->oRecord, *pKey,
                                static_cast<std::int16_t>(nValue));
        oView.pProject->Edited();
      },
      KeyDoc(*pKey));
}

bool IsReal(const ProjectKey &oKey) {
  return oKey.nKind == kelvaron::FieldKind::kReal;
}

// Properties of a section: its keys, as_dict() and repr().
template <class View>
void AddKeys(py::class_<View> *pClass) {
  // The kind is looked at once per key here, so each property reads and writes by its own kind.
  // as_dict() and repr() below walk the same AttributeKeys list, which keeps their keys in step
  // with the attributes.
  for (const ProjectKey *pKey : AttributeKeys(View::nSection)) {
    if (IsReal(*pKey)) {
      AddRealKey(pClass, pKey);
    } else {
      AddIntegerKey(pClass, pKey);
    }
  }
  pClass->def(
      "as_dict",
      [](const View &oView) {
        const kelvaron::Project &oRecord = oView.pProject->oRecord;
        // A new dict on each call: changing it does not change the project.
        py::dict oValues;
        for (const ProjectKey *pKey : AttributeKeys(View::nSection)) {
          if (IsReal(*pKey)) {
            oValues[pKey->pchKey] = kelvaron::dRealKey(oRecord, *pKey);
          } else {
            oValues[pKey->pchKey] =
                static_cast<int>(kelvaron::nIntegerKey(oRecord, *pKey));
          }
        }
        return oValues;
      },
      "The section's keys and values, in the file's order.");
  pClass->def("__repr__", [](const View &oView) {
    const kelvaron::Project &oRecord = oView.pProject->oRecord;
    std::string sOut = std::string(SectionName(View::nSection)) + "(";
    bool bFirst = true;
    for (const ProjectKey *pKey : AttributeKeys(View::nSection)) {
      // The separator is a plain char pointer, so the key is made a std::string first; two
      // pointers cannot be added. Two keys give "name(a=1, b=2)".
      sOut += (bFirst ? "" : ", ") + std::string(pKey->pchKey) + "=" +
              (IsReal(*pKey)
                   ? FormatNumber(kelvaron::dRealKey(oRecord, *pKey))
                   : std::to_string(kelvaron::nIntegerKey(oRecord, *pKey)));
      bFirst = false;
    }
    return sOut + ")";
  });
}

}  // namespace

void BindSections(py::module_ &m) {
  py::class_<HullView> oHull(m, "Hull",
                             "[HULL_DATA] of a project, in its units.");
  AddKeys(&oHull);
  // Bound by hand beside the keys and without a setter, so assigning to it raises AttributeError.
  // as_dict() and repr() go by AttributeKeys and do not consult this property.
  oHull.def_property_readonly(
      "DisplMass",
      [](const HullView &oView) {
        return oView.pProject->oRecord.oHD.dDisplMass;
      },
      "Displacement mass as the reader left it, kg (never in the file; the "
      "metric record recomputes it from WaterDensity and DisplV).");
  py::class_<KeelView> oKeel(m, "Keel",
                             "[KEEL_DATA] of a project, in its units.");
  AddKeys(&oKeel);
  py::class_<RudderView> oRudder(m, "Rudder",
                                 "[RUDDER_DATA] of a project, in its units.");
  AddKeys(&oRudder);
  py::class_<EnvironmentView> oEnvironment(m, "Environment",
                                           "[ENVIRONMENT] of a project.");
  AddKeys(&oEnvironment);
}

}  // namespace kelvaron_python
