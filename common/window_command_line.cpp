#include "window_command_line.h"

#include <array>
#include <optional>

namespace apology::startup {
namespace {

enum class OwnOption { Help, Version };

struct Spelling {
  std::string_view spelling;
  OwnOption id;
};

// The window's own options, spelled as they must be.
constexpr std::array<Spelling, 3> kOwnOptions = {{
    {"-h", OwnOption::Help},
    {"--help", OwnOption::Help},
    {"--version", OwnOption::Version},
}};

const Spelling* FindOwn(std::string_view arg) {
  for (const Spelling& option : kOwnOptions) {
    if (option.spelling == arg) return &option;
  }
  return nullptr;
}

const ToolkitOption* FindToolkit(std::span<const ToolkitOption> table, std::string_view name) {
  for (const ToolkitOption& option : table) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Qt reads "-name" and "--name" alike.
std::string_view WithoutDashes(std::string_view arg) {
  if (!arg.starts_with('-')) return {};
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  return arg;
}

UsageError Refused(std::string_view arg, std::span<const ToolkitOption> toolkitOptions) {
  if (!arg.starts_with('-')) return {"unexpected argument " + Quoted(arg)};
  const std::string_view name = WithoutDashes(arg);
  const std::size_t equals = name.find('=');
  if (equals != std::string_view::npos && FindToolkit(toolkitOptions, name.substr(0, equals))) {
    return {"option -" + std::string(name.substr(0, equals)) +
            " takes its value as the next argument, not after '='"};
  }
  return {"unknown option " + Quoted(arg)};
}

}  // namespace

std::variant<CommandLine, UsageError> ParseCommandLine(
    std::span<const std::string_view> args, std::span<const ToolkitOption> toolkitOptions) {
  CommandLine line;
  std::size_t next = 0;
  while (next < args.size() && line.action == CommandLine::Action::ShowWindow) {
    const std::string_view arg = args[next++];
    if (const Spelling* own = FindOwn(arg)) {
      line.action = own->id == OwnOption::Help ? CommandLine::Action::ShowHelp
                                               : CommandLine::Action::ShowVersion;
      continue;
    }
    const ToolkitOption* option = FindToolkit(toolkitOptions, WithoutDashes(arg));
    if (!option) return Refused(arg, toolkitOptions);
    // Qt ignores an option whose value is missing or empty; here it is an error instead.
    const std::string needs = "option -" + std::string(option->name) + " needs a value";
    if (next == args.size() || args[next].empty()) return UsageError{needs};
    // Qt would read such a word as an option of its own, one this parser may have refused.
    if (args[next].starts_with('-')) return UsageError{needs + ", not " + Quoted(args[next])};
    line.*(option->value) = args[next++];
  }
  return line;
}

std::vector<std::string> CanonicalArguments(std::string_view program, const CommandLine& line) {
  std::vector<std::string> words{std::string(program)};
  for (const ToolkitOption& option : kQtOptions) {
    const std::optional<std::string>& value = line.*(option.value);
    if (!value) continue;
    // (Appended, not "-" + name: GCC 12 warns of a false overlap in that under -O2.)
    words.emplace_back("-").append(option.name);
    words.push_back(*value);
  }
  return words;
}

}  // namespace apology::startup
