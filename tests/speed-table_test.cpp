// The resistance at a list of speeds in knots: the lists a designer writes
// and those refused, the table's rows against the model's own resistance
// at each speed, and the statuses of `kelvaron --speeds`.
#include <gtest/gtest.h>
#include <kelvaron/drag-table.h>
#include <kelvaron/number-list.h>
#include <kelvaron/speed-table.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "sloop-worked.h"
#include "test_util.h"

namespace {

std::string Sloop() { return ReadFile(Example("sloop.kvp")); }

kelvaron::FileRead Readable(const std::string &sBytes) {
  return {kelvaron::ReadStatus::kOk, sBytes};
}

TEST(SpeedTableTest, ListsAsWrittenAndThoseRefused) {
  const struct {
    const char *pchList;
    std::vector<double> adKnots;
  } aoGood[] = {
      {"7", {7.0}},
      {"5,6,7", {5.0, 6.0, 7.0}},
      {" 5 , 6.5 ", {5.0, 6.5}},
      {"4:8:0.5", {4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0}},
      // The stop only where the steps reach it.
      {"4:8:1.5", {4.0, 5.5, 7.0}},
      // (0.3 - 0.1) / 0.1 is 1.9999999999999998 in binary: still 0.3.
      {"0.1:0.3:0.1", {0.1, 0.2, 0.3}},
      {"6:6:1,9", {6.0, 9.0}},
  };
  for (const auto &oCase : aoGood) {
    SCOPED_TRACE(oCase.pchList);
    const kelvaron::SpeedList oList = kelvaron::ParseSpeedList(oCase.pchList);
    EXPECT_EQ(oList.sError, "");
    ASSERT_EQ(oList.adKnots.size(), oCase.adKnots.size());
    for (std::size_t n = 0; n < oCase.adKnots.size(); ++n) {
      EXPECT_NEAR(oList.adKnots[n], oCase.adKnots[n], 1e-12);
    }
  }
  EXPECT_EQ(kelvaron::ParseSpeedList("1:1000:1").adKnots.size(), 1000u);

  const struct {
    const char *pchList;
    const char *pchSays;
  } aoBad[] = {
      {"", "no speeds given"},
      {"4:8", "\"4:8\" is no speed list"},
      {"4:8:0.5:1", "is no speed list"},
      {"5,,6", "\"\" is no speed list"},
      {"7kn", "\"7kn\" is no speed list"},
      {"7,5", ""},  // fine: two speeds
      {"-3", "each a number of knots above 0"},
      {"0", "each a number of knots above 0"},
      {"nan", "is no speed list"},
      {"0x10", "is no speed list"},
      {"1e999", "is no speed list"},
      {"8:4:1", "\"8:4:1\" runs downwards"},
      {"4:8:0", "each a number of knots above 0"},
      {"1:1001:1", "gives more than 1000 speeds"},
      {"1:600:1,1:600:1", "the list gives more than 1000 speeds"},
      {"7\x1b", "\"7\\x1B\" is no speed list"},
  };
  for (const auto &oCase : aoBad) {
    SCOPED_TRACE(oCase.pchList);
    const kelvaron::SpeedList oList = kelvaron::ParseSpeedList(oCase.pchList);
    if (oCase.pchSays[0] == '\0') {
      EXPECT_EQ(oList.sError, "");
      continue;
    }
    EXPECT_NE(oList.sError.find(oCase.pchSays), std::string::npos)
        << oList.sError;
    EXPECT_TRUE(oList.adKnots.empty());
    EXPECT_EQ(oList.sError.find('\n'), std::string::npos);
  }
}

// The heel angles of a stability curve take the same forms, from 0 to 180
// degrees.
TEST(SpeedListTest, HeelListsTakeTheSameFormsFrom0To180) {
  const kelvaron::NumberList oRange = kelvaron::ParseHeelList("0:90:5");
  ASSERT_EQ(oRange.sError, "");
  ASSERT_EQ(oRange.adValue.size(), 19u);
  EXPECT_EQ(oRange.adValue.front(), 0.0);
  EXPECT_EQ(oRange.adValue.back(), 90.0);
  EXPECT_EQ(kelvaron::ParseHeelList("0,10,20,180").adValue,
            (std::vector<double>{0, 10, 20, 180}));
  const struct {
    const char *pchList;
    const char *pchSays;
  } aoBad[] = {
      {"", "no heel angles given"},
      {"-5", "each a number of degrees from 0 to 180"},
      {"0:190:10", "each a number of degrees from 0 to 180"},
      {"180.5", "each a number of degrees from 0 to 180"},
      {"0:90:0", "a step above 0"},
      {"0:0:0", "a step above 0"},
      {"nan", "\"nan\" is no heel list"},
      {"90:0:5", "runs downwards"},
      {"0:180:0.1", "gives more than 1000 angles"},
  };
  for (const auto &oCase : aoBad) {
    SCOPED_TRACE(oCase.pchList);
    const kelvaron::NumberList oList = kelvaron::ParseHeelList(oCase.pchList);
    EXPECT_NE(oList.sError.find(oCase.pchSays), std::string::npos)
        << oList.sError;
    EXPECT_TRUE(oList.adValue.empty());
  }
}

// Each row is the model's resistance at that speed, to the digits printed.
TEST(SpeedTableTest, RowsAreTheResistanceAtEachSpeed) {
  const kelvaron::SpeedsRun oRun =
      kelvaron::PlanSpeeds("4:9.5:0.5", Readable(Sloop()), "sloop.kvp");
  EXPECT_EQ(oRun.nStatus, 0);
  EXPECT_EQ(oRun.sErr, "");
  const std::vector<std::string> asLines = Lines(oRun.sOut);
  ASSERT_EQ(asLines.size(), 13u);
  EXPECT_EQ(asLines[0],
            "speed_knots [knots],speed [m/s],froude,hull_friction [N],"
            "keel_friction [N],rudder_friction [N],heeling [N],residuary [N],"
            "roughness [N],total [N],effective_power [kW],residuary_rms [N],"
            "in_tank_range");
  const kelvaron::HullCheck oCheck =
      kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(Sloop())));
  ASSERT_EQ(oCheck.nCode, 0);
  const kelvaron::SpeedColumn *pColumns = kelvaron::SpeedColumns();
  for (std::size_t nRow = 1; nRow < asLines.size(); ++nRow) {
    const double dKnots = 4.0 + 0.5 * (nRow - 1);
    SCOPED_TRACE(dKnots);
    const kelvaron::SpeedPoint oAt = kelvaron::ResistanceAtSpeed(
        oCheck.oCompleted, kelvaron::dKnotsToMetresPerSecond(dKnots));
    const kelvaron::ResistanceRow &o = oAt.oRow;
    const double adWant[kelvaron::nSpeedColumns] = {dKnots,
                                                    o.dSpeed,
                                                    o.dFroude,
                                                    o.dHullFriction,
                                                    o.dKeelFriction,
                                                    o.dRudderFriction,
                                                    o.dHeeling,
                                                    o.dResiduary,
                                                    o.dRoughness,
                                                    o.dTotal,
                                                    o.dEffectivePower / 1000.0,
                                                    oAt.oError.dRmsNewtons};
    std::vector<std::string> asFields;
    std::string sLine = asLines[nRow] + ",";
    for (std::size_t nAt = 0; nAt < sLine.size();) {
      const std::size_t nComma = sLine.find(',', nAt);
      asFields.push_back(sLine.substr(nAt, nComma - nAt));
      nAt = nComma + 1;
    }
    ASSERT_EQ(asFields.size(),
              static_cast<std::size_t>(kelvaron::nSpeedColumns));
    // 4 to 8.5 kn lie in the tank's runs (8.5 kn on Lwl 10 m is 4.373 m/s,
    // Fn 4.373 / sqrt(9.80665 x 10) = 0.4416); 9 kn is 4.630 m/s, Fn
    // 0.4675, above their last, 0.450.
    const bool bInTank = dKnots <= 8.5;
    EXPECT_EQ(asFields.back(), bInTank ? "yes" : "no");
    for (int n = 0; n + 1 < kelvaron::nSpeedColumns; ++n) {
      // No tank data above Fn 0.450: the band is empty.
      if (std::string(pColumns[n].pchName) == "residuary_rms" && !bInTank) {
        EXPECT_EQ(asFields[n], "");
        continue;
      }
      const double dHalf = 0.5 * std::pow(10.0, -pColumns[n].nDecimals);
      EXPECT_NEAR(std::atof(asFields[n].c_str()), adWant[n], dHalf * 1.0001)
          << pColumns[n].pchName;
    }
  }
  // 9.5 kn on Lwl 10 m: 4.887 m/s, Fn 4.887 / sqrt(9.80665 x 10) = 0.4935,
  // above the tank's last row: no band, and the row says so.
  EXPECT_EQ(asLines.back().substr(0, 19), "9.500,4.887,0.4935,");
  EXPECT_EQ(asLines.back().substr(asLines.back().size() - 4), ",,no");
}

// The table's cells are formatted without the C library; every byte must
// still be what printf("%.*f") prints, the header and the empty and word
// cells as they were. Two sets of points: the sloop at every hundredth of
// a knot from 2.5 to 14.4 kn, and points of random values of every size and
// sign (ties such as 0.25 at one decimal, values that round to "-0.0",
// magnitudes to 1e15).
std::string TableByPrintf(const std::vector<kelvaron::SpeedPoint> &aoPoints) {
  const kelvaron::SpeedColumn *pColumns = kelvaron::SpeedColumns();
  std::string sWant = Lines(kelvaron::FormatSpeedTable({}))[0] + "\n";
  for (const kelvaron::SpeedPoint &oPoint : aoPoints) {
    for (int n = 0; n < kelvaron::nSpeedColumns; ++n) {
      if (n > 0) sWant += ',';
      double dValue = 0.0;
      if (pColumns[n].fnWords != nullptr) {
        sWant += pColumns[n].fnWords(oPoint);
      } else if (kelvaron::bSpeedCell(pColumns[n], oPoint, &dValue)) {
        char ach[400];
        std::snprintf(ach, sizeof ach, "%.*f", pColumns[n].nDecimals, dValue);
        sWant += ach;
      }
    }
    sWant += '\n';
  }
  return sWant;
}

TEST(SpeedTableTest, CellsAreWhatPrintfPrintsAtEverySpeed) {
  const kelvaron::HullCheck oCheck =
      kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(Sloop())));
  ASSERT_EQ(oCheck.nCode, 0);
  std::vector<kelvaron::SpeedPoint> aoSloop;
  for (int n = 250; n <= 1440; ++n) {
    aoSloop.push_back(kelvaron::ResistanceAtSpeed(
        oCheck.oCompleted, kelvaron::dKnotsToMetresPerSecond(n / 100.0)));
  }
  EXPECT_EQ(kelvaron::FormatSpeedTable(aoSloop), TableByPrintf(aoSloop));

  std::uint64_t nState = 0x2545f4914f6cdd1dull;
  auto dRandom = [&nState]() {
    nState ^= nState << 13;
    nState ^= nState >> 7;
    nState ^= nState << 17;
    const double dUnit = static_cast<double>(nState >> 11) * 0x1p-53;
    switch (nState % 4) {
      case 0:  // a tie or near one at one to four decimals
        return static_cast<double>(static_cast<std::int64_t>(nState % 20001) -
                                   10000) /
               std::pow(2.0, static_cast<double>(nState % 5));
      case 1:  // tiny, perhaps rounding to -0.0
        return (dUnit - 0.5) * 1e-3;
      case 2:
        return (dUnit - 0.5) * std::pow(10.0, static_cast<double>(nState % 16));
      default:
        return dUnit * 100000.0;
    }
  };
  std::vector<kelvaron::SpeedPoint> aoRandom(20000);
  for (kelvaron::SpeedPoint &o : aoRandom) {
    double *apd[] = {
        &o.oRow.dFroude,         &o.oRow.dSpeed,        &o.oRow.dSpeedFeet,
        &o.oRow.dSpeedKnots,     &o.oRow.dHullFriction, &o.oRow.dKeelFriction,
        &o.oRow.dRudderFriction, &o.oRow.dHeeling,      &o.oRow.dResiduary,
        &o.oRow.dRoughness,      &o.oRow.dTotal,        &o.oRow.dEffectivePower,
        &o.oError.dRmsNewtons};
    for (double *pd : apd) *pd = dRandom();
    o.oError.bMeasured = nState % 3 != 0;
  }
  EXPECT_EQ(kelvaron::FormatSpeedTable(aoRandom), TableByPrintf(aoRandom));
}

// A column added to the lists is printed from its row of the list alone,
// a derived one as a held one: the effective power in metric horsepower.
constexpr double dHorsepower(const kelvaron::ResistanceRow &oRow) {
  return oRow.dEffectivePower / 735.49875;  // W per metric hp
}
constexpr kelvaron::DragColumn oHorsepower{"effective_power_hp",
                                           "Power",
                                           "hp",
                                           nullptr,
                                           0,
                                           2,
                                           false,
                                           nullptr,
                                           &dHorsepower,
                                           "Effective power, metric hp.",
                                           false};

TEST(SpeedTableTest, AColumnAddedToTheListIsPrinted) {
  std::vector<kelvaron::SpeedColumn> aoColumns(
      std::begin(kelvaron::aoSpeedColumns), std::end(kelvaron::aoSpeedColumns));
  aoColumns.push_back(
      {"effective_power_hp", "hp", 2, &oHorsepower, nullptr, nullptr});
  const kelvaron::HullCheck oCheck =
      kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(Sloop())));
  ASSERT_EQ(oCheck.nCode, 0);
  // Fn 0.300 of the sloop: its worked power (sloop-worked.txt) in kW to
  // three decimals, and in horsepower of 735.49875 W to two.
  const std::vector<std::string> asLines = Lines(kelvaron::FormatSpeedTable(
      {kelvaron::SpeedPointAtFroude(oCheck.oCompleted, 0.3)}, aoColumns.data(),
      aoColumns.size()));
  ASSERT_EQ(asLines.size(), 2u);
  const std::string sTail =
      ",total [N],effective_power [kW],residuary_rms [N],in_tank_range,"
      "effective_power_hp [hp]";
  EXPECT_EQ(asLines[0].substr(asLines[0].size() - sTail.size()), sTail);
  const double dPower = dWorked("fn0300.power");
  char szPower[64], szHp[64];
  std::snprintf(szPower, sizeof szPower, ",%.1f,%.3f,", dWorked("fn0300.total"),
                dPower / 1000.0);
  std::snprintf(szHp, sizeof szHp, ",%.2f", dPower / 735.49875);
  const std::size_t nPower = asLines[1].find(szPower);
  EXPECT_NE(nPower, std::string::npos) << asLines[1] << " " << szPower;
  EXPECT_EQ(asLines[1].substr(asLines[1].rfind(',')), szHp) << asLines[1];
  // Without it, the table the console prints.
  aoColumns.pop_back();
  EXPECT_EQ(kelvaron::FormatSpeedTable({}, aoColumns.data(), aoColumns.size()),
            Lines(kelvaron::FormatSpeedTable({}))[0] + "\n");
}

TEST(SpeedTableTest, StatusOfEachSituation) {
  const std::string sComma = [] {
    std::string s = Sloop();
    s.replace(s.find("Lwl=10\n"), 7, "Lwl=10,5\n");
    return s;
  }();
  const std::string sRefused = [] {
    std::string s = Sloop();
    s.replace(s.find("Cp=0.55"), 7, "Cp=0.7");
    return s;
  }();
  const struct {
    const char *pchLabel;
    const char *pchList;
    kelvaron::FileRead oProject;
    int nStatus;
    std::size_t nRows;
    const char *pchErr;
  } aoCases[] = {
      {"the sloop", "5,6,7", Readable(Sloop()), 0, 3, ""},
      // 2 kn: 1.0289 m/s, Fn 0.1039 on 10 m; the range 0.125 and 0.750 x
      // 9.90285 m/s = 1.238 and 7.427 m/s, 2.41 and 14.44 kn.
      {"a speed too low", "2,7", Readable(Sloop()), 1, 1,
       "kelvaron: --speeds: 2.00 kn (1.029 m/s) is Fn 0.1039 on Lwl 10.00 m: "
       "outside the model's range, 2.41 to 14.44 kn (Fn 0.125 to 0.750); "
       "left out of the table.\n"},
      {"a problem", "7", Readable(sComma), 1, 1,
       "kelvaron: 1 problem in this project, at line 11, [HULL_DATA] Lwl:"},
      {"hull refused", "7", Readable(sRefused), 1, 0,
       "kelvaron: the hull check refuses the project (code 201), so no "
       "table.\nkelvaron: 1 problem"},
      {"no file",
       "7",
       {kelvaron::ReadStatus::kMissing, ""},
       255,
       0,
       "kelvaron: could not open project data file 'boat.kvp'.\n"},
      {"a bad list", "7,x", Readable(Sloop()), 255, 0,
       "kelvaron: --speeds: \"x\" is no speed list"},
  };
  for (const auto &oCase : aoCases) {
    SCOPED_TRACE(oCase.pchLabel);
    const kelvaron::SpeedsRun oRun =
        kelvaron::PlanSpeeds(oCase.pchList, oCase.oProject, "boat.kvp");
    EXPECT_EQ(oRun.nStatus, oCase.nStatus);
    EXPECT_EQ(oRun.aoPoints.size(), oCase.nRows);
    EXPECT_EQ(Lines(oRun.sOut).size(),
              oCase.nRows + (oRun.sOut.empty() ? 0 : 1));
    if (oCase.pchErr[0] == '\0') {
      EXPECT_EQ(oRun.sErr, "");
    } else {
      EXPECT_NE(oRun.sErr.find(oCase.pchErr), std::string::npos) << oRun.sErr;
    }
  }
}

}  // namespace
