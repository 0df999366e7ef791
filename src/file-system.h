// The files of a run, behind one small interface: the real file system by
// default, a fake in the tests that can be told to fail.
#ifndef KELVARON_FILE_SYSTEM_H_
#define KELVARON_FILE_SYSTEM_H_

#include <string>
#include <string_view>

class FileSystem {
 public:
  enum class Kind { kMissing, kRegular, kDirectory, kOther };

  virtual ~FileSystem() = default;

  // What sName is, following symbolic links.
  virtual Kind Stat(const std::string &sName) = 0;
  // The whole content of sName; false when it cannot be opened or read.
  virtual bool ReadFile(const std::string &sName, std::string *psContent) = 0;
  // Replaces the content of sName; false when it cannot be created.
  virtual bool WriteFile(const std::string &sName,
                         std::string_view sContent) = 0;
  // Copies sFrom to sTo byte for byte: the number of bytes, or -1 when
  // sFrom cannot be opened or read (sTo is then left alone), -2 when sTo
  // cannot be created or written in full, -3 when no buffer can be had.
  virtual long CopyFile(const std::string &sFrom, const std::string &sTo) = 0;
};

// The working directory's file system.
class RealFileSystem : public FileSystem {
 public:
  Kind Stat(const std::string &sName) override;
  bool ReadFile(const std::string &sName, std::string *psContent) override;
  bool WriteFile(const std::string &sName, std::string_view sContent) override;
  long CopyFile(const std::string &sFrom, const std::string &sTo) override;
};

#endif  // KELVARON_FILE_SYSTEM_H_
