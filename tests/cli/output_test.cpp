/*
 * Compares JSON string escaping and the two line writers with literal output, byte for byte. The
 * line test runs one tick, then hands that same tick to both writers. Its expected sentences and
 * draws therefore depend on `RunTick` as well as on the writers.
 */
#include "output.h"

#include <gtest/gtest.h>

#include "string_output.h"

using namespace std::string_view_literals;

TEST(cli_output, EscapesJsonStrings) {
  struct Case {
    std::string_view text, json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"I`m sorry", R"("I`m sorry")"},
      {R"(say "sorry")", R"("say \"sorry\"")"},
      {R"(back\slash\)", R"("back\\slash\\")"},
      {"\n\t\r\x01\x1f", R"("\u000a\u0009\u000d\u0001\u001f")"},
      {"a\0b"sv, R"("a\u0000b")"},
      // Past the controls every byte stays as it is.
      {" ~\x7f\xc3\xa9", "\" ~\x7f\xc3\xa9\""},
  };
  for (const Case& c : cases) {
    StringOutput out;
    apology::cli::WriteJsonString(out, c.text);
    EXPECT_EQ(out.str(), c.json);
  }
}

TEST(cli_output, WritesTheReferenceTicksAsTextAndJson) {
  struct Case {
    apology::ClockReading clock;
    std::string_view text, json;
  };
  // In both cases the eighth and ninth draws reappear as `top` and `left`, 336 and 714 in the
  // first. Hundredths are padded, so 2 prints as .02.
  const Case cases[] = {
      {{12, 34, 56, 78},
       "I`m earnestly passionately aggrieved about my adulterous deceptions\n",
       R"({"clock":"12:34:56.78","screen":"1024x768","draws":[19,16,6,10,3,0,10,336,714,46],)"
       R"("top":336,"left":714,)"
       R"("sentence":"I`m earnestly passionately aggrieved about my adulterous deceptions"})"
       "\n"},
      {{10, 0, 0, 2},
       "would you like me to say sorry again?\n",
       R"({"clock":"10:00:00.02","screen":"1024x768","draws":[9,7,5,19,3,1,0,32,38,34],)"
       R"("top":32,"left":38,"sentence":"would you like me to say sorry again?"})"
       "\n"},
  };
  const apology::ScreenSize screen{1024, 768};
  for (const Case& c : cases) {
    // A new state for each case keeps the first tick from influencing the second.
    apology::ApologyState state;
    const apology::Tick tick = apology::RunTick(state, c.clock, screen);
    StringOutput text, json;
    apology::cli::WriteTextLine(text, tick);
    apology::cli::WriteJsonLine(json, c.clock, screen, tick);
    EXPECT_EQ(text.str(), c.text);
    EXPECT_EQ(json.str(), c.json);
  }
}
