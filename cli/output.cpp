#include "output.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace apology::cli {
namespace {

// Text built in a fixed buffer, so a line's many small pieces reach the output in one write.
// What does not fit is dropped; callers size the buffer for their longest text.
template <std::size_t Capacity>
class FixedText {
 public:
  FixedText& operator<<(std::string_view text) {
    const std::size_t taken = std::min(text.size(), Capacity - size_);
    std::copy_n(text.data(), taken, chars_.data() + size_);
    size_ += taken;
    return *this;
  }

  // Written by to_chars: no locale, no allocation.
  FixedText& operator<<(int value) {
    const auto [end, error] = std::to_chars(chars_.data() + size_, chars_.data() + Capacity, value);
    if (error == std::errc{}) size_ = static_cast<std::size_t>(end - chars_.data());
    return *this;
  }

  void WriteTo(TextOutput& out) const { out.Write({chars_.data(), size_}); }

 private:
  std::array<char, Capacity> chars_;
  std::size_t size_ = 0;
};

}  // namespace

void WriteJsonString(TextOutput& out, std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out.Write("\"");
  std::size_t unwritten = 0;  // the start of the run of bytes that need no escape
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.Write(text.substr(unwritten, i - unwritten));
    if (c < 0x20) {
      const char escape[] = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0xf]};
      out.Write({escape, sizeof escape});
    } else {
      const char escape[] = {'\\', static_cast<char>(c)};
      out.Write({escape, sizeof escape});
    }
    unwritten = i + 1;
  }
  out.Write(text.substr(unwritten));
  out.Write("\"");
}

void WriteTextLine(TextOutput& out, const Tick& tick) {
  out.Write(tick.sentence);
  out.Write("\n");
}

void WriteJsonLine(TextOutput& out, const ClockReading& clock, const ScreenSize& screen,
                   const Tick& tick) {
  // Everything before the sentence is digits and punctuation, at most 152 characters; the
  // clock's digits need no escape.
  FixedText<192> head;
  char clock_text[11];
  head << R"({"clock":")" << FormatClockReading(clock, clock_text) << R"(","screen":")"
       << screen.width << "x" << screen.height << R"(","draws":[)";
  for (std::size_t i = 0; i < tick.draws.size(); ++i) {
    if (i > 0) head << ",";
    head << tick.draws[i];
  }
  head << R"(],"top":)" << tick.top << R"(,"left":)" << tick.left << R"(,"sentence":)";
  head.WriteTo(out);
  WriteJsonString(out, tick.sentence);
  out.Write("}\n");
}

}  // namespace apology::cli
