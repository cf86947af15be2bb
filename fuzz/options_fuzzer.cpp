// The command's options: any words are read or refused with a readable line, and what was read
// reads back the same when written as options again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "options.h"
#include "properties.h"
#include "words.h"

using apology::cli::Options;
using apology::fuzz::Require;

namespace {

// The options that ask for `options`, one word each.
std::vector<std::string> Written(const Options& options) {
  // Screen and tick count are written whatever their values, so the second reading never leans on
  // a default for them. A 640 by 480 screen with 3 ticks gives `--screen=640x480` and `-n3`.
  std::vector<std::string> words = {"--screen=" + std::to_string(options.screen.width) + 'x' +
                                        std::to_string(options.screen.height),
                                    "-n" + std::to_string(options.ticks)};
  if (options.at) {
    // A reading such as 12:34:56.78 fills all 11 characters, with no room for a terminating NUL.
    char text[11];
    words.push_back("--at=" + std::string(apology::FormatClockReading(*options.at, text)));
  }
  if (options.json) words.push_back("--json");
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> words = apology::fuzz::Words(data, size);
  const auto parsed = apology::cli::ParseOptions(words);
  // Returning here is what lets `std::get` below take the options without throwing.
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    Require(!error->message.empty(), "an error says what is wrong");
    apology::fuzz::RequireReadableLine(error->message, "an error is one readable line");
    return 0;
  }
  const Options& options = std::get<Options>(parsed);
  constexpr int kMaxExtent = apology::cli::kMaxScreenExtent;
  Require(options.screen.width >= 1 && options.screen.width <= kMaxExtent &&
              options.screen.height >= 1 && options.screen.height <= kMaxExtent,
          "the screen is in range");
  Require(options.ticks >= 1 && options.ticks <= apology::cli::kMaxTicks, "ticks in range");
  // `Written` has no word for the action, so only options that print ticks make the round trip;
  // the range checks above cover the other actions too.
  if (options.action != Options::Action::PrintTicks) return 0;

  const std::vector<std::string> written = Written(options);
  // These are views into `written`, which has to stay alive and unchanged while they are parsed.
  const std::vector<std::string_view> again(written.begin(), written.end());
  const auto reread = apology::cli::ParseOptions(again);
  const auto* same = std::get_if<Options>(&reread);
  // The null test comes first, so a refused second reading fails the property instead of being
  // dereferenced.
  Require(same != nullptr && same->action == options.action && same->at == options.at &&
              same->screen.width == options.screen.width &&
              same->screen.height == options.screen.height && same->ticks == options.ticks &&
              same->json == options.json,
          "options read back as written");
  return 0;
}
