#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "clock_reading.h"
#include "tick.h"
#include "usage_error.h"

namespace apology::cli {

// What the command was asked to do; every field holds its default until an option sets it.
struct Options {
  enum class Action { PrintTicks, ShowHelp, ShowVersion };

  Action action = Action::PrintTicks;
  std::optional<ClockReading> at;  // nothing: the clock's reading when the command runs
  ScreenSize screen{1024, 768};
  std::uint32_t ticks = 1;  // successive ticks, 2.5 s apart
  bool json = false;
};

inline constexpr std::uint32_t kMaxScreenExtent = 65535;
inline constexpr std::uint32_t kMaxTicks = 1000000;

// Reads the arguments after the program name. Never prints and never exits: the caller
// decides what an error means. --help and --version end the reading where they stand.
std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> args);

}  // namespace apology::cli
