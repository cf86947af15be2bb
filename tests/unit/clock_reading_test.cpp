/*
 * Clock readings are checked as text, as a count of hundredths since midnight and as the system's
 * time. Parsing and formatting must undo each other, and so must the two conversions to and from
 * hundredths.
 */
#include "clock_reading.h"

#include <gtest/gtest.h>

#include <string>

using apology::ClockReading;

TEST(ClockReading, ParsesOnlyExactReadingsWithinTheDay) {
  struct Case {
    std::string_view text;
    std::optional<ClockReading> expected;
  };
  // Each field needs exactly two digits and must stay below its limit, so 24:00:00.00 and a 60th
  // second are refused. "-1:34:56.78" has the right length, but a sign is no digit.
  const Case cases[] = {
      {"12:34:56.78", ClockReading{12, 34, 56, 78}},
      {"00:00:00.00", ClockReading{0, 0, 0, 0}},
      {"23:59:59.99", ClockReading{23, 59, 59, 99}},
      {"24:00:00.00", std::nullopt},
      {"12:60:00.00", std::nullopt},
      {"12:00:60.00", std::nullopt},
      {"1:2:3", std::nullopt},
      {"12:34:56", std::nullopt},
      {"12:34:56.7", std::nullopt},
      {"12:34:56.789", std::nullopt},
      {"12-34-56.78", std::nullopt},
      {"1a:34:56.78", std::nullopt},
      {"-1:34:56.78", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(apology::ParseClockReading(c.text), c.expected) << c.text;
  }
}

TEST(ClockReading, FormatsAsItParses) {
  // Eleven characters hold HH:MM:SS.hh exactly, with no terminating zero.
  char buffer[11];
  for (const char* text : {"00:00:00.00", "09:05:03.07", "23:59:59.99"}) {
    EXPECT_EQ(apology::FormatClockReading(*apology::ParseClockReading(text), buffer), text);
  }
}

TEST(ClockReading, AdvanceWrapsPastMidnight) {
  const ClockReading late{23, 59, 59, 0};
  EXPECT_EQ(apology::Advance(late, 250), (ClockReading{0, 0, 1, 50}));
  EXPECT_EQ(apology::Advance(late, 0), late);
  // Three whole days drop out, leaving one hundredth to add.
  EXPECT_EQ(apology::Advance({12, 0, 0, 0}, 3LL * apology::kHundredthsPerDay + 1),
            (ClockReading{12, 0, 0, 1}));
}

TEST(ClockReading, ReadClockGivesATimeOfDay) {
  const ClockReading now = apology::ReadClock();
  // The time cannot be foreseen, so only its round trip and range are checked.
  EXPECT_EQ(apology::FromHundredths(apology::ToHundredths(now)), now);
  EXPECT_LT(apology::ToHundredths(now), apology::kHundredthsPerDay);
  EXPECT_GE(apology::ToHundredths(now), 0);
}
