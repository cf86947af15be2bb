// Quoting any bytes gives one readable line, and the UTF-8 reading under it agrees with RFC 3629.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "properties.h"
#include "usage_error.h"
#include "utf8.h"

using apology::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  char32_t code = 0;
  const std::size_t length = apology::Utf8CharacterLength(text);
  Require(length == apology::fuzz::ReferenceUtf8Length(text, code), "UTF-8 character length");
  if (length > 0) {
    Require(apology::Utf8CodePoint(text.substr(0, length)) == code, "UTF-8 code point");
  }

  const std::string quoted = apology::Quoted(text);
  Require(quoted.size() >= 2 && quoted.front() == '\'' && quoted.back() == '\'', "in quotes");
  apology::fuzz::RequireReadableLine(quoted, "quoted text is one readable line");
  // 80 characters at most, each shown in at most ten bytes (\U0001xxxx), and an ellipsis.
  Require(quoted.size() <= 2 + 80 * 10 + 3, "quoted text is cut");
  // Printable ASCII is kept as it is.
  const bool plain = size <= 80 && std::all_of(text.begin(), text.end(),
                                               [](char c) { return c >= 0x20 && c < 0x7f; });
  if (plain) Require(quoted == "'" + std::string(text) + "'", "plain ASCII is kept");
  return 0;
}
