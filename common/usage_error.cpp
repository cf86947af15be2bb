#include "usage_error.h"

namespace apology {

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return quoted += "'";
}

}  // namespace apology
