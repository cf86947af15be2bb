/*
 * Seeds, draws and the record of draws are compared with fixed reference values. A clock reading
 * is packed into a 32-bit seed, and each draw steps the seed and scales it to the bound. The same
 * reading must therefore always give the same sequence, provided the draws are made in the same
 * order with the same bounds.
 */
#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using apology::ClockReading;
using apology::RandomSource;

namespace {

// The bounds of one tick on a 1024 x 768 screen, in draw order.
constexpr std::array<std::uint16_t, 10> kTickBounds = {25, 25, 11, 21, 5, 2, 17, 493, 724, 144};

std::vector<std::uint16_t> Draw(RandomSource& random, std::span<const std::uint16_t> bounds) {
  std::vector<std::uint16_t> drawn;
  for (std::uint16_t bound : bounds) drawn.push_back(random.DrawBelow(bound));
  return drawn;
}

}  // namespace

TEST(RandomSource, ClockReadingsGiveTheirSeeds) {
  // From the top byte down the seed holds second, hundredth, hour and minute: 56, 78, 12, 34 are
  // 0x38, 0x4E, 0x0C, 0x22.
  EXPECT_EQ(apology::SeedFor({12, 34, 56, 78}), 944639010u);
  EXPECT_EQ(apology::SeedFor({12, 34, 56, 78}), 0x384E0C22u);
  EXPECT_EQ(apology::SeedFor({10, 0, 0, 2}), 0x00020A00u);
  EXPECT_EQ(apology::SeedFor({23, 59, 59, 99}), 0x3B63173Bu);
}

TEST(RandomSource, ReproducesTheReferenceSequences) {
  struct Case {
    ClockReading reading;
    std::vector<std::uint16_t> expected;
  };
  const Case cases[] = {
      {{12, 34, 56, 78}, {19, 16, 6, 10, 3, 0, 10, 336, 714, 46}},
      {{10, 0, 0, 2}, {9, 7, 5, 19, 3, 1, 0, 32, 38, 34}},
  };
  for (const Case& c : cases) {
    RandomSource random;
    random.SeedFromClock(c.reading);
    EXPECT_EQ(Draw(random, kTickBounds), c.expected);
    // The source's own record must list the same draws in the same order.
    EXPECT_EQ(std::vector(random.draws().begin(), random.draws().end()), c.expected);
  }
}

TEST(RandomSource, ReseedingFromTheSameReadingRepeatsTheDraws) {
  RandomSource random;
  random.SeedFromClock({12, 34, 56, 78});
  const auto first = Draw(random, kTickBounds);
  // An extra draw moves the sequence on, so only reseeding can bring the first draws back.
  // Reseeding also empties the record: it ends with 10 draws, not 21.
  random.DrawBelow(1000);
  random.SeedFromClock({12, 34, 56, 78});
  EXPECT_EQ(Draw(random, kTickBounds), first);
  EXPECT_EQ(random.draws().size(), kTickBounds.size());
}

TEST(RandomSource, EmptyAndUnitBoundsGiveZeroAndStillAdvance) {
  RandomSource reference;
  reference.Seed(0x384E0C22u);
  // The bound 7 is arbitrary, as the step of the seed does not depend on it. The draws that follow
  // must be the same after a bound of 0 or 1.
  reference.DrawBelow(7);
  const auto after_one_draw = Draw(reference, kTickBounds);

  for (std::uint16_t bound : {0, 1}) {
    RandomSource random;
    random.Seed(0x384E0C22u);
    EXPECT_EQ(random.DrawBelow(bound), 0) << bound;
    EXPECT_EQ(Draw(random, kTickBounds), after_one_draw) << bound;
  }
}

TEST(RandomSource, DrawsStayBelowTheirBoundWithoutModulo) {
  RandomSource random;
  random.Seed(0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) {
    EXPECT_LT(random.DrawBelow(65535), 65535);
    EXPECT_LT(random.DrawBelow(3), 3);
  }
  // The bound is the high half of seed * n: the seed 0xFFFFFFFF steps to 0xF7F77BFC.
  random.Seed(0xFFFFFFFFu);
  // This gives 63478, while a remainder by 65535 would give 29684.
  EXPECT_EQ(random.DrawBelow(65535), (0xF7F77BFCull * 65535) >> 32);
}
