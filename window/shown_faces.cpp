#include "shown_faces.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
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

// A face: its file and its index within the file.
using FaceKey = std::pair<std::string, int>;
using Faces = std::map<FaceKey, Pattern>;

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

// The face's own pattern, independent of the cache file it was read from: its character set is
// the one value a copy would still share with the cache, which would then stay mapped.
Pattern OwnCopy(FcPattern* font, const FcCharSet* characters) {
  Pattern copy(FcPatternDuplicate(font));
  if (!copy || !characters) return copy;
  const CharSet own(FcCharSetCreate());
  if (!own || !FcCharSetMerge(own.get(), characters, nullptr)) return nullptr;
  FcPatternDel(copy.get(), FC_CHARSET);
  if (!FcPatternAddCharSet(copy.get(), FC_CHARSET, own.get())) return nullptr;
  return copy;
}

// Adds the faces for one use to `faces`; false when fontconfig gives none.
bool AddFacesFor(FcConfig* config, const FontUse& use, Faces& faces) {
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
  const FontSet sorted(FcFontSort(config, request.get(), FcFalse, nullptr, &result));
  if (!sorted || sorted->nfont == 0) return false;

  CharSet missing = CharactersOf(use.text);
  if (!missing) return false;
  for (int i = 0; i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcChar8* file = nullptr;
    int index = 0;
    FcCharSet* characters = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetCharSet(font, FC_CHARSET, 0, &characters);
    const bool best = i == 0;
    const bool fillsGap =
        characters != nullptr && FcCharSetIntersectCount(missing.get(), characters) > 0;
    if (!best && !fillsGap) continue;
    FaceKey key{reinterpret_cast<const char*>(file), index};
    if (!faces.contains(key)) {
      Pattern copy = OwnCopy(font, characters);
      if (!copy) return false;
      faces.emplace(std::move(key), std::move(copy));
    }
    if (fillsGap) {
      missing.reset(FcCharSetSubtract(missing.get(), characters));
      if (!missing) return false;
    }
    if (FcCharSetCount(missing.get()) == 0) break;
  }
  return true;
}

}  // namespace

bool ShowOnlyFacesFor(std::span<const FontUse> uses) {
  // Loaded here as the toolkit would load it: from the user's files, with all installed faces.
  FcConfig* config = FcConfigGetCurrent();
  if (config == nullptr) return false;
  Faces faces;
  for (const FontUse& use : uses) {
    if (!AddFacesFor(config, use, faces)) return false;
  }
  if (faces.empty()) return false;

  // No font directories left, so the system set is rebuilt empty and the caches of every
  // directory are let go; then it takes the chosen faces. The system set, not the
  // application's: a toolkit clears that one whenever it drops its own added fonts.
  static constexpr char kNoDirectories[] = "<fontconfig><reset-dirs/></fontconfig>";
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kNoDirectories),
                                      FcTrue) ||
      !FcConfigBuildFonts(config)) {
    return false;
  }
  FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
  if (system == nullptr) return false;
  for (auto& [key, pattern] : faces) {
    if (FcFontSetAdd(system, pattern.get())) pattern.release();  // the set owns it now
  }
  return true;
}

}  // namespace apology
