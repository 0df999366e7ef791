// A project's record as bytes, for a sweep's blocks computed in other
// processes: every field written in turn (no padding), so that the same
// record gives the same bytes in any process, and read back bit for bit.
#ifndef KELVARON_PYTHON_SWEEP_RECORD_H_
#define KELVARON_PYTHON_SWEEP_RECORD_H_

#include <kelvaron/kelvaron.h>

#include <string>

namespace kelvaron_python {

std::string RecordBytes(const kelvaron::Project &oRecord);

// The record of RecordBytes(); false for bytes of another length (another
// version's record).
bool RecordOfBytes(const std::string &sBytes, kelvaron::Project *pRecord);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_SWEEP_RECORD_H_
