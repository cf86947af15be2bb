/*
 * Fills each line with the characters that fit, then backs up to the last permitted break. Widths
 * are differences of running extents, so nothing is measured again. Every pass moves begin
 * forward, which ends the loop.
 */
#include "text_wrap.h"

#include <cwctype>

namespace apology::win32 {
namespace {

// Whether a line may end just before text[at].
bool MayBreakBefore(std::wstring_view text, std::size_t at) {
  if (at == 0 || at >= text.size() || text[at] == L' ') return false;
  return text[at - 1] == L' ' || (text[at - 1] == L'-' && std::iswalpha(text[at]));
}

}  // namespace

std::vector<TextLine> WrapText(std::wstring_view text, std::span<const int> extents, int width) {
  std::vector<TextLine> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const int before = begin > 0 ? extents[begin - 1] : 0;
    // Past the last character that fits.
    std::size_t fits = begin;
    while (fits < text.size() && extents[fits] - before <= width) ++fits;
    std::size_t next = fits;
    if (fits < text.size()) {
      std::size_t at = fits;
      while (at > begin && !MayBreakBefore(text, at)) --at;
      // With characters 10 wide and width 50, "abc defg" fits 5, backs up to 4 and gives [0, 3),
      // then [4, 8).
      next = at > begin ? at : std::max(fits, begin + 1);
    }
    std::size_t end = next;
    while (end > begin && text[end - 1] == L' ') --end;
    lines.push_back({begin, end});
    begin = next;
  }
  return lines;
}

}  // namespace apology::win32
