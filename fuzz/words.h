#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace apology::fuzz {

// The input as a command line: the words between NULs, which no real argument can hold.
inline std::vector<std::string_view> Words(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> words;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}

}  // namespace apology::fuzz
