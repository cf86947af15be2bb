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

// The text in quotes, on one line and readable: control characters (C0, DEL and C1) shown as
// '?'; the characters that would show as nothing or reorder the line (format characters such as
// the bidirectional controls, the other default-ignorable ones, the line and paragraph
// separators) as \uNNNN or \UNNNNNNNN; each byte that is not part of a UTF-8 character as \xNN;
// and past 80 characters cut, with an ellipsis.
std::string Quoted(std::string_view text);

}  // namespace apology
