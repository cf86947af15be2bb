#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "form_layout.h"

namespace apology::win32 {

// How a STATIC of style SS_LEFT | SS_NOPREFIX lays out its text.
inline constexpr UINT kStaticLeftText = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// One piece of a text as DrawText draws it, in the layout's units (96 per inch): where it
// starts, its characters, and each one's advance.
struct TextRun {
  POINT start{};
  std::wstring text;
  std::vector<int> advances;
};

// `text` as DrawText lays it out with `format` in a box of `size` at the layout's scale, in
// `layoutFont`: recorded, not drawn, so that the system's own wrap at 96 dpi is kept whatever
// its rules.
std::vector<TextRun> LayOutText(std::wstring_view text, HFONT layoutFont, layout::Size size,
                                UINT format);

// Draws `runs` into `box` at `dpi` in `deviceFont` (the layout font at that density), each
// character where the layout puts it, scaled: the same lines in the same proportions at every
// density, where the device font's own rounded widths would wrap some texts otherwise. Colours
// and background mode are the context's.
void DrawLaidOutText(HDC context, const RECT& box, const std::vector<TextRun>& runs,
                     HFONT deviceFont, int dpi);

}  // namespace apology::win32
