#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace apology::fuzz {

// A property that failed is a finding, as a crash is: libFuzzer keeps the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

// The length of the well-formed UTF-8 character `text` starts with, and its code point, or 0:
// written from RFC 3629 apart from the programs' own reading, to check it against.
inline std::size_t ReferenceUtf8Length(std::string_view text, char32_t& code) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2, lowest = 0x80, code = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, lowest = 0x800, code = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, lowest = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

// What a terminal acts on, or what reorders or hides the rest of a line.
inline bool Disguises(char32_t code) {
  return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x061c ||
         (code >= 0x200b && code <= 0x200f) || (code >= 0x2028 && code <= 0x202e) ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xfeff;
}

// A line an error message may be: well-formed UTF-8 that shows as what it says.
inline void RequireReadableLine(std::string_view line, const char* what) {
  while (!line.empty()) {
    char32_t code = 0;
    const std::size_t length = ReferenceUtf8Length(line, code);
    Require(length > 0, what);
    Require(!Disguises(code), what);
    line.remove_prefix(length);
  }
}

}  // namespace apology::fuzz
