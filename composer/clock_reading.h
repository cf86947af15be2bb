#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace apology {

// A local time of day to the hundredth of a second: what seeds a tick.
struct ClockReading {
  int hour = 0;        // 0-23
  int minute = 0;      // 0-59
  int second = 0;      // 0-59
  int hundredths = 0;  // 0-99, the elapsed part of the current second

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

inline constexpr std::int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;

// The reading as hundredths since midnight, and back (wrapping past midnight).
std::int32_t ToHundredths(const ClockReading& reading);
ClockReading FromHundredths(std::int64_t hundredths);

// The reading `hundredths` later, wrapping past midnight.
ClockReading Advance(const ClockReading& reading, std::int64_t hundredths);

// Parses "HH:MM:SS.cc" exactly (two digits each); nothing for anything else or out of range.
std::optional<ClockReading> ParseClockReading(std::string_view text);

// Writes "HH:MM:SS.cc" into `out`, which must hold 11 characters; returns the written text.
std::string_view FormatClockReading(const ClockReading& reading, char (&out)[11]);

// The local time of day now, as the system keeps it (on Windows, GetLocalTime). The only place
// the programs read the clock.
ClockReading ReadClock();

}  // namespace apology
