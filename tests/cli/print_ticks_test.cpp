/*
 * Checks that printing several ticks advances the clock and carries the state by itself. The
 * expected text and JSON come from running `RunTick` over three clock readings written out by
 * hand, while `PrintTicks` is given only the first of them. It runs once for each format.
 */
#include "print_ticks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "output.h"
#include "string_output.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(cli_print_ticks, PrintsSuccessiveTicksWrappingPastMidnight) {
  apology::cli::Options options;
  options.screen = {640, 480};
  options.ticks = 3;
  // Each reading is 2.5 seconds after the last: 23:59:59.00 plus 2.5 passes midnight to
  // 00:00:01.50, then 00:00:04.00.
  const apology::ClockReading clocks[] = {{23, 59, 59, 0}, {0, 0, 1, 50}, {0, 0, 4, 0}};

  StringOutput expected_json, expected_text;
  // One state goes through all three ticks in order, so later ticks see what earlier ones left.
  apology::ApologyState state;
  for (const apology::ClockReading& clock : clocks) {
    const apology::Tick tick = apology::RunTick(state, clock, options.screen);
    apology::cli::WriteJsonLine(expected_json, clock, options.screen, tick);
    apology::cli::WriteTextLine(expected_text, tick);
  }

  StringOutput text;
  apology::cli::PrintTicks(text, clocks[0], options);
  EXPECT_EQ(text.str(), expected_text.str());

  options.json = true;
  StringOutput json;
  apology::cli::PrintTicks(json, clocks[0], options);
  EXPECT_EQ(json.str(), expected_json.str());
  const auto lines = Lines(json.str());
  // Stops the test here on a wrong count, before `lines[1]` could be out of range.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[1].starts_with(R"({"clock":"00:00:01.50","screen":"640x480",)")) << lines[1];
}
