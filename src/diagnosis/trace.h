// The reader watched at work: every piece it handles as a line and every
// key it finds, with the value text and the value it stores.
#ifndef KELVARON_DIAGNOSIS_TRACE_H_
#define KELVARON_DIAGNOSIS_TRACE_H_

#include <kelvaron/kelvaron.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields.h"
#include "model/project-reader.h"

namespace kelvaron {

struct TracedPiece {
  int nLine;
  std::string sText;  // without its line end
  bool bContinues;
  bool bComment;
  Section nSection;       // after the piece
  std::size_t nFirstKey;  // its keys follow in the trace from here
};

struct TracedKey {
  const Field *pField;
  int nLine;
  std::size_t nPiece;
  bool bHasValue;       // the line gave the field a value
  std::string sValue;   // the text it was read from (units: after "=")
  double dValue = 0.0;  // as stored, in the file's units
};

// Records what the reader does. A key is reported before its value is
// stored, so the value is taken at the next report or at the end (Settle).
class Tracer : public ReadObserver {
 public:
  explicit Tracer(const Project *pProject) : pProject_(pProject) {}

  void OnPiece(int nLine, std::string_view sPiece, bool bContinues,
               bool bComment, Section nSection) override;
  void OnKey(const Field &oField, int nLine, const char *pchValue) override;
  void Settle();

  // The keys found in piece nPiece: from its nFirstKey to this.
  std::size_t KeysEnd(std::size_t nPiece) const;

  std::vector<TracedPiece> aoPieces;
  std::vector<TracedKey> aoKeys;

 private:
  const Project *pProject_;
  bool bPending_ = false;
};

}  // namespace kelvaron

#endif  // KELVARON_DIAGNOSIS_TRACE_H_
