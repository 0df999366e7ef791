// The residuary resistance as a curve through the table rows, and the
// resistance at a speed.
#include <gtest/gtest.h>
#include <kelvaron/curves.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

using kelvaron::nResistanceRows;

kelvaron::Project Checked(const std::string &sText) {
  const kelvaron::HullCheck oCheck =
      kelvaron::CheckHull(kelvaron::ToMetric(kelvaron::ParseProject(sText)));
  EXPECT_EQ(oCheck.nCode, 0) << oCheck.sMessage;
  return oCheck.oCompleted;
}

kelvaron::Project Sloop() { return Checked(ReadFile(Example("sloop.kvp"))); }

// The 12 m cruiser of the designer's question: Lwl 11, Bwl 3.4, Tc 0.55,
// DisplV 9, Cp 0.55, LCB -3, sea water. What the check needs besides, by
// hand: Loa 12 > Lwl, Boa 3.6 > Bwl, T 2.0 > Tc, and a waterplane of
// 0.7 x 11 x 3.4 = 26.2 m2, about that of a cruiser's waterline; no keel or
// rudder, upright. Its ratios are inside the regression's: Lwl/Bwl 3.24,
// Bwl/Tc 6.18, Lwl/DisplV^(1/3) 11 / 2.080 = 5.29.
kelvaron::Project Cruiser() {
  return Checked(
      "[SYSTEM]\nInputUnits=Metric\nOutputUnits=Metric\n"
      "[HULL_DATA]\nLwl=11\nLoa=12\nBwl=3.4\nBoa=3.6\nTc=0.55\nT=2.0\n"
      "WettedArea=0\nAw=26.2\nCp=0.55\nLCB=-3\nDisplV=9\n"
      "[ENVIRONMENT]\nHeelAngle=0\nWaterDensity=1025\nBoatSpeed=0.35\n");
}

// Hulls drawn inside the regression's ranges, from a fixed seed.
std::vector<kelvaron::Project> RandomHulls(int nHulls) {
  std::mt19937 oRandom(21);
  std::vector<kelvaron::Project> aoHulls;
  while (static_cast<int>(aoHulls.size()) < nHulls) {
    kelvaron::Project oHull = Sloop();
    DrawHullForm(&oRandom, &oHull);
    oHull.oHD.dWettedArea = 0.0;
    const kelvaron::HullCheck oCheck = kelvaron::CheckHull(oHull);
    if (oCheck.nCode == 0) aoHulls.push_back(oCheck.oCompleted);
  }
  return aoHulls;
}

// The first step of dStep along Fn 0.125 to 0.750 where fnValue changes by
// more than the curve's slope explains, or "" for none. A monotone cubic
// through the rows is nowhere steeper than 3 times the steeper of the
// secants of the rows beside it (Fritsch and Carlson's limit), the smooth
// components less so; a step at a row jumps by the whole difference.
std::string sFirstJump(const std::function<double(double)> &fnValue,
                       const kelvaron::ResistanceTable &oTable, double dStep) {
  auto Secant = [&](int nRow) {
    if (nRow < 0 || nRow + 1 >= nResistanceRows) return 0.0;
    return std::fabs(oTable.aoRows[nRow + 1].dResiduary -
                     oTable.aoRows[nRow].dResiduary) /
           0.025;
  };
  double dPrevious = fnValue(0.125);
  for (int n = 1; 0.125 + n * dStep <= 0.75; ++n) {
    const double dFn = 0.125 + n * dStep;
    const double dValue = fnValue(dFn);
    const int nRow = static_cast<int>(std::floor(dFn / 0.025)) - 5;
    double dSlope = 0.0;
    for (int nNear = nRow - 2; nNear <= nRow + 1; ++nNear) {
      dSlope = std::fmax(dSlope, Secant(nNear));
    }
    const double dAllowed =
        3.0 * dSlope * dStep * 1.001 + 1e-9 * std::fabs(dValue);
    if (!(std::fabs(dValue - dPrevious) <= dAllowed)) {
      return "Fn " + std::to_string(dFn) + ": " + std::to_string(dPrevious) +
             " to " + std::to_string(dValue);
    }
    dPrevious = dValue;
  }
  return "";
}

TEST(ResiduaryCurveTest, RowsAreTheTableBitForBit) {
  std::vector<kelvaron::Project> aoHulls = RandomHulls(6);
  aoHulls.push_back(Sloop());
  aoHulls.push_back(Cruiser());
  for (const kelvaron::Project &oHull : aoHulls) {
    const kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oHull);
    for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
      const kelvaron::ResistanceRow &oExpected = oTable.aoRows[nRow];
      // The grid's own Froude number, built by addition: the whole row.
      const kelvaron::ResistanceRow oAt =
          kelvaron::ResistanceAt(oHull, oExpected.dFroude);
      EXPECT_EQ(oAt.dSpeed, oExpected.dSpeed);
      EXPECT_EQ(oAt.dHullFriction, oExpected.dHullFriction);
      EXPECT_EQ(oAt.dHeeling, oExpected.dHeeling);
      EXPECT_EQ(oAt.dResiduary, oExpected.dResiduary) << nRow;
      EXPECT_EQ(oAt.dTotal, oExpected.dTotal) << nRow;
      // The row's decimal as a reader gets it ("0.150"): its residuary
      // resistance is the row's, whatever the last bit of the number.
      const std::string sDecimal = std::to_string(0.125 + 0.025 * nRow);
      const double dDecimal = std::strtod(sDecimal.c_str(), nullptr);
      EXPECT_EQ(kelvaron::ResistanceAt(oHull, dDecimal).dResiduary,
                oExpected.dResiduary)
          << sDecimal;
      // And a speed computed back from the row's Froude number.
      EXPECT_EQ(
          kelvaron::ResistanceAtSpeed(oHull, oExpected.dSpeed).oRow.dResiduary,
          oExpected.dResiduary)
          << nRow;
    }
  }
}

TEST(ResiduaryCurveTest, ContinuousWhereTheStaircaseJumps) {
  for (const kelvaron::Project &oHull : {Sloop(), Cruiser()}) {
    const kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oHull);
    auto Curve = [&](double dFn) {
      return kelvaron::ResistanceAt(oHull, dFn).dResiduary;
    };
    EXPECT_EQ(sFirstJump(Curve, oTable, 1e-4), "");
    // Across a row's band the steps are finer than the band.
    EXPECT_EQ(sFirstJump(Curve, oTable, 1e-6), "");
    // The row at or below, as the residuary resistance was taken before:
    // the same check finds its first step.
    auto Staircase = [&](double dFn) {
      const int nRow = static_cast<int>(std::floor(dFn / 0.025 + 1e-9)) - 5;
      return oTable.aoRows[std::min(nRow, nResistanceRows - 1)].dResiduary;
    };
    EXPECT_NE(sFirstJump(Staircase, oTable, 1e-4), "");
  }
}

TEST(ResiduaryCurveTest, BetweenRowsTheCurveTheReportMeasures) {
  // The validation measures the curve through the 14 rows of the lower
  // table on their grid steps 5..18; the model must run that same curve.
  const kelvaron::Project oSloop = Sloop();
  const kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oSloop);
  double adX[14], adY[14];
  for (int n = 0; n < 14; ++n) {
    adX[n] = 5 + n;
    adY[n] = oTable.aoRows[n].dResiduary;
  }
  for (double dFn : {0.1375, 0.2625, 0.3125, 0.3375, 0.4375}) {
    const double dExpected = kelvaron::dCurveAt(
        kelvaron::CurveKind::kFritschCarlson, adX, adY, 14, dFn / 0.025);
    EXPECT_NEAR(kelvaron::ResistanceAt(oSloop, dFn).dResiduary, dExpected,
                1e-9 * dExpected)
        << dFn;
    // Between its rows and no further than them.
    const int nRow = static_cast<int>(dFn / 0.025) - 5;
    EXPECT_GT(kelvaron::ResistanceAt(oSloop, dFn).dResiduary, adY[nRow]);
    EXPECT_LT(kelvaron::ResistanceAt(oSloop, dFn).dResiduary, adY[nRow + 1]);
  }
}

TEST(ResiduaryCurveTest, BridgeBetweenTheTablesStaysBetweenTheirEnds) {
  // 0.450 is the lower table's last row, 0.475 the upper table's first.
  for (const kelvaron::Project &oHull : RandomHulls(8)) {
    const kelvaron::ResistanceTable oTable = kelvaron::ComputeResistance(oHull);
    const double dLow = oTable.aoRows[13].dResiduary;
    const double dHigh = oTable.aoRows[14].dResiduary;
    for (double dFn = 0.4501; dFn < 0.475; dFn += 0.001) {
      const double dR = kelvaron::ResistanceAt(oHull, dFn).dResiduary;
      EXPECT_GE(dR, std::fmin(dLow, dHigh)) << dFn;
      EXPECT_LE(dR, std::fmax(dLow, dHigh)) << dFn;
    }
  }
}

TEST(ResiduaryCurveTest, CruiserAtSevenKnotsHasNoStep) {
  // 7.05 kn = 3.626833 m/s is Fn 0.349197 on sqrt(g 11) = 10.386200 m/s,
  // below the row 0.350; 7.07 kn = 3.637122 m/s is Fn 0.350188, above it.
  // The row at or below took 500.2 N and 741.3 N there; the curve changes
  // by no more than its slope explains over the 0.000991 between them.
  const kelvaron::Project oCruiser = Cruiser();
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(oCruiser);
  EXPECT_NEAR(oTable.aoRows[8].dResiduary, 500.2, 0.05);  // Fn 0.325
  EXPECT_NEAR(oTable.aoRows[9].dResiduary, 741.3, 0.05);  // Fn 0.350
  const kelvaron::SpeedPoint oSlow = kelvaron::ResistanceAtSpeed(
      oCruiser, kelvaron::dKnotsToMetresPerSecond(7.05));
  const kelvaron::SpeedPoint oFast = kelvaron::ResistanceAtSpeed(
      oCruiser, kelvaron::dKnotsToMetresPerSecond(7.07));
  EXPECT_NEAR(oSlow.oRow.dFroude, 0.349197, 1e-6);
  EXPECT_NEAR(oFast.oRow.dFroude, 0.350188, 1e-6);
  EXPECT_NEAR(oSlow.oRow.dSpeedKnots, 7.05, 1e-8);
  // The steeper secant of the rows beside 0.350, 0.350 to 0.375, bounds
  // the residuary slope at 3 times it; the frictions grow as V^2 at most
  // about twice over (2 x 0.3 % of them).
  const double dSecant =
      (oTable.aoRows[10].dResiduary - oTable.aoRows[9].dResiduary) / 0.025;
  const double dFriction = oSlow.oRow.dTotal - oSlow.oRow.dResiduary;
  const double dBound =
      3.0 * dSecant * (oFast.oRow.dFroude - oSlow.oRow.dFroude) +
      2.0 * 2.0 * 0.003 * dFriction;
  EXPECT_GT(oFast.oRow.dTotal, oSlow.oRow.dTotal);
  EXPECT_LT(oFast.oRow.dTotal - oSlow.oRow.dTotal, dBound);
  // Far from the 19 % of the staircase: a few per cent at most.
  EXPECT_LT(oFast.oRow.dTotal / oSlow.oRow.dTotal, 1.05);
  EXPECT_DOUBLE_EQ(oFast.oRow.dEffectivePower,
                   oFast.oRow.dTotal * oFast.oRow.dSpeed);
}

TEST(ResiduaryCurveTest, SpeedOutsideTheRangeIsRefusedWithItsFigures) {
  // sqrt(g 11) = 10.386200 m/s: Fn 0.125 is 1.298275 m/s = 2.52 kn, Fn
  // 0.750 is 7.789650 m/s = 15.14 kn. 2 kn = 1.028889 m/s is Fn 0.0991,
  // 16 kn = 8.231111 m/s is Fn 0.7925.
  const kelvaron::Project oCruiser = Cruiser();
  const struct {
    double dKnots;
    const char *pchMessage;
  } aoCases[] = {
      {2.0,
       "2.00 kn (1.029 m/s) is Fn 0.0991 on Lwl 11.00 m: outside the model's "
       "range, 2.52 to 15.14 kn (Fn 0.125 to 0.750)"},
      {16.0,
       "16.00 kn (8.231 m/s) is Fn 0.7925 on Lwl 11.00 m: outside the "
       "model's range, 2.52 to 15.14 kn (Fn 0.125 to 0.750)"},
      {-1.0,
       "-1.00 kn (-0.514 m/s) is Fn -0.0495 on Lwl 11.00 m: outside the "
       "model's range, 2.52 to 15.14 kn (Fn 0.125 to 0.750)"},
      {NAN,
       "nan kn (nan m/s) is Fn nan on Lwl 11.00 m: outside the model's "
       "range, 2.52 to 15.14 kn (Fn 0.125 to 0.750)"},
  };
  for (const auto &oCase : aoCases) {
    try {
      kelvaron::ResistanceAtSpeed(
          oCruiser, kelvaron::dKnotsToMetresPerSecond(oCase.dKnots));
      ADD_FAILURE() << oCase.dKnots << " kn was not refused";
    } catch (const kelvaron::SpeedOutOfRange &oError) {
      EXPECT_EQ(std::string(oError.what()), oCase.pchMessage);
      EXPECT_NEAR(oError.dLowKnots, 2.523645, 1e-6);
      EXPECT_NEAR(oError.dHighKnots, 15.141868, 1e-6);
    }
  }
  // The two ends themselves are in range, as computed back from the row.
  const double dSqrtGL = std::sqrt(9.80665 * 11.0);
  EXPECT_NO_THROW(kelvaron::ResistanceAtSpeed(oCruiser, 0.125 * dSqrtGL));
  EXPECT_NO_THROW(kelvaron::ResistanceAtSpeed(oCruiser, 0.75 * dSqrtGL));
  // A length that is not positive fails the speed's own check.
  kelvaron::Project oNoLength = oCruiser;
  oNoLength.oHD.dLwl = 0.0;
  try {
    kelvaron::ResistanceAtSpeed(oNoLength, 3.0);
    ADD_FAILURE() << "Lwl 0 was not refused";
  } catch (const kelvaron::CheckFailure &oFailure) {
    EXPECT_TRUE(oFailure.Is(kelvaron::oCheckSpeedLength));
  }
}

TEST(ResiduaryCurveTest, ErrorBandFollowsTheTankRows) {
  const kelvaron::Project oSloop = Sloop();
  // At a row the row's own figure; halfway the mean of two rows'; none
  // above the tank's last row.
  const kelvaron::ResiduaryError oAt300 =
      kelvaron::MeasuredResiduaryError(oSloop, 0.3);
  const kelvaron::ResiduaryError oAt325 =
      kelvaron::MeasuredResiduaryError(oSloop, 0.325);
  const kelvaron::SpeedPoint oRow = kelvaron::SpeedPointAtFroude(oSloop, 0.3);
  EXPECT_TRUE(oRow.oError.bMeasured);
  EXPECT_EQ(oRow.oError.dRmsNewtons, oAt300.dRmsNewtons);
  EXPECT_EQ(oRow.oError.dFroude, oAt300.dFroude);
  const kelvaron::SpeedPoint oHalf =
      kelvaron::SpeedPointAtFroude(oSloop, 0.3125);
  EXPECT_NEAR(oHalf.oError.dRmsNewtons,
              0.5 * (oAt300.dRmsNewtons + oAt325.dRmsNewtons), 1e-9);
  EXPECT_EQ(oHalf.oError.dFroude, 0.3125);
  EXPECT_FALSE(kelvaron::SpeedPointAtFroude(oSloop, 0.46).oError.bMeasured);
  EXPECT_FALSE(kelvaron::SpeedPointAtFroude(oSloop, 0.6).oError.bMeasured);
  // One knot is 1852 m an hour.
  EXPECT_DOUBLE_EQ(kelvaron::dKnotsToMetresPerSecond(3600.0), 1852.0);
}

}  // namespace

#include "model/residuary-curve.h"
#include "model/residuary.h"
#include "model/resistance-table.h"

namespace {

TEST(ResiduaryCurveTest, PreparedCurveIsTheCurveBitForBit) {
  // The polar prepares each hull's rows and slopes once for the many
  // speeds of its balances: at every Froude number, on rows, on the
  // edges of their bands, between them and on the bridge, every kind of
  // curve and the whole row must be the values computed for that Froude
  // number alone, to the last bit.
  std::vector<kelvaron::Project> aoHulls = RandomHulls(20);
  aoHulls.push_back(Sloop());
  aoHulls.push_back(Cruiser());
  std::vector<double> adFn;
  for (int n = 0; n <= 1252; ++n) adFn.push_back(0.125 + 0.0005 * n);
  for (int nRow = 0; nRow < nResistanceRows; ++nRow) {
    const double dRow = 0.125 + 0.025 * nRow;
    for (double dOff : {-5.1e-6, -5e-6, -4.9e-6, 0.0, 4.9e-6, 5e-6, 5.1e-6}) {
      if (dRow + dOff >= 0.125 && dRow + dOff <= 0.751) {
        adFn.push_back(dRow + dOff);
      }
    }
  }
  const kelvaron::CurveKind aeKinds[] = {
      kelvaron::CurveKind::kStraight, kelvaron::CurveKind::kFritschCarlson,
      kelvaron::CurveKind::kFritschButland, kelvaron::CurveKind::kNaturalSpline,
      kelvaron::CurveKind::kAkima};
  for (const kelvaron::Project &oHull : aoHulls) {
    const kelvaron::ResiduaryForm oForm = kelvaron::PrepareResiduary(oHull.oHD);
    const kelvaron::PreparedRows oRows = kelvaron::PrepareRows(oHull, true);
    for (kelvaron::CurveKind eKind : aeKinds) {
      const kelvaron::ResiduaryCurve oCurve =
          kelvaron::PrepareResiduaryCurve(oForm, eKind);
      for (double dFn : adFn) {
        const double dAlone = kelvaron::dResiduaryCurve(oForm, dFn, eKind);
        const double dPrepared = kelvaron::dResiduaryCurve(oCurve, dFn);
        EXPECT_TRUE(dAlone == dPrepared ||
                    (std::isnan(dAlone) && std::isnan(dPrepared)))
            << kelvaron::pchCurveName(eKind) << " at Fn " << dFn << ": "
            << dAlone << " and " << dPrepared;
      }
    }
    for (double dFn : adFn) {
      const kelvaron::SpeedPoint oAlone =
          kelvaron::SpeedPointAtFroude(oHull, dFn);
      const kelvaron::SpeedPoint oPrepared =
          kelvaron::SpeedPointOf(oHull, oRows, dFn);
      EXPECT_EQ(oAlone.oRow.dResiduary, oPrepared.oRow.dResiduary) << dFn;
      EXPECT_EQ(oAlone.oRow.dTotal, oPrepared.oRow.dTotal) << dFn;
      EXPECT_EQ(oAlone.oError.bMeasured, oPrepared.oError.bMeasured) << dFn;
      EXPECT_EQ(oAlone.oError.dRmsNewtons, oPrepared.oError.dRmsNewtons);
    }
  }
}

}  // namespace
