// Project file reader.
//
// The file is a sequence of lines:
//   ;comment                  ignored whole
//   ...[HULL_DATA]...         a section name anywhere opens that section
//   ...Key=value...           a key of the current section, found as a
//                             substring; its value is the text after the first
//                             run of "=" up to the next "=" or the line end.
// Lines are read in pieces of at most 126 characters; a longer line arrives in
// several pieces, each handled as a line of its own.
#include "read-prj.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "check.h"

namespace {

constexpr int nLineBufferSize = 128;
constexpr int nPieceLength = 126;

enum Section { kNone, kSystem, kHull, kKeel, kRudder, kEnvironment };

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
         ch == '\r';
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A decimal number at the start of pchText (leading blanks skipped, trailing
// text ignored); anything else, hexadecimal and "nan"/"inf" included, is 0,
// and so is a number too large for a double. The C library's conversion is
// avoided because it follows the locale and accepts those other forms.
double dReadReal(const char *pchText) {
  const char *pch = pchText;
  while (IsBlank(*pch)) ++pch;
  bool bNegative = false;
  if (*pch == '+' || *pch == '-') {
    bNegative = *pch == '-';
    ++pch;
  }
  const char *pchStart = pch;
  int nDigits = 0;
  while (IsDigit(*pch)) ++pch, ++nDigits;
  if (*pch == '.') {
    ++pch;
    while (IsDigit(*pch)) ++pch, ++nDigits;
  }
  if (nDigits == 0) return 0.0;
  if (*pch == 'e' || *pch == 'E') {
    const char *pchExp = pch + 1;
    if (*pchExp == '+' || *pchExp == '-') ++pchExp;
    if (IsDigit(*pchExp)) {
      pch = pchExp;
      while (IsDigit(*pch)) ++pch;
    }
  }
  double dValue = 0.0;
  std::from_chars_result oResult =
      std::from_chars(pchStart, pch, dValue, std::chars_format::general);
  if (oResult.ec == std::errc::result_out_of_range) {
    // Overflow and underflow to zero both land here; either reads as 0.
    dValue = 0.0;
  } else if (oResult.ec != std::errc()) {
    return 0.0;
  }
  return bNegative ? -dValue : dValue;
}

// A decimal integer at the start of pchText, kept as its low 16 bits (two's
// complement) however many digits it has: 70000 reads as 4464.
std::int16_t nReadInteger(const char *pchText) {
  const char *pch = pchText;
  while (IsBlank(*pch)) ++pch;
  bool bNegative = false;
  if (*pch == '+' || *pch == '-') {
    bNegative = *pch == '-';
    ++pch;
  }
  std::uint32_t nLow = 0;  // the value modulo 65536
  while (IsDigit(*pch)) {
    nLow = (nLow * 10u + static_cast<std::uint32_t>(*pch - '0')) & 0xFFFFu;
    ++pch;
  }
  if (bNegative) nLow = (0x10000u - nLow) & 0xFFFFu;
  int nValue = nLow >= 0x8000u ? static_cast<int>(nLow) - 0x10000
                               : static_cast<int>(nLow);
  return static_cast<std::int16_t>(nValue);
}

// Splits a key line at "=": ends the line's text after the key part (so keys
// tested later see only that part) and returns the value, the second
// "="-separated field; nullptr when the line has no such field.
char *pchSplitValue(char *pchLine) {
  char *pch = pchLine;
  while (*pch == '=') ++pch;
  while (*pch != '\0' && *pch != '=') ++pch;
  if (*pch == '\0') return nullptr;
  *pch++ = '\0';
  while (*pch == '=') ++pch;
  if (*pch == '\0') return nullptr;
  char *pchValue = pch;
  while (*pch != '\0' && *pch != '=') ++pch;
  *pch = '\0';
  return pchValue;
}

// Each of the key tests below: the key found in the line, its value split off.
// A key found without a value leaves its field unchanged.
bool bKeyValue(char *pchLine, const char *pchKey, char **ppchValue) {
  if (std::strstr(pchLine, pchKey) == nullptr) return false;
  *ppchValue = pchSplitValue(pchLine);
  return *ppchValue != nullptr;
}

void ReadReal(char *pchLine, const char *pchKey, double *pdField) {
  char *pchValue = nullptr;
  if (bKeyValue(pchLine, pchKey, &pchValue)) *pdField = dReadReal(pchValue);
}

void ReadInteger(char *pchLine, const char *pchKey, std::int16_t *pnField) {
  char *pchValue = nullptr;
  if (bKeyValue(pchLine, pchKey, &pchValue)) *pnField = nReadInteger(pchValue);
}

void ReadUnitsFlag(const char *pchLine, const char *pchKey,
                   std::int16_t *pnField) {
  if (std::strstr(pchLine, pchKey) != nullptr) {
    *pnField = std::strstr(pchLine, "Metric") != nullptr ? 1 : 0;
  }
}

void ReadName(char *pchLine, PD *pPD) {
  char *pchValue = nullptr;
  if (!bKeyValue(pchLine, "ProjectName", &pchValue)) return;
  std::size_t nLength = std::strcspn(pchValue, "\n");
  // A longer name is cut so that it fits the field with its terminator.
  if (nLength > nProjectNameSize - 1) nLength = nProjectNameSize - 1;
  std::memcpy(pPD->szProjectName, pchValue, nLength);
  pPD->szProjectName[nLength] = '\0';
}

void ReadSystemLine(char *pchLine, PD *pPD) {
  ReadName(pchLine, pPD);
  ReadUnitsFlag(pchLine, "InputUnits", &pPD->nInputMetric);
  ReadUnitsFlag(pchLine, "OutputUnits", &pPD->nOutputMetric);
}

void ReadHullLine(char *pchLine, HD *pHD) {
  ReadInteger(pchLine, "HullId", &pHD->nHullId);
  ReadReal(pchLine, "Lwl", &pHD->dLwl);
  ReadReal(pchLine, "Loa", &pHD->dLoa);
  ReadReal(pchLine, "Bwl", &pHD->dBwl);
  ReadReal(pchLine, "Boa", &pHD->dBoa);
  ReadReal(pchLine, "Tc", &pHD->dTc);
  // The key T only counts with its "=", or every Tc line would match.
  ReadReal(pchLine, "T=", &pHD->dT);
  ReadReal(pchLine, "WettedArea", &pHD->dWettedArea);
  ReadReal(pchLine, "Aw", &pHD->dAw);
  ReadReal(pchLine, "Cp", &pHD->dCp);
  ReadReal(pchLine, "LCB", &pHD->dLcb);
  ReadReal(pchLine, "DisplV", &pHD->dDisplV);
}

void ReadKeelLine(char *pchLine, KD *pKD) {
  ReadInteger(pchLine, "KeelId", &pKD->nKeelId);
  ReadReal(pchLine, "MeanChord", &pKD->dMeanChord);
  ReadReal(pchLine, "WettedArea", &pKD->dWettedArea);
  ReadReal(pchLine, "Volume", &pKD->dVolume);
  ReadReal(pchLine, "Weight", &pKD->dWeight);
}

void ReadRudderLine(char *pchLine, RuD *pRuD) {
  ReadInteger(pchLine, "RudderId", &pRuD->nRudderId);
  ReadReal(pchLine, "MeanChord", &pRuD->dMeanChord);
  ReadReal(pchLine, "WettedArea", &pRuD->dWettedArea);
  ReadReal(pchLine, "Volume", &pRuD->dVolume);
}

void ReadEnvironmentLine(char *pchLine, PD *pPD) {
  ReadReal(pchLine, "HeelAngle", &pPD->dHeelAngle);
  char *pchValue = nullptr;
  if (bKeyValue(pchLine, "WaterDensity", &pchValue)) {
    pPD->dWaterDensity = dReadReal(pchValue);
    // With the volume held at this moment, in the file's units.
    pPD->pHD->dDisplMass = pPD->dWaterDensity * pPD->pHD->dDisplV;
  }
  ReadReal(pchLine, "BoatSpeed", &pPD->dBoatSpeed);
}

Section nFindSection(const char *pchLine, Section nCurrent) {
  static const struct {
    const char *pchName;
    Section nSection;
  } aoSections[] = {{"[SYSTEM]", kSystem},
                    {"[HULL_DATA]", kHull},
                    {"[KEEL_DATA]", kKeel},
                    {"[RUDDER_DATA]", kRudder},
                    {"[ENVIRONMENT]", kEnvironment}};
  for (const auto &oEntry : aoSections) {
    if (std::strstr(pchLine, oEntry.pchName) != nullptr) {
      nCurrent = oEntry.nSection;
    }
  }
  return nCurrent;
}

[[noreturn]] void CannotOpen(const char *pchFile) {
  std::printf("\n     - Could not open project data file '%s'.\n", pchFile);
  std::fflush(stdout);
  std::exit(-1);
}

}  // namespace

void ReadProject(PD *pPD, const char *pchFile) {
  CHECK(pchFile != NULL, 53);
  CHECK(pPD != NULL, 54);

  std::FILE *pFile = std::fopen(pchFile, "r");
  if (pFile == nullptr) CannotOpen(pchFile);

  Section nSection = kNone;
  char achLine[nLineBufferSize];
  for (;;) {
    std::memset(achLine, 0, sizeof achLine);
    if (std::fgets(achLine, nPieceLength + 1, pFile) == nullptr) break;
    // Files from other systems end their lines with a carriage return before
    // the line feed; drop it so that it never reaches a value.
    std::size_t nLength = std::strlen(achLine);
    if (nLength >= 2 && achLine[nLength - 2] == '\r' &&
        achLine[nLength - 1] == '\n') {
      achLine[nLength - 2] = '\n';
      achLine[nLength - 1] = '\0';
    } else if (nLength >= 1 && achLine[nLength - 1] == '\r') {
      achLine[nLength - 1] = '\0';
    }
    if (achLine[0] == ';') continue;

    nSection = nFindSection(achLine, nSection);
    switch (nSection) {
      case kSystem:
        ReadSystemLine(achLine, pPD);
        break;
      case kHull:
        ReadHullLine(achLine, pPD->pHD);
        break;
      case kKeel:
        ReadKeelLine(achLine, pPD->pKD);
        break;
      case kRudder:
        ReadRudderLine(achLine, pPD->pRuD);
        break;
      case kEnvironment:
        ReadEnvironmentLine(achLine, pPD);
        break;
      case kNone:
        break;
    }
  }
  // A folder opens but cannot be read: to the user it is a file that is not
  // there.
  bool bReadError = std::ferror(pFile) != 0;
  std::fclose(pFile);
  if (bReadError) CannotOpen(pchFile);
}
