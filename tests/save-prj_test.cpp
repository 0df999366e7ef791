// Project file writer: the fixed layout and the round trip through the
// reader.
#include "stages/save-prj.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "model/project-reader.h"
#include "stages/2-metric.h"
#include "stages/read-prj.h"
#include "test_util.h"

namespace {

using SaveProjectTest = TempDirTest;

// Splits the saved file into its date line (the third) and the rest.
void SplitDateLine(const std::string &sFile, std::string *psDate,
                   std::string *psRest) {
  std::istringstream oLines(sFile);
  std::string sLine;
  int nLine = 0;
  psRest->clear();
  // The count starts at 1, so the third line goes to *psDate and the others to *psRest, with their
  // newlines put back. A file of fewer than three lines leaves *psDate as the caller passed it;
  // the caller here passes an empty string, which IsDateLine rejects.
  while (std::getline(oLines, sLine)) {
    if (++nLine == 3) {
      *psDate = sLine;
    } else {
      *psRest += sLine + "\n";
    }
  }
}

// "; Kelvaron data file, created September 07, 2001, 16:26": a month name,
// then day, year, hours and minutes with their fixed numbers of digits.
bool IsDateLine(const std::string &sLine) {
  const std::string sPrefix = "; Kelvaron data file, created ";
  if (sLine.rfind(sPrefix, 0) != 0) return false;
  std::size_t nPos = sPrefix.size();
  std::size_t nMonth = 0;
  // Steps over the letters of the month: for "September 07" nMonth ends at 9 and nPos on the space
  // before the day. The cast is needed because isalpha is undefined for negative char values.
  while (nPos < sLine.size() &&
         std::isalpha(static_cast<unsigned char>(sLine[nPos]))) {
    ++nPos, ++nMonth;
  }
  // In the shape a 9 stands for any digit and every other character for itself. Only the form is
  // checked, so the result does not depend on the clock.
  const std::string sShape = " 99, 9999, 99:99";
  // Exactly 16 characters must remain after the month, which keeps the loop below inside sLine and
  // lets nothing follow the minutes.
  if (nMonth < 3 || sLine.size() - nPos != sShape.size()) return false;
  for (std::size_t n = 0; n < sShape.size(); ++n) {
    char ch = sLine[nPos + n];
    bool bMatch = sShape[n] == '9'
                      ? std::isdigit(static_cast<unsigned char>(ch)) != 0
                      : ch == sShape[n];
    if (!bMatch) return false;
  }
  return true;
}

// Compares the whole file but for the date line as one string, so the order of sections and keys,
// the blank lines and the zeros of a freshly initialised record are all fixed. A key added to the
// writer needs its line here too.
TEST_F(SaveProjectTest, DefaultRecordHasTheFixedLayout) {
  ProjectRecord oProject;
  InitProject(&oProject.oPD);
  SaveProject(&oProject.oPD, "out.kvp");

  std::string sDate, sRest;
  SplitDateLine(ReadFile("out.kvp"), &sDate, &sRest);
  EXPECT_TRUE(IsDateLine(sDate)) << sDate;
  EXPECT_EQ(sRest,
            "; Kelvaron project file: edit with care\n"
            ";       <https://kelvaron.example.org/>\n"
            ";\n"
            "; Project: Unnamed\n"
            "\n"
            "[SYSTEM]\n"
            "ProjectName=Unnamed\n"
            "Duruzidu_VevazirUdevIdad?=No\n"
            "InputUnits=Imperial\n"
            "OutputUnits=Imperial\n"
            "\n"
            "[HULL_DATA]\n"
            "HullId=0\nLwl=0\nLoa=0\nBwl=0\nBoa=0\nTc=0\nT=0\nWettedArea=0\n"
            "Aw=0\nCp=0\nLCB=0\nDisplV=0\n"
            "\n"
            "[KEEL_DATA]\n"
            "KeelId=0\nMeanChord=0\nWettedArea=0\nVolume=0\nWeight=0\n"
            "\n"
            "[RUDDER_DATA]\n"
            "RudderId=0\nMeanChord=0\nWettedArea=0\nVolume=0\n"
            "\n"
            "[ENVIRONMENT]\n"
            "HeelAngle=0\nWaterDensity=0\nBoatSpeed=0\n");
}

TEST_F(SaveProjectTest, ValuesAreWrittenWithSixSignificantDigits) {
  ProjectRecord oProject;
  InitProject(&oProject.oPD);
  oProject.oPD.nChanged = 1;
  oProject.oPD.nInputMetric = 1;
  // With six digits %g turns to an exponent from 1e6 upwards and below 1e-4, so the figures below
  // lie on both sides of the lower limit and above the upper one.
  oProject.oPD.pHD->nHullId = -3;
  oProject.oPD.pHD->dLwl = 9.5;
  oProject.oPD.pHD->dLoa = 1234567.0;  // %g: 1.23457e+06
  oProject.oPD.pHD->dBwl = 0.0001;     // %g: 0.0001
  oProject.oPD.pHD->dBoa = 0.00001;    // %g: 1e-05
  oProject.oPD.pHD->dTc = 2.0 / 3.0;   // %g: 0.666667
  SaveProject(&oProject.oPD, "out.kvp");
  std::string sFile = ReadFile("out.kvp");
  // The newlines at both ends make each entry match a complete line: "\nLwl=9.5\n" is not found in
  // a file that says Lwl=9.51.
  for (const char *pchLine :
       {"\nDuruzidu_VevazirUdevIdad?=Yes\n", "\nInputUnits=Metric\n",
        "\nOutputUnits=Imperial\n", "\nHullId=-3\n", "\nLwl=9.5\n",
        "\nLoa=1.23457e+06\n", "\nBwl=0.0001\n", "\nBoa=1e-05\n",
        "\nTc=0.666667\n"}) {
    EXPECT_NE(sFile.find(pchLine), std::string::npos) << pchLine;
  }
}

// Saving and reading again gives the same quantities in either unit system:
// the same record as read, and so the same working record.
TEST_F(SaveProjectTest, SavedFileReadsBackToTheSameQuantities) {
  for (const char *pchExample : {"sloop.kvp", "sloop-imperial.kvp"}) {
    ProjectRecord oFirst, oSecond, oFirstMetric, oSecondMetric;
    InitProject(&oFirst.oPD);
    ReadProject(&oFirst.oPD, Example(pchExample).c_str());
    SaveProject(&oFirst.oPD, "again.kvp");
    // The second record starts from the defaults and not from a copy of the first, so a value the
    // writer dropped cannot pass unnoticed unless it equals the default.
    InitProject(&oSecond.oPD);
    ReadProject(&oSecond.oPD, "again.kvp");

    EXPECT_STREQ(oSecond.oPD.szProjectName, oFirst.oPD.szProjectName);
    EXPECT_EQ(oSecond.oPD.nInputMetric, oFirst.oPD.nInputMetric) << pchExample;
    EXPECT_EQ(oSecond.oPD.nOutputMetric, oFirst.oPD.nOutputMetric);
    InitProject(&oFirstMetric.oPD);
    InitProject(&oSecondMetric.oPD);
    ConvertToMetric(&oFirst.oPD, &oFirstMetric.oPD);
    ConvertToMetric(&oSecond.oPD, &oSecondMetric.oPD);
    const PD &oA = oFirstMetric.oPD;
    const PD &oB = oSecondMetric.oPD;
    // Six significant digits: within half a unit of the sixth digit.
    auto ExpectSame = [pchExample](double dAgain, double dFirst,
                                   const char *pchField) {
      // Rounding weighs most on digits like 1.00000, where half a unit of the sixth digit is 5e-6
      // of the value; a length of 10 may thus differ by 5e-5. A zero has no tolerance and must
      // come back as zero.
      EXPECT_NEAR(dAgain, dFirst, 5e-6 * std::fabs(dFirst))
          << pchExample << " " << pchField;
    };
    ExpectSame(oB.pHD->dLwl, oA.pHD->dLwl, "Lwl");
    ExpectSame(oB.pHD->dLoa, oA.pHD->dLoa, "Loa");
    ExpectSame(oB.pHD->dBwl, oA.pHD->dBwl, "Bwl");
    ExpectSame(oB.pHD->dBoa, oA.pHD->dBoa, "Boa");
    ExpectSame(oB.pHD->dTc, oA.pHD->dTc, "Tc");
    ExpectSame(oB.pHD->dT, oA.pHD->dT, "T");
    ExpectSame(oB.pHD->dAw, oA.pHD->dAw, "Aw");
    ExpectSame(oB.pHD->dCp, oA.pHD->dCp, "Cp");
    ExpectSame(oB.pHD->dLcb, oA.pHD->dLcb, "LCB");
    ExpectSame(oB.pHD->dDisplV, oA.pHD->dDisplV, "DisplV");
    ExpectSame(oB.pKD->dMeanChord, oA.pKD->dMeanChord, "keel MeanChord");
    ExpectSame(oB.pKD->dWettedArea, oA.pKD->dWettedArea, "keel WettedArea");
    ExpectSame(oB.pKD->dVolume, oA.pKD->dVolume, "keel Volume");
    ExpectSame(oB.pKD->dWeight, oA.pKD->dWeight, "keel Weight");
    ExpectSame(oB.pRuD->dMeanChord, oA.pRuD->dMeanChord, "rudder MeanChord");
    ExpectSame(oB.pRuD->dWettedArea, oA.pRuD->dWettedArea, "rudder area");
    ExpectSame(oB.pRuD->dVolume, oA.pRuD->dVolume, "rudder Volume");
    ExpectSame(oB.dWaterDensity, oA.dWaterDensity, "WaterDensity");
    ExpectSame(oB.dHeelAngle, oA.dHeelAngle, "HeelAngle");
    ExpectSame(oB.dBoatSpeed, oA.dBoatSpeed, "BoatSpeed");
  }
}

TEST_F(SaveProjectTest, FileThatCannotBeCreatedIsReportedAndSkipped) {
  // A directory of the same name makes opening the file for writing fail, with no need to change
  // permissions.
  std::filesystem::create_directory("out.kvp");
  ProjectRecord oProject;
  InitProject(&oProject.oPD);
  testing::internal::CaptureStdout();
  SaveProject(&oProject.oPD, "out.kvp");
  // Compares all the captured output, so the message must end without a newline. Getting here also
  // shows that SaveProject returned and did not end the process.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not open project data file out.kvp");
}

using SaveProjectDeathTest = SaveProjectTest;

TEST_F(SaveProjectDeathTest, FatalCheck) {
  ProjectRecord oProject;
  InitProject(&oProject.oPD);
  // The call runs in a child process, which must exit with code 1. The 36 is the line of the check
  // in save-prj.cpp, so moving that check means changing the number here.
  EXPECT_EXIT(SaveProject(&oProject.oPD, nullptr), ::testing::ExitedWithCode(1),
              CheckFailure("pchFile != NULL", "save-prj.cpp", 36));
}

}  // namespace
