#include "shown_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace apology {
namespace {

struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetFree {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using CharSet = std::unique_ptr<FcCharSet, CharSetFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;
using FaceKey = std::pair<std::string, int>;

std::optional<FaceKey> KeyOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FaceKey{reinterpret_cast<const char*>(file), index};
}

const FcCharSet* CharactersOf(const FcPattern* font) {
  FcCharSet* characters = nullptr;
  FcPatternGetCharSet(font, FC_CHARSET, 0, &characters);
  return characters;
}

CharSet CharactersOf(std::string_view text) {
  CharSet characters(FcCharSetCreate());
  const auto* next = reinterpret_cast<const FcChar8*>(text.data());
  for (int left = static_cast<int>(text.size()); left > 0 && characters;) {
    FcChar32 character = 0;
    const int length = FcUtf8ToUcs4(next, &character, left);
    if (length <= 0) break;  // not UTF-8 from here on
    FcCharSetAddChar(characters.get(), character);
    next += length;
    left -= length;
  }
  return characters;
}

// Takes from `missing` what `font` holds; true when that was anything.
bool FillsGap(CharSet& missing, const FcPattern* font) {
  const FcCharSet* characters = CharactersOf(font);
  if (characters == nullptr || FcCharSetIntersectCount(missing.get(), characters) == 0) {
    return false;
  }
  missing.reset(FcCharSetSubtract(missing.get(), characters));
  return true;
}

// Adds the faces for one use to `faces`; false when fontconfig gives none.
bool AddFacesFor(FcConfig* config, const FontUse& use, std::set<FaceKey>& faces) {
  // The request as a toolkit makes it: the user's rules and the defaults applied.
  const Pattern request(FcPatternCreate());
  if (!request ||
      !FcPatternAddString(request.get(), FC_FAMILY,
                          reinterpret_cast<const FcChar8*>(use.family.c_str())) ||
      !FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, use.pixelSize) ||
      !FcConfigSubstitute(config, request.get(), FcMatchPattern)) {
    return false;
  }
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  const Pattern best(FcFontMatch(config, request.get(), &result));
  const std::optional<FaceKey> bestKey = best ? KeyOf(best.get()) : std::nullopt;
  if (!bestKey) return false;
  faces.insert(*bestKey);

  CharSet missing = CharactersOf(use.text);
  if (!missing) return false;
  FillsGap(missing, best.get());
  if (FcCharSetCount(missing.get()) == 0) return true;
  // Rare, and dearer: the whole list in the rules' order, for the characters the best lacks.
  const FontSet sorted(FcFontSort(config, request.get(), FcFalse, nullptr, &result));
  for (int i = 0; sorted && i < sorted->nfont && FcCharSetCount(missing.get()) > 0; ++i) {
    const std::optional<FaceKey> key = KeyOf(sorted->fonts[i]);
    if (key && FillsGap(missing, sorted->fonts[i])) faces.insert(*key);
    if (!missing) return false;
  }
  return true;
}

// The face's own pattern, independent of the cache file it was read from: its character set is
// the one value a copy would still share with the cache, which would then stay mapped.
Pattern OwnCopy(const FcPattern* font) {
  Pattern copy(FcPatternDuplicate(font));
  const FcCharSet* characters = CharactersOf(font);
  if (!copy || characters == nullptr) return copy;
  const CharSet own(FcCharSetCreate());
  if (!own || !FcCharSetMerge(own.get(), characters, nullptr)) return nullptr;
  FcPatternDel(copy.get(), FC_CHARSET);
  if (!FcPatternAddCharSet(copy.get(), FC_CHARSET, own.get())) return nullptr;
  return copy;
}

// Leaves `config` with only these faces.
bool ShowOnly(FcConfig* config, std::vector<Pattern>& faces) {
  // No font directories left, so the system set is rebuilt empty and the caches of every
  // directory are let go; then it takes the chosen faces. The system set, not the
  // application's: a toolkit clears that one whenever it drops its own added fonts.
  static constexpr char kNoDirectories[] = "<fontconfig><reset-dirs/></fontconfig>";
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kNoDirectories),
                                      FcTrue) ||
      !FcConfigBuildFonts(config)) {
    return false;
  }
  FcFontSet* shown = FcConfigGetFonts(config, FcSetSystem);
  if (shown == nullptr) return false;
  for (Pattern& face : faces) {
    if (FcFontSetAdd(shown, face.get())) face.release();  // the set owns it now
  }
  return true;
}

}  // namespace

struct FaceChoice::Faces {
  std::set<FaceKey> chosen;
  std::set<FaceKey> copied;
  std::vector<Pattern> copies;

  // Copies the faces chosen and not copied yet from the installed ones, in one pass; false
  // where one cannot be had.
  bool CopyChosen(FcConfig* config) {
    std::vector<const FaceKey*> wanted;
    for (const FaceKey& face : chosen) {
      if (!copied.contains(face)) wanted.push_back(&face);
    }
    FcFontSet* installed = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; installed != nullptr && i < installed->nfont && !wanted.empty(); ++i) {
      const auto found = std::find_if(wanted.begin(), wanted.end(), [&](const FaceKey* face) {
        return Is(installed->fonts[i], *face);
      });
      if (found == wanted.end()) continue;
      copies.push_back(OwnCopy(installed->fonts[i]));
      if (!copies.back()) return false;
      copied.insert(**found);
      wanted.erase(found);
    }
    return wanted.empty();
  }

  // Whether `font` is that face, without a copy of its file name: the pass reads every face.
  static bool Is(const FcPattern* font, const FaceKey& face) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return index == face.second && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
           std::strcmp(reinterpret_cast<const char*>(file), face.first.c_str()) == 0;
  }
};

// The configuration is loaded as the toolkit would load it, from the user's files with all
// installed faces, and held until the choice is done with: a platform plugin that fails while
// Qt starts destroys the current configuration, which the thread may be reading then.
FaceChoice::FaceChoice(std::vector<FontUse> uses)
    : uses_(std::move(uses)),
      faces_(std::make_unique<Faces>()),
      config_(FcConfigReference(nullptr)),
      asking_(&FaceChoice::Ask, this) {}

FaceChoice::~FaceChoice() {
  if (asking_.joinable()) asking_.join();
  if (config_ != nullptr) FcConfigDestroy(config_);  // Qt's own reference keeps it current
}

void FaceChoice::Ask() {
  FcConfig* const config = config_;
  if (config == nullptr) return;
  // Each match reads every installed face: side by side, they take the time of one.
  std::vector<std::future<std::optional<std::set<FaceKey>>>> answers;
  for (const FontUse& use : uses_) {
    answers.push_back(std::async(std::launch::async, [config, &use] {
      std::set<FaceKey> faces;
      return AddFacesFor(config, use, faces) ? std::optional(std::move(faces)) : std::nullopt;
    }));
  }
  bool all = true;
  for (auto& answer : answers) {
    std::optional<std::set<FaceKey>> faces = answer.get();
    if (faces) faces_->chosen.merge(*faces);
    all = all && faces.has_value();
  }
  answered_ = all && faces_->CopyChosen(config);
}

bool FaceChoice::ShowOnlyChosen(std::span<const FontUse> more) {
  if (asking_.joinable()) asking_.join();
  if (!answered_) return false;
  FcConfig* const config = config_;
  for (const FontUse& use : more) {
    if (std::find(uses_.begin(), uses_.end(), use) != uses_.end()) continue;
    if (!AddFacesFor(config, use, faces_->chosen) || !faces_->CopyChosen(config)) return false;
    uses_.push_back(use);
  }
  return ShowOnly(config, faces_->copies);
}

}  // namespace apology
