/*
 * Tables of argument lists go through the parser, which gives either a command line or a usage
 * error, and each test first checks which of the two it got. Accepted lines are compared by their
 * fields, refused ones by the exact message. Accepted lines are also turned back into the words
 * handed to Qt. The last test parses with an empty table of toolkit options, where the same words
 * meet different answers.
 */
#include "window_command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using apology::UsageError;
using apology::startup::CanonicalArguments;
using apology::startup::CommandLine;
using apology::startup::kQtOptions;
using apology::startup::ParseCommandLine;
using apology::startup::ToolkitOption;

namespace {

// `args` leaves out the program's name, so an empty list means a start without arguments. The
// vector lasts only for the call, but the views in it point at string literals, which outlive it.
std::variant<CommandLine, UsageError> Parse(std::initializer_list<std::string_view> args,
                                            std::span<const ToolkitOption> options = kQtOptions) {
  const std::vector<std::string_view> list(args);
  return ParseCommandLine(list, options);
}

// Each argument is put in quotes so that an empty one still shows in the trace: {"-session", ""}
// gives apology-generator '-session' ''.
std::string Describe(std::initializer_list<std::string_view> args) {
  std::string described = "apology-generator";
  for (const std::string_view arg : args) (described += " '") += std::string(arg) + "'";
  return described;
}

}  // namespace

TEST(window_command_line, ReadsWhatItAccepts) {
  using Action = CommandLine::Action;
  struct Case {
    // The list does not own its words: they sit in arrays that live as long as `cases`, so a Case
    // must not be kept beyond the test.
    std::initializer_list<std::string_view> args;
    Action action;
    // Without a value the option must be absent from the result, which is not the same as empty.
    std::optional<std::string> platform;
    std::optional<std::string> display;
  };
  // Options read before the help option are kept: with "-display :1 -h" the display is still ":1".
  const Case cases[] = {
      {{}, Action::ShowWindow, {}, {}},
      {{"--help"}, Action::ShowHelp, {}, {}},
      {{"-h"}, Action::ShowHelp, {}, {}},
      {{"--version"}, Action::ShowVersion, {}, {}},
      // Help and version end the reading: what follows cannot turn them into an error.
      {{"--help", "--bogus"}, Action::ShowHelp, {}, {}},
      {{"--version", "extra", "--help"}, Action::ShowVersion, {}, {}},
      {{"-display", ":1", "-h"}, Action::ShowHelp, {}, ":1"},
      // Qt's options, with one dash or two, the last of each winning as it does for Qt.
      {{"-platform", "xcb"}, Action::ShowWindow, "xcb", {}},
      {{"--platform", "wayland;xcb"}, Action::ShowWindow, "wayland;xcb", {}},
      {{"-display", ":1", "--display", "host:2.0"}, Action::ShowWindow, {}, "host:2.0"},
      {{"-session", "1012abc", "-platform", "xcb", "-display", ":3"},
       Action::ShowWindow,
       "xcb",
       ":3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto parsed = Parse(c.args);
    const auto* line = std::get_if<CommandLine>(&parsed);
    // The message is fetched only when the assertion fails, and then the variant does hold the
    // error; otherwise std::get would throw.
    ASSERT_NE(line, nullptr) << std::get<UsageError>(parsed).message;
    EXPECT_EQ(line->action, c.action);
    // The session is not compared here; the test of the words handed to Qt covers it.
    EXPECT_EQ(line->platform, c.platform);
    EXPECT_EQ(line->display, c.display);
  }
}

TEST(window_command_line, RefusesEverythingElseNamingIt) {
  struct Case {
    std::initializer_list<std::string_view> args;
    std::string_view message;
  };
  // An unknown option is quoted as it was typed, while a known one is named with a single dash
  // even if typed with two. An empty value counts as none. Words without a leading dash are called
  // arguments, not options. Reading stops at the first error: after "-session -qwindowtitle" the
  // valid "-display :87" is not reached.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-help"}, "unknown option '-help'"},
      {{"-version"}, "unknown option '-version'"},
      {{"-"}, "unknown option '-'"},
      {{"--"}, "unknown option '--'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"-platform", "xcb", "extra"}, "unexpected argument 'extra'"},
      // Qt's options that would fight the window's fixed place, size, title and look.
      {{"-qwindowgeometry", "10x10+0+0"}, "unknown option '-qwindowgeometry'"},
      {{"-geometry", "10x10"}, "unknown option '-geometry'"},
      {{"-qwindowtitle", "x"}, "unknown option '-qwindowtitle'"},
      {{"-style", "fusion"}, "unknown option '-style'"},
      {{"-reverse"}, "unknown option '-reverse'"},
      // Qt would skip these silently and open its default display.
      {{"-display"}, "option -display needs a value"},
      {{"--platform"}, "option -platform needs a value"},
      {{"-session", ""}, "option -session needs a value"},
      {{"--display=:1"}, "option -display takes its value as the next argument, not after '='"},
      // A value that Qt would read as an option of its own: the option lacks its value.
      {{"-platform", "-display"}, "option -platform needs a value, not '-display'"},
      {{"-session", "-qwindowtitle", "-display", ":87"},
       "option -session needs a value, not '-qwindowtitle'"},
      {{"-display", "-stylesheet=style.qss"},
       "option -display needs a value, not '-stylesheet=style.qss'"},
      {{"--session", "-"}, "option -session needs a value, not '-'"},
      // Control characters stay off the message's one line.
      {{"--bo\ngus"}, "unknown option '--bo?gus'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto parsed = Parse(c.args);
    const auto* error = std::get_if<UsageError>(&parsed);
    // Stops here if the line was accepted, as the next check reads through the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, c.message);
  }
}

// Qt is handed the options read, each once with its value, in one spelling, and nothing else.
TEST(window_command_line, HandsQtOnlyWhatItRead) {
  struct Case {
    std::initializer_list<std::string_view> args;
    std::vector<std::string> words;
  };
  // The order is fixed as platform, display, session, whatever order was typed. In the second case
  // ":1" gives way to ":2", so -display appears once. "restored 1" stays one word despite its
  // blank, and "wayland;xcb" is not split.
  const Case cases[] = {
      {{}, {"/usr/bin/apology-generator"}},
      {{"--display", ":1", "-session", "restored 1", "-display", ":2", "--platform", "xcb"},
       {"/usr/bin/apology-generator", "-platform", "xcb", "-display", ":2", "-session",
        "restored 1"}},
      {{"-platform", "wayland;xcb"}, {"/usr/bin/apology-generator", "-platform", "wayland;xcb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto parsed = Parse(c.args);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << std::get<UsageError>(parsed).message;
    // The program's path is passed in separately and becomes the first word, as argv[0] would be.
    EXPECT_EQ(CanonicalArguments("/usr/bin/apology-generator", *line), c.words);
  }
}

// The Win32 window has no toolkit underneath: Qt's options are as unknown as any other.
TEST(window_command_line, WithoutToolkitOptionsKeepsOnlyItsOwn) {
  struct Case {
    std::initializer_list<std::string_view> args;
    std::optional<CommandLine::Action> action;  // nothing: refused with `message`
    std::string_view message;
  };
  // "--display=:1" is now refused as a whole word, without the advice on '=' that it gets when
  // -display is known. "-platform" after "--version" does no harm, because reading has already
  // ended.
  const Case cases[] = {
      {{}, CommandLine::Action::ShowWindow, ""},
      {{"--help"}, CommandLine::Action::ShowHelp, ""},
      {{"--version", "-platform"}, CommandLine::Action::ShowVersion, ""},
      {{"-platform", "windows"}, {}, "unknown option '-platform'"},
      {{"--display=:1"}, {}, "unknown option '--display=:1'"},
      {{"-session", "1"}, {}, "unknown option '-session'"},
      {{"/?"}, {}, "unexpected argument '/?'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    // The empty braces make an empty span of options, replacing the default of Qt's.
    const auto parsed = Parse(c.args, {});
    // The case's own expectation picks the branch, so a line wrongly accepted or refused fails at
    // the null check.
    if (c.action) {
      const auto* line = std::get_if<CommandLine>(&parsed);
      ASSERT_NE(line, nullptr) << std::get<UsageError>(parsed).message;
      EXPECT_EQ(line->action, *c.action);
    } else {
      const auto* error = std::get_if<UsageError>(&parsed);
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->message, c.message);
    }
  }
}
