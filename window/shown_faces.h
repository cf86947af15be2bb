#pragma once

#include <span>
#include <string>

// What fontconfig shows a program that lists every installed face, as Qt does into its font
// database: on a desktop with thousands of faces, only those the program draws with.
namespace apology {

// A font the window draws with: the family and pixel size it asks for, and every character it
// may draw in it (UTF-8).
struct FontUse {
  std::string family;
  double pixelSize;
  std::string text;
};

// Narrows fontconfig's current configuration, the user's own, to the faces its rules give for
// these uses: for each, the best match, and after it, in the rules' order, each face that holds a
// character of the text the faces before it lack. The rules themselves stay, so every later
// match and rendering setting comes out as among all faces. False, and the configuration as it
// was, when fontconfig cannot be asked or gives no face.
bool ShowOnlyFacesFor(std::span<const FontUse> uses);

}  // namespace apology
