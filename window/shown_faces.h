#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "face_cache.h"
#include "font_use.h"

struct _FcConfig;
using FcConfig = _FcConfig;

// What fontconfig shows a program that lists every installed face, as Qt does into its font
// database: on a desktop with thousands of faces, only those the program draws with.
namespace apology {

// The faces the rules of fontconfig's current configuration, the user's own, may give a toolkit
// for some uses: every face, in all its styles, of each family a use may resolve to, and of each
// family that holds a character of the text the families before it lack. Asked for in a thread
// of its own, so that the program goes on starting meanwhile, and kept in a cache file for the
// next start.
class FaceChoice {
 public:
  // `toolkit` names what else decides the choice: the toolkit's version.
  FaceChoice(std::vector<FontUse> uses, std::filesystem::path cacheFile, std::string toolkit);
  FaceChoice(const FaceChoice&) = delete;
  FaceChoice& operator=(const FaceChoice&) = delete;
  // To be destroyed once the toolkit is done with fontconfig: lets go of the configuration.
  ~FaceChoice();

  // Waits for the answer, asks for the uses of `more` not asked for yet, and narrows the
  // configuration to the faces chosen for all of them. Its rules stay, so every later match
  // and rendering setting comes out as among all faces. False, and the configuration as it
  // was, when fontconfig cannot be asked or gives no face.
  bool ShowOnlyChosen(std::span<const FontUse> more);

 private:
  struct Faces;  // the faces chosen, and copies of them ready to be shown
  using Choice = std::optional<std::set<FaceKey>>;

  void Ask();
  bool Choose(std::vector<Choice> known);

  std::vector<FontUse> uses_;
  std::unique_ptr<Faces> faces_;
  FcConfig* const config_;  // fontconfig's current configuration, held while in use
  const std::filesystem::path cacheFile_;
  const std::string toolkit_;
  FaceCache cache_;
  bool answered_ = false;
  bool shown_ = false;
  std::thread asking_;
};

}  // namespace apology
