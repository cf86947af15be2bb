#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "text_wrap.h"

namespace apology::win32 {

// How a STATIC of style SS_LEFT | SS_NOPREFIX lays out its text.
inline constexpr UINT kStaticLeftText = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// A text laid out in the layout's units (96 per inch), in its font at that scale: its lines as
// DrawText breaks them there, the width of text[0..i], and the height of a line.
struct LaidOutText {
  std::vector<TextLine> lines;
  std::vector<int> extents;
  int lineHeight = 0;
};

// `text` in lines no wider than `width`, measured in `layoutFont` on `context`.
LaidOutText LayOutText(HDC context, std::wstring_view text, HFONT layoutFont, int width);

// Draws `laidOut`'s `text` into `box` at `dpi` in `deviceFont` (the layout font at that
// density), every line and character where the layout puts it, scaled: the same lines in the
// same proportions at every density, where the device font's own widths, each rounded to whole
// pixels, would break some texts otherwise. Colours and background mode are the context's.
void DrawLaidOutText(HDC context, const RECT& box, std::wstring_view text,
                     const LaidOutText& laidOut, HFONT deviceFont, int dpi);

}  // namespace apology::win32
