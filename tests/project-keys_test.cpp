// The public lists of the project file's keys, sections and unit classes:
// each key reaches the field it names, in the file's order, read from its
// own line with a meaning and the unit class the conversion to metric
// applies, and a key of the wrong kind or from elsewhere changes nothing.
#include <gtest/gtest.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/project-reader.h"

namespace {

using kelvaron::FieldKind;
using kelvaron::Project;
using kelvaron::ProjectKey;
using kelvaron::ProjectSection;
using kelvaron::ProjectUnit;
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

// The fields the reader reports, in the order it finds them.
class KeysSeen : public kelvaron::ReadObserver {
 public:
  void OnPiece(int, std::string_view, bool, bool, Section) override {}
  void OnKey(const kelvaron::Field &oField, int, const char *) override {
    apFields.push_back(&oField);
  }
  std::vector<const kelvaron::Field *> apFields;
};

// Each key of the table is read from a line of its own under its section's
// header, as the one key of that line; and each has a meaning and a unit
// class of the unit table. A key the reader takes from another's line, a
// header the reader does not know, a key without words for the texts that
// ask for it, or a unit class without a row fails here.
TEST(ProjectKeysTest, EachKeyIsReadFromItsOwnLineAndSaysWhatItIs) {
  int nCount = 0;
  const ProjectKey *pKeys = kelvaron::ProjectKeys(&nCount);
  std::set<std::string> asMeanings;
  for (int n = 0; n < nCount; ++n) {
    const ProjectKey &oKey = pKeys[n];
    SCOPED_TRACE(oKey.pchKey);
    const std::string sValue = oKey.nKind == FieldKind::kName    ? "Sloop"
                               : oKey.nKind == FieldKind::kUnits ? "Metric"
                                                                 : "7";
    KeysSeen oSeen;
    Project oRead;
    kelvaron::ParseProjectInto(
        std::string(kelvaron::pchSectionName(oKey.nSection)) + "\n" +
            oKey.pchKey + "=" + sValue + "\n",
        &oRead, &oSeen);
    ASSERT_EQ(oSeen.apFields.size(), 1u);
    EXPECT_STREQ(oSeen.apFields[0]->pchKey, oKey.pchKey);
    EXPECT_EQ(oSeen.apFields[0]->nSection, oKey.nSection);
    switch (oKey.nKind) {
      case FieldKind::kName:
        EXPECT_STREQ(oRead.szProjectName, "Sloop");
        break;
      case FieldKind::kUnits:
      case FieldKind::kInteger:
        EXPECT_EQ(kelvaron::nIntegerKey(oRead, oKey),
                  oKey.nKind == FieldKind::kUnits ? 1 : 7);
        break;
      case FieldKind::kReal:
        EXPECT_EQ(kelvaron::dRealKey(oRead, oKey), 7.0);
        break;
    }
    // Words of their own, in lower case to follow "write" or "with".
    const std::string sMeaning = oKey.pchMeaning;
    ASSERT_FALSE(sMeaning.empty());
    EXPECT_TRUE(sMeaning[0] >= 'a' && sMeaning[0] <= 'z') << sMeaning;
    EXPECT_TRUE(asMeanings.insert(sMeaning).second) << sMeaning;
    EXPECT_EQ(kelvaron::UnitNames(oKey.nUnit).nUnit, oKey.nUnit);
    // Only reals measure anything.
    if (oKey.nKind != FieldKind::kReal) {
      EXPECT_EQ(oKey.nUnit, UnitClass::kNone);
      EXPECT_FALSE(oKey.bCarried);
    }
  }
}

// The sections in the file's order, each row where its enumerator says (the
// lookup by section counts on it), named three ways that agree; kNone with
// no name at all.
TEST(ProjectKeysTest, SectionsAreOneRowEachInTheFilesOrder) {
  int nCount = 0;
  const ProjectSection *pSections = kelvaron::ProjectSections(&nCount);
  const Section anOrder[] = {Section::kSystem, Section::kHull, Section::kKeel,
                             Section::kRudder, Section::kEnvironment};
  ASSERT_EQ(nCount, 5);
  std::set<std::string> asShort;
  for (int n = 0; n < nCount; ++n) {
    const ProjectSection &oSection = pSections[n];
    SCOPED_TRACE(oSection.pchHeader);
    EXPECT_EQ(oSection.nSection, anOrder[n]);
    EXPECT_EQ(&kelvaron::SectionNames(oSection.nSection), &oSection);
    EXPECT_EQ(std::string(oSection.pchHeader),
              "[" + std::string(oSection.pchWord) + "]");
    EXPECT_STREQ(kelvaron::pchSectionName(oSection.nSection),
                 oSection.pchHeader);
    EXPECT_TRUE(asShort.insert(oSection.pchShort).second);
    EXPECT_NE(*oSection.pchTitle, '\0');
  }
  const ProjectSection &oNone = kelvaron::SectionNames(Section::kNone);
  for (const char *pch :
       {oNone.pchHeader, oNone.pchWord, oNone.pchShort, oNone.pchTitle}) {
    EXPECT_STREQ(pch, "");
  }
  // The saved file heads its sections in the table's order.
  const std::string sFile =
      kelvaron::FormatProject(Project(), "April 07, 2001, 16:26");
  std::size_t nAt = 0;
  for (int n = 0; n < nCount; ++n) {
    const std::size_t nHeader =
        sFile.find(std::string("\n") + pSections[n].pchHeader + "\n", nAt);
    ASSERT_NE(nHeader, std::string::npos) << pSections[n].pchHeader;
    nAt = nHeader + 1;
  }
}

// Each unit class has its row where its enumerator says; a class converted
// between the systems has a name and a factor in each, one carried as
// written the same name in both and the factor 1; the public conversions
// and unit names are the table's.
TEST(ProjectKeysTest, UnitClassesAreOneRowEachWithTheirNames) {
  int nCount = 0;
  const ProjectUnit *pUnits = kelvaron::ProjectUnits(&nCount);
  ASSERT_EQ(nCount, 8);
  std::set<std::string> asClasses;
  for (int n = 0; n < nCount; ++n) {
    const ProjectUnit &oUnit = pUnits[n];
    SCOPED_TRACE(oUnit.pchClass);
    EXPECT_EQ(static_cast<int>(oUnit.nUnit), n);
    EXPECT_EQ(&kelvaron::UnitNames(oUnit.nUnit), &oUnit);
    EXPECT_TRUE(asClasses.insert(oUnit.pchClass).second);
    if (oUnit.bConverted) {
      EXPECT_STRNE(oUnit.pchMetric, oUnit.pchImperial);
      EXPECT_STRNE(oUnit.pchMetricWords, oUnit.pchImperialWords);
      EXPECT_LT(oUnit.dMetricPerImperial, 1.0);
    } else {
      EXPECT_STREQ(oUnit.pchMetric, oUnit.pchImperial);
      EXPECT_STREQ(oUnit.pchMetricWords, oUnit.pchImperialWords);
      EXPECT_EQ(oUnit.dMetricPerImperial, 1.0);
    }
    // A unit has words when it has a name, and not otherwise.
    EXPECT_EQ(*oUnit.pchMetric == '\0', *oUnit.pchMetricWords == '\0');
    for (bool bMetric : {true, false}) {
      EXPECT_STREQ(kelvaron::pchProjectUnit(oUnit.nUnit, bMetric),
                   !oUnit.bConverted ? ""
                   : bMetric         ? oUnit.pchMetric
                                     : oUnit.pchImperial);
      // 2 of the file's units are 2 x the factor in metric, and back.
      const double dMetric = bMetric ? 2.0 : 2.0 * oUnit.dMetricPerImperial;
      EXPECT_DOUBLE_EQ(kelvaron::dInProjectUnits(dMetric, oUnit.nUnit, bMetric),
                       2.0);
    }
  }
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
