#pragma once

#include <string_view>

#include "clock_reading.h"
#include "text_output.h"
#include "tick.h"

namespace apology::cli {

// `text` as a JSON string: in quotes, with quote, backslash and control characters escaped
// (the controls as \u00XX); every other byte as it is.
void WriteJsonString(TextOutput& out, std::string_view text);

// One tick as a line of text: the sentence, exactly as the window's label shows it.
void WriteTextLine(TextOutput& out, const Tick& tick);

// One tick as a JSON object on one line: clock, screen, draws, top, left, sentence.
void WriteJsonLine(TextOutput& out, const ClockReading& clock, const ScreenSize& screen,
                   const Tick& tick);

}  // namespace apology::cli
