#pragma once

#include <cstddef>
#include <string_view>

namespace apology {

// The length in bytes (1 to 4) of the well-formed UTF-8 character `text` starts with, or 0 where
// it starts with none: an empty text, a stray or cut-short sequence, an overlong form, a
// surrogate or a code point past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text);

// The code point of `character`, one whole well-formed UTF-8 character (as Utf8CharacterLength
// measures it).
char32_t Utf8CodePoint(std::string_view character);

}  // namespace apology
