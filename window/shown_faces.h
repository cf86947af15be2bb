#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "font_use.h"

// What fontconfig shows a program that lists every installed face, as Qt does into its font
// database: on a desktop with thousands of faces, only those the program draws with.
namespace apology {

// Narrows fontconfig's current configuration to the faces its rules, the user's own, may give a
// toolkit for `uses`: every face, in all its styles, of each family a use may resolve to, and of
// each family that holds a character of the text the families before it lack. Its rules stay,
// so every later match and rendering setting comes out as among all faces. The choice is kept
// in `cacheFile` for the next start, as made under this configuration and `toolkit` (its
// version). False, with all faces shown, when fontconfig gives no face.
bool ShowOnlyFacesFor(std::span<const FontUse> uses, const std::filesystem::path& cacheFile,
                      std::string_view toolkit);

// For tests: `pause` runs where a start has chosen the faces from a scan of the installed fonts,
// before it keeps the choice, so that a test can change the fonts in between.
void SetPauseBeforeKeeping(void (*pause)());

}  // namespace apology
