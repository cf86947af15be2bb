#include "options.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "utf8.h"

namespace apology::cli {
namespace {

enum class OptionId { At, Screen, Ticks, Json, Help, Version };

struct OptionSpec {
  OptionId id;
  bool takes_value;
};

// Long options, matched by their whole name; a value comes as "--name=value" or "--name value".
struct LongOption {
  std::string_view spelling;
  OptionSpec spec;
};
constexpr std::array<LongOption, 5> kLongOptions = {{
    {"at", {OptionId::At, true}},
    {"screen", {OptionId::Screen, true}},
    {"json", {OptionId::Json, false}},
    {"help", {OptionId::Help, false}},
    {"version", {OptionId::Version, false}},
}};

// Short options, which may share a word; a value is the rest of the word or the next ("-n3").
struct ShortOption {
  char spelling;
  OptionSpec spec;
};
constexpr std::array<ShortOption, 2> kShortOptions = {{
    {'n', {OptionId::Ticks, true}},
    {'h', {OptionId::Help, false}},
}};

template <typename Table, typename Spelling>
const OptionSpec* Find(const Table& table, Spelling spelling) {
  for (const auto& option : table) {
    if (option.spelling == spelling) return &option.spec;
  }
  return nullptr;
}

UsageError InvalidValue(std::string_view option, std::string_view value, std::string_view want) {
  return {"invalid value " + Quoted(value) + " for " + std::string(option) + " (want " +
          std::string(want) + ")"};
}

// A decimal number from `lowest` to `highest`, digits only.
std::optional<std::uint32_t> ParseWhole(std::string_view text, std::uint32_t lowest,
                                        std::uint32_t highest) {
  std::uint32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value < lowest || value > highest) return {};
  return value;
}

std::optional<ScreenSize> ParseScreen(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return {};
  const auto width = ParseWhole(text.substr(0, x), 1, kMaxScreenExtent);
  const auto height = ParseWhole(text.substr(x + 1), 1, kMaxScreenExtent);
  if (!width || !height) return {};
  return ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Sets what option `id` (written `option`) says, with its value (empty for a flag).
std::optional<UsageError> Apply(OptionId id, std::string_view option, std::string_view value,
                                Options& options) {
  switch (id) {
    case OptionId::At:
      if (const auto at = ParseClockReading(value)) {
        options.at = *at;
      } else {
        return InvalidValue(option, value, "HH:MM:SS.cc, 00:00:00.00 to 23:59:59.99");
      }
      break;
    case OptionId::Screen:
      if (const auto screen = ParseScreen(value)) {
        options.screen = *screen;
      } else {
        return InvalidValue(option, value,
                            "WxH, W and H from 1 to " + std::to_string(kMaxScreenExtent));
      }
      break;
    case OptionId::Ticks:
      if (const auto ticks = ParseWhole(value, 1, kMaxTicks)) {
        options.ticks = *ticks;
      } else {
        return InvalidValue(option, value, "a whole number from 1 to " + std::to_string(kMaxTicks));
      }
      break;
    case OptionId::Json:
      options.json = true;
      break;
    case OptionId::Help:
      options.action = Options::Action::ShowHelp;
      break;
    case OptionId::Version:
      options.action = Options::Action::ShowVersion;
      break;
  }
  return {};
}

// Reads the arguments front to back, each option as it comes; a later option overrides.
class Parser {
 public:
  explicit Parser(std::span<const std::string_view> args) : args_(args) {}

  std::variant<Options, UsageError> Run() {
    while (next_ < args_.size() && Reading()) {
      const std::string_view arg = args_[next_++];
      std::optional<UsageError> error;
      if (arg == "--") {
        if (next_ < args_.size()) error = UsageError{"unexpected argument " + Quoted(args_[next_])};
        next_ = args_.size();
      } else if (arg.starts_with("--")) {
        error = ReadLong(arg);
      } else if (arg.size() > 1 && arg[0] == '-') {
        error = ReadShortGroup(arg);
      } else {
        error = UsageError{"unexpected argument " + Quoted(arg)};
      }
      if (error) return std::move(*error);
    }
    return options_;
  }

 private:
  // --help and --version end the reading where they stand.
  bool Reading() const { return options_.action == Options::Action::PrintTicks; }

  std::optional<UsageError> ReadLong(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    const std::string_view option = arg.substr(0, equals);
    const OptionSpec* spec = Find(kLongOptions, option.substr(2));
    if (!spec) return UsageError{"unknown option " + Quoted(option)};
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = arg.substr(equals + 1);
    return Take(*spec, option, attached);
  }

  std::optional<UsageError> ReadShortGroup(std::string_view arg) {
    for (std::size_t at = 1; at < arg.size() && Reading(); ++at) {
      // The error names a whole character, not the first byte of one: "-é", not half of it.
      const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(arg.substr(at)));
      const std::string option = "-" + std::string(arg.substr(at, length));
      const OptionSpec* spec = length == 1 ? Find(kShortOptions, arg[at]) : nullptr;
      if (!spec) return UsageError{"unknown option " + Quoted(option)};
      if (spec->takes_value) {
        // The value is the rest of the word, or else the next argument.
        std::optional<std::string_view> attached;
        if (at + 1 < arg.size()) attached = arg.substr(at + 1);
        return Take(*spec, option, attached);
      }
      if (auto error = Take(*spec, option, {})) return error;
    }
    return {};
  }

  // Applies one option, taking its value from the same word or else from the next argument.
  std::optional<UsageError> Take(const OptionSpec& spec, std::string_view option,
                                 std::optional<std::string_view> attached) {
    std::string_view value;
    if (spec.takes_value) {
      if (attached) {
        value = *attached;
      } else if (next_ < args_.size()) {
        value = args_[next_++];
      } else {
        return UsageError{"option " + std::string(option) + " needs a value"};
      }
    } else if (attached) {
      return UsageError{"option " + std::string(option) + " takes no value, but got " +
                        Quoted(*attached)};
    }
    return Apply(spec.id, option, value, options_);
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  Options options_;
};

}  // namespace

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> args) {
  return Parser(args).Run();
}

}  // namespace apology::cli
