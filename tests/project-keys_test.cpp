// The public list of the project file's keys: each key reaches the field it
// names, in the file's order, with the unit class the conversion to metric
// applies, and a key of the wrong kind or from elsewhere changes nothing.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using kelvaron::FieldKind;
using kelvaron::Project;
using kelvaron::ProjectKey;
using kelvaron::Section;
using kelvaron::UnitClass;

const ProjectKey &Key(Section nSection, const char *pchKey) {
  const ProjectKey *pKey = kelvaron::FindProjectKey(nSection, pchKey);
  if (pKey == nullptr) throw std::logic_error(std::string("no ") + pchKey);
  return *pKey;
}

// Every real key, the member it must reach and what it measures.
const struct {
  Section nSection;
  const char *pchKey;
  double Project::*pdTop;  // a member of Project itself, or
  double kelvaron::HD::*pdHull;
  double kelvaron::KD::*pdKeel;
  double kelvaron::RuD::*pdRudder;
  UnitClass nUnit;
} aoRealCases[] = {
    {Section::kHull, "Lwl", nullptr, &kelvaron::HD::dLwl, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "Loa", nullptr, &kelvaron::HD::dLoa, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "Bwl", nullptr, &kelvaron::HD::dBwl, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "Boa", nullptr, &kelvaron::HD::dBoa, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "Tc", nullptr, &kelvaron::HD::dTc, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "T", nullptr, &kelvaron::HD::dT, nullptr, nullptr,
     UnitClass::kLength},
    {Section::kHull, "WettedArea", nullptr, &kelvaron::HD::dWettedArea, nullptr,
     nullptr, UnitClass::kArea},
    {Section::kHull, "Aw", nullptr, &kelvaron::HD::dAw, nullptr, nullptr,
     UnitClass::kArea},
    {Section::kHull, "Cp", nullptr, &kelvaron::HD::dCp, nullptr, nullptr,
     UnitClass::kNone},
    {Section::kHull, "LCB", nullptr, &kelvaron::HD::dLcb, nullptr, nullptr,
     UnitClass::kNone},
    {Section::kHull, "DisplV", nullptr, &kelvaron::HD::dDisplV, nullptr,
     nullptr, UnitClass::kVolume},
    {Section::kKeel, "MeanChord", nullptr, nullptr, &kelvaron::KD::dMeanChord,
     nullptr, UnitClass::kLength},
    {Section::kKeel, "WettedArea", nullptr, nullptr, &kelvaron::KD::dWettedArea,
     nullptr, UnitClass::kArea},
    {Section::kKeel, "Volume", nullptr, nullptr, &kelvaron::KD::dVolume,
     nullptr, UnitClass::kVolume},
    {Section::kKeel, "Weight", nullptr, nullptr, &kelvaron::KD::dWeight,
     nullptr, UnitClass::kWeight},
    {Section::kRudder, "MeanChord", nullptr, nullptr, nullptr,
     &kelvaron::RuD::dMeanChord, UnitClass::kLength},
    {Section::kRudder, "WettedArea", nullptr, nullptr, nullptr,
     &kelvaron::RuD::dWettedArea, UnitClass::kArea},
    {Section::kRudder, "Volume", nullptr, nullptr, nullptr,
     &kelvaron::RuD::dVolume, UnitClass::kVolume},
    {Section::kEnvironment, "HeelAngle", &Project::dHeelAngle, nullptr, nullptr,
     nullptr, UnitClass::kAngle},
    {Section::kEnvironment, "WaterDensity", &Project::dWaterDensity, nullptr,
     nullptr, nullptr, UnitClass::kDensity},
    {Section::kEnvironment, "BoatSpeed", &Project::dBoatSpeed, nullptr, nullptr,
     nullptr, UnitClass::kFroude},
};

TEST(ProjectKeysTest, EachRealKeyReachesItsOwnField) {
  for (const auto &oCase : aoRealCases) {
    SCOPED_TRACE(oCase.pchKey);
    const ProjectKey &oKey = Key(oCase.nSection, oCase.pchKey);
    EXPECT_EQ(oKey.nKind, FieldKind::kReal);
    EXPECT_EQ(oKey.nUnit, oCase.nUnit);
    Project oProject;
    EXPECT_TRUE(kelvaron::SetRealKey(&oProject, oKey, 7.25));
    const double dField = oCase.pdTop    ? oProject.*oCase.pdTop
                          : oCase.pdHull ? oProject.oHD.*oCase.pdHull
                          : oCase.pdKeel ? oProject.oKD.*oCase.pdKeel
                                         : oProject.oRuD.*oCase.pdRudder;
    EXPECT_EQ(dField, 7.25);
    EXPECT_EQ(kelvaron::dRealKey(oProject, oKey), 7.25);
    EXPECT_EQ(kelvaron::pdRealField(&oProject, oKey),
              oCase.pdTop    ? &(oProject.*oCase.pdTop)
              : oCase.pdHull ? &(oProject.oHD.*oCase.pdHull)
              : oCase.pdKeel ? &(oProject.oKD.*oCase.pdKeel)
                             : &(oProject.oRuD.*oCase.pdRudder));
    // Nothing else moved: the saved file of a default record with this one
    // value set differs from the default's in one line only.
    const std::string sDefault =
        kelvaron::FormatProject(Project(), "April 07, 2001, 16:26");
    const std::string sSet =
        kelvaron::FormatProject(oProject, "April 07, 2001, 16:26");
    EXPECT_EQ(sSet.size(), sDefault.size() + 3);  // "0" became "7.25"
    EXPECT_NE(sSet.find(std::string(oCase.pchKey) + "=7.25"),
              std::string::npos);
  }
}

TEST(ProjectKeysTest, IntegerKeysAndUnitSystems) {
  Project oProject;
  const struct {
    Section nSection;
    const char *pchKey;
    FieldKind nKind;
    std::int16_t *pnField;
  } aoCases[] = {
      {Section::kHull, "HullId", FieldKind::kInteger, &oProject.oHD.nHullId},
      {Section::kKeel, "KeelId", FieldKind::kInteger, &oProject.oKD.nKeelId},
      {Section::kRudder, "RudderId", FieldKind::kInteger,
       &oProject.oRuD.nRudderId},
      {Section::kSystem, "InputUnits", FieldKind::kUnits,
       &oProject.nInputMetric},
      {Section::kSystem, "OutputUnits", FieldKind::kUnits,
       &oProject.nOutputMetric},
  };
  std::int16_t nValue = 11;
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchKey);
    const ProjectKey &oKey = Key(oCase.nSection, oCase.pchKey);
    EXPECT_EQ(oKey.nKind, oCase.nKind);
    EXPECT_EQ(oKey.nUnit, UnitClass::kNone);
    EXPECT_TRUE(kelvaron::SetIntegerKey(&oProject, oKey, nValue));
    EXPECT_EQ(*oCase.pnField, nValue);
    EXPECT_EQ(kelvaron::nIntegerKey(oProject, oKey), nValue);
    ++nValue;
  }
  // The name is text: neither a real nor an integer.
  const ProjectKey &oName = Key(Section::kSystem, "ProjectName");
  EXPECT_EQ(oName.nKind, FieldKind::kName);
  EXPECT_FALSE(kelvaron::SetIntegerKey(&oProject, oName, 1));
  EXPECT_FALSE(kelvaron::SetRealKey(&oProject, oName, 1.0));
  EXPECT_EQ(std::string(oProject.szProjectName), "Unnamed");
}

// The keys come in the order the saved file writes them, each under the
// header of its own section.
TEST(ProjectKeysTest, InTheSavedFilesOrder) {
  int nCount = 0;
  const ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  // 3 of [SYSTEM], 12 of the hull, 5 of the keel, 4 of the rudder, 3 of
  // the environment.
  ASSERT_EQ(nCount, 27);
  const std::string sFile =
      kelvaron::FormatProject(Project(), "April 07, 2001, 16:26");
  std::size_t nAt = 0;
  for (int n = 0; n < nCount; ++n) {
    SCOPED_TRACE(pKeys[n].pchKey);
    EXPECT_EQ(pKeys[n].nIndex, n);
    const std::string sHeader = kelvaron::pchSectionName(pKeys[n].nSection);
    const std::size_t nHeader = sFile.rfind(sHeader + "\n");
    const std::size_t nLine =
        sFile.find("\n" + std::string(pKeys[n].pchKey) + "=", nAt);
    ASSERT_NE(nLine, std::string::npos);
    ASSERT_NE(nHeader, std::string::npos);
    EXPECT_LT(nHeader, nLine);
    // No other section header between the section's and the key.
    EXPECT_EQ(sFile.substr(nHeader + 1, nLine - nHeader).find('['),
              std::string::npos);
    nAt = nLine + 1;
  }
  EXPECT_STREQ(kelvaron::pchSectionName(Section::kNone), "");
}

// What the unit class says is what the conversion does: an imperial record
// with every real 1 becomes, per class, one value.
TEST(ProjectKeysTest, UnitClassIsTheConversion) {
  int nCount = 0;
  const ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  Project oImperial;
  for (int n = 0; n < nCount; ++n)
    kelvaron::SetRealKey(&oImperial, pKeys[n], 1);
  const Project oMetric = kelvaron::ToMetric(oImperial);
  for (int n = 0; n < nCount; ++n) {
    if (pKeys[n].nKind != FieldKind::kReal) continue;
    SCOPED_TRACE(pKeys[n].pchKey);
    const double dValue = kelvaron::dRealKey(oMetric, pKeys[n]);
    switch (pKeys[n].nUnit) {
      case UnitClass::kLength:  // 1 in = 0.0254 m
        EXPECT_DOUBLE_EQ(dValue, 0.0254);
        break;
      case UnitClass::kArea:  // 1 ft2 = 0.3048^2 m2
        EXPECT_DOUBLE_EQ(dValue, 0.3048 * 0.3048);
        break;
      case UnitClass::kVolume:  // 1 ft3 = 0.3048^3 m3, to nine digits
        EXPECT_DOUBLE_EQ(dValue, 0.028316847);
        break;
      default:
        EXPECT_EQ(dValue, 1.0);
    }
  }
}

TEST(ProjectKeysTest, UnknownAndForeignKeysChangeNothing) {
  EXPECT_EQ(kelvaron::FindProjectKey(Section::kEnvironment, "WettedArea"),
            nullptr);
  EXPECT_EQ(kelvaron::FindProjectKey(Section::kHull, "lwl"), nullptr);
  EXPECT_EQ(kelvaron::FindProjectKey(Section::kHull, "T="), nullptr);
  EXPECT_EQ(kelvaron::FindProjectKey(Section::kNone, "Lwl"), nullptr);
  // The hull's and the keel's WettedArea are two keys.
  EXPECT_NE(kelvaron::FindProjectKey(Section::kHull, "WettedArea"),
            kelvaron::FindProjectKey(Section::kKeel, "WettedArea"));

  const ProjectKey &oLwl = Key(Section::kHull, "Lwl");
  const ProjectKey &oHullId = Key(Section::kHull, "HullId");
  ProjectKey oOutside = oLwl;
  oOutside.nIndex = 1000;
  ProjectKey oNegative = oLwl;
  oNegative.nIndex = -1;
  ProjectKey oMisnamed = oLwl;
  oMisnamed.pchKey = "Loa";
  ProjectKey oNoName = oLwl;
  oNoName.pchKey = nullptr;
  ProjectKey oOtherSection = oLwl;
  oOtherSection.nSection = Section::kKeel;
  Project oProject;
  const ProjectKey *const apNotReal[] = {&oHullId,   &oOutside, &oNegative,
                                         &oMisnamed, &oNoName,  &oOtherSection};
  for (const ProjectKey *pKey : apNotReal) {
    EXPECT_FALSE(kelvaron::SetRealKey(&oProject, *pKey, 5.0));
    EXPECT_EQ(kelvaron::pdRealField(&oProject, *pKey), nullptr);
    EXPECT_TRUE(std::isnan(kelvaron::dRealKey(oProject, *pKey)));
  }
  const ProjectKey *const apNotInteger[] = {&oLwl, &oOutside, &oNegative};
  for (const ProjectKey *pKey : apNotInteger) {
    EXPECT_FALSE(kelvaron::SetIntegerKey(&oProject, *pKey, 5));
    EXPECT_EQ(kelvaron::nIntegerKey(oProject, *pKey), 0);
  }
  EXPECT_EQ(kelvaron::FormatProject(oProject, "April 07, 2001, 16:26"),
            kelvaron::FormatProject(Project(), "April 07, 2001, 16:26"));
}

}  // namespace
