#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "usage_error.h"

namespace apology::startup {

// What the window's command line asks for. Read before the windowing toolkit sees it, so that a
// refused argument never opens a display; Qt then reads the options it keeps from the same words.
struct CommandLine {
  enum class Action { ShowWindow, ShowHelp, ShowVersion };

  Action action = Action::ShowWindow;
  std::optional<std::string> platform;  // -platform NAME: Qt's platform plugins to try
  std::optional<std::string> display;   // -display NAME: the X display to open
};

// An option of the windowing toolkit that the window lets through to it, written with one dash
// or two and its value as the next argument; `value` is where the value goes, or null where
// only the toolkit needs it.
struct ToolkitOption {
  std::string_view name;  // without dashes
  std::optional<std::string> CommandLine::*value;
};

// Qt's options the Qt window keeps. The rest would fight the window's fixed place, size, title
// and look. A session manager restarts a program with -session.
inline constexpr ToolkitOption kQtOptions[] = {
    {"platform", &CommandLine::platform},
    {"display", &CommandLine::display},
    {"session", nullptr},
};

// Reads the arguments after the program name: --help, -h and --version, and `toolkitOptions`
// as the toolkit reads them (the Win32 window, with no toolkit, has none). Never prints and
// never exits. --help and --version end the reading where they stand.
std::variant<CommandLine, UsageError> ParseCommandLine(
    std::span<const std::string_view> args, std::span<const ToolkitOption> toolkitOptions);

}  // namespace apology::startup
