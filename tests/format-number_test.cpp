// Checks the number formatting against printf value for value, and the row
// rounding against the "%.4e" digits it stands in for, over every value the
// program prints, the rounding edges and millions of random doubles.
#include "model/format-number.h"

#include <gtest/gtest.h>
#include <kelvaron/residuary.h>
#include <kelvaron/speed.h>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "round-reference.h"

namespace {

using kelvaron::AppendFixed;
using kelvaron::AppendGeneral;
using kelvaron::AppendShortInt;
using kelvaron::nRoundToShortFast;

// What the program printed before: the C library's own conversion.
std::string sPrintf(const char *pchFormat, ...) {
  char achText[512];
  std::va_list oArgs;
  va_start(oArgs, pchFormat);
  int nLength = std::vsnprintf(achText, sizeof achText, pchFormat, oArgs);
  va_end(oArgs);
  EXPECT_GE(nLength, 0);
  EXPECT_LT(nLength, static_cast<int>(sizeof achText));
  return std::string(achText, static_cast<std::size_t>(nLength));
}

std::string sFixed(double dValue, int nDecimals) {
  std::string sOut;
  AppendFixed(&sOut, dValue, nDecimals);
  return sOut;
}

std::string sGeneral(double dValue) {
  std::string sOut;
  AppendGeneral(&sOut, dValue);
  return sOut;
}

// Reports the first few values on which the two sides differ, with the exact
// binary value, and how many there were in all.
class Mismatches {
 public:
  explicit Mismatches(const char *pchWhat) : pchWhat_(pchWhat) {}
  ~Mismatches() {
    EXPECT_EQ(nCount_, 0) << nCount_ << " mismatches in " << pchWhat_ << " of "
                          << nChecked_ << " values";
  }
  template <typename T>
  void Compare(double dValue, const T &oGot, const T &oWanted) {
    ++nChecked_;
    if (oGot == oWanted) return;
    if (++nCount_ <= 5) {
      ADD_FAILURE() << pchWhat_ << ": value " << sPrintf("%a", dValue) << " ("
                    << sPrintf("%.17g", dValue) << ") gives " << oGot
                    << ", wanted " << oWanted;
    }
  }

 private:
  const char *pchWhat_;
  long nCount_ = 0;
  long nChecked_ = 0;
};

void CompareFixed(const std::vector<double> &adValues, int nDecimals,
                  const char *pchWhat) {
  Mismatches oMismatches(pchWhat);
  for (double dValue : adValues) {
    oMismatches.Compare(dValue, sFixed(dValue, nDecimals),
                        sPrintf("%.*f", nDecimals, dValue));
  }
}

void CompareGeneral(const std::vector<double> &adValues, const char *pchWhat) {
  Mismatches oMismatches(pchWhat);
  for (double dValue : adValues) {
    oMismatches.Compare(dValue, sGeneral(dValue), sPrintf("%g", dValue));
  }
}

void CompareRounding(const std::vector<double> &adValues, const char *pchWhat) {
  Mismatches oMismatches(pchWhat);
  for (double dValue : adValues) {
    oMismatches.Compare(dValue, static_cast<int>(nRoundToShortFast(dValue)),
                        static_cast<int>(nRoundToShortReference(dValue)));
  }
}

// The values the program formats: the table's Froude numbers, their speeds
// in m/s, ft/s and knots for waterlines of 3 to 30 m, forces from 0 to
// 1e5 N, the Cp and LCB columns of the optimum grid.
std::vector<double> adProgramValues() {
  std::vector<double> adValues;
  for (double dFn : kelvaron::adRowFroude) {
    adValues.push_back(dFn);
    for (double dLwl = 3.0; dLwl <= 30.0; dLwl += 0.5) {
      double dV = dFn * std::sqrt(9.81 * dLwl);
      adValues.push_back(dV);
      adValues.push_back(dV * 3.280839895);
      adValues.push_back(dV * kelvaron::dTableKnotsPerMetrePerSecond);
    }
  }
  for (double dForce = 0.0; dForce <= 1e5; dForce += 0.37) {
    adValues.push_back(dForce);
  }
  for (int n = 0; n <= 25; ++n) adValues.push_back(0.52 + 0.0032 * n);
  for (int n = 0; n <= 24; ++n) adValues.push_back(-0.25 * n);
  return adValues;
}

// Values whose decimal lies on or next to a half at some precision, and the
// extremes of the format.
std::vector<double> adEdgeValues() {
  std::vector<double> adValues = {0.0,
                                  -0.0,
                                  0.125,
                                  0.375,
                                  2.675,
                                  0.05,
                                  0.45,
                                  2.5,
                                  3.5,
                                  -2.5,
                                  0.5,
                                  1.5,
                                  1e-7,
                                  5e-7,
                                  -5e-7,
                                  0.0005,
                                  0.00015,
                                  1.0005,
                                  1e300,
                                  -1e300,
                                  1e22,
                                  1e23,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  -DBL_MIN,
                                  4.9e-324,
                                  -4.9e-324,
                                  2.2e-310,
                                  9.5,
                                  99.95,
                                  999.995,
                                  0.9999995,
                                  32767.5,
                                  4503599627370495.5,
                                  9007199254740993.0};
  // Every multiple of 1/1024 below 64: exact binary halves of all orders.
  for (int n = 0; n < 64 * 1024; ++n) adValues.push_back(n / 1024.0);
  // Decimal halves at every precision, and the doubles next to them.
  for (int nDecimals = 0; nDecimals <= 6; ++nDecimals) {
    double dHalf = 0.5 * std::pow(10.0, -nDecimals);
    for (int n = 0; n < 200; ++n) {
      double dValue = n * std::pow(10.0, -nDecimals) + dHalf;
      adValues.push_back(dValue);
      adValues.push_back(std::nextafter(dValue, 0.0));
      adValues.push_back(std::nextafter(dValue, 1e9));
      adValues.push_back(-dValue);
    }
  }
  return adValues;
}

std::vector<double> adRandomBitPatterns(std::size_t nCount,
                                        std::uint64_t nSeed) {
  std::mt19937_64 oRandom(nSeed);
  std::vector<double> adValues(nCount);
  for (double &dValue : adValues) {
    std::uint64_t nBits = oRandom();
    std::memcpy(&dValue, &nBits, sizeof dValue);
  }
  return adValues;
}

// Magnitudes spread evenly over the decades from 1e-8 to 1e8, either sign,
// and plain forces of up to 1e5 N.
std::vector<double> adRandomRealistic(std::size_t nCount, std::uint64_t nSeed) {
  std::mt19937_64 oRandom(nSeed);
  std::uniform_real_distribution<double> oDecade(-8.0, 8.0);
  std::uniform_real_distribution<double> oForce(0.0, 1e5);
  std::vector<double> adValues(nCount);
  for (std::size_t n = 0; n < nCount; ++n) {
    if (n % 2 == 0) {
      double dValue = std::pow(10.0, oDecade(oRandom));
      adValues[n] = (oRandom() & 1) != 0 ? -dValue : dValue;
    } else {
      adValues[n] = oForce(oRandom);
    }
  }
  return adValues;
}

// Worked by hand from the exact binary values: 0.125 and 0.375 are exact
// halves and go to the even digit; 2.675
// is 2.67499999999999982236431605997495353221893310546875, 0.45 is
// 0.450000000000000011102230246251565404236316680908203125 and 0.05 is
// 0.05000000000000000277555756156289135105907917022705078125.
TEST(AppendFixedTest, RoundsTheExactBinaryValueHalfToEven) {
  struct Case {
    double dValue;
    int nDecimals;
    const char *szWanted;
  };
  const Case aoCases[] = {
      {0.125, 2, "0.12"},    {0.375, 2, "0.38"},
      {2.675, 2, "2.67"},    {0.45, 1, "0.5"},
      {0.05, 1, "0.1"},      {2.5, 0, "2"},
      {3.5, 0, "4"},         {1e-7, 6, "0.000000"},
      {0.3, 3, "0.300"},      // the design Froude number
      {-2.75, 3, "-2.750"},   // an LCB position
      {634.94, 1, "634.9"},   // a force
      {0.5232, 4, "0.5232"},  // a Cp of the grid
      {-0.0, 1, "-0.0"},      // the sign of zero is printed
      {-0.04, 1, "-0.0"},     // and so is that of a value rounding to it
      {0.0, 0, "0"},         {1e22, 0, "10000000000000000000000"},
  };
  for (const Case &oCase : aoCases) {
    EXPECT_EQ(sFixed(oCase.dValue, oCase.nDecimals), oCase.szWanted)
        << oCase.dValue << " to " << oCase.nDecimals << " decimals";
  }
}

TEST(AppendFixedTest, PrintsValuesWithoutDigitsAsTheCLibraryDoes) {
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const double dInf = std::numeric_limits<double>::infinity();
  for (int nDecimals = 0; nDecimals <= 6; ++nDecimals) {
    EXPECT_EQ(sFixed(dNan, nDecimals), "nan");
    EXPECT_EQ(sFixed(-dNan, nDecimals), "-nan");
    EXPECT_EQ(sFixed(dInf, nDecimals), "inf");
    EXPECT_EQ(sFixed(-dInf, nDecimals), "-inf");
    EXPECT_EQ(sFixed(-dNan, nDecimals), sPrintf("%.*f", nDecimals, -dNan));
  }
}

// 1e300 has 301 integer digits, the largest double 309: the text must neither
// be cut nor overrun a buffer sized for forces.
TEST(AppendFixedTest, PrintsHugeValuesWhole) {
  std::string sText = sFixed(1e300, 1);
  EXPECT_EQ(sText.size(), 303u);
  EXPECT_EQ(sText.substr(0, 4), "1000");
  EXPECT_EQ(sText.substr(sText.size() - 2), ".0");
  EXPECT_EQ(sFixed(-DBL_MAX, 6).size(), 1u + 309u + 1u + 6u);
  EXPECT_EQ(sFixed(DBL_MAX, 17), sPrintf("%.17f", DBL_MAX));
}

TEST(AppendFixedTest, AppendsToWhatIsThere) {
  std::string sLine = "0.125, ";
  AppendFixed(&sLine, 1.2375, 2);
  sLine += ", ";
  AppendGeneral(&sLine, 1025.0);
  sLine += ", ";
  AppendShortInt(&sLine, -7);
  EXPECT_EQ(sLine, "0.125, 1.24, 1025, -7");
}

TEST(AppendFixedTest, MatchesPrintfOnTheProgramsValues) {
  const std::vector<double> adValues = adProgramValues();
  for (int nDecimals = 0; nDecimals <= 6; ++nDecimals) {
    CompareFixed(adValues, nDecimals, "program values");
  }
}

TEST(AppendFixedTest, MatchesPrintfOnHalvesAndExtremes) {
  const std::vector<double> adValues = adEdgeValues();
  for (int nDecimals = 0; nDecimals <= 6; ++nDecimals) {
    CompareFixed(adValues, nDecimals, "edge values");
  }
  CompareFixed(adValues, 17, "edge values");
}

// Random bit patterns are mostly beyond 1e20 or below 1e-20, where the long
// digit strings dominate the time; the realistic ranges get the larger share.
TEST(AppendFixedTest, MatchesPrintfOnRandomDoubles) {
  const std::vector<double> adBits = adRandomBitPatterns(150000, 1);
  const std::vector<double> adRealistic = adRandomRealistic(600000, 2);
  for (int nDecimals = 0; nDecimals <= 6; ++nDecimals) {
    CompareFixed(adBits, nDecimals, "random bit patterns");
    CompareFixed(adRealistic, nDecimals, "random realistic values");
  }
}

// Worked by hand: six significant digits, trailing zeros dropped; 999999.5
// and 123456.5 are exact halves that go to the even sixth digit.
TEST(AppendGeneralTest, PrintsSixSignificantDigits) {
  struct Case {
    double dValue;
    const char *szWanted;
  };
  const Case aoCases[] = {
      {10.0, "10"},
      {3.2, "3.2"},
      {0.55, "0.55"},
      {-2.5, "-2.5"},
      {1025.0, "1025"},
      {0.0, "0"},
      {-0.0, "-0"},
      {100000.0, "100000"},
      {999999.0, "999999"},
      {999999.5, "1e+06"},
      {123456.5, "123456"},
      {1234567.0, "1.23457e+06"},
      {1e6, "1e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000123456789, "0.000123457"},
      {1e100, "1e+100"},
      {3.2808398950131235, "3.28084"},
      {4.9e-324, "4.94066e-324"},
  };
  for (const Case &oCase : aoCases) {
    EXPECT_EQ(sGeneral(oCase.dValue), oCase.szWanted) << oCase.szWanted;
  }
  const double dNan = std::numeric_limits<double>::quiet_NaN();
  const double dInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(sGeneral(dNan), "nan");
  EXPECT_EQ(sGeneral(-dNan), "-nan");
  EXPECT_EQ(sGeneral(dInf), "inf");
  EXPECT_EQ(sGeneral(-dInf), "-inf");
}

TEST(AppendGeneralTest, MatchesPrintfOnEdgesAndRandomDoubles) {
  CompareGeneral(adProgramValues(), "program values");
  CompareGeneral(adEdgeValues(), "edge values");
  std::vector<double> adBoundaries;
  // Where the exponent form starts and ends, and where six digits carry.
  for (double dValue : {1e-4, 1e6, 9.999995e-5, 999999.5, 9.999995, 99999.95,
                        0.999999, 9.9999949999}) {
    double dStep = dValue;
    for (int n = 0; n < 8; ++n) dStep = std::nextafter(dStep, 0.0);
    for (int n = 0; n < 16; ++n) {
      adBoundaries.push_back(dStep);
      adBoundaries.push_back(-dStep);
      dStep = std::nextafter(dStep, 1e300);
    }
  }
  CompareGeneral(adBoundaries, "exponent and carry boundaries");
  CompareGeneral(adRandomBitPatterns(1000000, 3), "random bit patterns");
  CompareGeneral(adRandomRealistic(1000000, 4), "random realistic values");
}

TEST(AppendShortIntTest, MatchesPrintfOnEveryValue) {
  Mismatches oMismatches("short integers");
  for (int n = -32768; n <= 32767; ++n) {
    std::string sOut;
    AppendShortInt(&sOut, static_cast<std::int16_t>(n));
    oMismatches.Compare(n, sOut, sPrintf("%hd", static_cast<std::int16_t>(n)));
  }
}

// Worked by hand: five significant digits, then the integer part.
TEST(RoundToShortFastTest, TakesTheIntegerPartOfFiveSignificantDigits) {
  struct Case {
    double dValue;
    int nWanted;
  };
  const Case aoCases[] = {
      {5.999999999999999, 6},  // 0.15 / 0.025 as the grid adds up: 6.0000
      {18.000000000000004, 18},
      {12.4, 12},
      {12.9996, 13},   // 12.9996 -> 13.000
      {12.99949, 12},  // 12.99949 -> 12.999
      {12.5, 12},
      {0.8, 0},
      {0.9999951, 1},  // 1.0000e+00
      {0.999995, 0},   // the double lies below the decimal: 9.9999e-01
      {9.99996, 10},   // 1.0000e+01
      {9999.96, 10000},
      {12345.5, 12346},  // an exact half goes to the even integer
      {12346.5, 12346},
      {32767.4, 32767},
      {32767.5, 32767},  // 32768 is out of range
      {-7.2, 7},         // the magnitude
      {-0.0, 0},
      {1e-300, 0},
      {1e300, 32767},
      {99999.5, 32767},
  };
  for (const Case &oCase : aoCases) {
    EXPECT_EQ(nRoundToShortFast(oCase.dValue), oCase.nWanted)
        << sPrintf("%.17g", oCase.dValue);
  }
  EXPECT_EQ(nRoundToShortFast(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(nRoundToShortFast(-std::numeric_limits<double>::infinity()), 32767);
}

// The quotients the table lookup and the optimiser take: Froude numbers
// built by addition, and design speeds, over the grid step.
TEST(RoundToShortFastTest, MatchesTheReferenceOnFroudeQuotients) {
  std::vector<double> adValues;
  for (double dStart : {0.125, 0.1, 0.2, 0.3}) {
    for (double dFn = dStart; dFn <= 0.8; dFn += 0.025) {
      adValues.push_back(dFn / 0.025);
    }
  }
  for (double dFn = 0.0; dFn <= 1.0; dFn += 0.0001) {
    adValues.push_back(dFn / 0.025);
  }
  CompareRounding(adValues, "Froude quotients");
}

// Around every integer and half below 33000, and around every place where
// five significant digits carry into the next integer (n + 1 - 0.5e-4 with
// one integer digit, n + 1 - 0.5e-3 with two, ...), 9 doubles each.
TEST(RoundToShortFastTest, MatchesTheReferenceAtEveryCarry) {
  std::vector<double> adValues;
  auto AddAround = [&adValues](double dCentre) {
    double dValue = dCentre;
    for (int n = 0; n < 4; ++n) dValue = std::nextafter(dValue, 0.0);
    for (int n = 0; n < 9; ++n) {
      adValues.push_back(dValue);
      dValue = std::nextafter(dValue, 1e9);
    }
  };
  for (int n = 0; n <= 33000; ++n) {
    AddAround(n);
    AddAround(n + 0.5);
    double dHalfDigit = n < 10      ? 0.5e-4
                        : n < 100   ? 0.5e-3
                        : n < 1000  ? 0.5e-2
                        : n < 10000 ? 0.5e-1
                                    : 0.5;
    AddAround(n + 1 - dHalfDigit);
  }
  for (double dValue :
       {0.999995, 9.99995, 99.9995, 999.995, 9999.95, 99999.5, 0.1, 1.0, 10.0,
        100.0, 1000.0, 10000.0, 32767.5, 32768.0}) {
    AddAround(dValue);
    AddAround(-dValue);
  }
  CompareRounding(adValues, "carries");
}

TEST(RoundToShortFastTest, MatchesTheReferenceOnRandomDoubles) {
  CompareRounding(adRandomBitPatterns(500000, 5), "random bit patterns");
  std::mt19937_64 oRandom(6);
  std::uniform_real_distribution<double> oLinear(-33000.0, 33000.0);
  std::uniform_real_distribution<double> oDecade(-6.0, 5.0);
  std::vector<double> adValues(2000000);
  for (std::size_t n = 0; n < adValues.size(); ++n) {
    adValues[n] =
        n % 2 == 0 ? oLinear(oRandom) : std::pow(10.0, oDecade(oRandom));
  }
  CompareRounding(adValues, "random values below 33000");
  CompareRounding(adEdgeValues(), "edge values");
}

}  // namespace
