#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "usage_error.h"

namespace apology::startup {

// What the window's command line asks for. Read before the windowing toolkit sees it, so that a
// refused argument never opens a display; Qt then gets only what was read here
// (CanonicalArguments).
struct CommandLine {
  enum class Action { ShowWindow, ShowHelp, ShowVersion };

  Action action = Action::ShowWindow;
  std::optional<std::string> platform;  // -platform NAME: Qt's platform plugins to try
  std::optional<std::string> display;   // -display NAME: the X display to open
  std::optional<std::string> session;   // -session ID: the session a session manager restores
};

// An option of the windowing toolkit that the window lets through to it, written with one dash
// or two and its value as the next argument.
struct ToolkitOption {
  std::string_view name;                           // without dashes
  std::optional<std::string> CommandLine::*value;  // where the line keeps it
};

// Qt's options the Qt window keeps. The rest would fight the window's fixed place, size, title
// and look. A session manager restarts a program with -session.
inline constexpr ToolkitOption kQtOptions[] = {
    {"platform", &CommandLine::platform},
    {"display", &CommandLine::display},
    {"session", &CommandLine::session},
};

// Reads the arguments after the program name: --help, -h and --version, and `toolkitOptions`
// as the toolkit reads them, the last of each winning (the Win32 window, with no toolkit
// beneath it, has none). A value that starts with "-" is an option, not a value. Never prints
// and never exits. --help and --version end the reading where they stand.
std::variant<CommandLine, UsageError> ParseCommandLine(
    std::span<const std::string_view> args, std::span<const ToolkitOption> toolkitOptions);

// The words to hand Qt: `program`, then each of Qt's options the line holds, with its value.
// Nothing else reaches Qt, so it cannot pair words differently from ParseCommandLine.
std::vector<std::string> CanonicalArguments(std::string_view program, const CommandLine& line);

}  // namespace apology::startup
