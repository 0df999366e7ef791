// The keys, sections and unit classes of the project file, listed once.
#include "model/fields.h"

#include <iterator>

namespace kelvaron {

// Builds one Field by position, so the order inside the braces must follow the members of Field.
// The lambda captures nothing, which lets it convert to the plain function pointer fnReal, and
// member may be a path: oHD.dLwl becomes &p->oHD.dLwl. The integer accessor stays nullptr, so
// nIntegerOf must not be called on such a row. The key and its match text are separate arguments
// because one key, T, is searched for as "T=".
#define KELVARON_REAL(section, key, match, unit, member, meaning, carried)   \
  {                                                                          \
    Section::section, key, match, FieldKind::kReal, UnitClass::unit,         \
        [](Project *p) -> double * { return &p->member; }, nullptr, meaning, \
        carried                                                              \
  }
// The integer counterpart: here fnReal is nullptr and dRealOf must not be called. The key serves
// as its own match text, and kind tells a plain kInteger from a kUnits switch. The member has to
// be a std::int16_t, since a pointer to another type would not convert to the lambda's return
// type. The class kNone has factor 1.0 in aoUnits, so a conversion by unit class leaves
// identifiers and unit switches as they are.
#define KELVARON_INTEGER(section, key, kind, member, meaning)               \
  {                                                                         \
    Section::section, key, key, FieldKind::kind, UnitClass::kNone, nullptr, \
        [](Project *p) -> std::int16_t * { return &p->member; }, meaning,   \
        false                                                               \
  }

// A key alone does not identify a row: WettedArea stands under hull, keel and rudder and fills
// three different members, so a lookup needs the section too. ProjectName is written out by hand
// because it has neither accessor; code that walks the table must test nKind before it calls
// fnReal or fnInteger. A new row belongs among those of its section, which stand together.
const Field aoFields[] = {
    {Section::kSystem, "ProjectName", "ProjectName", FieldKind::kName,
     UnitClass::kNone, nullptr, nullptr, "the project's name", false},
    KELVARON_INTEGER(kSystem, "InputUnits", kUnits, nInputMetric,
                     "the units of the values in the file"),
    KELVARON_INTEGER(kSystem, "OutputUnits", kUnits, nOutputMetric,
                     "the units of the outputs"),
    KELVARON_INTEGER(kHull, "HullId", kInteger, oHD.nHullId,
                     "the hull's identifier"),
    KELVARON_REAL(kHull, "Lwl", "Lwl", kLength, oHD.dLwl,
                  "the length of the waterline", false),
    KELVARON_REAL(kHull, "Loa", "Loa", kLength, oHD.dLoa, "the length over all",
                  false),
    KELVARON_REAL(kHull, "Bwl", "Bwl", kLength, oHD.dBwl,
                  "the beam of the waterline", false),
    KELVARON_REAL(kHull, "Boa", "Boa", kLength, oHD.dBoa, "the beam over all",
                  false),
    KELVARON_REAL(kHull, "Tc", "Tc", kLength, oHD.dTc,
                  "the draft of the canoe body", false),
    // The key T only counts with its "=", or every Tc line would match.
    KELVARON_REAL(kHull, "T", "T=", kLength, oHD.dT,
                  "the total draft with the keel", false),
    KELVARON_REAL(
        kHull, "WettedArea", "WettedArea", kArea, oHD.dWettedArea,
        "the wetted area of the canoe body (0: computed from the form)", false),
    KELVARON_REAL(kHull, "Aw", "Aw", kArea, oHD.dAw, "the waterplane area",
                  false),
    KELVARON_REAL(kHull, "Cp", "Cp", kNone, oHD.dCp,
                  "the prismatic coefficient, 0.52 to 0.60", false),
    KELVARON_REAL(kHull, "LCB", "LCB", kNone, oHD.dLcb,
                  "the centre of buoyancy in % of Lwl from half its length, "
                  "forward positive, 0 to -6",
                  false),
    KELVARON_REAL(kHull, "DisplV", "DisplV", kVolume, oHD.dDisplV,
                  "the displaced volume of the canoe body", false),
    KELVARON_INTEGER(kKeel, "KeelId", kInteger, oKD.nKeelId,
                     "the keel's identifier"),
    KELVARON_REAL(kKeel, "MeanChord", "MeanChord", kLength, oKD.dMeanChord,
                  "the mean fore-and-aft length of the fin", false),
    KELVARON_REAL(kKeel, "WettedArea", "WettedArea", kArea, oKD.dWettedArea,
                  "the keel's wetted area, both sides (0: no keel)", false),
    KELVARON_REAL(kKeel, "Volume", "Volume", kVolume, oKD.dVolume,
                  "the keel's volume", true),
    KELVARON_REAL(kKeel, "Weight", "Weight", kWeight, oKD.dWeight,
                  "the keel's weight", true),
    KELVARON_INTEGER(kRudder, "RudderId", kInteger, oRuD.nRudderId,
                     "the rudder's identifier"),
    KELVARON_REAL(kRudder, "MeanChord", "MeanChord", kLength, oRuD.dMeanChord,
                  "the mean fore-and-aft length of the rudder", false),
    KELVARON_REAL(kRudder, "WettedArea", "WettedArea", kArea, oRuD.dWettedArea,
                  "the rudder's wetted area, both sides (0: no rudder)", false),
    KELVARON_REAL(kRudder, "Volume", "Volume", kVolume, oRuD.dVolume,
                  "the rudder's volume", true),
    KELVARON_REAL(kEnvironment, "HeelAngle", "HeelAngle", kAngle, dHeelAngle,
                  "the heel angle (0: upright)", false),
    KELVARON_REAL(kEnvironment, "WaterDensity", "WaterDensity", kDensity,
                  dWaterDensity,
                  "the density of the water (1025 sea, 1000 fresh)", false),
    KELVARON_REAL(kEnvironment, "BoatSpeed", "BoatSpeed", kFroude, dBoatSpeed,
                  "the Froude number at which the optimizer searches, 0.125 "
                  "to 0.750 (not a speed)",
                  false),
};

#undef KELVARON_REAL
#undef KELVARON_INTEGER

// Taken here because the header declares the array without a bound, so std::size would not compile
// in the files that include it. The value is a constant expression, ready before any dynamic
// initializer runs, and follows the table when a row is added. The header's extern also matters:
// without it a const at namespace scope would be local to this file.
const int nFieldCount = static_cast<int>(std::size(aoFields));

// In the order of Section, kNone first.
const ProjectSection aoSections[] = {
    {Section::kNone, "", "", "", ""},
    {Section::kSystem, "[SYSTEM]", "SYSTEM", "system", "System"},
    {Section::kHull, "[HULL_DATA]", "HULL_DATA", "hull", "Canoe body"},
    {Section::kKeel, "[KEEL_DATA]", "KEEL_DATA", "keel", "Keel"},
    {Section::kRudder, "[RUDDER_DATA]", "RUDDER_DATA", "rudder", "Rudder"},
    {Section::kEnvironment, "[ENVIRONMENT]", "ENVIRONMENT", "environment",
     "Conditions"},
};
// Counts the kNone row as well: six rows for five real sections. A loop from 0 therefore meets
// empty names first.
const int nSectionCount = static_cast<int>(std::size(aoSections));

// In the order of UnitClass. The inch and the square foot are exact; the
// cubic foot to nine digits, the precision project files are read with.
const ProjectUnit aoUnits[] = {
    {UnitClass::kNone, "none", "", "", "", "", 1.0, false},
    {UnitClass::kLength, "length", "m", "in", "m", "inches", 0.0254, true},
    {UnitClass::kArea, "area", "m2", "ft2", "m2", "square feet", 0.09290304,
     true},
    {UnitClass::kVolume, "volume", "m3", "ft3", "m3", "cubic feet", 0.028316847,
     true},
    {UnitClass::kDensity, "density", "kg/m3", "kg/m3", "kg/m3", "kg/m3", 1.0,
     false},
    {UnitClass::kAngle, "angle", "deg", "deg", "degrees", "degrees", 1.0,
     false},
    {UnitClass::kFroude, "froude", "", "", "", "", 1.0, false},
    {UnitClass::kWeight, "weight", "", "", "", "", 1.0, false},
};
// Imperial lengths are in inches but areas and volumes in feet, so the factors are not powers of
// one another: 12 in x 0.0254 = 0.3048 m, whose square is the 0.09290304 of the area row and whose
// cube rounds to the 0.028316847 of the volume row.
const int nUnitCount = static_cast<int>(std::size(aoUnits));

}  // namespace kelvaron
