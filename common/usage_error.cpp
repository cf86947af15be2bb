#include "usage_error.h"

#include "utf8.h"

namespace apology {
namespace {

// Past this a value is cut, so that an error line stays readable whatever was passed; the paths
// people use (sockets, displays) fit.
constexpr std::size_t kMaxQuotedCharacters = 80;

// A C0 or C1 control character, or DEL: a terminal acts on it (a line break, an escape
// sequence) instead of showing it. `character` is one whole UTF-8 character.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7f;
  return lead == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;  // U+0080-U+009F
}

}  // namespace

std::string UsageErrorLine(std::string_view program, const UsageError& error) {
  const std::string name(program);
  return name + ": " + error.message + "; see '" + name + " --help'\n";
}

std::string Quoted(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string quoted = "'";
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    if (shown == kMaxQuotedCharacters) {
      quoted += "\u2026";
      break;
    }
    const std::size_t length = Utf8CharacterLength(text);
    const auto c = static_cast<unsigned char>(text.front());
    if (length == 0) {
      quoted += {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0xf]};
    } else if (IsControl(text.substr(0, length))) {
      quoted += '?';
    } else {
      quoted += text.substr(0, length);
    }
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return quoted += "'";
}

}  // namespace apology
