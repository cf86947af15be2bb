#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "allocation_counter.h"
#include "clock_reading.h"
#include "composer.h"
#include "random_source.h"
#include "tick.h"
#include "vocabulary.h"

namespace {

using apology::ApologyState;
using apology::ClockReading;

constexpr apology::ScreenSize kScreen{1024, 768};

// Consecutive hundredths from 12:34:56.78: a new seed every iteration, so no work can be
// folded away, from a table small enough to stay in cache while the clock steps.
constexpr std::size_t kReadings = 4096;
const std::array<ClockReading, kReadings>& Readings() {
  static const auto readings = [] {
    std::array<ClockReading, kReadings> table{};
    for (std::size_t i = 0; i < kReadings; ++i) {
      table[i] = apology::Advance({12, 34, 56, 78}, static_cast<std::int64_t>(i));
    }
    return table;
  }();
  return readings;
}

// Runs `body` with the i-th reading each iteration and reports the heap allocations made per
// iteration as "allocs" (the tick path must make none).
template <typename Body>
void RunOverReadings(benchmark::State& state, Body body) {
  const auto& readings = Readings();
  std::size_t i = 0;
  const std::uint64_t before = apology::bench::AllocationCount();
  for (auto _ : state) body(readings[i++ % kReadings]);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(apology::bench::AllocationCount() - before),
                         benchmark::Counter::kAvgIterations);
}

// The whole tick, as the window's timer and the command run it.
void BM_RunTick(benchmark::State& state) {
  ApologyState apology;
  RunOverReadings(state, [&](const ClockReading& reading) {
    const apology::Tick tick = apology::RunTick(apology, reading, kScreen);
    benchmark::DoNotOptimize(tick);
  });
}
BENCHMARK(BM_RunTick);

// Draws 1-7 and the joins: where a tick's text is built.
void BM_ComposeApology(benchmark::State& state) {
  ApologyState apology;
  RunOverReadings(state, [&](const ClockReading& reading) {
    apology::RandomSource random;
    random.SeedFromClock(reading);
    apology::ComposeApology(apology, random);
    benchmark::DoNotOptimize(apology);
  });
}
BENCHMARK(BM_ComposeApology);

// The generator alone: a tick's ten draws, with the bounds they have on kScreen.
void BM_RandomSourceTenDraws(benchmark::State& state) {
  using namespace apology::vocabulary;
  static constexpr std::array<std::uint16_t, apology::kDrawsPerTick> kBounds = {
      Intensifiers.size(),
      Intensifiers.size(),
      RegretWords.size(),
      ConductQualifiers.size(),
      Openings.size(),
      2,
      ConductSubjects.size(),
      kScreen.height - apology::kJumpMarginY,
      kScreen.width - apology::kJumpMarginX,
      kCannedOutcomes};
  RunOverReadings(state, [&](const ClockReading& reading) {
    apology::RandomSource random;
    random.SeedFromClock(reading);
    std::uint32_t sum = 0;
    for (const std::uint16_t bound : kBounds) sum += random.DrawBelow(bound);
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_RandomSourceTenDraws);

}  // namespace
