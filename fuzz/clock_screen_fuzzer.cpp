// A clock reading and a screen size, as --at and --screen take them: a text read is in range
// and writes back as itself (a screen size's leading zeros aside); a refused one is named in a
// readable line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "clock_reading.h"
#include "options.h"
#include "properties.h"

using apology::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto reading = apology::ParseClockReading(text)) {
    Require(reading->hour >= 0 && reading->hour < 24 && reading->minute >= 0 &&
                reading->minute < 60 && reading->second >= 0 && reading->second < 60 &&
                reading->hundredths >= 0 && reading->hundredths < 100,
            "a clock reading is in range");
    char written[11];
    Require(apology::FormatClockReading(*reading, written) == text, "a reading writes back");
    Require(apology::FromHundredths(apology::ToHundredths(*reading)) == *reading,
            "hundredths since midnight read back");
  }

  const std::string_view words[] = {"--screen", text};
  const auto parsed = apology::cli::ParseOptions(words);
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    apology::fuzz::RequireReadableLine(error->message, "an error is one readable line");
    return 0;
  }
  const apology::ScreenSize screen = std::get<apology::cli::Options>(parsed).screen;
  constexpr int kMaxExtent = apology::cli::kMaxScreenExtent;
  Require(screen.width >= 1 && screen.width <= kMaxExtent && screen.height >= 1 &&
              screen.height <= kMaxExtent,
          "the screen is in range");
  const std::string written = std::to_string(screen.width) + 'x' + std::to_string(screen.height);
  // "0640x480" is 640 x 480 too.
  if (!text.starts_with('0') && text.find("x0") == std::string_view::npos) {
    Require(written == text, "a screen size writes back");
  }
  return 0;
}
