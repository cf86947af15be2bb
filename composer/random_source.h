#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

#include "clock_reading.h"

namespace apology {

// Every draw of a tick, in order: seven for the sentence, two for the position, one canned.
inline constexpr std::size_t kDrawsPerTick = 10;

// The 32-bit seed a clock reading gives: second, hundredths, hour, minute, high byte first.
constexpr std::uint32_t SeedFor(const ClockReading& reading) {
  return static_cast<std::uint32_t>(reading.second) << 24 |
         static_cast<std::uint32_t>(reading.hundredths) << 16 |
         static_cast<std::uint32_t>(reading.hour) << 8 | static_cast<std::uint32_t>(reading.minute);
}

// The program's one small generator: a 32-bit linear congruential step, with the bound applied
// as the high half of the product (no modulo, no rejection). It remembers the first
// kDrawsPerTick draws since it was last seeded, so a tick can be shown draw by draw.
class RandomSource {
 public:
  void SeedFromClock(const ClockReading& reading) { Seed(SeedFor(reading)); }
  void Seed(std::uint32_t seed) {
    engine_.seed(seed);
    drawn_ = 0;
  }

  // A number in 0 .. n-1, or 0 when n is 0; advances the seed by one step either way.
  std::uint16_t DrawBelow(std::uint16_t n) {
    const std::uint64_t product = static_cast<std::uint64_t>(engine_()) * n;
    const auto drawn = static_cast<std::uint16_t>(product >> 32);
    if (drawn_ < history_.size()) history_[drawn_++] = drawn;
    return drawn;
  }

  std::span<const std::uint16_t> draws() const { return {history_.data(), drawn_}; }

 private:
  // Multiplier 0x08088405, increment 1, modulus 2^32 (written 0).
  std::linear_congruential_engine<std::uint32_t, 134775813u, 1u, 0u> engine_;
  std::array<std::uint16_t, kDrawsPerTick> history_{};
  std::size_t drawn_ = 0;
};

}  // namespace apology
