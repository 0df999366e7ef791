// The keys of the sail plan, listed once: section, key, unit class, meaning
// and the published estimate that stands in for a key not given.
#include <kelvaron/polar.h>

#include <iterator>

namespace kelvaron {
namespace {

// In the order of SailKey, the reader's.
const SailKeyInfo aoSailKeys[] = {
    {SailKey::kSpinnakerArea, SailSection::kRig, "SpinnakerArea",
     UnitClass::kArea, "the spinnaker's area",
     "its luff 0.95 sqrt(I^2 + J^2) times its width 1.8 J, the largest "
     "spinnaker of the rating rules"},
    {SailKey::kSpinnakerCe, SailSection::kRig, "SpinnakerCE",
     UnitClass::kLength,
     "the spinnaker's centre of effort above the waterline (0: estimated)",
     "0.59 I + HBI, the Hazen model's centre of effort"},
    {SailKey::kP, SailSection::kRig, "P", UnitClass::kLength,
     "the mainsail's hoist", nullptr},
    {SailKey::kE, SailSection::kRig, "E", UnitClass::kLength,
     "the mainsail's foot", nullptr},
    {SailKey::kBad, SailSection::kRig, "BAD", UnitClass::kLength,
     "the boom above the sheer", nullptr},
    {SailKey::kRoach, SailSection::kRig, "Roach", UnitClass::kNone,
     "the mainsail's roach as a fraction of its triangle",
     "0, the mainsail a triangle as the Hazen model measures it"},
    {SailKey::kHbi, SailSection::kRig, "HBI", UnitClass::kLength,
     "the sheer above the waterline at the mast",
     "the mean of the freeboards forward and aft"},
    {SailKey::kI, SailSection::kRig, "I", UnitClass::kLength,
     "the foretriangle's height above the sheer", nullptr},
    {SailKey::kJ, SailSection::kRig, "J", UnitClass::kLength,
     "the foretriangle's base", nullptr},
    {SailKey::kLpg, SailSection::kRig, "LPG", UnitClass::kLength,
     "the jib's perpendicular from the clew to the luff",
     "1.5 J, the 150 % genoa of the rating rules"},
    {SailKey::kMastDiameter, SailSection::kRig, "MastDiameter",
     UnitClass::kLength, "the mast's fore-and-aft width",
     "I / 100, a rough figure: no published estimate"},
    {SailKey::kKeelRootChord, SailSection::kAppendages, "KeelRootChord",
     UnitClass::kLength, "the keel's chord at the hull",
     "the project's keel MeanChord"},
    {SailKey::kKeelTipChord, SailSection::kAppendages, "KeelTipChord",
     UnitClass::kLength, "the keel's chord at its tip",
     "the project's keel MeanChord"},
    {SailKey::kKeelSpan, SailSection::kAppendages, "KeelSpan",
     UnitClass::kLength, "the keel's depth below the canoe body",
     "the project's T - Tc"},
    {SailKey::kRudderRootChord, SailSection::kAppendages, "RudderRootChord",
     UnitClass::kLength, "the rudder's chord at the hull",
     "the project's rudder MeanChord"},
    {SailKey::kRudderTipChord, SailSection::kAppendages, "RudderTipChord",
     UnitClass::kLength, "the rudder's chord at its tip",
     "the project's rudder MeanChord"},
    {SailKey::kRudderSpan, SailSection::kAppendages, "RudderSpan",
     UnitClass::kLength, "the rudder's depth",
     "the project's rudder WettedArea / (2 MeanChord)"},
    {SailKey::kCrewMass, SailSection::kWeights, "CrewMass", UnitClass::kWeight,
     "the crew's mass, kg", "0, no crew on the rail"},
    {SailKey::kMass, SailSection::kWeights, "Mass", UnitClass::kWeight,
     "the yacht's mass in sailing trim without the crew, kg",
     "the project's displacement, DisplV times WaterDensity"},
    {SailKey::kCrewArm, SailSection::kWeights, "CrewArm", UnitClass::kLength,
     "the crew's distance from the centreline",
     "Boa / 2, the crew on the rail"},
    {SailKey::kVcg, SailSection::kWeights, "VCG", UnitClass::kLength,
     "the centre of gravity above the waterline (negative below)", nullptr},
    {SailKey::kFreeboardFwd, SailSection::kWeights, "FreeboardFwd",
     UnitClass::kLength, "the freeboard at the bow", nullptr},
    {SailKey::kFreeboardAft, SailSection::kWeights, "FreeboardAft",
     UnitClass::kLength, "the freeboard at the stern", nullptr},
    {SailKey::kHeelLimit, SailSection::kStability, "HeelLimit",
     UnitClass::kAngle, "the largest heel the yacht is sailed at, degrees",
     "0, no limit but the stability curve's"},
};
// Guards the number of rows, not their order, and the order matters twice. SailKeyOf takes the
// key's number as the row's index, so a row out of place would give a key another one's unit and
// words. The plan's reader looks for "key=" anywhere in a line and takes the first row that fits,
// so HBI must stand before I, SpinnakerCE before E and CrewMass before Mass: "HBI=1.2" also
// contains "I=1.2".
static_assert(std::size(aoSailKeys) == nSailKeys, "a row for every key");

// Indexed by SailSection, so the order must follow that enum. The brackets belong to the names
// because ParseSailPlan hands them over as the headers to look for; messages take them off again.
// The first entry is for lines outside these sections.
const char *const apchSailSections[] = {
    "", "[SYSTEM]", "[RIG]", "[APPENDAGES]", "[WEIGHTS]", "[STABILITY]"};

}  // namespace

// Gives the whole table for a walk over the keys, its length through pnCount, which must not be
// null. The rows are static: the pointer stays valid and the caller must not free it. A row whose
// last field is null has no estimate, and CheckSailPlan then demands the key from the user.
const SailKeyInfo *SailKeys(int *pnCount) {
  *pnCount = nSailKeys;
  return aoSailKeys;
}

// A direct index without a range test, so nKey must be a real key and never a count or a cast from
// unchecked input. The reference is to the static row and may be kept.
const SailKeyInfo &SailKeyOf(SailKey nKey) {
  return aoSailKeys[static_cast<int>(nKey)];
}

// Returns the header with its brackets, "[RIG]" and not "RIG"; a caller that wants the bare word
// strips them itself. The section is not range-tested either.
const char *pchSailSectionName(SailSection nSection) {
  return apchSailSections[static_cast<int>(nSection)];
}

}  // namespace kelvaron
