// The speed polar of the textbook YD-41 against the polar published with
// it: writes POLAR.md, per true wind speed the RMS and the largest
// difference of boat speed and the beat and run optima beside the
// published ones; then what the resistance is made of where she is slow,
// and the same figures with one term changed at a time, as the argument
// for which term the miss comes from; and yd41-polar.svg, both polars in
// one picture.
//   kelvaron_polar_validate VPP-DATA-FOLDER VALIDATION-FOLDER
#include <kelvaron/kelvaron.h>
#include <kelvaron/pictures.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double dPi = 3.14159265358979323846;

// One row of the published table: wind in m/s, angle in degrees, boat speed in knots. Within a
// wind speed the order of the rows carries meaning: the first is the beat optimum, the last the
// run optimum, and the angles between must rise for dPublishedAt to work.
struct Published {
  double dTws, dTwa, dKnots;
};
using ByWind = std::map<double, std::vector<Published>>;

// A file that cannot be opened gives an empty string and no error; main notices it later, when no
// rows or no usable sail plan come out of the text.
std::string sRead(const std::string &sPath) {
  std::ifstream oIn(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), {});
}

// The open Python program's published RMS differences, % (its README).
const std::map<int, double> aoPeerRms = {
    {3, 7.5}, {4, 4.5}, {5, 4.1}, {6, 4.2}, {7, 4.8}, {8, 5.8}, {10, 16.9}};

// One wind speed's comparison: the published angles between the optima,
// then our beat and run; the reach is the point of the largest miss from
// 60 to 120 degrees.
struct WindFigures {
  // Solved and unsolved angles are counted apart, since only the solved ones enter the RMS and the
  // largest misses.
  int nCount = 0, nUnsolved = 0;
  // The RMS stays NAN when no angle was solved, so that the table cannot show a perfect 0.0 for
  // it. The misses keep their sign: minus means slower than published.
  double dRms = NAN, dLargest = 0.0, dLargestAt = 0.0, dReachMiss = 0.0;
  kelvaron::PolarPoint oReach, oBeat, oRun;
  std::vector<kelvaron::PolarPoint> aoPoints;  // at the published angles
};

// Solves the boat at each published angle between the optima, gathers the differences, then lets
// ComputePolar look for the optima itself. The tables and the picture all call this with their own
// hull and rig, and nothing is kept between calls, so each call pays for the whole solution again.
WindFigures Compare(const kelvaron::Project &oHull, const kelvaron::Rig &oRig,
                    double dTws, const std::vector<Published> &aoRows) {
  WindFigures o;
  const kelvaron::PolarOptions oOptions;
  double dSum = 0.0;
  // The first and last rows are the published optima.
  for (std::size_t n = 1; n + 1 < aoRows.size(); ++n) {
    const kelvaron::PolarPoint oPoint =
        kelvaron::SolvePolarPoint(oHull, oRig, dTws, aoRows[n].dTwa, oOptions);
    // Stored before the test below, so the picture also receives the unsolved points, with bSolved
    // false.
    o.aoPoints.push_back(oPoint);
    if (!oPoint.bSolved) {
      ++o.nUnsolved;
      continue;
    }
    // Relative to the published speed: 7.6 kn against 8.0 gives -5 %.
    const double dPercent =
        100.0 * (oPoint.dSpeedKnots - aoRows[n].dKnots) / aoRows[n].dKnots;
    dSum += dPercent * dPercent;
    ++o.nCount;
    // Magnitudes are compared but the signed value is kept; of two equal misses the one at the
    // smaller angle stays, as the rows rise in angle.
    if (std::fabs(dPercent) > std::fabs(o.dLargest)) {
      o.dLargest = dPercent;
      o.dLargestAt = aoRows[n].dTwa;
    }
    // Both ends count, so rows at exactly 60 and 120 degrees can become the reach. The whole
    // solved point is kept because sMakeup needs its heel, leeway and resistance.
    if (aoRows[n].dTwa >= 60.0 && aoRows[n].dTwa <= 120.0 &&
        std::fabs(dPercent) > std::fabs(o.dReachMiss)) {
      o.dReachMiss = dPercent;
      o.oReach = oPoint;
    }
  }
  // Divided by the solved points alone: differences of +3 and -4 % give the root of 25 / 2, about
  // 3.5 %.
  if (o.nCount > 0) o.dRms = std::sqrt(dSum / o.nCount);
  // ComputePolar takes its wind speeds in knots, while dTws is in m/s. With one wind speed and an
  // empty list of angles, the points read below are the beat at 0 and the run at 1.
  const kelvaron::Polar oPolar = kelvaron::ComputePolar(
      oHull, oRig, {kelvaron::dMetresPerSecondToKnots(dTws)}, {}, oOptions);
  o.oBeat = oPolar.aoPoints[0];
  o.oRun = oPolar.aoPoints[1];
  return o;
}

// The speed's component towards the wind, so it is negative beyond 90 degrees: 6.0 kn at 42
// degrees gives about 4.46, 8.0 kn at 150 degrees about -6.93.
double dPublishedVmg(const Published &o) {
  return o.dKnots * std::cos(o.dTwa * dPi / 180.0);
}

std::string sMainTable(const kelvaron::Project &oHull,
                       const kelvaron::Rig &oRig, const ByWind &aaoByWind) {
  std::string s =
      "| TWS m/s | points | RMS % | largest % (at TWA) | beat deg, ours / "
      "published | beat VMG kn, ours / published | run deg, ours / published "
      "| run VMG kn, ours / published | open program's RMS % |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  for (const auto &oWind : aaoByWind) {
    const std::vector<Published> &aoRows = oWind.second;
    const WindFigures o = Compare(oHull, oRig, oWind.first, aoRows);
    // front and back need at least one row; main creates a wind speed's list only by adding a row
    // to it, so no list is empty.
    const Published &oPubBeat = aoRows.front(), &oPubRun = aoRows.back();
    const int nTws = static_cast<int>(oWind.first);
    char szRow[512];
    // The text built for the unsolved count is a temporary that lives until this whole call ends,
    // so its c_str is still valid while snprintf reads it. Both run VMGs are negated to print as
    // positive speeds downwind. A wind speed without an entry in aoPeerRms prints NAN in the last
    // column.
    std::snprintf(
        szRow, sizeof szRow,
        "| %.0f | %d%s | %.1f | %+.1f (%.0f) | %.1f / %.1f | %.2f / %.2f | "
        "%.1f / %.1f | %.2f / %.2f | %.1f |\n",
        oWind.first, o.nCount,
        o.nUnsolved > 0
            ? (" (+" + std::to_string(o.nUnsolved) + " unsolved)").c_str()
            : "",
        o.dRms, o.dLargest, o.dLargestAt, o.oBeat.dTwa, oPubBeat.dTwa,
        o.oBeat.dVmgKnots, dPublishedVmg(oPubBeat), o.oRun.dTwa, oPubRun.dTwa,
        -o.oRun.dVmgKnots, -dPublishedVmg(oPubRun),
        aoPeerRms.count(nTws) > 0 ? aoPeerRms.at(nTws) : NAN);
    s += szRow;
  }
  return s;
}

// What the resistance of one solved point is made of, % of it: friction
// (canoe body, keel, rudder and their roughness), residuary, heel, induced;
// then the upright resistance at the published speed and its residuary.
std::string sMakeup(const kelvaron::Project &oHull, const kelvaron::Rig &oRig,
                    const kelvaron::PolarPoint &o, double dPublishedKnots) {
  if (!o.bSolved) return "no equilibrium | | | | | | | |";
  // A copy set upright, so that ResistanceAtSpeed leaves the heel out; the side force below takes
  // the hull as given, with the point's own heel and leeway passed in.
  kelvaron::Project oUpright = oHull;
  oUpright.dHeelAngle = 0.0;
  const double dSpeed = kelvaron::dKnotsToMetresPerSecond(o.dSpeedKnots);
  const kelvaron::ResistanceRow oRow =
      kelvaron::ResistanceAtSpeed(oUpright, dSpeed).oRow;
  const double dInduced =
      kelvaron::SideForceOf(oHull, oRig, dSpeed, o.dLeeway, o.dHeel).dInduced;
  // The heel term is not computed but left over: of 1000 N in all, with 800 N upright and 150 N
  // induced, 50 N remain for heel. Anything else that the solver puts into dResistance would
  // therefore land here too.
  const double dHeelTerm = o.dResistance - oRow.dTotal - dInduced;
  const double dFriction = oRow.dHullFriction + oRow.dKeelFriction +
                           oRow.dRudderFriction + oRow.dRoughness;
  // The same upright hull at the speed the published boat reaches, which shows whether the upright
  // resistance alone already exceeds what ours balances at its own speed.
  const kelvaron::ResistanceRow oAtPublished =
      kelvaron::ResistanceAtSpeed(
          oUpright, kelvaron::dKnotsToMetresPerSecond(dPublishedKnots))
          .oRow;
  char sz[320];
  // The cells must keep the order of the heading in sMakeupTable; that caller supplies the first
  // two columns and the closing bar.
  std::snprintf(sz, sizeof sz,
                "%.0f | %.2f / %.2f | %.3f | %.0f | %.0f | %.0f | %.0f | %.0f "
                "| %.0f | %.0f / %.0f",
                o.dTwa, o.dSpeedKnots, dPublishedKnots, oRow.dFroude,
                o.dResistance, 100.0 * dFriction / o.dResistance,
                100.0 * oRow.dResiduary / o.dResistance,
                100.0 * dHeelTerm / o.dResistance,
                100.0 * dInduced / o.dResistance, o.dHeel, oAtPublished.dTotal,
                100.0 * oAtPublished.dResiduary / oAtPublished.dTotal);
  return sz;
}

// The published speed at an angle: the straight line between its rows.
double dPublishedAt(const std::vector<Published> &aoRows, double dTwa) {
  // Finds the first row at or beyond the angle and interpolates from the one before: 7.0 kn at 60
  // degrees and 7.4 at 70 give 7.2 at 65. An angle below the first row extends the first segment's
  // line, one beyond the last row gets the last speed. Two neighbouring rows must not share an
  // angle, as their difference is the divisor.
  for (std::size_t n = 1; n < aoRows.size(); ++n) {
    if (dTwa <= aoRows[n].dTwa) {
      const Published &o0 = aoRows[n - 1], &o1 = aoRows[n];
      return o0.dKnots +
             (dTwa - o0.dTwa) / (o1.dTwa - o0.dTwa) * (o1.dKnots - o0.dKnots);
    }
  }
  return aoRows.back().dKnots;
}

std::string sMakeupTable(const kelvaron::Project &oHull,
                         const kelvaron::Rig &oRig, const ByWind &aaoByWind) {
  std::string s =
      "| TWS m/s | point | TWA deg | kn, ours / published | Fn | resistance "
      "N | friction % | residuary % | heel % | induced % | heel deg | "
      "upright at the published speed, N / residuary % |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto &oWind : aaoByWind) {
    const std::vector<Published> &aoRows = oWind.second;
    const WindFigures o = Compare(oHull, oRig, oWind.first, aoRows);
    char szTws[32];
    std::snprintf(szTws, sizeof szTws, "| %.0f | ", oWind.first);
    // The std::string in the middle is what makes the sum possible, as a char array and a literal
    // cannot be added. The beat is set against the first published row's speed, although our beat
    // angle may differ from it.
    s += szTws + std::string("beat | ") +
         sMakeup(oHull, oRig, o.oBeat, aoRows.front().dKnots) + " |\n";
    s += szTws + std::string("reach | ") +
         sMakeup(oHull, oRig, o.oReach, dPublishedAt(aoRows, o.oReach.dTwa)) +
         " |\n";
  }
  return s;
}

// The argument: the same comparison with one term changed, never an
// option of the model.
struct Variant {
  // Each variant holds its own copies of hull and rig, so a changed term cannot leak into another
  // row; the label is only pointed to and has to be a literal or outlive the variant.
  const char *pchWhat;
  kelvaron::Project oHull;
  kelvaron::Rig oRig;
};

std::string sVariantTable(const std::vector<Variant> &aoVariants,
                          const ByWind &aaoByWind) {
  std::string s = "| the polar with | ";
  std::string sRule = "|---|";
  // Heading and rule grow by one column per wind speed. The rows below walk the same map in the
  // same ascending order, which keeps the figures under their headings.
  for (const auto &oWind : aaoByWind) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.0f m/s | ", oWind.first);
    s += sz;
    sRule += "---|";
  }
  s += "\n" + sRule + "\n";
  for (const Variant &oVariant : aoVariants) {
    s += std::string("| ") + oVariant.pchWhat + " | ";
    for (const auto &oWind : aaoByWind) {
      const WindFigures o =
          Compare(oVariant.oHull, oVariant.oRig, oWind.first, oWind.second);
      const Published &oPubBeat = oWind.second.front();
      char sz[128];
      // Three figures per cell, in the order that pchVariantText explains: RMS, beat angle
      // difference, beat VMG difference. A beat at 43.5 degrees against 41.0 shows +2.5, a VMG of
      // 4.5 kn against 5.0 shows -10.0.
      std::snprintf(
          sz, sizeof sz, "%.1f / %+.1f / %+.1f | ", o.dRms,
          o.oBeat.dTwa - oPubBeat.dTwa,
          100.0 * (o.oBeat.dVmgKnots / dPublishedVmg(oPubBeat) - 1.0));
      s += sz;
    }
    s += "\n";
  }
  return s;
}

std::vector<Variant> Variants(const kelvaron::Project &oHull,
                              const kelvaron::Rig &oRig) {
  // Takes the rig by value and returns the changed copy, so oRig and oNoHull stay as they are for
  // the other rows.
  auto Set = [](kelvaron::Rig o, kelvaron::SailKey nKey, double dValue) {
    o.adValue[static_cast<std::size_t>(nKey)] = dValue;
    return o;
  };
  kelvaron::Rig oNoHull = oRig;
  oNoHull.dBoa = 0.0;
  // Cp is changed in the already completed hull and CheckHull is not run again, so the hull is
  // passed on with this one value replaced.
  kelvaron::Project oCp = oHull;
  oCp.oHD.dCp = 0.52;
  // The first row is the unchanged model, the baseline for reading the others. "No windage at all"
  // starts from oNoHull and also clears the mast, so it combines the two rows before it.
  return {
      {"the model as it is", oHull, oRig},
      {"no windage of the hull (Boa 0 in the windage)", oHull, oNoHull},
      {"no windage of the mast (MastDiameter 0)", oHull,
       Set(oRig, kelvaron::SailKey::kMastDiameter, 0.0)},
      {"no windage at all", oHull,
       Set(oNoHull, kelvaron::SailKey::kMastDiameter, 0.0)},
      {"a crew of 600 kg on the rail (eight of 75 kg)", oHull,
       Set(oRig, kelvaron::SailKey::kCrewMass, 600.0)},
      {"Cp 0.52, the regression's lowest, for the residuary", oCp, oRig},
  };
}

// The words around the tables; every figure they argue from is in a table.
const char *pchMissText =
    "\n## Where the figures miss, and the likely cause\n\n"
    "She misses in two places: upwind she points too wide and her beat VMG "
    "is low at every wind speed, light air or breeze; reaching she is "
    "slowest of all, where the published boat sails at Froude numbers of "
    "0.37 to 0.55.\n\n"
    "What the resistance is made of at our beat and at our reach (the "
    "published angle from 60 to 120 degrees where we miss most), % of the "
    "resistance: friction is the canoe body's, the keel's and the rudder's "
    "with their 10 % roughness; heel the heel term at the point's own heel; "
    "induced that of the side force. The last column is our upright "
    "resistance at the published speed, and the residuary's part of "
    "it.\n\n";

const char *pchVariantText =
    "\nThe same comparison with one term changed at a time, as an argument "
    "and not an option of the model: RMS % / beat angle less the "
    "published, degrees / beat VMG against the published, %.\n\n";

// This text is fixed while the tables are computed on each run. After a change to the model, the
// hull or the sail plan, its ranges and conclusions have to be read against the new tables.
const char *pchCauseText =
    "\n- **Reaching: the residuary resistance.** At the published reaching "
    "speeds our upright resistance alone is far above the resistance we "
    "balance at our own speed, and the residuary makes most of it. The "
    "regression (a polynomial in Cp, LCB, Bwl/Tc and Lwl/DisplV^(1/3) at "
    "each Froude number) rises steeply above Fn 0.35 for this light hull "
    "(Lwl/DisplV^(1/3) = 6.53); Cp at the regression's lowest, 0.52, moves "
    "the figures little, so the miss is the regression's level here rather "
    "than its extrapolation in Cp. The textbook's polar comes from its own "
    "resistance model, which is not published with it.\n"
    "- **Upwind: the windage.** Hazen's windage (the hull's frontal area, "
    "beam times the mean freeboard, and the mast, each with his drag "
    "coefficient of 1.13, here in the wind at their own heights) is the "
    "largest single cost of the beat: without it the beat angle comes near "
    "the published one and most of the beat VMG is back, the hull's part "
    "the larger. What remains of the beat's miss lies with the induced "
    "resistance (up to a quarter of the beat's resistance) and the heel "
    "term (up to an eighth), both of which grow with the heel. The "
    "published polar's windage is not published with it; ours stays "
    "Hazen's.\n"
    "- **The crew.** The crew is not published; with none on the rail she "
    "heels more and flattens early, and a crew of 600 kg narrows the RMS "
    "by one and a half to two points and the beat VMG's miss by two to "
    "four.\n"
    "- **Not the cause: the side force.** The induced resistance is the "
    "Delft series' (the effective span of Keuning and Sonnenberg, 1998, "
    "measured in the towing tank); the fins' ideal lifting line "
    "would give the keel an effective span of 1.4 times its own, more than "
    "the hull's whole draft, and so less induced resistance than the "
    "towing tank measured. It makes her slower upwind, not faster.\n";

}  // namespace

// Both polars in one picture: ours at the published angles with its
// optima, the published one with its own.
void WritePicture(const kelvaron::Project &oHull, const kelvaron::Rig &oRig,
                  const ByWind &aaoByWind, const std::string &sFile) {
  kelvaron::Polar oOurs, oPublished;
  for (const auto &oWind : aaoByWind) {
    const std::vector<Published> &aoRows = oWind.second;
    const WindFigures o = Compare(oHull, oRig, oWind.first, aoRows);
    oOurs.aoPoints.insert(oOurs.aoPoints.end(), o.aoPoints.begin(),
                          o.aoPoints.end());
    // The optima follow the points of their own wind speed.
    oOurs.aoPoints.push_back(o.oBeat);
    oOurs.aoPoints.push_back(o.oRun);
    for (std::size_t n = 0; n < aoRows.size(); ++n) {
      kelvaron::PolarPoint oPoint;
      // The kind comes from the row's place alone: of five rows the first is the beat, the last
      // the run and the three between plain points. A single row would count as the beat.
      oPoint.nKind = n == 0                   ? kelvaron::PolarKind::kBeat
                     : n + 1 == aoRows.size() ? kelvaron::PolarKind::kRun
                                              : kelvaron::PolarKind::kPoint;
      // The points hold their wind in knots, though the table is in m/s and the picture is asked
      // for m/s below.
      oPoint.dTwsKnots = kelvaron::dMetresPerSecondToKnots(oWind.first);
      oPoint.dTwa = aoRows[n].dTwa;
      oPoint.bSolved = true;
      oPoint.dSpeedKnots = aoRows[n].dKnots;
      oPublished.aoPoints.push_back(oPoint);
    }
  }
  PolarPictureOptions oPicture;
  oPicture.oReference = oPublished;
  oPicture.sReferenceName = "published";
  oPicture.bWindInMetresPerSecond = true;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  std::ofstream(sFile, std::ios::binary) << sPolarSvgOf(
      oOurs, "Speed polar of the YD-41: Kelvaron and published", oPicture);
}

int main(int argc, char *argv[]) {
  // Exit code 2 means a wrong call, 1 unusable input, 0 that the run reached its end.
  if (argc != 3) {
    std::fputs("usage: kelvaron_polar_validate VPP-DATA-FOLDER OUT-FOLDER\n",
               stderr);
    return 2;
  }
  const std::string sData = argv[1], sOut = argv[2];
  std::istringstream oCsv(sRead(sData + "/yd41-polar.csv"));
  std::string sLine;
  // Drops the first line, the column headings, before the rows are read.
  std::getline(oCsv, sLine);
  ByWind aaoByWind;
  while (std::getline(oCsv, sLine)) {
    Published o{};
    // A line counts only if all three numbers are read, so blank or broken lines are passed over;
    // whatever follows the third number, such as a carriage return, is ignored.
    if (std::sscanf(sLine.c_str(), "%lf,%lf,%lf", &o.dTws, &o.dTwa,
                    &o.dKnots) == 3) {
      // Rows with the same wind speed gather in one list in the order of the file, which therefore
      // has to run from beat to run within each wind speed.
      aaoByWind[o.dTws].push_back(o);
    }
  }
  // The hull and the sail plan are read from the output folder, where the report is also written.
  // The project is brought to metric units before the check, and every later step works on the
  // check's oCompleted.
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(
      kelvaron::ToMetric(kelvaron::ParseProject(sRead(sOut + "/yd41.kvp"))));
  const kelvaron::SailPlanCheck oSails =
      kelvaron::ReadSailPlan(sRead(sOut + "/yd41.sails"), oCheck.oCompleted);
  // Past this point there is at least one wind speed with at least one row, and a rig that can be
  // solved.
  if (aaoByWind.empty() || !oSails.bUsable) {
    std::fputs(
        "kelvaron_polar_validate: the data or the sail plan cannot be "
        "read\n",
        stderr);
    return 1;
  }
  std::string sReport =
      "# The YD-41's speed polar against the published one\n\n"
      "Written by `kelvaron_polar_validate ../shared/data/vpp validation`: "
      "the polar of `validation/yd41.kvp` with `validation/yd41.sails` (the "
      "boat as published with the polar; what it leaves open is an "
      "assumption named in those files) at the published true wind speeds "
      "and angles, against the polar of *Principles of Yacht Design* as "
      "distributed with an open Python program. The hull's Cp of 0.484 lies "
      "below the residuary regression's range, so the polar is an "
      "extrapolation. Nothing in the model is tuned to this boat.\n\n";
  sReport += sMainTable(oCheck.oCompleted, oSails.oRig, aaoByWind);
  sReport +=
      "\nA positive difference is a boat speed above the published one. "
      "The goal is an RMS of at most 3 % from 3 to 8 m/s and 5 % at 10 m/s, "
      "the beat angle within 1.5 degrees and the beat VMG within 2 %.\n";
  // The sail plan's assumptions are listed right under the goal, so that a reader sees what the
  // figures rest on.
  for (const std::string &sAssumed : oSails.asAssumptions) {
    sReport += "\n- " + sAssumed;
  }
  sReport += "\n";
  sReport += pchMissText;
  sReport += sMakeupTable(oCheck.oCompleted, oSails.oRig, aaoByWind);
  sReport += pchVariantText;
  sReport += sVariantTable(Variants(oCheck.oCompleted, oSails.oRig), aaoByWind);
  sReport += pchCauseText;
  sReport +=
      "\n![The YD-41's polar, Kelvaron's solid with its band, the "
      "published one dashed](yd41-polar.svg)\n\nKelvaron's polar (solid, "
      "at the published angles, with the band of the residuary resistance's "
      "measured RMS) and the published one (dashed, its optima hollow), per "
      "true wind speed.\n";
  // The report links the picture by its bare file name, so both have to be written to the same
  // folder.
  WritePicture(oCheck.oCompleted, oSails.oRig, aaoByWind,
               sOut + "/yd41-polar.svg");
  std::ofstream(sOut + "/POLAR.md", std::ios::binary) << sReport;
  return 0;
}
