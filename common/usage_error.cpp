#include "usage_error.h"

namespace apology {

std::string UsageErrorLine(std::string_view program, const UsageError& error) {
  const std::string name(program);
  return name + ": " + error.message + "; see '" + name + " --help'\n";
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return quoted += "'";
}

}  // namespace apology
