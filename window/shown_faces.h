#pragma once

#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

struct _FcConfig;
using FcConfig = _FcConfig;

// What fontconfig shows a program that lists every installed face, as Qt does into its font
// database: on a desktop with thousands of faces, only those the program draws with.
namespace apology {

// A font the window draws with: the family and pixel size it asks for, and every character it
// may draw in it (UTF-8).
struct FontUse {
  std::string family;
  double pixelSize;
  std::string text;

  friend bool operator==(const FontUse&, const FontUse&) = default;
};

// The faces the rules of fontconfig's current configuration, the user's own, give for some
// uses: for each, the best match, and after it, in the rules' order, each face that holds a
// character of the text the faces before it lack. Asked for in a thread of its own, so that
// the program goes on starting meanwhile.
class FaceChoice {
 public:
  explicit FaceChoice(std::vector<FontUse> uses);
  FaceChoice(const FaceChoice&) = delete;
  FaceChoice& operator=(const FaceChoice&) = delete;
  ~FaceChoice();

  // Waits for the answer, asks for the uses of `more` not asked for yet, and narrows the
  // configuration to the faces chosen for all of them. Its rules stay, so every later match
  // and rendering setting comes out as among all faces. False, and the configuration as it
  // was, when fontconfig cannot be asked or gives no face.
  bool ShowOnlyChosen(std::span<const FontUse> more);

 private:
  struct Faces;  // the faces chosen, and copies of them ready to be shown

  void Ask();

  std::vector<FontUse> uses_;
  std::unique_ptr<Faces> faces_;
  FcConfig* const config_;  // fontconfig's current configuration, held while choosing
  bool answered_ = false;
  std::thread asking_;
};

}  // namespace apology
