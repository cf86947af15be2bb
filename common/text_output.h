#pragma once

#include <string_view>

namespace apology {

// Where a program's text (UTF-8) goes. Once a write fails it takes nothing more, so that its
// writer checks once, at the end. Not a C++ stream: their locales would be most of a program
// linked statically, as the Windows ones are.
class TextOutput {
 public:
  virtual ~TextOutput() = default;

  virtual void Write(std::string_view text) = 0;
  // Hands on what waits in a buffer; false once any write has failed.
  virtual bool Flush() = 0;
  // No write has failed yet (one still waiting in a buffer may).
  virtual bool Good() const = 0;

  bool WriteAndFlush(std::string_view text) {
    Write(text);
    return Flush();
  }
};

// The program's standard output and error, through the C library's streams and their buffers
// (on Windows a file or a pipe gets CR LF line ends, the C run time's text mode), or on Windows,
// where one is a console, through a ConsoleOutput.
TextOutput& StandardOutput();
TextOutput& StandardError();

}  // namespace apology
