#include "face_cache.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace apology {
namespace {

constexpr std::string_view kHeader = "apology-generator font choice 2";

std::uint64_t Digest(std::string_view text) {
  std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
  for (const unsigned char byte : text) {
    digest ^= byte;
    digest *= 1099511628211ULL;
  }
  return digest;
}

std::string Hex(std::uint64_t value) {
  char text[17] = {};
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t DigestOf(const FontUse& use) {
  char size[32] = {};
  std::snprintf(size, sizeof size, "%.17g", use.pixelSize);
  return Digest(use.family + '\0' + size + '\0' + use.text);
}

// What tells one version of a file or directory from another: its modification time and size.
std::string FileState(const char* path) {
  struct stat info {};
  if (stat(path, &info) != 0) return "-";
  char state[64] = {};
  std::snprintf(state, sizeof state, "%lld.%09ld:%lld", static_cast<long long>(info.st_mtim.tv_sec),
                info.st_mtim.tv_nsec, static_cast<long long>(info.st_size));
  return state;
}

// Now, by the coarse clock the system stamps the files it changes with: a file changed after this
// is stamped no earlier.
timespec FileClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

// Whether the file or directory changed at or after `since`, by its change time, which no one
// can set back; a change within the clock's step before counts too. So does one stamped with
// the very second `since` is in: a filesystem that keeps whole seconds (ext3, ext4 with small
// inodes) stamps a later change within it so, and would a change after the keeping alike.
bool ChangedSince(const std::string& path, const timespec& since) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return info.st_ctim.tv_sec > since.tv_sec ||
         (info.st_ctim.tv_sec == since.tv_sec &&
          (info.st_ctim.tv_nsec >= since.tv_nsec || info.st_ctim.tv_nsec == 0));
}

// The strings of the list, in its order; frees the list.
std::vector<std::string> Strings(FcStrList* strings) {
  std::vector<std::string> held;
  if (strings == nullptr) return held;
  for (const FcChar8* string = nullptr; (string = FcStrListNext(strings)) != nullptr;) {
    held.emplace_back(reinterpret_cast<const char*>(string));
  }
  FcStrListDone(strings);
  return held;
}

// Each name, and with `states` the state of the file it names.
template <typename Names>
void Add(std::string& text, const Names& names, bool states) {
  for (const std::string& name : names) {
    text += name;
    if (states) text += '\0' + FileState(name.c_str());
    text += '\n';
  }
}

std::set<std::string> FontDirectoriesOf(FcConfig* config) {
  const std::vector<std::string> directories = Strings(FcConfigGetFontDirs(config));
  return {directories.begin(), directories.end()};
}

// What decides the choice but the font directories: fontconfig's version, the toolkit's, the
// languages, and every configuration file and directory as it is now.
std::string SettingsOf(FcConfig* config, std::string_view toolkit) {
  std::string text = "fontconfig " + std::to_string(FcGetVersion()) + '\n';
  text += toolkit;
  text += "\nlanguages\n";
  if (FcStrSet* languages = FcGetDefaultLangs()) {
    Add(text, Strings(FcStrListCreate(languages)), false);
    FcStrSetDestroy(languages);
  }
  text += "configuration\n";
  Add(text, Strings(FcConfigGetConfigFiles(config)), true);
  text += "configuration directories\n";
  Add(text, Strings(FcConfigGetConfigDirs(config)), true);
  return text;
}

// The settings and each font directory as it is now: a font added, removed or replaced changes
// its directory, a new directory the one above it.
std::string StampOf(const std::string& settings, const std::set<std::string>& directories) {
  std::string text = settings + "font directories\n";
  Add(text, directories, true);
  return Hex(Digest(text));
}

std::optional<std::uint64_t> HexValue(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size() || text.size() != 16) {
    return std::nullopt;
  }
  return value;
}

// Makes `folder` and those above it that are missing, each for its user alone (0700), as the XDG
// base directory rules ask; true where it is there now.
bool MakePrivateFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  if (folder.parent_path() == folder) return false;
  return MakePrivateFolders(folder.parent_path()) &&
         (mkdir(folder.c_str(), 0700) == 0 || std::filesystem::is_directory(folder, error));
}

// The file's text where it is a regular file of a size a cache reaches; nothing otherwise, so
// that a pipe, a device or a runaway file in its place neither holds up nor fills the start.
std::string TextOf(const std::filesystem::path& file) {
  constexpr std::size_t kLongest = 4 << 20;
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) <= kLongest) {
    const auto size = static_cast<std::size_t>(info.st_size);
    text.resize(size + 1);  // the byte beyond tells a file that grows meanwhile
    std::size_t held = 0;
    ssize_t got = 0;
    while (held < text.size() && (got = read(fd, text.data() + held, text.size() - held)) > 0) {
      held += static_cast<std::size_t>(got);
    }
    text.resize(got >= 0 && held <= size ? held : 0);
  }
  close(fd);
  return text;
}

}  // namespace

FaceCache::FaceCache(std::filesystem::path file, FcConfig* config, std::string_view toolkit)
    : file_(std::move(file)),
      made_(FileClockNow()),
      settings_(SettingsOf(config, toolkit)),
      configuredDirectories_(FontDirectoriesOf(config)) {
  std::istringstream in(TextOf(file_));
  std::string line, stamp;
  if (!std::getline(in, line) || line != kHeader || !std::getline(in, line) ||
      !line.starts_with("stamp ")) {
    return;
  }
  stamp = line.substr(6);
  std::set<std::string> directories = configuredDirectories_;
  std::map<std::uint64_t, std::set<Face>> read;
  std::set<Face>* faces = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, value, state, path;
    words >> kind;
    if (kind == "directory" && faces == nullptr) {
      words >> std::ws;
      if (!std::getline(words, path) || path.empty()) return;
      directories.insert(path);
      continue;
    }
    words >> value;
    if (kind == "end" && value.empty() && !std::getline(in, line)) {
      if (stamp != StampOf(settings_, directories)) return;
      read_ = std::move(read);
      directories_ = std::move(directories);
      return;
    }
    if (kind == "use" && HexValue(value)) {
      faces = &read[*HexValue(value)];
      continue;
    }
    int index = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    words >> state >> std::ws;
    std::getline(words, path);
    if (kind != "face" || faces == nullptr || error != std::errc() ||
        end != value.data() + value.size() || state.empty() || path.empty()) {
      return;
    }
    faces->insert({{path, index}, state});
  }
}

std::optional<std::set<FaceKey>> FaceCache::Find(const FontUse& use) const {
  const auto found = read_.find(DigestOf(use));
  // No face at all is no choice: a use is always drawn with some.
  if (found == read_.end() || found->second.empty()) return std::nullopt;
  std::set<FaceKey> faces;
  for (const Face& face : found->second) {
    if (FileState(face.key.first.c_str()) != face.state) return std::nullopt;
    faces.insert(face.key);
  }
  found_.insert(found->first);
  return faces;
}

bool FaceCache::Holds(std::span<const FontUse> uses, std::span<const std::set<FaceKey>> faces,
                      const std::set<std::string>& directories) const {
  if (uses.size() != read_.size() || uses.size() != faces.size() || directories != directories_) {
    return false;
  }
  for (std::size_t i = 0; i < uses.size(); ++i) {
    const std::uint64_t use = DigestOf(uses[i]);
    const auto found = read_.find(use);
    if (!found_.contains(use) || found == read_.end() ||
        !std::equal(found->second.begin(), found->second.end(), faces[i].begin(), faces[i].end(),
                    [](const Face& kept, const FaceKey& face) { return kept.key == face; })) {
      return false;
    }
  }
  return true;
}

void FaceCache::Keep(std::span<const FontUse> uses, std::span<const std::set<FaceKey>> faces,
                     FcConfig* built) const {
  std::set<std::string> directories = FontDirectoriesOf(built);
  directories.insert(configuredDirectories_.begin(), configuredDirectories_.end());
  if (file_.empty() || Holds(uses, faces, directories)) return;
  const auto changed = [this](const std::string& path) { return ChangedSince(path, made_); };
  if (std::any_of(directories.begin(), directories.end(), changed)) return;
  std::map<std::uint64_t, std::set<Face>> kept;
  for (std::size_t i = 0; i < uses.size() && i < faces.size(); ++i) {
    std::set<Face>& own = kept[DigestOf(uses[i])];
    for (const FaceKey& face : faces[i]) {
      // A name the file's lines cannot hold is not kept at all.
      if (face.first.empty() || face.first.find('\n') != std::string::npos) return;
      if (changed(face.first)) return;
      own.insert({face, FileState(face.first.c_str())});
    }
  }
  if (kept == read_ && directories == directories_) return;

  std::string text = std::string(kHeader) + "\nstamp " + StampOf(settings_, directories) + '\n';
  for (const std::string& directory : directories) {
    // A name the file's lines cannot hold is not kept at all.
    if (directory.find('\n') != std::string::npos) return;
    text += "directory " + directory + '\n';
  }
  for (const auto& [use, own] : kept) {
    text += "use " + Hex(use) + '\n';
    for (const Face& face : own) {
      text += "face " + std::to_string(face.key.second) + ' ' + face.state + ' ' + face.key.first +
              '\n';
    }
  }
  text += "end\n";

  // Written beside it and renamed over it, so that a reader sees the old file or the new.
  if (!MakePrivateFolders(file_.parent_path())) return;
  std::string temporary = file_.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (close(fd) != 0 || !written || std::rename(temporary.c_str(), file_.c_str()) != 0) {
    unlink(temporary.c_str());
  }
}

}  // namespace apology
