#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "usage_error.h"

namespace apology::startup {

// What the window's command line asks for. Read before Qt sees it, so that a refused
// argument never opens a display; Qt then reads the options it keeps from the same words.
struct CommandLine {
  enum class Action { ShowWindow, ShowHelp, ShowVersion };

  Action action = Action::ShowWindow;
  std::optional<std::string> platform;  // -platform NAME: Qt's platform plugins to try
  std::optional<std::string> display;   // -display NAME: the X display to open
};

// Reads the arguments after the program name: --help, -h and --version, and of Qt's own
// options -platform, -display and -session, each with one dash or two and its value as the
// next argument, as Qt reads them. Never prints and never exits. --help and --version end
// the reading where they stand.
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> args);

}  // namespace apology::startup
