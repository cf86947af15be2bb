#include "shown_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "face_cache.h"

namespace apology {
namespace {

void (*pauseBeforeKeeping)() = nullptr;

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

using Choice = std::optional<std::set<FaceKey>>;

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

// The faces chosen for each use, and copies of them ready to be shown.
struct Faces {
  std::vector<std::set<FaceKey>> chosen;  // for each use
  std::set<FaceKey> copied;
  std::vector<Pattern> copies;

  // Copies those of `faces` not copied yet from `fonts`, in one pass; false where one is not
  // among them or cannot be had.
  bool CopyFrom(const FcFontSet* fonts, const std::set<FaceKey>& faces) {
    std::unordered_multimap<std::string_view, const FaceKey*> wanted;  // by file
    for (const FaceKey& face : faces) {
      if (!copied.contains(face)) wanted.emplace(face.first, &face);
    }
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !wanted.empty(); ++i) {
      const FcPattern* font = fonts->fonts[i];
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      const auto [first, last] = wanted.equal_range(reinterpret_cast<const char*>(file));
      const auto found =
          std::find_if(first, last, [index](auto& face) { return face.second->second == index; });
      if (found == last) continue;
      copies.push_back(OwnCopy(font));
      if (!copies.back()) return false;
      copied.insert(*found->second);
      wanted.erase(found);
    }
    return wanted.empty();
  }

  // Copies the faces kept for every use from the fontconfig caches of just the directories that
  // hold them: no other face is loaded. False where one is not there.
  bool CopyKept(FcConfig* config, const std::vector<Choice>& kept) {
    std::map<std::filesystem::path, std::set<FaceKey>> byDirectory;
    for (const Choice& faces : kept) {
      for (const FaceKey& face : *faces) {
        byDirectory[std::filesystem::path(face.first).parent_path()].insert(face);
      }
    }
    for (const auto& [directory, faces] : byDirectory) {
      FcCache* cache =
          FcDirCacheRead(reinterpret_cast<const FcChar8*>(directory.c_str()), FcFalse, config);
      if (cache == nullptr) return false;
      const FontSet fonts(FcCacheCopySet(cache));
      const bool copied = fonts && CopyFrom(fonts.get(), faces);
      FcDirCacheUnload(cache);
      if (!copied) return false;
    }
    return true;
  }
};

// Chooses the faces for every use whose faces are not `known`, side by side: each match reads
// every installed face, and together they take the time of one.
bool Choose(FcConfig* config, std::span<const FontUse> uses, std::vector<Choice> known,
            Faces& faces) {
  std::vector<std::future<Choice>> answers(uses.size());
  for (std::size_t i = 0; i < uses.size(); ++i) {
    if (known[i]) continue;
    answers[i] =
        std::async(std::launch::async, [config, &use = uses[i]] { return FacesFor(config, use); });
  }
  std::set<FaceKey> all;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    if (answers[i].valid()) known[i] = answers[i].get();
    if (!known[i]) return false;
    all.insert(known[i]->begin(), known[i]->end());
    faces.chosen.push_back(std::move(*known[i]));
  }
  return faces.CopyFrom(FcConfigGetFonts(config, FcSetSystem), all);
}

// Leaves `config`, its fonts not loaded yet, with the faces for `uses`: those the cache holds
// where it holds every use, else chosen among all the installed faces, as the toolkit would
// list them.
bool Narrow(FcConfig* config, std::span<const FontUse> uses, const FaceCache& cache) {
  std::vector<Choice> cached;
  for (const FontUse& use : uses) cached.push_back(cache.Find(use));
  Faces faces;
  if (std::all_of(cached.begin(), cached.end(), [](const Choice& kept) { return kept; }) &&
      faces.CopyKept(config, cached)) {
    return ShowOnly(config, faces.copies);
  }
  faces = {};
  if (!FcConfigBuildFonts(config)) return false;
  if (!Choose(config, uses, cached, faces)) {
    // Kept faces that are no longer installed as they were: the choice is made again.
    if (std::none_of(cached.begin(), cached.end(), [](const Choice& kept) { return kept; })) {
      return false;
    }
    faces = {};
    if (!Choose(config, uses, std::vector<Choice>(uses.size()), faces)) return false;
  }
  if (pauseBeforeKeeping != nullptr) pauseBeforeKeeping();
  cache.Keep(uses, faces.chosen, config);
  return ShowOnly(config, faces.copies);
}

}  // namespace

// The configuration is the user's, loaded as the toolkit loads it; narrowed, it becomes the
// current one, which the toolkit then takes as its own.
bool ShowOnlyFacesFor(std::span<const FontUse> uses, const std::filesystem::path& cacheFile,
                      std::string_view toolkit) {
  FcConfig* const config = FcInitLoadConfig();
  if (config == nullptr) return false;
  const bool shown =
      Narrow(config, uses, FaceCache(cacheFile, config, toolkit)) && FcConfigSetCurrent(config);
  FcConfigDestroy(config);
  return shown;
}

void SetPauseBeforeKeeping(void (*pause)()) {
  pauseBeforeKeeping = pause;
}

}  // namespace apology
