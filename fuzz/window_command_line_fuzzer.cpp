// The window's command line, with Qt's options and with none: any words are read or refused
// with a readable line, and the words handed to Qt read back as the same line.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "properties.h"
#include "window_command_line.h"
#include "words.h"

using apology::fuzz::Require;
using apology::startup::CommandLine;
using apology::startup::ToolkitOption;

namespace {

void Check(std::span<const std::string_view> words, std::span<const ToolkitOption> options) {
  const auto parsed = apology::startup::ParseCommandLine(words, options);
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    Require(!error->message.empty(), "an error says what is wrong");
    apology::fuzz::RequireReadableLine(error->message, "an error is one readable line");
    return;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  if (line.action != CommandLine::Action::ShowWindow) return;
  const std::vector<std::string> qt = apology::startup::CanonicalArguments("program", line);
  Require(!qt.empty() && qt.front() == "program", "Qt gets the program's name first");
  const std::vector<std::string_view> again(qt.begin() + 1, qt.end());
  const auto reread = apology::startup::ParseCommandLine(again, options);
  const auto* same = std::get_if<CommandLine>(&reread);
  Require(same != nullptr && same->action == line.action && same->platform == line.platform &&
              same->display == line.display && same->session == line.session,
          "what Qt gets reads back as the same line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> words = apology::fuzz::Words(data, size);
  Check(words, apology::startup::kQtOptions);
  Check(words, {});
  return 0;
}
