#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "text_output.h"

namespace apology::win32 {

// Text (UTF-8) onto a console, as UTF-16 through WriteConsoleW: it shows right whatever the
// console's code page, where the console would read bytes in that code page. Fails when the
// console takes no more.
class ConsoleOutput final : public TextOutput {
 public:
  explicit ConsoleOutput(HANDLE console) : console_(console) {}
  ~ConsoleOutput() override;
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  void Write(std::string_view text) override;
  bool Flush() override;
  bool Good() const override { return good_; }

 private:
  bool WriteWholeCharacters();

  HANDLE console_;
  std::array<char, 4096> buffer_;
  std::size_t size_ = 0;
  bool good_ = true;
};

// A console's handle, not a file's or a pipe's (nor no handle at all).
bool IsConsole(HANDLE handle);

}  // namespace apology::win32
