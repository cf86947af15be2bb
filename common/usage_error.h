#pragma once

#include <string>
#include <string_view>

namespace apology {

// Bad usage: one line naming the option and the value, without the program name or hint.
struct UsageError {
  std::string message;
};

// The line a program prints for `error`: its name, the message and a hint to --help.
std::string UsageErrorLine(std::string_view program, const UsageError& error);

// The text in quotes, with control characters shown as '?' so the message stays on one line.
std::string Quoted(std::string_view text);

}  // namespace apology
