/*
 * Scales each 32-bit output to its bound by multiplication: output 0x80000000 with bound 25 gives
 * 12. Reseeding restarts the draw record.
 */
#include "random_source.h"

namespace apology {

void RandomSource::Seed(std::uint32_t seed) {
  engine_.seed(seed);
  drawn_ = 0;
}

std::uint16_t RandomSource::DrawBelow(std::uint16_t n) {
  const std::uint64_t product = static_cast<std::uint64_t>(engine_()) * n;
  const auto drawn = static_cast<std::uint16_t>(product >> 32);
  if (drawn_ < history_.size()) history_[drawn_++] = drawn;
  return drawn;
}

}  // namespace apology
