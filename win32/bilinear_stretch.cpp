/*
 * Resizes a 24-bit picture by blending neighbouring pixels. The positions and weights are worked
 * out once for the columns and once for the rows, then shared by the whole picture. Each channel
 * is mixed across an upper and a lower source row, and those two results are mixed downwards.
 */
#include "bilinear_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace apology::win32 {
namespace {

// Where a new pixel's centre falls among the stored ones: the two to blend and the weight of
// the second.
struct Sample {
  int first;
  int second;
  double weight;
};

// `from` must be at least 1. Going from 2 to 4, the centres fall at -0.25, 0.25, 0.75 and 1.25;
// clamping makes them 0, 0.25, 0.75 and 1, so the last blends pixel 1 with itself and nothing past
// the edge is read.
std::vector<Sample> Samples(int from, int to) {
  std::vector<Sample> samples(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
    const int first = static_cast<int>(centre);
    samples[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1), centre - first};
  }
  return samples;
}

}  // namespace

Picture Picture::Blank(int width, int height) {
  return {width, height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(StrideOf(width)) *
                                    static_cast<std::size_t>(height))};
}

Picture StretchBilinear(const Picture& source, int width, int height) {
  Picture stretched = Picture::Blank(width, height);
  // An empty source gives a picture of zero bytes; Samples() would otherwise clamp to an upper
  // bound below 0.
  if (source.width <= 0 || source.height <= 0) return stretched;
  const std::vector<Sample> columns = Samples(source.width, width);
  const std::vector<Sample> rows = Samples(source.height, height);
  const int from = Picture::StrideOf(source.width);
  const int to = Picture::StrideOf(width);
  const auto at = [&](int row, int column, int channel) -> double {
    return source.bytes[static_cast<std::size_t>(row * from + column * 3 + channel)];
  };
  for (int y = 0; y < height; ++y) {
    const Sample& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Sample& column = columns[static_cast<std::size_t>(x)];
      for (int channel = 0; channel < 3; ++channel) {
        const double upper = at(row.first, column.first, channel) * (1 - column.weight) +
                             at(row.first, column.second, channel) * column.weight;
        const double lower = at(row.second, column.first, channel) * (1 - column.weight) +
                             at(row.second, column.second, channel) * column.weight;
        // Each pair of weights adds up to 1, so the blend stays within 0 to 255 and the cast
        // cannot wrap.
        stretched.bytes[static_cast<std::size_t>(y * to + x * 3 + channel)] =
            static_cast<std::uint8_t>(std::lround(upper * (1 - row.weight) + lower * row.weight));
      }
    }
  }
  return stretched;
}

}  // namespace apology::win32
