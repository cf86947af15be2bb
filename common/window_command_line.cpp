#include "window_command_line.h"

#include <array>
#include <optional>

namespace apology::startup {
namespace {

enum class OptionId { Help, Version, Qt };

struct Option {
  std::string_view spelling;
  OptionId id;
  std::optional<std::string> CommandLine::*value = nullptr;  // where Qt's options keep theirs
};

// The window's own options, spelled as they must be.
constexpr std::array<Option, 3> kOwnOptions = {{
    {"-h", OptionId::Help},
    {"--help", OptionId::Help},
    {"--version", OptionId::Version},
}};

// Qt's options that stay accepted, without their dashes; each takes the next argument as its
// value. The rest would fight the window's fixed place, size, title and look. A session
// manager restarts a program with -session.
constexpr std::array<Option, 3> kQtOptions = {{
    {"platform", OptionId::Qt, &CommandLine::platform},
    {"display", OptionId::Qt, &CommandLine::display},
    {"session", OptionId::Qt, &CommandLine::session},
}};

const Option* Find(std::span<const Option> table, std::string_view spelling) {
  for (const Option& option : table) {
    if (option.spelling == spelling) return &option;
  }
  return nullptr;
}

// Qt reads "-name" and "--name" alike.
std::string_view WithoutDashes(std::string_view arg) {
  if (!arg.starts_with('-')) return {};
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  return arg;
}

UsageError Refused(std::string_view arg) {
  if (!arg.starts_with('-')) return {"unexpected argument " + Quoted(arg)};
  const std::string_view name = WithoutDashes(arg);
  const std::size_t equals = name.find('=');
  if (equals != std::string_view::npos && Find(kQtOptions, name.substr(0, equals))) {
    return {"option -" + std::string(name.substr(0, equals)) +
            " takes its value as the next argument, not after '='"};
  }
  return {"unknown option " + Quoted(arg)};
}

}  // namespace

std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  std::size_t next = 0;
  while (next < args.size() && line.action == CommandLine::Action::ShowWindow) {
    const std::string_view arg = args[next++];
    const Option* option = Find(kOwnOptions, arg);
    if (!option) option = Find(kQtOptions, WithoutDashes(arg));
    if (!option) return Refused(arg);
    switch (option->id) {
      case OptionId::Help:
        line.action = CommandLine::Action::ShowHelp;
        continue;
      case OptionId::Version:
        line.action = CommandLine::Action::ShowVersion;
        continue;
      case OptionId::Qt:
        break;
    }
    // Qt ignores an option whose value is missing or empty; here it is an error instead.
    const std::string needs = "option -" + std::string(option->spelling) + " needs a value";
    if (next == args.size() || args[next].empty()) return UsageError{needs};
    // Qt would read such a word as an option of its own, one this parser may have refused.
    if (args[next].starts_with('-')) return UsageError{needs + ", not " + Quoted(args[next])};
    line.*(option->value) = args[next++];
  }
  return line;
}

std::vector<std::string> CanonicalArguments(std::string_view program, const CommandLine& line) {
  std::vector<std::string> words{std::string(program)};
  for (const Option& option : kQtOptions) {
    const std::optional<std::string>& value = line.*(option.value);
    if (!value) continue;
    words.push_back("-" + std::string(option.spelling));
    words.push_back(*value);
  }
  return words;
}

}  // namespace apology::startup
