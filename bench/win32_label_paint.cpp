// The Win32 label's paint, side by side with what the STATIC's own paint did: each sentence of
// a file drawn into a memory bitmap of the label's size at each density, laid out at 96 dpi and
// drawn in proportion (the window's way) and by DrawText in the density's font (the STATIC's
// way), in alternating rounds so that both see the same machine. Prints microseconds a paint
// and the ratio.
// Usage: win32_label_paint SENTENCES-FILE [ROUNDS]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dpi_scale.h"
#include "form_font.h"
#include "form_layout.h"
#include "label_text.h"
#include "wide_text.h"

namespace {

namespace layout = apology::layout;
namespace win32 = apology::win32;
using Clock = std::chrono::steady_clock;

struct Label {
  int dpi;
  RECT box;
  HDC context;
  win32::GdiObject<HBITMAP> bitmap;
  win32::GdiObject<HFONT> deviceFont;
};

double PaintAll(const Label& label, const std::vector<std::wstring>& sentences, bool laidOut,
                HFONT layoutFont) {
  const auto start = Clock::now();
  for (const std::wstring& sentence : sentences) {
    FillRect(label.context, &label.box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (laidOut) {
      win32::DrawLaidOutText(
          label.context, label.box, sentence,
          win32::LayOutText(label.context, sentence, layoutFont, layout::kSpchBox.width),
          label.deviceFont.get(), label.dpi);
    } else {
      SelectObject(label.context, label.deviceFont.get());
      RECT box = label.box;
      DrawTextW(label.context, sentence.c_str(), static_cast<int>(sentence.size()), &box,
                win32::kStaticLeftText);
    }
  }
  GdiFlush();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: win32_label_paint SENTENCES-FILE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 10;
  std::ifstream file(argv[1]);
  std::vector<std::wstring> sentences;
  for (std::string line; std::getline(file, line);) sentences.push_back(win32::WidenUtf8(line));
  if (sentences.empty() || rounds < 1) {
    std::fprintf(stderr, "win32_label_paint: no sentences, or no rounds\n");
    return 1;
  }
  const win32::GdiObject<HFONT> layoutFont = win32::FontOf(layout::kSpchFont, win32::kLayoutDpi);
  std::printf("dpi  laid out (us a paint)  DrawText (us a paint)  ratio\n");
  for (const int dpi : {96, 144, 192, 288}) {
    const layout::Size size{win32::ToDevice(layout::kSpchBox.width, dpi),
                            win32::ToDevice(layout::kSpchBox.height, dpi)};
    Label label{dpi,
                {0, 0, size.width, size.height},
                CreateCompatibleDC(nullptr),
                nullptr,
                win32::FontOf(layout::kSpchFont, dpi)};
    const HDC screen = GetDC(nullptr);
    label.bitmap.reset(CreateCompatibleBitmap(screen, size.width, size.height));
    ReleaseDC(nullptr, screen);
    SelectObject(label.context, label.bitmap.get());
    SetBkMode(label.context, TRANSPARENT);
    double laidOut = 0;
    double drawText = 0;
    for (int round = 0; round < rounds; ++round) {
      laidOut += PaintAll(label, sentences, true, layoutFont.get());
      drawText += PaintAll(label, sentences, false, layoutFont.get());
    }
    const double paints = static_cast<double>(rounds) * static_cast<double>(sentences.size());
    std::printf("%3d  %21.1f  %21.1f  %5.2f\n", dpi, laidOut / paints, drawText / paints,
                laidOut / drawText);
    DeleteDC(label.context);
  }
  return 0;
}
