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
#include <vector>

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

// Family names, told apart as the toolkit tells them, whatever their case.
class Families {
 public:
  void Add(const FcChar8* name) {
    if (!Holds(name)) names_.emplace_back(reinterpret_cast<const char*>(name));
  }

  // The font's first family, under which a toolkit lists it; false when it has none.
  bool AddFirstOf(const FcPattern* font) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return false;
    Add(name);
    return true;
  }

  // Whether the font goes by one of these names, under any of its families.
  bool HoldAny(const FcPattern* font) const {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (Holds(name)) return true;
    }
    return false;
  }

 private:
  bool Holds(const FcChar8* name) const {
    return std::any_of(names_.begin(), names_.end(), [name](const std::string& held) {
      return FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(held.c_str())) == 0;
    });
  }

  std::vector<std::string> names_;
};

// Adds the families a toolkit may draw one use with under the configuration's rules: the first
// family the rules give and that of the best match, and after the best, in the rules' order,
// each family that holds a character of the text those before it lack. Asked for without a
// pixel size, as a toolkit resolves a family and its fall-backs, and with it, as it renders.
bool AddFamiliesFor(FcConfig* config, const FontUse& use, Families& families) {
  for (const bool sized : {false, true}) {
    const Pattern request(FcPatternCreate());
    if (!request ||
        !FcPatternAddString(request.get(), FC_FAMILY,
                            reinterpret_cast<const FcChar8*>(use.family.c_str())) ||
        (sized && !FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, use.pixelSize)) ||
        !FcConfigSubstitute(config, request.get(), FcMatchPattern)) {
      return false;
    }
    FcChar8* first = nullptr;
    if (FcPatternGetString(request.get(), FC_FAMILY, 0, &first) == FcResultMatch) {
      families.Add(first);
    }
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    const Pattern best(FcFontMatch(config, request.get(), &result));
    if (!best || !families.AddFirstOf(best.get())) return false;

    CharSet missing = CharactersOf(use.text);
    if (!missing) return false;
    FillsGap(missing, best.get());
    if (FcCharSetCount(missing.get()) == 0) continue;
    // Rare, and dearer: the whole list in the rules' order, for the characters the best lacks.
    const FontSet sorted(FcFontSort(config, request.get(), FcFalse, nullptr, &result));
    for (int i = 0; sorted && i < sorted->nfont && FcCharSetCount(missing.get()) > 0; ++i) {
      if (FillsGap(missing, sorted->fonts[i])) families.AddFirstOf(sorted->fonts[i]);
      if (!missing) return false;
    }
  }
  return true;
}

// Every installed face of the families for one use; nothing when fontconfig gives none.
std::optional<std::set<FaceKey>> FacesFor(FcConfig* config, const FontUse& use) {
  Families families;
  if (!AddFamiliesFor(config, use, families)) return std::nullopt;
  std::set<FaceKey> faces;
  const FcFontSet* installed = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; installed != nullptr && i < installed->nfont; ++i) {
    if (!families.HoldAny(installed->fonts[i])) continue;
    if (const std::optional<FaceKey> key = KeyOf(installed->fonts[i])) faces.insert(*key);
  }
  if (faces.empty()) return std::nullopt;
  return faces;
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
  std::vector<std::set<FaceKey>> chosen;  // for each use
  std::set<FaceKey> copied;
  std::vector<Pattern> copies;

  // Copies those of `faces` not copied yet from the installed ones, in one pass; false where
  // one is not installed or cannot be had.
  bool Copy(FcConfig* config, const std::set<FaceKey>& faces) {
    std::vector<const FaceKey*> wanted;
    for (const FaceKey& face : faces) {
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
// installed faces, and held while the choice is in use: each of Qt's platform plugins destroys
// the current configuration when it goes, and one that fails while Qt starts would otherwise
// take it away while the thread reads it.
FaceChoice::FaceChoice(std::vector<FontUse> uses, std::filesystem::path cacheFile,
                       std::string toolkit)
    : uses_(std::move(uses)),
      faces_(std::make_unique<Faces>()),
      config_(FcConfigReference(nullptr)),
      cacheFile_(std::move(cacheFile)),
      toolkit_(std::move(toolkit)),
      asking_(&FaceChoice::Ask, this) {}

// Once narrowed, the configuration is held to the end: after a failed plugin took a reference
// with it, letting go of this one would destroy the narrowing before Qt lists the faces. At the
// end, fontconfig's own end lets go of whatever is left, without knowing how much that is; it
// may, as the narrowed configuration holds no cache of the installed faces.
FaceChoice::~FaceChoice() {
  if (asking_.joinable()) asking_.join();
  if (shown_) {
    FcFini();
  } else if (config_ != nullptr) {
    FcConfigDestroy(config_);  // Qt's own reference keeps it current
  }
}

void FaceChoice::Ask() {
  if (config_ == nullptr) return;
  cache_ = FaceCache(cacheFile_, config_, toolkit_);
  std::vector<Choice> cached;
  for (const FontUse& use : uses_) cached.push_back(cache_.Find(use));
  answered_ = Choose(cached);
  // Kept faces that are no longer installed as they were: the choice is made again.
  if (!answered_ && std::any_of(cached.begin(), cached.end(), [](auto& faces) { return faces; })) {
    *faces_ = {};
    answered_ = Choose(std::vector<Choice>(uses_.size()));
  }
}

bool FaceChoice::Choose(std::vector<Choice> known) {
  FcConfig* const config = config_;
  // Each match reads every installed face: side by side, they take the time of one.
  std::vector<std::future<Choice>> answers(uses_.size());
  for (std::size_t i = 0; i < uses_.size(); ++i) {
    if (known[i]) continue;
    answers[i] =
        std::async(std::launch::async, [config, &use = uses_[i]] { return FacesFor(config, use); });
  }
  std::set<FaceKey> all;
  for (std::size_t i = 0; i < uses_.size(); ++i) {
    if (answers[i].valid()) known[i] = answers[i].get();
    if (!known[i]) return false;
    all.insert(known[i]->begin(), known[i]->end());
    faces_->chosen.push_back(std::move(*known[i]));
  }
  return faces_->Copy(config, all);
}

bool FaceChoice::ShowOnlyChosen(std::span<const FontUse> more) {
  if (asking_.joinable()) asking_.join();
  if (!answered_) return false;
  FcConfig* const config = config_;
  for (const FontUse& use : more) {
    if (std::find(uses_.begin(), uses_.end(), use) != uses_.end()) continue;
    Choice faces = cache_.Find(use);
    if (!faces || !faces_->Copy(config, *faces)) faces = FacesFor(config, use);
    if (!faces || !faces_->Copy(config, *faces)) return false;
    uses_.push_back(use);
    faces_->chosen.push_back(std::move(*faces));
  }
  cache_.Keep(uses_, faces_->chosen);
  shown_ = ShowOnly(config, faces_->copies);
  return shown_;
}

}  // namespace apology
