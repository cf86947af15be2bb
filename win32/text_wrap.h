#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// Breaking a text into lines as GDI's DrawText breaks words (DT_WORDBREAK), from the widths GDI
// measured: plain arithmetic, so that the lines can be measured once at one scale, and checked
// from tables.
namespace apology::win32 {

// One line: the characters [begin, end) of the text, without the spaces it was broken at.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;

  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// `text` in lines no wider than `width`, where extents[i] is the width of text[0..i], as
// GetTextExtentExPoint gives it. A line may end before a word (after its spaces, which must fit
// too) or after a hyphen within a word, the last such place where it fits; a word that fits on
// no line is broken where it stops fitting, after at least one character.
std::vector<TextLine> WrapText(std::wstring_view text, std::span<const int> extents, int width);

}  // namespace apology::win32
