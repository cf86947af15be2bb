#pragma once

#include <cstdint>
#include <vector>

// Stretching a picture smoothly, as the Qt window draws its portrait: each new pixel blends the
// four stored pixels nearest its centre. Plain arithmetic, so that it can be checked from tables.
namespace apology::win32 {

// A 24-bit picture as a Windows bitmap keeps it: rows of three bytes a pixel, each row padded
// to a multiple of four bytes.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;

  static int StrideOf(int width) { return (width * 3 + 3) / 4 * 4; }
  static Picture Blank(int width, int height);
};

// `source` stretched to `width` x `height`; the edges' pixels extend outwards.
Picture StretchBilinear(const Picture& source, int width, int height);

}  // namespace apology::win32
