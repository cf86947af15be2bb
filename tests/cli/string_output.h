#pragma once

#include <string>
#include <string_view>

#include "text_output.h"

// What a test's writer wrote, kept in a string.
class StringOutput final : public apology::TextOutput {
 public:
  void Write(std::string_view text) override { text_ += text; }
  bool Flush() override { return true; }
  bool Good() const override { return true; }

  const std::string& str() const { return text_; }

 private:
  std::string text_;
};
