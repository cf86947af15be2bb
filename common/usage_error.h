#pragma once

#include <string>
#include <string_view>

namespace apology {

// Bad usage: one line naming the option and the value, without the program name or hint.
struct UsageError {
  std::string message;
};

// The text in quotes, with control characters shown as '?' so the message stays on one line.
std::string Quoted(std::string_view text);

}  // namespace apology
