// The label's text at every density the Windows settings offer: each sentence of a fixture,
// drawn as the window draws it into a box wider than the label, must take as many lines at
// 120, 144, 192 and 288 dpi as DrawText gives it at 96 dpi in the label's width, and keep its
// ink within the label's width. Measured with GDI in the label's own font.
// Usage: label_wrap SENTENCES-FILE (one sentence a line)
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "dpi_scale.h"
#include "form_font.h"
#include "form_layout.h"
#include "label_text.h"
#include "wide_text.h"

namespace {

using apology::win32::GdiObject;
namespace layout = apology::layout;
namespace win32 = apology::win32;

constexpr int kDensities[] = {96, 120, 144, 192, 288};
constexpr int kRoomPastTheLabel = 40;  // device pixels right of the label, to see ink there
constexpr int kMostLines = 8;

// The lines DrawText breaks `text` into in the label's width at 96 dpi, as the label's STATIC
// draws it there.
int LinesAtTheLayoutScale(HDC context, HFONT layoutFont, const std::wstring& text) {
  SelectObject(context, layoutFont);
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  RECT box{0, 0, layout::kSpchBox.width, 0};
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &box,
            win32::kStaticLeftText | DT_CALCRECT);
  return box.bottom / metrics.tmHeight;
}

// A white canvas, 32 bits a pixel, top row first.
struct Canvas {
  int width = 0;
  int height = 0;
  HDC context = nullptr;
  GdiObject<HBITMAP> bitmap;
  const std::uint32_t* pixels = nullptr;

  Canvas(int w, int h) : width(w), height(h), context(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels = static_cast<const std::uint32_t*>(bits);
    SelectObject(context, bitmap.get());
  }
  ~Canvas() { DeleteDC(context); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Inked(int x, int y) const { return (pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF; }
  bool RowsInked(int top, int bottom, int left, int right) const {
    for (int y = top; y < bottom && y < height; ++y) {
      for (int x = left; x < right; ++x) {
        if (Inked(x, y)) return true;
      }
    }
    return false;
  }
};

struct Drawn {
  int lines = 0;  // the lines that show ink across their middle half
  int right = 0;  // the ink's right edge
};

// `text` as the window draws it at `dpi`, all its lines, read back from the pixels.
Drawn DrawAt(Canvas& canvas, HFONT layoutFont, int lineHeight, const std::wstring& text, int dpi) {
  const RECT all{0, 0, canvas.width, canvas.height};
  FillRect(canvas.context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(canvas.context, TRANSPARENT);
  SetTextColor(canvas.context, RGB(0, 0, 0));
  const GdiObject<HFONT> deviceFont = win32::FontOf(layout::kSpchFont, dpi);
  win32::DrawLaidOutText(
      canvas.context, all, text,
      win32::LayOutText(canvas.context, text, layoutFont, layout::kSpchBox.width), deviceFont.get(),
      dpi);
  GdiFlush();

  Drawn drawn;
  for (int line = 0; line < kMostLines; ++line) {
    const int top = win32::ToDevice(line * lineHeight, dpi);
    const int height = win32::ToDevice(lineHeight, dpi);
    if (canvas.RowsInked(top + height / 4, top + height * 3 / 4, 0, canvas.width)) {
      drawn.lines = line + 1;
    }
  }
  for (int x = canvas.width; x > 0 && drawn.right == 0; --x) {
    if (canvas.RowsInked(0, canvas.height, x - 1, x)) drawn.right = x;
  }
  return drawn;
}

std::wstring FamilyOf(HDC context, HFONT font) {
  SelectObject(context, font);
  const UINT size = GetOutlineTextMetricsW(context, 0, nullptr);
  if (size == 0) return L"(no outline font)";
  std::vector<char> buffer(size);
  auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
  GetOutlineTextMetricsW(context, size, metrics);
  return reinterpret_cast<const wchar_t*>(buffer.data() +
                                          reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::cerr << "usage: label_wrap SENTENCES-FILE\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  std::vector<std::wstring> sentences;
  for (std::string line; std::getline(file, line);) sentences.push_back(win32::WidenUtf8(line));
  if (sentences.empty()) {
    std::cerr << "label_wrap: no sentences in " << win32::NarrowToUtf8(argv[1]) << "\n";
    return 1;
  }

  const GdiObject<HFONT> layoutFont = win32::FontOf(layout::kSpchFont, win32::kLayoutDpi);
  Canvas measuring(1, 1);
  const std::wstring family = FamilyOf(measuring.context, layoutFont.get());
  if (family != L"Comic Neue") {
    std::cerr << "label_wrap: the label's font is " << win32::NarrowToUtf8(family)
              << ", not Comic Neue (Comic Sans MS as this prefix maps it)\n";
    return 1;
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(measuring.context, &metrics);
  std::vector<int> reference;
  for (const std::wstring& sentence : sentences) {
    reference.push_back(LinesAtTheLayoutScale(measuring.context, layoutFont.get(), sentence));
  }

  // Each density against DrawText's lines and against the ink's reach at 96 dpi, scaled, with a
  // layout pixel to spare for rounding.
  std::vector<int> rightAtTheLayoutScale;
  bool allKept = true;
  for (const int dpi : kDensities) {
    Canvas canvas(win32::ToDevice(layout::kSpchBox.width, dpi) + kRoomPastTheLabel,
                  win32::ToDevice(metrics.tmHeight * kMostLines, dpi));
    int otherLines = 0;
    int wider = 0;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
      const Drawn drawn = DrawAt(canvas, layoutFont.get(), metrics.tmHeight, sentences[i], dpi);
      if (dpi == win32::kLayoutDpi) rightAtTheLayoutScale.push_back(drawn.right);
      const bool otherLine = drawn.lines != reference[i];
      const bool widerLine = drawn.right > win32::ToDevice(rightAtTheLayoutScale[i] + 1, dpi);
      if ((otherLine || widerLine) && otherLines + wider < 3) {
        std::cout << "  at " << dpi << " dpi, " << drawn.lines << " lines (" << reference[i]
                  << " at 96 dpi), ink to x " << drawn.right << " (" << rightAtTheLayoutScale[i]
                  << " at 96 dpi): " << win32::NarrowToUtf8(sentences[i]) << "\n";
      }
      otherLines += otherLine;
      wider += widerLine;
    }
    std::cout << dpi << " dpi: " << otherLines << " of " << sentences.size()
              << " sentences take another number of lines than at 96 dpi, " << wider
              << " reach further right\n";
    allKept = allKept && otherLines == 0 && wider == 0;
  }
  return allKept ? 0 : 1;
}
