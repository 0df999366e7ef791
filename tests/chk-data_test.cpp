// Hull data check: codes, messages and the data it completes.
#include "stages/chk-data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/wetted-area.h"
#include "stages/wetted.h"
#include "test_util.h"

namespace {

// Runs the check on the sloop (with a given wetted area of 22 m2) changed
// by fnChange; returns the code and the console text.
std::int16_t nCheck(const std::function<void(HD *)> &fnChange,
                    std::string *psOut, PD *pPD) {
  MakeSloop(pPD);
  // With an area given, the check has none to compute. A sloop without Lwl or volume would
  // otherwise run into the fatal checks of the wetted-area formula instead of returning its code.
  pPD->pHD->dWettedArea = 22.0;
  // The change comes last, so it can override what the two lines above set.
  fnChange(pPD->pHD);
  testing::internal::CaptureStdout();
  std::int16_t nCode = nCheckHullData(pPD);
  *psOut = testing::internal::GetCapturedStdout();
  return nCode;
}

// Each case changes the valid sloop and gives the code and the whole console text expected. Zero
// dimensions (codes 1 to 11) and code 302 print nothing, codes 100 to 201 print an error, 300 and
// 301 a warning. Where a bound itself is tried, it passes.
TEST(ChkDataTest, CodesAndMessages) {
  const std::string sE = "\n     - ERROR:     ";
  const std::string sW = "\n     - WARNING:     ";
  const struct {
    const char *pchLabel;
    std::function<void(HD *)> fnChange;
    int nCode;
    std::string sMessage;
  } aoCases[] = {
      {"valid sloop", [](HD *) {}, 0, ""},
      {"no Lwl", [](HD *p) { p->dLwl = 0; }, 1, ""},
      {"no Loa", [](HD *p) { p->dLoa = 0; }, 2, ""},
      {"no Bwl", [](HD *p) { p->dBwl = 0; }, 3, ""},
      {"no Boa", [](HD *p) { p->dBoa = 0; }, 4, ""},
      {"no Tc", [](HD *p) { p->dTc = 0; }, 5, ""},
      {"no T", [](HD *p) { p->dT = 0; }, 6, ""},
      {"no Aw", [](HD *p) { p->dAw = 0; }, 8, ""},
      {"no DisplV", [](HD *p) { p->dDisplV = 0; }, 11, ""},
      // 10 / 3.7 = 2.70; 10 / 1.9 = 5.26; 10 / 2 = 5.0 is the bound itself.
      {"beamy", [](HD *p) { p->dBwl = 3.7; }, 100,
       sE + "Lwl/Bwl-ratio smaller than 2.76.\n"},
      {"narrow", [](HD *p) { p->dBwl = 1.9; }, 100,
       sE + "Lwl/Bwl-ratio larger than 5.0.\n"},
      {"Lwl/Bwl = 5.0 passes", [](HD *p) { p->dBwl = 2.0; }, 0, ""},
      // 3 / 1.3 = 2.31; 3 / 0.15 = 20.
      {"deep canoe body", [](HD *p) { p->dTc = 1.3; }, 101,
       sE + "Bwl/Tc-ratio smaller than 2.46.\n"},
      {"flat canoe body", [](HD *p) { p->dTc = 0.15; }, 101,
       sE + "Bwl/Tc-ratio larger than 19.32.\n"},
      // 10 / 15^(1/3) = 4.05; 10 / 1.5^(1/3) = 8.74.
      {"heavy", [](HD *p) { p->dDisplV = 15; }, 102,
       sE + "Lwl/Displ-ratio smaller than 4.34.\n"},
      {"light", [](HD *p) { p->dDisplV = 1.5; }, 102,
       sE + "Lwl/Displ-ratio larger than 8.5.\n"},
      // A negative volume has no cube root; it must not slip through.
      {"negative volume", [](HD *p) { p->dDisplV = -6; }, 102,
       sE + "Lwl/Displ-ratio smaller than 4.34.\n"},
      {"LCB 0 passes", [](HD *p) { p->dLcb = 0.0; }, 0, ""},
      {"LCB forward", [](HD *p) { p->dLcb = 0.1; }, 200,
       sE + "Lcb forward of 50% Lwl from fp.\n"},
      {"LCB -6 passes", [](HD *p) { p->dLcb = -6.0; }, 0, ""},
      {"LCB aft", [](HD *p) { p->dLcb = -6.01; }, 200,
       sE + "Lcb aft of 56% Lwl from fp.\n"},
      {"Cp 0.52 passes", [](HD *p) { p->dCp = 0.52; }, 0, ""},
      {"Cp small", [](HD *p) { p->dCp = 0.5199; }, 201,
       sE + "Cp smaller than 0.52.\n"},
      {"Cp 0.60 passes", [](HD *p) { p->dCp = 0.60; }, 0, ""},
      {"Cp large", [](HD *p) { p->dCp = 0.6001; }, 201,
       sE + "Cp larger than 0.60.\n"},
      {"Loa short", [](HD *p) { p->dLoa = 9.9; }, 300,
       sW + "Lwl larger than Loa.\n"},
      {"Boa narrow", [](HD *p) { p->dBoa = 2.9; }, 301,
       sW + "Bwl larger than Boa.\n"},
      {"T equal to Tc", [](HD *p) { p->dT = 0.5; }, 302, ""},
      {"negative Lwl passes the zero test", [](HD *p) { p->dLwl = -10; }, 100,
       sE + "Lwl/Bwl-ratio smaller than 2.76.\n"},
      {"first failure wins", [](HD *p) { p->dCp = 0.7, p->dLcb = 1.0; }, 200,
       sE + "Lcb forward of 50% Lwl from fp.\n"},
  };
  for (const auto &oCase : aoCases) {
    // A fresh record for each case: the check writes into the project it is given.
    ProjectRecord oProject;
    std::string sOut;
    // This call fills sOut, so it has to come before the comparison of the text.
    EXPECT_EQ(nCheck(oCase.fnChange, &sOut, &oProject.oPD), oCase.nCode)
        << oCase.pchLabel;
    EXPECT_EQ(sOut, oCase.sMessage) << oCase.pchLabel;
  }
}

TEST(ChkDataTest, NoKeelBelowTheCanoeBodyClearsTheKeelArea) {
  ProjectRecord oProject;
  std::string sOut;
  // The sloop's canoe body draws 0.5, so a total draught of 0.4 leaves no room for a keel: code
  // 302, and the keel's area of 2.6 is set to zero.
  EXPECT_EQ(nCheck([](HD *p) { p->dT = 0.4; }, &sOut, &oProject.oPD), 302);
  EXPECT_EQ(oProject.oPD.pKD->dWettedArea, 0.0);
  // The helper builds the sloop anew in the same record, which brings the keel area back; a valid
  // hull must then keep it.
  EXPECT_EQ(nCheck([](HD *) {}, &sOut, &oProject.oPD), 0);
  EXPECT_EQ(oProject.oPD.pKD->dWettedArea, 2.6);
}

TEST(ChkDataTest, MissingHullAreaIsCompletedWhateverTheCode) {
  // A Loa of 11.0 exceeds the Lwl of 10, while 9.9 falls short of it and gives the warning 300.
  // The area has to be filled in either way.
  for (double dLoa : {11.0, 9.9}) {
    ProjectRecord oProject;
    MakeSloop(&oProject.oPD);
    oProject.oPD.pHD->dLoa = dLoa;
    // Keeps the warning for the Loa of 9.9 out of the test's own output.
    testing::internal::CaptureStdout();
    nCheckHullData(&oProject.oPD);
    testing::internal::GetCapturedStdout();
    // The formula is run again on the completed record and compared exactly, so its result must
    // not depend on the area already stored there.
    EXPECT_EQ(oProject.oPD.pHD->dWettedArea, dCalcWettedArea(oProject.oPD.pHD));
    // The completion is a change to the project, and the record is marked for it.
    EXPECT_EQ(oProject.oPD.nChanged, 1);
  }
  // A given area is kept and the record is not marked.
  ProjectRecord oProject;
  MakeSloop(&oProject.oPD);
  oProject.oPD.pHD->dWettedArea = 22.0;
  nCheckHullData(&oProject.oPD);
  EXPECT_EQ(oProject.oPD.pHD->dWettedArea, 22.0);
  EXPECT_EQ(oProject.oPD.nChanged, 0);
}

}  // namespace
