// The keys of the project file, listed once.
#include "model/fields.h"

namespace kelvaron {

#define KELVARON_REAL(section, key, match, unit, member)             \
  {                                                                  \
    Section::section, key, match, FieldKind::kReal, UnitClass::unit, \
        [](Project *p) -> double * { return &p->member; }, nullptr   \
  }
#define KELVARON_INTEGER(section, key, kind, member)                        \
  {                                                                         \
    Section::section, key, key, FieldKind::kind, UnitClass::kNone, nullptr, \
        [](Project *p) -> std::int16_t * { return &p->member; }             \
  }

const Field aoFields[] = {
    {Section::kSystem, "ProjectName", "ProjectName", FieldKind::kName,
     UnitClass::kNone, nullptr, nullptr},
    KELVARON_INTEGER(kSystem, "InputUnits", kUnits, nInputMetric),
    KELVARON_INTEGER(kSystem, "OutputUnits", kUnits, nOutputMetric),
    KELVARON_INTEGER(kHull, "HullId", kInteger, oHD.nHullId),
    KELVARON_REAL(kHull, "Lwl", "Lwl", kLength, oHD.dLwl),
    KELVARON_REAL(kHull, "Loa", "Loa", kLength, oHD.dLoa),
    KELVARON_REAL(kHull, "Bwl", "Bwl", kLength, oHD.dBwl),
    KELVARON_REAL(kHull, "Boa", "Boa", kLength, oHD.dBoa),
    KELVARON_REAL(kHull, "Tc", "Tc", kLength, oHD.dTc),
    // The key T only counts with its "=", or every Tc line would match.
    KELVARON_REAL(kHull, "T", "T=", kLength, oHD.dT),
    KELVARON_REAL(kHull, "WettedArea", "WettedArea", kArea, oHD.dWettedArea),
    KELVARON_REAL(kHull, "Aw", "Aw", kArea, oHD.dAw),
    KELVARON_REAL(kHull, "Cp", "Cp", kNone, oHD.dCp),
    KELVARON_REAL(kHull, "LCB", "LCB", kNone, oHD.dLcb),
    KELVARON_REAL(kHull, "DisplV", "DisplV", kVolume, oHD.dDisplV),
    KELVARON_INTEGER(kKeel, "KeelId", kInteger, oKD.nKeelId),
    KELVARON_REAL(kKeel, "MeanChord", "MeanChord", kLength, oKD.dMeanChord),
    KELVARON_REAL(kKeel, "WettedArea", "WettedArea", kArea, oKD.dWettedArea),
    KELVARON_REAL(kKeel, "Volume", "Volume", kVolume, oKD.dVolume),
    KELVARON_REAL(kKeel, "Weight", "Weight", kWeight, oKD.dWeight),
    KELVARON_INTEGER(kRudder, "RudderId", kInteger, oRuD.nRudderId),
    KELVARON_REAL(kRudder, "MeanChord", "MeanChord", kLength, oRuD.dMeanChord),
    KELVARON_REAL(kRudder, "WettedArea", "WettedArea", kArea, oRuD.dWettedArea),
    KELVARON_REAL(kRudder, "Volume", "Volume", kVolume, oRuD.dVolume),
    KELVARON_REAL(kEnvironment, "HeelAngle", "HeelAngle", kAngle, dHeelAngle),
    KELVARON_REAL(kEnvironment, "WaterDensity", "WaterDensity", kDensity,
                  dWaterDensity),
    KELVARON_REAL(kEnvironment, "BoatSpeed", "BoatSpeed", kFroude, dBoatSpeed),
};

#undef KELVARON_REAL
#undef KELVARON_INTEGER

const int nFieldCount = static_cast<int>(sizeof aoFields / sizeof aoFields[0]);

const char *pchSectionName(Section nSection) {
  switch (nSection) {
    case Section::kSystem:
      return "[SYSTEM]";
    case Section::kHull:
      return "[HULL_DATA]";
    case Section::kKeel:
      return "[KEEL_DATA]";
    case Section::kRudder:
      return "[RUDDER_DATA]";
    case Section::kEnvironment:
      return "[ENVIRONMENT]";
    case Section::kNone:
      break;
  }
  return "";
}

}  // namespace kelvaron
