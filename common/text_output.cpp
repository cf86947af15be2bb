/*
 * Picks where each standard stream's text goes, a Windows console or the C library's stdout or
 * stderr, on first use, and keeps that choice until exit.
 */
#include "text_output.h"

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include "console_output.h"
#endif

namespace apology {
namespace {

class FileOutput final : public TextOutput {
 public:
  explicit FileOutput(std::FILE* file) : file_(file) {}

  void Write(std::string_view text) override {
    // The result goes unchecked because a failure sets the stream's error flag, which stays set
    // for Good() to read.
    if (Good()) std::fwrite(text.data(), 1, text.size(), file_);
  }
  // fflush can succeed after an earlier write failed, so the flag is asked too.
  bool Flush() override { return std::fflush(file_) == 0 && Good(); }
  bool Good() const override { return !std::ferror(file_); }

 private:
  // Borrowed, not closed here.
  std::FILE* file_;
};

enum class Standard { Output, Error };

std::unique_ptr<TextOutput> Open(Standard which) {
#ifdef _WIN32
  const HANDLE handle =
      GetStdHandle(which == Standard::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (win32::IsConsole(handle)) return std::make_unique<win32::ConsoleOutput>(handle);
#endif
  return std::make_unique<FileOutput>(which == Standard::Output ? stdout : stderr);
}

}  // namespace

TextOutput& StandardOutput() {
  // Destroyed at normal exit, when a ConsoleOutput flushes what it still holds.
  static const std::unique_ptr<TextOutput> output = Open(Standard::Output);
  return *output;
}

TextOutput& StandardError() {
  static const std::unique_ptr<TextOutput> error = Open(Standard::Error);
  return *error;
}

}  // namespace apology
