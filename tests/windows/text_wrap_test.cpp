#include "text_wrap.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using apology::win32::TextLine;
using apology::win32::WrapText;

namespace {

// Widths as GetTextExtentExPoint gives them, where "W" is three units wide and any other
// character one.
std::vector<int> ExtentsOf(std::wstring_view text) {
  std::vector<int> extents;
  int width = 0;
  for (const wchar_t c : text) extents.push_back(width += c == L'W' ? 3 : 1);
  return extents;
}

}  // namespace

// Where the lines break, as DrawText breaks them: before a word whose spaces before it fit, or
// after a hyphen before a letter; a word that fits no line is cut where it stops fitting.
TEST(text_wrap, BreaksWhereDrawTextBreaks) {
  struct Case {
    std::wstring_view text;
    int width;
    std::vector<TextLine> lines;
  };
  const Case cases[] = {
      {L"ab cd", 5, {{0, 5}}},
      {L"ab cd ef", 6, {{0, 5}, {6, 8}}},
      {L"ab cd ef", 5, {{0, 2}, {3, 8}}},  // "cd" fits, the space after it does not
      {L"ab  cd", 4, {{0, 2}, {4, 6}}},
      {L"iW iW", 5, {{0, 2}, {3, 5}}},
      {L"mind-numbing", 8, {{0, 5}, {5, 12}}},
      {L"ab-12", 3, {{0, 3}, {3, 5}}},  // no break between a hyphen and a digit
      {L"abcdefg", 3, {{0, 3}, {3, 6}, {6, 7}}},
      {L"ab", 0, {{0, 1}, {1, 2}}},
      {L"", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << std::wstring(c.text) << "\" in " << c.width);
    EXPECT_EQ(WrapText(c.text, ExtentsOf(c.text), c.width), c.lines);
  }
}
