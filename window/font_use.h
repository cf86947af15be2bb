#pragma once

#include <string>
#include <utility>

namespace apology {

// A font the window draws with: the family and pixel size it asks for, and every character it
// may draw in it (UTF-8).
struct FontUse {
  std::string family;
  double pixelSize;
  std::string text;

  friend bool operator==(const FontUse&, const FontUse&) = default;
};

// One installed face: its file, and its index within the file.
using FaceKey = std::pair<std::string, int>;

}  // namespace apology
