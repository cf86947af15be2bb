#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace apology {

// A text of at most 255 one-byte characters. Every assignment and every join
// keeps only the first 255 characters; it never allocates.
class Phrase {
 public:
  static constexpr std::size_t kCapacity = 255;

  constexpr Phrase() = default;
  constexpr Phrase(std::string_view text) { *this = text; }  // NOLINT: implicit on purpose

  constexpr Phrase& operator=(std::string_view text) {
    length_ = 0;
    return *this += text;
  }

  constexpr Phrase& operator+=(std::string_view text) {
    const std::size_t room = kCapacity - length_;
    const std::size_t taken = text.size() < room ? text.size() : room;
    std::copy_n(text.data(), taken, chars_.data() + length_);
    length_ += taken;
    return *this;
  }

  constexpr std::string_view view() const { return {chars_.data(), length_}; }
  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }

  friend constexpr bool operator==(const Phrase& a, const Phrase& b) {
    return a.view() == b.view();
  }

 private:
  std::array<char, kCapacity> chars_{};
  std::size_t length_ = 0;
};

}  // namespace apology
