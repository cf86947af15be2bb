#include "usage_error.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "utf8.h"

namespace apology {
namespace {

// Past this a value is cut, so that an error line stays readable whatever was passed; the paths
// people use (sockets, displays) fit.
constexpr std::size_t kMaxQuotedCharacters = 80;

// A C0 or C1 control character, or DEL: a terminal acts on it (a line break, an escape
// sequence) instead of showing it.
bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

// Characters a terminal may draw as nothing, or that reorder or break the line around them:
// Unicode's format characters (Cf, among them the bidirectional controls), the rest of its
// default-ignorable ones (variation selectors, fillers, reserved ranges) and the line and
// paragraph separators. First and last of each range, in order.
constexpr std::pair<char32_t, char32_t> kUnseen[] = {
    {0x00ad, 0x00ad},   {0x034f, 0x034f},   {0x0600, 0x0605},   {0x061c, 0x061c},
    {0x06dd, 0x06dd},   {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},
    {0x115f, 0x1160},   {0x17b4, 0x17b5},   {0x180b, 0x180f},   {0x200b, 0x200f},
    {0x2028, 0x202e},   {0x2060, 0x206f},   {0x3164, 0x3164},   {0xfe00, 0xfe0f},
    {0xfeff, 0xfeff},   {0xffa0, 0xffa0},   {0xfff0, 0xfffb},   {0x110bd, 0x110bd},
    {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a},
    {0xe0000, 0xe0fff},
};

bool IsUnseen(char32_t character) {
  const auto* range = std::lower_bound(
      std::begin(kUnseen), std::end(kUnseen), character,
      [](const std::pair<char32_t, char32_t>& entry, char32_t c) { return entry.second < c; });
  return range != std::end(kUnseen) && range->first <= character;
}

}  // namespace

std::string UsageErrorLine(std::string_view program, const UsageError& error) {
  const std::string name(program);
  return name + ": " + error.message + "; see '" + name + " --help'\n";
}

std::string Quoted(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  const auto hex = [](char32_t value, int digits) {
    std::string written;
    while (digits-- > 0) written += kHexDigits[(value >> (4 * digits)) & 0xf];
    return written;
  };
  std::string quoted = "'";
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    if (shown == kMaxQuotedCharacters) {
      quoted += "\u2026";
      break;
    }
    const std::size_t length = Utf8CharacterLength(text);
    if (length == 0) {
      quoted += "\\x" + hex(static_cast<unsigned char>(text.front()), 2);
      text.remove_prefix(1);
      continue;
    }
    const char32_t character = Utf8CodePoint(text.substr(0, length));
    if (IsControl(character)) {
      quoted += '?';
    } else if (IsUnseen(character)) {
      // Named as a shell's printf and $'...' read it back.
      quoted += character > 0xffff ? "\\U" + hex(character, 8) : "\\u" + hex(character, 4);
    } else {
      quoted += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return quoted += "'";
}

}  // namespace apology
