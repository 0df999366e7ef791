// The sails' lift and drag coefficients against the effective apparent
// wind angle: the 1980 Hazen set as the textbooks reproduce it, or a set of
// the same layout from a file the user supplies (a rating body's, a
// sailmaker's), read by the project file's own reader:
//
//   ; angles in degrees, one value of each list per angle
//   [MAIN]
//   Angles=0,7,9,12,28,60,90,120,150,180
//   Lift=0.000,0.862,1.052,1.164,1.347,1.239,1.125,0.861,0.462,-0.142
//   Drag=0.043,0.026,0.023,0.023,0.033,0.113,0.382,0.969,1.316,1.345
//   [JIB]
//   ...
//   [SPINNAKER]
//   ...
//
//   kelvaron::CoefficientFileCheck oFile = kelvaron::ReadSailCoefficients(s);
//   if (oFile.bUsable) oRig.oCoefficients = oFile.oSet;
#ifndef KELVARON_SAIL_COEFFICIENTS_H_
#define KELVARON_SAIL_COEFFICIENTS_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

enum class SailKind { kMain, kJib, kSpinnaker };
inline constexpr int nSailKinds = 3;

struct SailCoefficients {
  double dLift;
  double dDrag;
};

// One sail's table: the angles in degrees, rising, and a lift and a drag
// coefficient at each.
struct CoefficientTable {
  std::vector<double> adAngle, adLift, adDrag;
};

// The three sails' tables, by SailKind.
struct SailCoefficientSet {
  std::array<CoefficientTable, nSailKinds> aoTables;
  const CoefficientTable &oOf(SailKind nSail) const {
    return aoTables[static_cast<std::size_t>(nSail)];
  }
};

// The 1980 Hazen set as the textbooks reproduce it, the one the polar takes
// unless the user supplies another.
const SailCoefficientSet &HazenSet();

// A sail's coefficients at an effective apparent angle in degrees (its
// magnitude): linear between the table's angles, its last values beyond
// them, and below the first angle no lift and the first drag (a sail that
// does not draw: the jib's and spinnaker's tables start above 0).
SailCoefficients CoefficientsOf(const SailCoefficientSet &oSet, SailKind nSail,
                                double dAngle);
// The same of the Hazen set.
SailCoefficients HazenCoefficients(SailKind nSail, double dAngle);

// One problem of a file beside the project: its line (0 for a key not
// given), section, key and the plain words of what is wrong and what to
// write instead.
struct SailProblem {
  int nLine = 0;
  std::string sSection;  // "RIG", without the brackets
  std::string sKey;
  std::string sWords;
};

// "[MAIN]", "[JIB]", "[SPINNAKER]".
const char *pchCoefficientSectionName(SailKind nSail);

// A coefficient file as read and checked: every section given with its
// three lists, the same number of values in each, the angles rising from 0
// to 180 degrees, every value a finite number of a sail's size (lift within
// +-5, drag 0 to 5). The set is usable only without a problem. No line is
// ever written to the file.
struct CoefficientFileCheck {
  bool bUsable = false;
  SailCoefficientSet oSet;
  std::vector<SailProblem> aoProblems;
};
CoefficientFileCheck ReadSailCoefficients(std::string_view sText);

// The check's words: "Sail coefficients FILE:", then each problem as
// "  FILE:LINE: [SECTION] Key: words" or "  no problems".
std::string FormatCoefficientCheck(const CoefficientFileCheck &oCheck,
                                   const std::string &sFile);

// The lines of problems both files beside the project share, each
// "  FILE:LINE: [SECTION] Key: words\n".
std::string FormatSailProblems(const std::vector<SailProblem> &aoProblems,
                               const std::string &sFile);

}  // namespace kelvaron

#endif  // KELVARON_SAIL_COEFFICIENTS_H_
