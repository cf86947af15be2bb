#include "console_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wide_text.h"

namespace apology::win32 {
namespace {

// How many bytes at the end of `text` begin a UTF-8 character whose other bytes are still to
// come: they wait for them, so that no character reaches the console in two halves.
std::size_t CutShortTail(std::string_view text) {
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if (c < 0x80) return 0;
    if (c < 0xc0) continue;  // a continuation byte: look further back for its lead
    const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
    return back < length ? back : 0;
  }
  return 0;
}

}  // namespace

ConsoleOutput::~ConsoleOutput() {
  Flush();
}

void ConsoleOutput::Write(std::string_view text) {
  while (good_ && !text.empty()) {
    const std::size_t taken = std::min(text.size(), buffer_.size() - size_);
    std::copy_n(text.data(), taken, buffer_.data() + size_);
    size_ += taken;
    text.remove_prefix(taken);
    if (size_ == buffer_.size()) good_ = WriteWholeCharacters();
  }
}

bool ConsoleOutput::Flush() {
  if (good_) good_ = WriteWholeCharacters();
  return good_;
}

bool ConsoleOutput::WriteWholeCharacters() {
  const std::string_view text(buffer_.data(), size_);
  const std::size_t tail = CutShortTail(text);
  const std::wstring wide = WidenUtf8(text.substr(0, text.size() - tail));
  std::wstring_view unwritten = wide;
  while (!unwritten.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console_, unwritten.data(), static_cast<DWORD>(unwritten.size()), &written,
                       nullptr) ||
        written == 0) {
      return false;
    }
    unwritten.remove_prefix(written);
  }
  std::copy(text.end() - static_cast<std::ptrdiff_t>(tail), text.end(), buffer_.data());
  size_ = tail;
  return true;
}

// GetConsoleMode works on a console's handles only.
bool IsConsole(HANDLE handle) {
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace apology::win32
