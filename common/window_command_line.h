#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "usage_error.h"

namespace apology::startup {

// What the window's command line asks for. Read before Qt sees it, so that a refused
// argument never opens a display; Qt then gets only what was read here (CanonicalArguments).
struct CommandLine {
  enum class Action { ShowWindow, ShowHelp, ShowVersion };

  Action action = Action::ShowWindow;
  std::optional<std::string> platform;  // -platform NAME: Qt's platform plugins to try
  std::optional<std::string> display;   // -display NAME: the X display to open
  std::optional<std::string> session;   // -session ID: the session a session manager restores
};

// Reads the arguments after the program name: --help, -h and --version, and of Qt's own
// options -platform, -display and -session, each with one dash or two and its value as the
// next argument, the last of each winning. A value that starts with "-" is an option, not a
// value. Never prints and never exits. --help and --version end the reading where they stand.
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> args);

// The words to hand Qt: `program`, then each of Qt's options the line holds, with its value.
// Nothing else reaches Qt, so it cannot pair words differently from ParseCommandLine.
std::vector<std::string> CanonicalArguments(std::string_view program, const CommandLine& line);

}  // namespace apology::startup
