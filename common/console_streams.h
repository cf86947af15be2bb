#pragma once

#include <windows.h>

#include <array>
#include <iostream>
#include <optional>
#include <streambuf>

namespace apology::win32 {

// A stream's UTF-8 onto a console, as UTF-16 through WriteConsoleW: it shows right whatever the
// console's code page, where the console would read bytes in that code page. Fails (and the
// stream with it) when the console takes no more.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console);
  ~ConsoleBuffer() override;
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool WriteWholeCharacters();

  HANDLE console_;
  std::array<char, 4096> buffer_;
};

// While it lives, standard output and error that are consoles get std::cout's and std::cerr's
// text through a ConsoleBuffer; a file or a pipe keeps the C run time's bytes (UTF-8, CR LF).
class ConsoleStreams {
 private:
  struct Route {
    Route(std::ostream& stream, DWORD handle);
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    std::ostream& stream;
    std::optional<ConsoleBuffer> console;
    std::streambuf* previous = nullptr;
  };
  Route output_{std::cout, STD_OUTPUT_HANDLE};
  Route error_{std::cerr, STD_ERROR_HANDLE};
};

}  // namespace apology::win32
