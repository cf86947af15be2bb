/*
 * Runs the command-line parser over tables of argument lists and checks which of its two results
 * comes back, the options or a usage error. The first test compares the options field by field,
 * the second the start of each refusal, the third whole messages. A new case is a new row: the
 * loops below each table hold all the checks.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using apology::ClockReading;
using apology::UsageError;
using apology::cli::Options;
using apology::cli::ParseOptions;

namespace {

// The lists hold only the words after the program's name.
std::variant<Options, UsageError> Parse(std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  return ParseOptions(list);
}

std::string Describe(std::initializer_list<std::string_view> args) {
  std::string described = "apology";
  // The parentheses append the opening quote first, then the argument with its closing quote:
  // {"-n", "3"} gives apology '-n' '3'.
  for (const std::string_view arg : args) (described += " '") += std::string(arg) + "'";
  return described;
}

}  // namespace

TEST(cli_options, ReadsEveryValidForm) {
  using Action = Options::Action;
  struct Case {
    std::initializer_list<std::string_view> args;
    std::optional<ClockReading> at;
    int width, height;
    std::uint32_t ticks;
    bool json;
    // Last and with a default, so that only the help and version rows need to spell it.
    Action action = Action::PrintTicks;
  };
  // Rows without an option expect its default: no time, 1024x768, one tick, no JSON. A value may
  // be the next word, follow '=' on a long option, or be joined to -n as in -n5. When --at comes
  // twice, the later 01:02:03.04 wins. The rows 1x65535 and 1000000 hold the accepted limits in
  // place.
  const Case cases[] = {
      {{}, {}, 1024, 768, 1, false},
      {{"--"}, {}, 1024, 768, 1, false},
      {{"--at", "12:34:56.78"}, {{12, 34, 56, 78}}, 1024, 768, 1, false},
      {{"--at=00:00:00.00"}, {{0, 0, 0, 0}}, 1024, 768, 1, false},
      {{"--at", "23:59:59.99", "--at", "01:02:03.04"}, {{1, 2, 3, 4}}, 1024, 768, 1, false},
      {{"--screen", "1x65535"}, {}, 1, 65535, 1, false},
      {{"--screen=640x480"}, {}, 640, 480, 1, false},
      {{"-n", "1000000"}, {}, 1024, 768, 1000000, false},
      {{"-n5"}, {}, 1024, 768, 5, false},
      {{"--json"}, {}, 1024, 768, 1, true},
      {{"--json", "-n", "3", "--screen", "800x600", "--at", "10:00:00.02", "--"},
       {{10, 0, 0, 2}},
       800,
       600,
       3,
       true},
      {{"--help"}, {}, 1024, 768, 1, false, Action::ShowHelp},
      {{"-h"}, {}, 1024, 768, 1, false, Action::ShowHelp},
      {{"--version"}, {}, 1024, 768, 1, false, Action::ShowVersion},
      // Help ends the reading, so what follows it cannot turn it into an error.
      {{"--help", "--bogus", "extra"}, {}, 1024, 768, 1, false, Action::ShowHelp},
      {{"-hx"}, {}, 1024, 768, 1, false, Action::ShowHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto parsed = Parse(c.args);
    // Ends the test before std::get<Options> could throw. The streamed message is evaluated only
    // on failure, when the error is the alternative held.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.at, c.at);
    EXPECT_EQ(options.screen.width, c.width);
    EXPECT_EQ(options.screen.height, c.height);
    EXPECT_EQ(options.ticks, c.ticks);
    EXPECT_EQ(options.json, c.json);
    EXPECT_EQ(options.action, c.action);
  }
}

TEST(cli_options, RejectsBadInputNamingTheOptionAndTheValue) {
  struct Case {
    std::initializer_list<std::string_view> args;
    // Only the start, because a refused value's message goes on to say what is wanted; the last
    // test compares that part.
    std::string_view message_start;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"--a"}, "unknown option '--a'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-xh"}, "unknown option '-x'"},
      {{"-\u00e9"}, "unknown option '-\u00e9'"},
      {{"-\u00e9h"}, "unknown option '-\u00e9'"},
      {{"-\xe9"}, "unknown option '-\\xe9'"},
      {{"--at"}, "option --at needs a value"},
      {{"--screen"}, "option --screen needs a value"},
      {{"-n"}, "option -n needs a value"},
      {{"--json=yes"}, "option --json takes no value, but got 'yes'"},
      {{"--help=now"}, "option --help takes no value, but got 'now'"},
      {{"--at", "24:00:00.00"}, "invalid value '24:00:00.00' for --at"},
      {{"--at", "1:2:3"}, "invalid value '1:2:3' for --at"},
      {{"--at=12:60:00.00"}, "invalid value '12:60:00.00' for --at"},
      {{"--at="}, "invalid value '' for --at"},
      {{"--at", "--json"}, "invalid value '--json' for --at"},
      {{"--at", "12:34\n:56.78"}, "invalid value '12:34?:56.78' for --at"},
      {{"--screen", "0x10"}, "invalid value '0x10' for --screen"},
      {{"--screen", "10"}, "invalid value '10' for --screen"},
      {{"--screen", "70000x10"}, "invalid value '70000x10' for --screen"},
      {{"--screen", "10x-5"}, "invalid value '10x-5' for --screen"},
      {{"--screen=10x10x10"}, "invalid value '10x10x10' for --screen"},
      {{"--screen", "x768"}, "invalid value 'x768' for --screen"},
      {{"-n", "0"}, "invalid value '0' for -n"},
      {{"-n", "abc"}, "invalid value 'abc' for -n"},
      {{"-n", "1000001"}, "invalid value '1000001' for -n"},
      {{"-n", "99999999999"}, "invalid value '99999999999' for -n"},
      {{"-n", "-5"}, "invalid value '-5' for -n"},
      {{"-n", "+5"}, "invalid value '+5' for -n"},
      {{"-n5x"}, "invalid value '5x' for -n"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--", "--json"}, "unexpected argument '--json'"},
      {{"--json", "-n", "2", "extra"}, "unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    const std::string& message = std::get<UsageError>(parsed).message;
    EXPECT_TRUE(message.starts_with(c.message_start)) << message;
    // A line break inside a value must not split the message.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(cli_options, BadValuesSayWhatIsWanted) {
  struct Case {
    std::initializer_list<std::string_view> args;
    std::string_view message;
  };
  // The same bad value goes to each option that takes one. Messages are compared whole, so a
  // change to the wording or to a limit must be made here too.
  const Case cases[] = {
      {{"--at", "x"}, "invalid value 'x' for --at (want HH:MM:SS.cc, 00:00:00.00 to 23:59:59.99)"},
      {{"--screen", "x"}, "invalid value 'x' for --screen (want WxH, W and H from 1 to 65535)"},
      {{"-n", "x"}, "invalid value 'x' for -n (want a whole number from 1 to 1000000)"},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    // This loop sets no trace, so the arguments are streamed into the failure itself.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << Describe(c.args);
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}
