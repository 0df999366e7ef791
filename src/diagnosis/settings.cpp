// What the values say beyond their text: the unit system, sizes that no
// yacht has, the optimizer's Froude number, the appendages' areas and
// chords, and the keys a run needs.
#include <kelvaron/kelvaron.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <string>
#include <string_view>

#include "diagnosis/diagnose-text.h"
#include "diagnosis/diagnoser.h"
#include "diagnosis/keys.h"
#include "model/froude-number.h"
#include "model/residuary.h"

namespace kelvaron {
namespace {

// One pound per cubic foot in kg/m3: sea water at 64 lb/ft3 comes to about 1025 kg/m3.
constexpr double dPoundPerCubicFootToKgPerCubicMetre = 16.018463;

}  // namespace

// Compares what the InputUnits line says with how the file was in fact read (oD.bMetric) and adds
// at most one problem. The paths are: no key, read as metric, a known word for imperial units, and
// any other value. The last splits by whether the value looks like an attempt at "Metric", since
// only then is the advice certain.
void CheckInputUnits(Diagnoser &oD) {
  const TracedKey *pKey = oD.Last(Section::kSystem, "InputUnits");
  const std::string sRead =
      "the file is read in inches, square feet and cubic feet";
  if (pKey == nullptr) {
    // A problem already filed for this key accounts for its absence, so a second one saying it is
    // not given would only repeat it.
    if (oD.FindProblem(Section::kSystem, "InputUnits") != nullptr) return;
    oD.Add(Section::kSystem, "InputUnits", 0,
           "InputUnits is not given, so " + sRead +
               ": write InputUnits=Metric under [SYSTEM] for metres, or "
               "InputUnits=Imperial to say so.");
    return;
  }
  const std::string &sValue = pKey->sValue;
  const std::string sShown = PlainText(sValue, 20);
  if (oD.bMetric) {
    // "Metric" anywhere in the line counts: fine when it is the value's
    // first word, a trap when it hides in "Non-Metric" or a comment.
    const bool bFirstWord = sValue.rfind("Metric", 0) == 0 &&
                            (sValue.size() == 6 || !IsWordChar(sValue[6]) ||
                             sValue.compare(6, std::string::npos, "s") == 0);
    // "Metric", "Metric units" and "Metrics" pass here. "Metrically" does not, because a word
    // character other than a lone closing "s" follows the sixth letter, and it gets the problem
    // below.
    if (bFirstWord) return;
    oD.Add(Section::kSystem, "InputUnits", pKey->nLine,
           "the line holds \"Metric\", so the file is read as metric, though "
           "the value is \"" +
               sShown +
               "\": write InputUnits=Metric, or InputUnits=Imperial for "
               "inches and feet.");
    return;
  }
  std::string sLower;
  for (char ch : sValue) sLower += LowerAscii(ch);
  static const char *const apchOther[] = {
      "imperial", "inch", "inches", "in",      "feet", "foot",
      "ft",       "us",   "usc",    "english", "imp",  "british"};
  // Takes the first word only, so "Imperial (feet)" is compared as "imperial" and "inches/feet" as
  // "inches". Without a separator the search gives npos and the whole value is taken. The view
  // points into sLower, which must stay unchanged from here on.
  const std::string_view sFirst =
      std::string_view(sLower).substr(0, sLower.find_first_of(" \t;,(/"));
  // These words ask for what the reader does anyway when it finds no "Metric", so the value needs
  // no problem.
  for (const char *pchOther : apchOther) {
    if (sFirst == pchOther) return;
  }
  static const char *const apchMetric[] = {
      "si", "m", "mm", "cm", "meter", "meters", "metre", "metres", "kg"};
  // Catches the spellings the reader misses: "METRIC" and "metres" through the lowered text, and
  // slips such as "metirc" through a distance of at most 2 from "metric".
  bool bMetricMeant = sLower.find("metr") != std::string::npos ||
                      sLower.find("meter") != std::string::npos ||
                      Distance(sFirst, "metric") <= 2;
  // Short names like "m" or "si" have to equal the first word. Searched for as parts of the text,
  // they would turn up in unrelated words.
  for (const char *pchMetric : apchMetric) {
    if (sFirst == pchMetric) bMetricMeant = true;
  }
  if (bMetricMeant) {
    oD.Add(Section::kSystem, "InputUnits", pKey->nLine,
           "\"" + sShown +
               "\" is not \"Metric\" (the reader looks for that word exactly, "
               "capital M), so " +
               sRead + ": write InputUnits=Metric.");
  } else {
    oD.Add(Section::kSystem, "InputUnits", pKey->nLine,
           "\"" + sShown + "\" names no unit system, and " + sRead +
               ": write InputUnits=Metric for metres, or InputUnits=Imperial "
               "for inches and feet.");
  }
}

// Goes through the field table once for negative sizes, then tests Lwl, WaterDensity and HeelAngle
// against limits of their own. Zero is never reported here, because it means not given and belongs
// to CheckNeeded.
void CheckSizes(Diagnoser &oD) {
  for (int nField = 0; nField < nFieldCount; ++nField) {
    const Field &oField = aoFields[nField];
    if (oField.nKind != FieldKind::kReal) continue;
    const bool bSize = oField.nUnit == UnitClass::kLength ||
                       oField.nUnit == UnitClass::kArea ||
                       oField.nUnit == UnitClass::kVolume ||
                       oField.nUnit == UnitClass::kDensity;
    // The appendages' volumes are kept, not used; their areas and chords
    // have texts of their own.
    if (!bSize || oField.nSection == Section::kKeel ||
        oField.nSection == Section::kRudder) {
      continue;
    }
    const double dValue = dRealOf(oField, oD.oRead);
    // Written as a negated comparison so that a nan is passed over along with zero and the
    // positive values.
    if (!(dValue < 0.0)) continue;
    const TracedKey *pKey = oD.Last(oField.nSection, oField.pchKey);
    oD.Add(oField.nSection, oField.pchKey, pKey != nullptr ? pKey->nLine : 0,
           std::string(oField.pchKey) + " is negative (" + Number(dValue) +
               "): write " + Meaning(oField) + " " + oD.Units(oField) +
               ", a positive number.");
  }

  const double dLwl = oD.Read(Section::kHull, "Lwl");
  const TracedKey *pLwl = oD.Last(Section::kHull, "Lwl");
  // 100 inches are 2.54 m. A waterline of 33 feet written as Lwl=33 is read as 33 inches, or 0.838
  // m, and the text proposes 33 x 12 = 396. A length of 0 or below is left to the other checks,
  // and so is an Lwl that no line gives.
  if (pLwl != nullptr && !oD.bMetric && dLwl > 0.0 && dLwl < 100.0) {
    oD.Add(Section::kHull, "Lwl", pLwl->nLine,
           "Lwl " + Number(dLwl) + " is read as " + Number(dLwl) + " inches (" +
               Number(oD.Metric(Section::kHull, "Lwl"), 3) +
               " m), short for a yacht: the file is not metric, so lengths "
               "are in inches. If it is in feet, write Lwl=" +
               Number(dLwl * 12.0) +
               " and the other lengths in inches too; if it is in metres, "
               "write InputUnits=Metric.");
  }
  // The opposite mix-up: Lwl=400 meant as inches would be a yacht of 400 m. Exactly 100 is
  // accepted in both unit systems.
  if (pLwl != nullptr && oD.bMetric && dLwl > 100.0) {
    oD.Add(Section::kHull, "Lwl", pLwl->nLine,
           "Lwl " + Number(dLwl) +
               " is read as metres (InputUnits=Metric), long for a yacht: if "
               "the lengths are in inches, write InputUnits=Imperial (areas "
               "then in square feet, volumes in cubic feet).");
  }

  const TracedKey *pRho = oD.Last(Section::kEnvironment, "WaterDensity");
  const double dRho = oD.oRead.dWaterDensity;
  // Densities from 950 to 1100 pass, both ends included. The limits hold whatever InputUnits says,
  // since the density is read in kg/m3 in imperial files too, and a zero is left to CheckNeeded.
  if (pRho != nullptr && dRho > 0.0 && (dRho < 950.0 || dRho > 1100.0)) {
    std::string sText = "WaterDensity " + Number(dRho) +
                        " is no density of water in kg/m3 (1000 fresh, "
                        "1025 sea), the unit it is always read in";
    // A value in the range of water in another unit gets the converted number to write: 64 is
    // taken as lb/ft3 and becomes 1025, and 1.025 below is taken as t/m3 and becomes 1025 too.
    // Anything else is only told the unit.
    if (dRho >= 55.0 && dRho <= 70.0) {
      sText += "; in lb/ft3 it would be " +
               Number(dRho * dPoundPerCubicFootToKgPerCubicMetre, 4) +
               " kg/m3: write WaterDensity=" +
               Number(dRho * dPoundPerCubicFootToKgPerCubicMetre, 4) + ".";
    } else if (dRho >= 0.9 && dRho <= 1.1) {
      sText += "; in t/m3 it would be " + Number(dRho * 1000.0, 4) +
               " kg/m3: write WaterDensity=" + Number(dRho * 1000.0, 4) + ".";
    } else {
      sText += ": write the density in kg/m3.";
    }
    oD.Add(Section::kEnvironment, "WaterDensity", pRho->nLine, sText);
  }

  const TracedKey *pHeel = oD.Last(Section::kEnvironment, "HeelAngle");
  // The absolute value lets the limit hold for heel to either side, so -95 is reported like 95,
  // and so is exactly 90.
  if (pHeel != nullptr && std::fabs(oD.oRead.dHeelAngle) >= 90.0) {
    oD.Add(Section::kEnvironment, "HeelAngle", pHeel->nLine,
           "a heel of " + Number(oD.oRead.dHeelAngle) +
               " degrees lays the yacht on her side or beyond: write the heel "
               "angle in degrees, 0 upright.");
  }
}

// BoatSpeed holds a Froude number, and the likely slip is a speed in its place. The check builds
// its text in steps: what is out of range, what the optimizer takes instead, and, where it can be
// worked out, the Froude number that the speed would give.
void CheckBoatSpeed(Diagnoser &oD) {
  const TracedKey *pKey = oD.Last(Section::kEnvironment, "BoatSpeed");
  const double dSpeed = oD.oRead.dBoatSpeed;
  if (pKey == nullptr || dSpeed == 0.0) return;  // not given: see needed
  const int nLine = pKey->nLine;
  const double dTaken = dOptimizerFroude(dSpeed);
  const std::string sTaken = Fixed(dTaken, 3);
  const std::string sSpeed = Number(dSpeed);
  // A negative value is finished here, since the range test below would call it too low and offer
  // no use for its size.
  if (dSpeed < 0.0) {
    oD.Add(Section::kEnvironment, "BoatSpeed", nLine,
           "BoatSpeed " + sSpeed + " is negative; the optimizer takes its " +
               "size, Fn " + sTaken + ": write BoatSpeed=" + Number(-dSpeed) +
               ".");
    return;
  }
  if (dSpeed >= dFirstFroude && dSpeed <= dLastFroude) return;
  std::string sText =
      "BoatSpeed is the Froude number at which the optimizer searches, not "
      "a speed, and " +
      sSpeed + " lies " + (dSpeed < dFirstFroude ? "below " : "above ") +
      (dSpeed < dFirstFroude ? "0.125, the first" : "0.750, the last") +
      " Froude number of the regression";
  // The step taken is a computed number that may miss a limit by a rounding error, hence the 1e-9
  // on both sides. With steps of 0.025, a BoatSpeed of 0.76 is above the range but is taken as
  // 0.750, which is worth telling.
  if (dTaken >= dFirstFroude - 1e-9 && dTaken <= dLastFroude + 1e-9) {
    sText += " (the optimizer takes " + sTaken + ")";
  }
  sText += ".";
  const double dLwl = oD.Metric(Section::kHull, "Lwl");
  // From 1.0 up the value is also tried as knots, which needs a positive Lwl for the square root
  // and the division.
  if (dSpeed >= 1.0 && dLwl > 0.0) {
    // The knot to the six decimals the text shows, so that the sum it
    // writes out gives the Froude number it names.
    const double dKnot = std::round(dMetresPerSecondPerKnot * 1e6) / 1e6;
    // For 7 knots on 10 m this is 7 x 0.514444 / sqrt(9.80665 x 10) = 0.364, inside the range, so
    // the text advises BoatSpeed=0.364 and names the step 0.350 that the optimizer takes for it.
    // At 15 knots the result is 0.779, and the advice falls back to the bare range.
    const double dFn = dSpeed * dKnot / std::sqrt(dGravity * dLwl);
    sText += " If " + sSpeed + " is a speed in knots: on Lwl " +
             Number(dLwl, 4) + " m that is Fn = " + sSpeed + " x " +
             Fixed(dKnot, 6) + " / sqrt(9.80665 x " + Number(dLwl, 4) +
             ") = " + Fixed(dFn, 3);
    if (dFn >= dFirstFroude && dFn <= dLastFroude) {
      sText += ", so write BoatSpeed=" + Fixed(dFn, 3) +
               " (the optimizer takes the 0.025 step at or below it, " +
               Fixed(dOptimizerFroude(dFn), 3) + ").";
    } else {
      sText +=
          ", outside the regression's 0.125 to 0.750 too: write a "
          "Froude number in that range.";
    }
  } else {
    sText += " Write a Froude number from 0.125 to 0.750.";
  }
  oD.Add(Section::kEnvironment, "BoatSpeed", nLine, sText);
}

// Checks keel and rudder alike: first the wetted area, then the chord that its friction depends
// on. Comparisons use metric values, while the texts about a negative or missing value quote the
// numbers as the file has them.
void CheckAppendages(Diagnoser &oD) {
  struct Appendage {
    Section nSection;
    const char *pchName;
  };
  const Appendage aoAppendages[] = {{Section::kKeel, "keel"},
                                    {Section::kRudder, "rudder"}};
  const double dLwl = oD.Metric(Section::kHull, "Lwl");
  for (const Appendage &oPart : aoAppendages) {
    const double dArea = oD.Metric(oPart.nSection, "WettedArea");
    const double dChord = oD.Metric(oPart.nSection, "MeanChord");
    const TracedKey *pArea = oD.Last(oPart.nSection, "WettedArea");
    const TracedKey *pChord = oD.Last(oPart.nSection, "MeanChord");
    const std::string sName = oPart.pchName;
    const Field &oChord = FieldOf(oPart.nSection, "MeanChord");
    if (dArea < 0.0) {
      oD.Add(oPart.nSection, "WettedArea", pArea->nLine,
             "the " + sName + "'s wetted area is negative (" +
                 Number(pArea->dValue) + "), and so is its friction: write " +
                 Meaning(FieldOf(oPart.nSection, "WettedArea")) + " " +
                 oD.Units(FieldOf(oPart.nSection, "WettedArea")) + ".");
    }
    // With no wetted area the appendage counts as absent and its chord does not matter. A negative
    // area goes on to the chord tests, so one appendage can get a problem for each of the two.
    if (dArea == 0.0) continue;
    const int nChordLine = pChord != nullptr ? pChord->nLine : 0;
    if (dChord == 0.0) {
      oD.Add(oPart.nSection, "MeanChord", nChordLine,
             "the " + sName + " has a wetted area (" + Number(pArea->dValue) +
                 " " + UnitOf(UnitClass::kArea, oD.bMetric) + ", line " +
                 std::to_string(pArea->nLine) +
                 ") but no mean chord: its friction needs the chord for the "
                 "Reynolds number, and a run ends in a fatal check. Write "
                 "MeanChord= with " +
                 Meaning(oChord) + " " + oD.Units(oChord) +
                 ", or WettedArea=0 " + "for no " + sName + ".");
    } else if (dChord < 0.0) {
      oD.Add(oPart.nSection, "MeanChord", nChordLine,
             "the " + sName + "'s mean chord is negative (" +
                 Number(pChord->dValue) +
                 "): its Reynolds number is negative, and the friction and "
                 "every total come out nan. Write " +
                 Meaning(oChord) + " " + oD.Units(oChord) + ".");
    } else if (dLwl > 0.0 && dChord > dLwl) {
      // Both lengths are in metres here, so the comparison holds in either unit system. In a
      // metric file with Lwl=10, MeanChord=60 meant as inches is caught as 60 m. Without a
      // positive Lwl the test is skipped, as every positive chord would seem too long.
      oD.Add(oPart.nSection, "MeanChord", nChordLine,
             "the " + sName + "'s mean chord, " + Number(dChord, 4) +
                 " m, is longer than the waterline, " + Number(dLwl, 4) +
                 " m: is it in other units than the file's (" +
                 UnitOf(UnitClass::kLength, oD.bMetric) + ")? Write " +
                 Meaning(oChord) + " " + oD.Units(oChord) + ".");
    }
  }
}

// Reports each key a run needs that has no value, by one of three routes: zero in a record, no
// line in the file, or a line whose value came out as zero. It looks up problems already filed to
// avoid saying the same thing twice, so checks that explain a missing or unreadable key have to
// run before it.
void CheckNeeded(Diagnoser &oD) {
  static const struct {
    Section nSection;
    const char *pchKey;
  } aoNeeded[] = {{Section::kHull, "Lwl"},
                  {Section::kHull, "Loa"},
                  {Section::kHull, "Bwl"},
                  {Section::kHull, "Boa"},
                  {Section::kHull, "Tc"},
                  {Section::kHull, "T"},
                  {Section::kHull, "Aw"},
                  {Section::kHull, "Cp"},
                  {Section::kHull, "DisplV"},
                  {Section::kEnvironment, "WaterDensity"},
                  {Section::kEnvironment, "BoatSpeed"}};
  for (const auto &oNeeded : aoNeeded) {
    const Field &oField = FieldOf(oNeeded.nSection, oNeeded.pchKey);
    const std::string sKey = oNeeded.pchKey;
    // The space goes in only with a unit, so that a field without units does not leave a double
    // gap in the text.
    const std::string sWhat =
        Meaning(oField) +
        (oD.Units(oField).empty() ? std::string() : " " + oD.Units(oField));
    const TracedKey *pKey = oD.Last(oNeeded.nSection, oNeeded.pchKey);
    if (oD.bRecord) {
      // A record holds every key: 0 is the one that is not given.
      if (dRealOf(oField, oD.oRead) == 0.0) {
        oD.Add(oNeeded.nSection, sKey, 0,
               sKey + " is 0, which means not given, and a run needs it: " +
                   "write " + sWhat + ".");
      }
    } else if (pKey == nullptr) {
      // The key may be absent for a reason already reported under its name, and that problem
      // serves for this one too.
      if (oD.FindProblem(oNeeded.nSection, oNeeded.pchKey) != nullptr) continue;
      oD.Add(oNeeded.nSection, sKey, 0,
             sKey + " is not in the file, and a run needs it: add a line " +
                 sKey + "= under " + pchSectionName(oNeeded.nSection) +
                 " with " + sWhat + ".");
    } else if (dRealOf(oField, oD.oRead) == 0.0 &&
               !oD.HasProblemAt(sKey, pKey->nLine)) {
      // Reached only when nothing was filed for this key at this line. A value such as "abc" also
      // reads as 0, but CheckValueTexts has a better text for it.
      oD.Add(oNeeded.nSection, sKey, pKey->nLine,
             sKey + " is 0, which means not given, and a run needs it: write " +
                 sWhat + ".");
    }
  }
}

}  // namespace kelvaron
