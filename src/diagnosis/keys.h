// The keys and sections of a project file as the diagnosis names them:
// looking a key up, its unit and meaning in words, a word taken for a slip
// of a key, and a piece cut as the reader cuts a key line.
#ifndef KELVARON_DIAGNOSIS_KEYS_H_
#define KELVARON_DIAGNOSIS_KEYS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields.h"

namespace kelvaron {

// "HULL_DATA" for [HULL_DATA]; empty before any section.
std::string SectionWord(Section nSection);

// The field of sKey in nSection, or nullptr.
const Field *FindField(Section nSection, std::string_view sKey);
// The same for a key that is there.
const Field &FieldOf(Section nSection, std::string_view sKey);
// The first field of sWord in any section, or nullptr.
const Field *FindAnyField(std::string_view sWord);
// A key that names one field only (not WettedArea, MeanChord, Volume).
bool IsUniqueKey(std::string_view sKey);
// "[KEEL_DATA]", or "[HULL_DATA], [KEEL_DATA] or [RUDDER_DATA]".
std::string SectionsOf(std::string_view sKey);

// "m", "in", "m2", ... for a value read in metres or not; "" for a number
// (the unit table's names).
std::string UnitOf(UnitClass nUnit, bool bMetric);
// The unit as a designer says it, for "write Lwl= ... in inches".
std::string UnitWords(UnitClass nUnit, bool bMetric);
// What the key means (the table's words), for the texts that ask for it;
// "its value" for a name, a unit system, an identifier or a key carried
// unused.
const char *Meaning(const Field &oField);

char LowerAscii(char ch);
bool EqualNoCase(std::string_view sA, std::string_view sB);
// Edit distance, letters compared without case.
std::size_t Distance(std::string_view sA, std::string_view sB);
// The key sWord most likely means in nSection (kNone: in any section),
// when it is not a key itself.
const Field *NearKey(std::string_view sWord, Section nSection);

bool IsWordChar(char ch);
// The words of sText outside brackets: section names are not keys.
std::vector<std::string_view> Words(std::string_view sText);

// A piece cut as the reader cuts a key line: the key part before the first
// run of "=", the value up to the next "=".
struct PieceSplit {
  bool bEquals = false;
  std::string_view sKeyPart;
  bool bValue = false;
  std::string_view sValue;
  std::string_view sAfter;  // from the "=" that ends the value
};
PieceSplit SplitPiece(std::string_view sPiece);

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSIS_KEYS_H_
