#include "bilinear_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using apology::win32::Picture;
using apology::win32::StretchBilinear;

namespace {

// A grey picture from one value a pixel, top row first, rows padded as Windows pads them.
Picture Grey(int width, const std::vector<std::vector<std::uint8_t>>& rows) {
  Picture picture = Picture::Blank(width, static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        picture.bytes[y * Picture::StrideOf(width) + x * 3 + channel] = rows[y][x];
      }
    }
  }
  return picture;
}

}  // namespace

// Each new pixel's centre blends the two stored pixels either side of it, in both directions;
// past the outer centres the edge pixel holds.
TEST(bilinear_stretch, BlendsTheNearestStoredPixels) {
  struct Case {
    const char* name;
    Picture source;
    Picture stretched;
  };
  const Case cases[] = {
      {"twice as wide", Grey(2, {{0, 100}}), Grey(4, {{0, 25, 75, 100}})},
      {"three times as tall", Grey(1, {{0}, {90}}), Grey(1, {{0}, {0}, {30}, {60}, {90}, {90}})},
      {"both ways", Grey(2, {{0, 100}, {100, 200}}),
       Grey(4, {{0, 25, 75, 100}, {25, 50, 100, 125}, {75, 100, 150, 175}, {100, 125, 175, 200}})},
      {"same size", Grey(3, {{1, 2, 3}, {4, 5, 6}}), Grey(3, {{1, 2, 3}, {4, 5, 6}})},
      {"one pixel", Grey(1, {{7}}), Grey(3, {{7, 7, 7}, {7, 7, 7}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture stretched = StretchBilinear(c.source, c.stretched.width, c.stretched.height);
    EXPECT_EQ(stretched.bytes, c.stretched.bytes);
  }
}

// The three channels stay apart.
TEST(bilinear_stretch, KeepsTheChannelsApart) {
  Picture source = Picture::Blank(2, 1);
  source.bytes = {255, 0, 10, 0, 255, 30, 0, 0};
  const Picture stretched = StretchBilinear(source, 4, 1);
  const std::vector<std::uint8_t> expected = {255, 0, 10, 191, 64, 15, 64, 191, 25, 0, 255, 30};
  EXPECT_EQ(stretched.bytes, expected);
}
