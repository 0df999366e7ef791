// Where a run's console text goes: the process's standard output and error,
// or a recording in the tests.
#ifndef KELVARON_CONSOLE_H_
#define KELVARON_CONSOLE_H_

#include <string_view>

namespace kelvaron {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Out(std::string_view sText) = 0;  // banner, messages, report
  // The fatal-check line and the words for a terminal; the text written to
  // Out so far reaches the user first.
  virtual void Err(std::string_view sText) = 0;
};

// The process's standard output and error.
class StdConsole : public Console {
 public:
  void Out(std::string_view sText) override;
  void Err(std::string_view sText) override;
};

}  // namespace kelvaron

#endif  // KELVARON_CONSOLE_H_
