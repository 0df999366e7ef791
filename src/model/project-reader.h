// Project file reader.
#ifndef KELVARON_READ_PRJ_H_
#define KELVARON_READ_PRJ_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/fields.h"

namespace kelvaron {

// The reader takes a line in pieces of at most this many characters.
constexpr std::size_t nPieceLength = 126;

// The reader's number rules, which the diagnosis of a project file shares.

// The reader's blanks: space, tab, line feed, vertical tab, form feed, CR.
bool IsReaderBlank(char ch);

// A decimal number at the start of pchText: leading blanks, a sign, digits
// with one decimal point, an exponent only when digits follow it; trailing
// text ignored. Anything else, hexadecimal and "nan"/"inf" included, is 0,
// and so is a number beyond the range of a double. *ppchEnd (when not
// nullptr) is set past the text taken as the number, to pchText when it
// finds no digit.
double dReadReal(const char *pchText, const char **ppchEnd = nullptr);

// A decimal integer at the start of pchText (blanks, a sign, digits), kept
// as its low 16 bits (two's complement) however many digits it has: 70000
// reads as 4464. *ppchEnd as for dReadReal.
std::int16_t nReadInteger(const char *pchText, const char **ppchEnd = nullptr);

// How many of the first nMax bytes of a name of nLength bytes to keep: all
// of them, less a UTF-8 character they would cut in two (a lead byte whose
// continuation bytes run on past nMax), so that a saved name stays UTF-8. A
// byte that only looks like a lead byte (Latin-1 text, say, with no
// continuation bytes after it) is a character of its own and is kept.
std::size_t nNameCut(const char *pchName, std::size_t nLength,
                     std::size_t nMax);

// Splits a key line at "=": ends the line's text after the key part (so keys
// tested later see only that part) and returns the value, the second
// "="-separated field; nullptr when the line has no such field.
char *pchSplitValue(char *pchLine);

// The reader's walk over a file of the project's syntax, shared by the
// project file and the sail plan: each piece with its line, whether the
// line goes on, whether it is a comment, and the section current after it
// as an index into the headers the walk was given (-1 before the first).
// The piece may be changed by the visitor (split at its "=").
class PieceVisitor {
 public:
  virtual ~PieceVisitor() = default;
  virtual void OnPiece(int nLine, char *pchPiece, bool bContinues,
                       bool bComment, int nSection) = 0;
};
void WalkPieces(std::string_view sText, const char *const *apchHeaders,
                int nHeaders, PieceVisitor *pVisitor);

// Watches the reader at work, for the diagnosis of a project file.
class ReadObserver {
 public:
  virtual ~ReadObserver() = default;
  // One piece the reader handles as a line: nLine is its line in the file,
  // counted from 1; sPiece its text as the reader sees it (a carriage return
  // before the line end dropped, cut at a NUL); bContinues when the line
  // goes on in a further piece (it was longer than 126 characters);
  // bComment when it is ignored as a comment; nSection the section current
  // after the piece.
  virtual void OnPiece(int nLine, std::string_view sPiece, bool bContinues,
                       bool bComment, Section nSection) = 0;
  // A key of the current section found in the piece: pchValue is the value
  // text the field was read from, or nullptr when the line gives no value
  // (the field is left as it was). Units keys have no value text: pchValue
  // is then the whole piece.
  virtual void OnKey(const Field &oField, int nLine, const char *pchValue) = 0;
};

// ParseProject into a record that already holds values (the keys that are
// missing leave them), telling pObserver (may be nullptr) what it reads.
void ParseProjectInto(std::string_view sText, Project *pProject,
                      ReadObserver *pObserver);

}  // namespace kelvaron

#endif  // KELVARON_READ_PRJ_H_
