// The hull check's codes in the words Python gives them, from the model's
// table of hull rules (<kelvaron/hull-rules.h>): the same rows, their keys
// and their words.
#ifndef KELVARON_PYTHON_CODE_WORDS_H_
#define KELVARON_PYTHON_CODE_WORDS_H_

#include <cstdint>
#include <string>

namespace kelvaron_python {

// What a hull check code means, for the designer: the key of its rule ("" for
// none) and the text: a dimension not given, the cause of a code without a
// console message, or the message itself without its line ends and label.
struct CodeMeaning {
  const char *pchKey;
  std::string sText;
};
CodeMeaning MeaningOf(std::int16_t nCode, const std::string &sMessage);

// The words for any hull check code (1 .. 400), e.g. for 201 "Cp smaller
// than 0.52, or Cp larger than 0.60"; "" for a number that is no code.
std::string CodeWords(int nCode);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_CODE_WORDS_H_
