#pragma once

#include <time.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "font_use.h"

struct _FcConfig;
using FcConfig = _FcConfig;

// The faces chosen for each font use, kept in a file from one start to the next for as long as
// what decided them stays as it was: fontconfig's configuration files, font directories and
// languages, as fontconfig itself checks whether its configuration is up to date, and the
// toolkit's version. The file lists the font directories, so that it is checked against a
// configuration whose fonts are not loaded yet. Anything else in the file, and a file that
// cannot be read or is no regular file of a cache's size, is ignored; a face is only taken
// while its file is the one chosen.
namespace apology {

class FaceCache {
 public:
  FaceCache() = default;  // keeps nothing
  // Reads `file` when it was written under `config` as it is now and for this `toolkit`;
  // `config` need not have loaded its fonts.
  FaceCache(std::filesystem::path file, FcConfig* config, std::string_view toolkit);

  // The faces once chosen for `use`, each file still as it was then.
  std::optional<std::set<FaceKey>> Find(const FontUse& use) const;

  // Rewrites the file, replacing it at once, to hold just these uses and their faces, chosen
  // from the fonts `built` loaded, unless it does already; the folders it makes for it are the
  // user's alone (0700). Quietly keeps nothing where the file cannot be written, or where a font
  // directory or a face's file changed since this object was made: the choice, made from a scan
  // begun before, may have missed the change, which the file would then stamp as seen.
  void Keep(std::span<const FontUse> uses, std::span<const std::set<FaceKey>> faces,
            FcConfig* built) const;

 private:
  // Whether the file holds just these uses, with these faces, all of them found as they were,
  // under these font directories.
  bool Holds(std::span<const FontUse> uses, std::span<const std::set<FaceKey>> faces,
             const std::set<std::string>& directories) const;

  struct Face {
    FaceKey key;
    std::string state;  // of its file, when chosen

    auto operator<=>(const Face&) const = default;
  };

  std::filesystem::path file_;
  timespec made_{};                               // by the clock that stamps changed files
  std::string settings_;                          // what decides the choice but the directories
  std::set<std::string> configuredDirectories_;   // before any is searched for fonts
  std::set<std::string> directories_;             // those the file lists, when it is read
  std::map<std::uint64_t, std::set<Face>> read_;  // by the digest of the use
  mutable std::set<std::uint64_t> found_;         // those Find gave, their files unchanged
};

}  // namespace apology
