#include "console_streams.h"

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

// GetConsoleMode works on a console's handles only.
bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

ConsoleBuffer::ConsoleBuffer(HANDLE console) : console_(console) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ConsoleBuffer::~ConsoleBuffer() {
  sync();
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  if (!WriteWholeCharacters()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ConsoleBuffer::sync() {
  return WriteWholeCharacters() ? 0 : -1;
}

bool ConsoleBuffer::WriteWholeCharacters() {
  const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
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
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  pbump(static_cast<int>(tail));
  return true;
}

ConsoleStreams::Route::Route(std::ostream& stream, DWORD handle) : stream(stream) {
  const HANDLE standard = GetStdHandle(handle);
  if (standard == nullptr || standard == INVALID_HANDLE_VALUE || !IsConsole(standard)) return;
  stream.flush();
  previous = stream.rdbuf(&console.emplace(standard));
}

ConsoleStreams::Route::~Route() {
  if (!console) return;
  stream.flush();
  stream.rdbuf(previous);
}

}  // namespace apology::win32
