#pragma once

#include <string_view>

namespace apology {

// Flushes standard output and returns the exit status: 0, or 1 when a write failed, after a
// line on stderr that starts with `program`. A reader that went away early (a closed pipe
// while SIGPIPE is ignored, or on Windows) gets no message. Set errno to 0 before the output
// starts.
int FinishOutput(std::string_view program);

}  // namespace apology
