// What reading a file whole gave: the one list of outcomes that the file
// interface reports and the run's plan decides on.
#ifndef KELVARON_FILE_READ_H_
#define KELVARON_FILE_READ_H_

#include <string>

namespace kelvaron {

enum class ReadStatus {
  kOk,
  kMissing,     // no such file (or a link to none)
  kDirectory,   // a folder
  kNotRegular,  // a FIFO, device or socket, where only a file will do
  kFailed,      // it cannot be opened or read, or it is far too large
};

// A file as read: how it went and, for kOk, every byte of it.
struct FileRead {
  ReadStatus nStatus = ReadStatus::kMissing;
  std::string sBytes;
};

}  // namespace kelvaron

#endif  // KELVARON_FILE_READ_H_
